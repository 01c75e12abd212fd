#include "FrmMonitor.h"

#include "FaixaDoOperador.h"
#include "JanelasDaInternet.h"
#include "ListaDoCulto.h"
#include "PainelBiblioteca.h"
#include "TecladoDoOperador.h"

#include "FrmSplash.h"
#include "app/pasta_programa.h"
#include "bible/FrmBaixarBiblia.h"
#include "bible/PainelBiblia.h"
#include "bible/acervo_biblias.h"
#include "console/RotuloClicavel.h"
#include "console/posicao_janela.h"
#include "gallery/FrmBrowseImages.h"
#include "gallery/miniaturas.h"
#include "library/FrmLista.h"
#include "live/ControleAoVivo.h"
#include "notices/FrmExibeAviso.h"
#include "notices/TickerAviso.h"
#include "projection/FaixaModoTela.h"
#include "projection/FrmQuelvana.h"
#include "projection/SaidaProjecao.h"
#include "settings/ajustes.h"
#include "songs/PainelLouvor.h"
#include "themes/ColunaTemas.h"
#include "themes/FrmConfigTema.h"
#include "themes/modelo_temas.h"
#include "update/Atualizacoes.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/plataforma.h"
#include "util/segundo_plano.h"
#include "util/sorteio.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace quelvana {

FrmMonitor::FrmMonitor(EstadoPrograma& estado, Ajustes& ajustes, Dialogos& dialogos,
                       FonteAleatoria& sorteio, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::FramelessWindowHint), estado_(estado), ajustes_(ajustes),
      dialogos_(dialogos), sorteio_(sorteio) {
    setObjectName(QStringLiteral("FrmMonitor"));
    setWindowTitle(QStringLiteral("Quelvana"));
    // The projection window exists, hidden, from the start: the areas below draw through it.
    frmQuelvana_ = new FrmQuelvana(&estado_);
    frmQuelvana_->setWindowTitle(QStringLiteral("Quelvana - Projeção"));
    culto_ = new ListaDoCulto(estado_.PastaPrograma, dialogos_, *this);
    internet_ = new JanelasDaInternet(ajustes_, dialogos_, estado_.PastaPrograma, *this,
                                      [this](int codigo) {
                                          // What the window keeps is saved first.
                                          close();
                                          QCoreApplication::exit(codigo);
                                      });
    MontaJanela();
}

FrmMonitor::~FrmMonitor() {
    pararMiniaturas_->store(true);
    poolMiniaturas_.waitForDone();
    // These windows' transfers belong to the network client, which goes with the members.
    delete frmQuelvana_;
}

void FrmMonitor::MontaJanela() {
    setFixedSize(kTamanho);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), kTamanho);
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }

    faixa_ = new FaixaDoOperador(this);
    connect(faixa_, &FaixaDoOperador::minimizar, this, &QWidget::showMinimized);
    connect(faixa_, &FaixaDoOperador::fechar, this, &QWidget::close);
    connect(faixa_, &FaixaDoOperador::lista, culto_, &ListaDoCulto::Alterna);
    connect(faixa_, &FaixaDoOperador::avisos, this, &FrmMonitor::Label18_Click);
    connect(faixa_, &FaixaDoOperador::arquivoDeAjuda, this, &FrmMonitor::AbreAjuda);
    connect(faixa_, &FaixaDoOperador::verificarAtualizacoes, this,
            [this] { internet_->Updates().VerifyUpdate(4); });
    connect(faixa_, &FaixaDoOperador::suporte, internet_, &JanelasDaInternet::AbreSuporte);
    connect(faixa_, &FaixaDoOperador::sobre, internet_, &JanelasDaInternet::AbreSobre);
    connect(faixa_, &FaixaDoOperador::baixarImagens, this, &FrmMonitor::BuscarImagens);

    // The tab strip over the two panes; Alt+M and Alt+B switch from the keyboard.
    for (int i = 0; i < 2; ++i) {
        Picture5[i] =
            new QPushButton(i == 0 ? QStringLiteral("Músicas") : QStringLiteral("Bíblia"), this);
        Picture5[i]->setToolTip(i == 0 ? QStringLiteral("Músicas (Alt+M)")
                                       : QStringLiteral("Bíblia (Alt+B)"));
        auto* atalho = new QShortcut(
            QKeySequence(i == 0 ? QStringLiteral("Alt+M") : QStringLiteral("Alt+B")), this);
        connect(atalho, &QShortcut::activated, this, [this, i] { ImgTipo_Click(i + 1); });
        Picture5[i]->setObjectName(QStringLiteral("Aba%1").arg(i + 1));
        Picture5[i]->setCheckable(true);
        Picture5[i]->setFocusPolicy(Qt::NoFocus);
        Picture5[i]->setGeometry(16 + i * 112, 38, 110, 28);
        connect(Picture5[i], &QPushButton::clicked, this, [this, i] { ImgTipo_Click(i + 1); });
    }
    biblioteca_ = new PainelBiblioteca(
        estado_, musica_, dialogos_, [this] { return ProjecaoDoMomento(); }, this);
    biblioteca_->move(16, 70);

    auto* rotuloTela = new QLabel(QStringLiteral("Tela de projeção"), this);
    rotuloTela->setGeometry(384, 40, 200, 22);
    Picture7 = new FaixaModoTela(this);
    Picture7->move(384, 64);
    connect(Picture7, &FaixaModoTela::Image6_Click, this, &FrmMonitor::Image6_Click);
    connect(Picture7, &FaixaModoTela::Image11_Click, this, &FrmMonitor::Image11_Click);

    // "Exibir": shows or hides the projection window.
    ChkShow = new QCheckBox(QStringLiteral("Exibir"), this);
    ChkShow->setObjectName(QStringLiteral("ChkShow"));
    ChkShow->setChecked(true);
    ChkShow->setGeometry(672, 40, 80, 22);
    ChkShow->setToolTip(QStringLiteral("Mostrar a tela de projeção"));
    connect(ChkShow, &QCheckBox::clicked, this, &FrmMonitor::ChkShow_Click);

    tickerAviso_ = new TickerAviso(*frmQuelvana_, ajustes_, this);
    connect(tickerAviso_, &TickerAviso::ativoMudou, faixa_, &FaixaDoOperador::DefineAvisoAtivo);
    connect(faixa_, &FaixaDoOperador::pararAviso, tickerAviso_, &TickerAviso::Cancela);
    qApp->installEventFilter(this);

    auto* rotuloTemas = new QLabel(QStringLiteral("Temas"), this);
    rotuloTemas->setGeometry(776, 38, 200, 20);
    temas_ = new ModeloTemas(
        ajustes_, estado_.PastaPrograma, estado_, sorteio_,
        [this] { return frmQuelvana_->TamanhoDoFundo(); }, {}, {}, this);
    connect(temas_, &ModeloTemas::mostraTema, frmQuelvana_, &FrmQuelvana::SetTema);
    connect(temas_, &ModeloTemas::mostraFundo, frmQuelvana_, &FrmQuelvana::SetFundoTema);
    colunaTemas_ = new ColunaTemas(*temas_, estado_.CargaConcluida, dialogos_, this);
    colunaTemas_->move(770, 58);
    connect(colunaTemas_, &ColunaTemas::configurar, this, &FrmMonitor::ConfiguraTema);
    auto* galeria = new QPushButton(QStringLiteral("Galeria de Imagens"), this);
    galeria->setObjectName(QStringLiteral("Command15"));
    galeria->setGeometry(776, 560, 158, 30);
    connect(galeria, &QPushButton::clicked, this, &FrmMonitor::Command15_Click);
    auto* buscarImagens = new RotuloClicavel(QStringLiteral("Buscar imagens na internet"),
                                             QStringLiteral("Label14"), this);
    buscarImagens->setGeometry(766, 594, 178, 20);
    buscarImagens->setAlignment(Qt::AlignCenter);
    connect(buscarImagens, &RotuloClicavel::clicado, this, &FrmMonitor::BuscarImagens);

    // The preview and the projection step, fed by the song panel.
    aoVivo_ = new ControleAoVivo(estado_, estado_, *frmQuelvana_, this);
    aoVivo_->move(384, 96);
    aoVivo_->lower();
    connect(aoVivo_, &ControleAoVivo::focoNoPainel, aoVivo_, &ControleAoVivo::FocaPrevia);
    painelLouvor_ = new PainelLouvor(estado_.PastaPrograma, musica_, *aoVivo_, temas_->Tabela(),
                                     estado_, dialogos_, this);
    painelLouvor_->UsaTrocaDeTema(temas_);
    // The Bible pane, a second content source of the same live controller.
    acervo_ = std::make_unique<AcervoBiblias>(estado_.PastaPrograma, ajustes_, RaizesSwordPadrao());
    painelBiblia_ = new PainelBiblia(*acervo_, ajustes_, musica_, *aoVivo_, temas_->Tabela(),
                                     estado_, dialogos_, this);
    painelBiblia_->move(16, 70);
    painelBiblia_->hide();
    painelBiblia_->UsaTrocaDeTema(temas_);
    connect(painelLouvor_, &PainelLouvor::carregando, painelBiblia_, &PainelBiblia::EscondeBotoes);
    connect(painelBiblia_, &PainelBiblia::porNaLista, culto_, &ListaDoCulto::PorNaLista);
    connect(painelBiblia_, &PainelBiblia::pesquisaVersoes, this,
            [this] { internet_->AbreBaixarBiblia(acervo_->Pasta()); });
    connect(internet_, &JanelasDaInternet::versoesMudaram, painelBiblia_,
            &PainelBiblia::VersoesMudaram);
    connect(internet_, &JanelasDaInternet::musicaAdicionada, biblioteca_,
            &PainelBiblioteca::MusicaAdicionada);
    connect(internet_, &JanelasDaInternet::buscaFechada, biblioteca_,
            &PainelBiblioteca::SelecionaSeListada);
    connect(painelLouvor_, &PainelLouvor::editar, biblioteca_, &PainelBiblioteca::EditaMusica);
    const auto abreBusca = [this](const QString& termo) {
        internet_->AbreBusca(termo, ProjecaoDoMomento(), biblioteca_->PastaAtual());
    };
    connect(painelLouvor_, &PainelLouvor::buscaLetra, this, abreBusca);
    connect(biblioteca_, &PainelBiblioteca::exibe, painelLouvor_, [this](const QString& arquivo) {
        painelLouvor_->ListMusicasDuploClique(arquivo, true, -1);
    });
    connect(biblioteca_, &PainelBiblioteca::selecionada, painelLouvor_, &PainelLouvor::Antecipa);
    connect(biblioteca_, &PainelBiblioteca::porNaLista, culto_, &ListaDoCulto::PorNaLista);
    connect(culto_, &ListaDoCulto::mostrar, this, [this](const ComoMostrar& c, const QString& e) {
        if (c.biblia) {
            ImgTipo_Click(2);
            painelBiblia_->MostraDaLista(c.referencia);
            return;
        }
        ImgTipo_Click(1);
        biblioteca_->MostraDaLista(c, e);
        aoVivo_->FocaPrevia();
    });
    connect(biblioteca_, &PainelBiblioteca::buscaNaInternet, this, abreBusca);
    connect(faixa_, &FaixaDoOperador::baixarLetras, biblioteca_, &PainelBiblioteca::PuxaLetra);
    connect(biblioteca_, &PainelBiblioteca::musicaNaTelaEditada, painelLouvor_,
            [this] { painelLouvor_->RecarregaMusica(); });
    teclado_ = new TecladoDoOperador(*this, *aoVivo_, *painelBiblia_, *biblioteca_, *frmQuelvana_,
                                     musica_);
    connect(teclado_, &TecladoDoOperador::ctrlSolto, this, [this] {
        if (estado_.ModoTela != ModoDaTela::Texto) return;
        // Project what the preview shows now, even when it is the text already shown.
        AtivaMododeTela(1, false);
        aoVivo_->ProjetaAgora();
    });
    // A theme applied by the operator, or a projection of another size: the source of what
    // is on screen fits it again.
    connect(temas_, &ModeloTemas::temaAplicado, aoVivo_, [this] { aoVivo_->Reajusta(true); });
    connect(aoVivo_, &ControleAoVivo::pedeReajuste, painelLouvor_, &PainelLouvor::Reajusta);
    connect(temas_, &ModeloTemas::fundoChegou, aoVivo_, &ControleAoVivo::RedesenhaSobreFundo);
    connect(aoVivo_, &ControleAoVivo::pedeReajuste, painelBiblia_, &PainelBiblia::Reajusta);

    // Developer panel: never shown to the operator.
    Picture9 = new QWidget(this);
    Picture9->setObjectName(QStringLiteral("Picture9"));
    Picture9->setGeometry(400, 160, 320, 40);
    const char* modos[] = {"Label", "Print", "Bitblt"};
    for (int i = 1; i <= 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(modos[i - 1]), Picture9);
        b->setObjectName(QStringLiteral("Command5_%1").arg(i));
        b->setGeometry((i - 1) * 78, 0, 74, 30);
        connect(b, &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
    }
    Picture9->hide();
}

void FrmMonitor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x1e, 0x22, 0x2a));
    p.setPen(QColor(0x3a, 0x40, 0x4c));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool FrmMonitor::eventFilter(QObject* o, QEvent* e) {
    // Every key of this window passes here first, once, on its way to the focused control.
    const QObject* alvo =
        QApplication::focusWidget() ? static_cast<QObject*>(QApplication::focusWidget()) : this;
    if (teclado_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
        o == alvo && static_cast<QWidget*>(o)->window() == this) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (e->type() == QEvent::KeyPress)
            teclado_->Pressiona(k->key());
        else if (!k->isAutoRepeat())
            teclado_->Solta(k->key());
    }
    return QWidget::eventFilter(o, e);
}

void FrmMonitor::Form_Load() {
    // 1-7: titles, render mode, screen mode, versions.
    estado_.VersaoPrograma = QStringLiteral(QUELVANA_VERSAO);
    faixa_->SetTitulo(QStringLiteral("ZENTAVO - QUELVANA ") + estado_.VersaoPrograma);
    estado_.ModoRender = TipoRender::Bitblt;
    saida_ = new SaidaProjecao(*frmQuelvana_, estado_, ajustes_, dialogos_, this);
    connect(painelLouvor_, &PainelLouvor::carregando, biblioteca_,
            &PainelBiblioteca::EscondeDicaExibir);
    connect(saida_, &SaidaProjecao::projecaoRedimensionada, aoVivo_,
            [this] { aoVivo_->Reajusta(); });
    AtivaMododeTela(1, true);
    QApplication::setApplicationDisplayName(QStringLiteral("Quelvana"));
    // 8-9: the theme tiles and the themes.
    estado_.NumTemas = kNumTemas;
    colunaTemas_->carregaObjetos(estado_.NumTemas);
    temas_->Carrega();
    // 11: the toolkit scales the windows for the desktop's DPI itself.
    // 12-14.
    aoVivo_->Esvazia();
    biblioteca_->Carrega();
    // 15: the splash lists the song folders. Their lyrics are read into memory after the
    // window is up, a few milliseconds at a time (AqueceBiblioteca): a search typed before
    // that reads what it needs from the disk.
    {
        FrmSplash splash({[this] { biblioteca_->ListaPastas(); }});
        splash.Executa();
    }
    // The Bible versions (after the book table, which is built in).
    painelBiblia_->CarregaLivros();
    // 16: the projection on the second screen.
    saida_->PosicionarFrmQuelvana();
    frmQuelvana_->show();
    if (frmQuelvana_->Maximizado()) frmQuelvana_->Maximiza(); // the window system may have moved it
    // 17
    aoVivo_->AjustaQuadro(false);
    // 18-22: switches, capitals, alignment, the Bible list.
    for (int i = 0; i < estado_.NumTemas; ++i)
        temas_->Habilita(i, ajustes_.TemaHabilitado(i));
    estado_.UsaMaiusculas = true;
    aoVivo_->AplicaAlinhamento(AlinhamentoGravado(ajustes_.Alinhamento()));
    painelBiblia_->RestauraLista();
    // 23: the song pane.
    ImgTipo_Click(1);
    // 25-26.
    estado_.CargaConcluida = true;
    // The list the search for one space leaves; the search delay is measured once the lyrics
    // are in memory.
    biblioteca_->ComecaAquecimento();
    // The thumbnails the gallery lacks, made in the background at the lowest priority once
    // the window has been painted.
    QTimer::singleShot(500, this, [this] {
        poolMiniaturas_.setMaxThreadCount(1);
        EmSegundoPlano(&poolMiniaturas_,
                       [pasta = PastaImagens(estado_.PastaPrograma), parar = pararMiniaturas_] {
                           CriaMiniaturas(pasta, parar.get());
                       });
    });
    // 27: the first theme.
    temas_->EscolheInicial();
    // 28.
    biblioteca_->MostraDicaExibir();
}

void FrmMonitor::Image4_Click(int index) {
    aoVivo_->Image4_Click(index);
}

void FrmMonitor::Command5_Click(int index) {
    static const TipoRender modos[] = {TipoRender::Bitblt, TipoRender::Label, TipoRender::Print,
                                       TipoRender::Bitblt};
    if (index < 1 || index > 3) return;
    estado_.ModoRender = modos[index];
    aoVivo_->RedesenhaProjecao();
}

void FrmMonitor::ImgTipo_Click(int Index) {
    if (painelLouvor_) painelLouvor_->EscondeAvisoLetras();
    if (Index != 1 && Index != 2) return;
    const bool biblia = Index == 2;
    painelBiblia_->setVisible(biblia);
    biblioteca_->setVisible(!biblia);
    Picture5[0]->setChecked(!biblia);
    Picture5[1]->setChecked(biblia);
    if (biblia) {
        aoVivo_->EscondeDicas();
        biblioteca_->EscondeDicaExibir();
        aoVivo_->SomeCmdHarpa();
        painelBiblia_->FocaReferencia();
    } else {
        biblioteca_->FocaBusca();
    }
}

bool FrmMonitor::PainelBibliaVisivel() const {
    return painelBiblia_ && !painelBiblia_->isHidden();
}

void FrmMonitor::ChkShow_Click() {
    if (frmQuelvana_) frmQuelvana_->setVisible(ChkShow->isChecked());
}

void FrmMonitor::AbreAjuda() {
    // The user guide, a page of the program's own, opened in the default browser.
    QString guia = CaminhoPrograma(estado_.PastaPrograma, QStringLiteral("\\Ajuda.html"));
    if (!ArquivoExiste(guia))
        guia = LocalizaDadosDeExemplo(QCoreApplication::applicationDirPath()) +
               QStringLiteral("/Ajuda.html");
    if (!ArquivoExiste(guia)) {
        dialogos_.Mensagem(QStringLiteral("O arquivo de ajuda (Ajuda.html) não foi encontrado."),
                           IconeMensagem::Aviso);
        return;
    }
    dialogos_.AbreOuAvisa(guia);
}

void FrmMonitor::Label18_Click() {
    if (!frmExibeAviso_) {
        frmExibeAviso_ = new FrmExibeAviso(estado_.PastaPrograma, ajustes_, dialogos_,
                                           *tickerAviso_, *frmQuelvana_, this);
        AbreCentrada(*frmExibeAviso_, *this);
    }
    frmExibeAviso_->show();
    frmExibeAviso_->raise();
    frmExibeAviso_->activateWindow();
}

ProjecaoDoEditor FrmMonitor::ProjecaoDoMomento() const {
    ProjecaoDoEditor p;
    const QSize tela = aoVivo_->TamanhoDaProjecao();
    p.largura = tela.width();
    p.altura = tela.height();
    const int tema = estado_.TemaAtual;
    if (tema >= 0 && tema < kNumTemas) {
        p.tema = temas_->Tema(tema);
        p.figura = temas_->Figura(tema);
    }
    p.alinhamento = estado_.alinhamento;
    return p;
}

void FrmMonitor::AtivaMododeTela(int index, bool ativar) {
    if (index < 0 || index > 3) return;
    Picture7->MostraModo(index);
    if (!frmQuelvana_) return;
    const auto r = saida_->AplicaModo(index, ativar);
    if (index == 1 && aoVivo_) aoVivo_->EscondeDicaExibir();
    if (r == SaidaProjecao::ResultadoModo::EscolherPadrao) Image11_Click();
}

void FrmMonitor::Image6_Click(int index) {
    AtivaMododeTela(index, true);
}

void FrmMonitor::Image11_Click() {
    const QString caminho = AbreGaleria(false);
    if (!ArquivoExiste(caminho)) return;
    if (!saida_->MostraPadraoDeFundo(caminho)) return;
    ajustes_.GravaPadraoDeFundo(caminho);
}

void FrmMonitor::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (kVersaoSistema >= 6 && saida_) saida_->AvisoResolu();
    if (!ativado_) {
        ativado_ = true;
        PrimeiraAtivacao();
    }
}

void FrmMonitor::PrimeiraAtivacao() {
    // Once the window is up: decoding and scaling the icon would delay its first painting.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/quelvana/quelvana.png")));
    culto_->AbreSeNaoVazia();
    // Once this activation is over: the window is usable before the services answer.
    QTimer::singleShot(0, internet_, &JanelasDaInternet::VerificacoesDaPartida);
}

void FrmMonitor::closeEvent(QCloseEvent* e) {
    // Closed mid-song the projector goes dark before the congregation: asked first, unless
    // nothing is live.
    const bool algoNaTela =
        frmQuelvana_ && frmQuelvana_->isVisible() &&
        (aoVivo_->Modo() != ModoExibicao::Nenhum || (tickerAviso_ && tickerAviso_->Ativo()));
    if (!encerrado_ && algoNaTela && !dialogos_.Pergunta(kPerguntaFechar)) {
        e->ignore();
        return;
    }
    if (!encerrado_) {
        encerrado_ = true;
        pararMiniaturas_->store(true);
        internet_->Encerra();
        ajustes_.GravaAlinhamento(ValorGravado(estado_.alinhamento));
        ajustes_.GravaFundo(temas_->TrocaComNovaMusica());
        for (int i = 0; i < estado_.NumTemas; ++i)
            ajustes_.GravaTemaHabilitado(i, temas_->Habilitado(i));
        painelBiblia_->GravaLista();
        culto_->Fecha(); // writes the event list
        if (frmQuelvana_) frmQuelvana_->close();
        hide();
        QCoreApplication::quit();
    }
    e->accept();
}

FrmLista* FrmMonitor::Lista() const {
    return culto_->Janela();
}

void FrmMonitor::ConfiguraTema(int i) {
    auto escolhe = [this] { return AbreGaleria(true); };
    FrmConfigTema dialogo(*temas_, i, frmQuelvana_->TamanhoDoFundo(), dialogos_, escolhe, this);
    dialogo.exec();
}

QString FrmMonitor::AbreGaleria(bool escolher) {
    // Over the theme dialog when it asks; over this window otherwise.
    QWidget* dono = QApplication::activeModalWidget();
    FrmBrowseImages galeria(estado_.PastaPrograma, dialogos_, dono ? dono : this);
    galeria.modo(escolher);
    galeria.UsaBuscaNaInternet([this, &galeria] {
        return internet_->BuscaImagens(PastaImagens(estado_.PastaPrograma), sorteio_, &galeria);
    });
    const bool aceita = galeria.exec() == QDialog::Accepted;
    // The operator's keys go on to the song or passage at once.
    if (!dono) activateWindow();
    // Closed with Escape or its close image: nothing chosen, whatever was clicked.
    return aceita ? galeria.ImagemEscolhida() : QString();
}

void FrmMonitor::BuscarImagens() {
    const ImagemDaInternet r =
        internet_->BuscaImagens(PastaImagens(estado_.PastaPrograma), sorteio_, this);
    activateWindow();
    if (r.exibirAgora && !r.imagem.isEmpty() && ArquivoExiste(r.imagem))
        temas_->PoeFiguraAtras(r.imagem);
}

void FrmMonitor::Command15_Click() {
    const QString caminho = AbreGaleria(false);
    if (ArquivoExiste(caminho)) temas_->PoeFiguraAtras(caminho);
}

} // namespace quelvana
