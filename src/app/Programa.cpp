#include "Programa.h"

#include "ControleRemoto.h"
#include "FaixaDoOperador.h"
#include "FrmControleRemoto.h"
#include "FrmMonitor.h"
#include "FrmSplash.h"
#include "JanelasDaInternet.h"
#include "ListaDoCulto.h"
#include "PainelBiblioteca.h"
#include "TecladoDoOperador.h"
#include "ligacao_ao_vivo.h"

#include "app/pasta_programa.h"
#include "bible/PainelBiblia.h"
#include "bible/acervo_biblias.h"
#include "controles/posicao_janela.h"
#include "gallery/FrmBrowseImages.h"
#include "gallery/miniaturas.h"
#include "live/ControleAoVivo.h"
#include "notices/FrmExibeAviso.h"
#include "notices/TickerAviso.h"
#include "projection/FrmQuelvana.h"
#include "projection/SaidaProjecao.h"
#include "settings/ajustes.h"
#include "songs/PainelLouvor.h"
#include "themes/ColunaTemas.h"
#include "themes/FrmConfigTema.h"
#include "themes/modelo_temas.h"
#include "update/Atualizacoes.h"
#include "util/adiamento.h"
#include "util/dialogos.h"
#include "util/memoria.h"
#include "util/pastas.h"
#include "util/plataforma.h"
#include "util/segundo_plano.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

namespace quelvana {

Programa::Programa(EstadoPrograma& estado, Ajustes& ajustes, Dialogos& dialogos,
                   FonteAleatoria& sorteio)
    : estado_(estado), ajustes_(ajustes), dialogos_(dialogos), sorteio_(sorteio),
      devolucao_(AdiamentoDoRelogio(kPausaDevolucaoMs)), devolveMemoria_(DevolveMemoriaLivre) {
    // The projection window exists, hidden, from the start: the areas draw through it.
    projecao_ = std::make_unique<FrmQuelvana>(&estado_);
    projecao_->setWindowTitle(QStringLiteral("Quelvana - Projeção"));
    janela_ = std::make_unique<FrmMonitor>();
    MontaPartes();
    LigaPartes();
}

Programa::~Programa() {
    // Before the parts it drives and the lyrics its search reads go with the window.
    delete remoto_;
    pararMiniaturas_->store(true);
    poolMiniaturas_.waitForDone();
}

void Programa::MontaPartes() {
    FrmMonitor* janela = janela_.get();
    faixa_ = new FaixaDoOperador(janela);
    culto_ = new ListaDoCulto(estado_.PastaPrograma, dialogos_, *janela);
    internet_ = new JanelasDaInternet(ajustes_, dialogos_, estado_.PastaPrograma, *janela,
                                      [this](int codigo) {
                                          // What the window keeps is saved first.
                                          janela_->close();
                                          QCoreApplication::exit(codigo);
                                      });
    biblioteca_ = new PainelBiblioteca(
        estado_, musica_, dialogos_, [this] { return ProjecaoDoMomento(); }, janela);
    tickerAviso_ = new TickerAviso(*projecao_, ajustes_, janela);
    temas_ = new ModeloTemas(
        ajustes_, estado_.PastaPrograma, estado_, sorteio_,
        [this] { return projecao_->TamanhoDoFundo(); }, {}, {}, janela);
    colunaTemas_ = new ColunaTemas(*temas_, estado_.CargaConcluida, dialogos_, janela);
    // The preview and the projection step, fed by the song pane and the Bible pane.
    aoVivo_ = new ControleAoVivo(estado_, estado_, janela);
    // What the live model shows goes to the projector, and only from here.
    LigaAoVivoAProjecao(aoVivo_->Modelo(), *projecao_);
    painelLouvor_ = new PainelLouvor(estado_.PastaPrograma, musica_, *aoVivo_, temas_->Tabela(),
                                     estado_, dialogos_, janela);
    painelLouvor_->UsaTrocaDeTema(temas_);
    acervo_ = std::make_unique<AcervoBiblias>(estado_.PastaPrograma, ajustes_, RaizesSwordPadrao());
    painelBiblia_ = new PainelBiblia(*acervo_, ajustes_, musica_, *aoVivo_, temas_->Tabela(),
                                     estado_, dialogos_, janela);
    painelBiblia_->UsaTrocaDeTema(temas_);
    teclado_ = new TecladoDoOperador(*janela, aoVivo_->Modelo(), *painelBiblia_, *biblioteca_,
                                     [this] { return projecao_->CoberturaVisivel(); }, musica_,
                                     {[this] { return estado_.ModoTela; },
                                      [this](ModoDaTela modo) { AtivaMododeTela(modo, true); }});
    remoto_ = new ControleRemoto(
        ajustes_, estado_.PastaPrograma,
        {aoVivo_->Modelo(), *painelLouvor_, *painelBiblia_, *tickerAviso_, *culto_, estado_,
         musica_, [this]() -> CacheLetras& { return biblioteca_->Letras(); },
         [this](int modo) { AtivaMododeTela(static_cast<ModoDaTela>(modo), true); }},
        janela);
    janela_->MostraAreas({faixa_, biblioteca_, painelBiblia_, aoVivo_, colunaTemas_});
    janela_->UsaPermissaoDeFechar([this] { return PodeFechar(); });
}

void Programa::LigaPartes() {
    FrmMonitor* janela = janela_.get();
    // The operator window's own controls.
    connect(janela, &FrmMonitor::painelPedido, this, &Programa::MostraPainel);
    connect(janela, &FrmMonitor::modoDeTelaPedido, this,
            [this](ModoDaTela modo) { AtivaMododeTela(modo, true); });
    connect(janela, &FrmMonitor::padraoDeFundoPedido, this, &Programa::EscolhePadraoDeFundo);
    connect(janela, &FrmMonitor::exibirMudou, projecao_.get(), &QWidget::setVisible);
    connect(janela, &FrmMonitor::galeriaPedida, this, &Programa::MostraDaGaleria);
    connect(janela, &FrmMonitor::buscaDeImagensPedida, this, &Programa::BuscaImagens);
    connect(janela, &FrmMonitor::modoDeDesenhoPedido, this, &Programa::TrocaModoDeDesenho);
    connect(janela, &FrmMonitor::ativada, this, &Programa::Ativada);

    // The title strip's links and menus.
    connect(faixa_, &FaixaDoOperador::lista, culto_, &ListaDoCulto::Alterna);
    connect(faixa_, &FaixaDoOperador::avisos, this, &Programa::AbreAvisos);
    connect(faixa_, &FaixaDoOperador::arquivoDeAjuda, this, &Programa::AbreAjuda);
    connect(faixa_, &FaixaDoOperador::verificarAtualizacoes, this,
            [this] { internet_->Updates().VerifyUpdate(4); });
    connect(faixa_, &FaixaDoOperador::suporte, internet_, &JanelasDaInternet::AbreSuporte);
    connect(faixa_, &FaixaDoOperador::sobre, internet_, &JanelasDaInternet::AbreSobre);
    connect(faixa_, &FaixaDoOperador::baixarImagens, this, &Programa::BuscaImagens);
    connect(faixa_, &FaixaDoOperador::baixarLetras, biblioteca_, &PainelBiblioteca::PuxaLetra);
    connect(tickerAviso_, &TickerAviso::ativoMudou, faixa_, &FaixaDoOperador::DefineAvisoAtivo);
    connect(faixa_, &FaixaDoOperador::pararAviso, tickerAviso_, &TickerAviso::Cancela);
    connect(faixa_, &FaixaDoOperador::controleRemoto, this, &Programa::AbreControleRemoto);
    // The remote's pages hear of every change on screen.
    connect(&aoVivo_->Modelo(), &ModeloAoVivo::situacaoMudou, remoto_,
            &ControleRemoto::AvisaMudanca);
    // What a change of the screen freed goes back to the system once the screen rests.
    const auto devolveDepois = [this] { devolucao_->Agenda([this] { devolveMemoria_(); }); };
    connect(&aoVivo_->Modelo(), &ModeloAoVivo::situacaoMudou, this, devolveDepois);
    connect(temas_, &ModeloTemas::mostraFundo, this, devolveDepois);
    // An update waits while the projector shows something.
    internet_->UsaAoVivo(
        [this] { return aoVivo_->Modelo().Situacao().modo != ModoExibicao::Nenhum; });
    connect(&aoVivo_->Modelo(), &ModeloAoVivo::situacaoMudou, internet_,
            &JanelasDaInternet::AoVivoMudou);
    connect(tickerAviso_, &TickerAviso::ativoMudou, remoto_, &ControleRemoto::AvisaMudanca);

    // Themes on the projector.
    connect(temas_, &ModeloTemas::mostraTema, projecao_.get(), &FrmQuelvana::SetTema);
    connect(temas_, &ModeloTemas::mostraFundo, projecao_.get(), &FrmQuelvana::SetFundoTema);
    connect(colunaTemas_, &ColunaTemas::configurar, this, &Programa::ConfiguraTema);

    // The panes, the live controller and the event list.
    connect(aoVivo_, &ControleAoVivo::focoNoPainel, aoVivo_, [this] { aoVivo_->setFocus(); });
    connect(painelLouvor_, &PainelLouvor::carregando, painelBiblia_, &PainelBiblia::EscondeBotoes);
    connect(painelLouvor_, &PainelLouvor::carregando, biblioteca_,
            &PainelBiblioteca::EscondeDicaExibir);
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
    connect(biblioteca_, &PainelBiblioteca::buscaNaInternet, this, abreBusca);
    connect(biblioteca_, &PainelBiblioteca::exibe, painelLouvor_, [this](const QString& arquivo) {
        painelLouvor_->ListMusicasDuploClique(arquivo, true, -1);
    });
    connect(biblioteca_, &PainelBiblioteca::selecionada, painelLouvor_, &PainelLouvor::Antecipa);
    connect(culto_, &ListaDoCulto::musicasMudaram, painelLouvor_, &PainelLouvor::AntecipaLista);
    connect(biblioteca_, &PainelBiblioteca::porNaLista, culto_, &ListaDoCulto::PorNaLista);
    connect(biblioteca_, &PainelBiblioteca::musicaNaTelaEditada, painelLouvor_,
            [this] { painelLouvor_->RecarregaMusica(); });
    connect(culto_, &ListaDoCulto::mostrar, this, [this](const ComoMostrar& c, const QString& e) {
        if (c.biblia) {
            MostraPainel(Painel::Biblia);
            painelBiblia_->MostraDaLista(c.referencia);
            return;
        }
        MostraPainel(Painel::Louvor);
        biblioteca_->MostraDaLista(c, e);
        aoVivo_->setFocus();
    });
    connect(teclado_, &TecladoDoOperador::ctrlSolto, this, [this] {
        if (estado_.ModoTela != ModoDaTela::Texto) return;
        // Project what the preview shows now, even when it is the text already shown.
        AtivaMododeTela(ModoDaTela::Texto, false);
        aoVivo_->Redesenha(Redesenho::Forcado);
    });
    // A theme applied by the operator, or a projection of another size: the source of what
    // is on screen fits it again.
    connect(temas_, &ModeloTemas::temaAplicado, aoVivo_, [this] { aoVivo_->Reajusta(true); });
    connect(aoVivo_, &ControleAoVivo::pedeReajuste, painelLouvor_, &PainelLouvor::Reajusta);
    connect(aoVivo_, &ControleAoVivo::pedeReajuste, painelBiblia_, &PainelBiblia::Reajusta);
    connect(temas_, &ModeloTemas::fundoChegou, aoVivo_,
            [this] { aoVivo_->Redesenha(Redesenho::Fundo); });
}

void Programa::Inicia() {
    // 1-7: titles, render mode, screen mode, versions.
    estado_.VersaoPrograma = QStringLiteral(QUELVANA_VERSAO);
    faixa_->SetTitulo(QStringLiteral("ZENTAVO - QUELVANA ") + estado_.VersaoPrograma);
    estado_.ModoRender = TipoRender::Bitblt;
    saida_ = new SaidaProjecao(*projecao_, estado_, ajustes_, dialogos_, janela_.get());
    connect(saida_, &SaidaProjecao::projecaoRedimensionada, aoVivo_,
            [this] { aoVivo_->Reajusta(); });
    AtivaMododeTela(ModoDaTela::Texto, true);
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
    projecao_->show();
    if (projecao_->Maximizado()) projecao_->Maximiza(); // the window system may have moved it
    // 17
    aoVivo_->Redesenha(Redesenho::Quadro);
    // 18-22: switches, capitals, alignment, the Bible list.
    for (int i = 0; i < estado_.NumTemas; ++i)
        temas_->Habilita(i, ajustes_.TemaHabilitado(i));
    estado_.UsaMaiusculas = true;
    aoVivo_->Alinha(AlinhamentoGravado(ajustes_.Alinhamento()));
    painelBiblia_->RestauraLista();
    // 23: the song pane.
    MostraPainel(Painel::Louvor);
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
    // The remote control serves at once when it was left on.
    const QString semRemoto = remoto_->IniciaSeAtivo();
    if (!semRemoto.isEmpty())
        QTimer::singleShot(0, this, [this, semRemoto] {
            dialogos_.Mensagem(QStringLiteral("O controle remoto não foi ligado. ") + semRemoto,
                               IconeMensagem::Aviso);
        });
}

void Programa::TrocaModoDeDesenho(TipoRender modo) {
    estado_.ModoRender = modo;
    aoVivo_->Redesenha(Redesenho::ModoDeDesenho);
}

void Programa::MostraPainel(Painel painel) {
    painelLouvor_->EscondeAvisoLetras();
    janela_->MostraPainel(painel);
    if (painel == Painel::Biblia) {
        aoVivo_->MostraDica(DicaDaPrevia::OutroPainel);
        biblioteca_->EscondeDicaExibir();
        painelBiblia_->FocaReferencia();
    } else {
        biblioteca_->FocaBusca();
    }
}

void Programa::AbreAjuda() {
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

void Programa::AbreAvisos() {
    if (!frmExibeAviso_) {
        frmExibeAviso_ = new FrmExibeAviso(estado_.PastaPrograma, ajustes_, dialogos_,
                                           *tickerAviso_, *projecao_, janela_.get());
        AbreCentrada(*frmExibeAviso_, *janela_);
    }
    frmExibeAviso_->show();
    frmExibeAviso_->raise();
    frmExibeAviso_->activateWindow();
}

void Programa::AbreControleRemoto() {
    if (!frmRemoto_) {
        frmRemoto_ = new FrmControleRemoto(*remoto_, dialogos_, janela_.get());
        AbreCentrada(*frmRemoto_, *janela_);
    }
    frmRemoto_->show();
    frmRemoto_->raise();
    frmRemoto_->activateWindow();
}

ProjecaoDoEditor Programa::ProjecaoDoMomento() const {
    ProjecaoDoEditor p;
    const QSize tela = aoVivo_->Situacao().tamanhoDaProjecao;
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

void Programa::AtivaMododeTela(ModoDaTela modo, bool ativar) {
    // The remote's commands name the mode by its number.
    if (modo < ModoDaTela::Fundo || modo > ModoDaTela::Padrao) return;
    janela_->MostraModoDeTela(modo);
    if (!saida_) return;
    const auto r = saida_->AplicaModo(modo, ativar);
    if (modo == ModoDaTela::Texto) aoVivo_->MostraDica(DicaDaPrevia::SemExibir);
    remoto_->AvisaMudanca();
    if (r == SaidaProjecao::ResultadoModo::EscolherPadrao) EscolhePadraoDeFundo();
}

void Programa::EscolhePadraoDeFundo() {
    AbreGaleria(false, nullptr, [this](const QString& caminho) {
        if (!ArquivoExiste(caminho)) return;
        if (!saida_->MostraPadraoDeFundo(caminho)) return;
        if (!ajustes_.GravaPadraoDeFundo(caminho))
            qWarning("The background pattern could not be kept for the next start");
    });
}

void Programa::Ativada(bool primeira) {
    if (kVersaoSistema >= 6 && saida_) saida_->AvisoResolu();
    if (!primeira) return;
    // Once the window is up: decoding and scaling the icon would delay its first painting.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/quelvana/quelvana.png")));
    culto_->AbreSeNaoVazia();
    // Once this activation is over: the window is usable before the services answer.
    QTimer::singleShot(0, internet_, &JanelasDaInternet::VerificacoesDaPartida);
}

bool Programa::PodeFechar() {
    // Closed mid-song the projector goes dark before the congregation: asked first, unless
    // nothing is live.
    const bool algoNaTela =
        projecao_->isVisible() &&
        (aoVivo_->Situacao().modo != ModoExibicao::Nenhum || tickerAviso_->Ativo());
    if (algoNaTela && !dialogos_.Pergunta(kPerguntaFechar)) return false;
    pararMiniaturas_->store(true);
    internet_->Encerra();
    ajustes_.GravaAlinhamento(ValorGravado(estado_.alinhamento));
    ajustes_.GravaFundo(temas_->TrocaComNovaMusica());
    for (int i = 0; i < estado_.NumTemas; ++i)
        ajustes_.GravaTemaHabilitado(i, temas_->Habilitado(i));
    painelBiblia_->GravaLista();
    remoto_->Encerra();
    culto_->Fecha(); // writes the event list
    projecao_->close();
    return true;
}

void Programa::ConfiguraTema(int i) {
    // Opened, not run in a loop of its own; it goes once it closes.
    auto* dialogo =
        new FrmConfigTema(*temas_, i, projecao_->TamanhoDoFundo(), dialogos_, {}, janela_.get());
    QPointer<FrmConfigTema> d(dialogo);
    dialogo->UsaEscolheImagem([this, d](std::function<void(const QString&)> escolhida) {
        if (d) AbreGaleria(true, d, std::move(escolhida));
    });
    connect(dialogo, &QDialog::finished, dialogo, &QObject::deleteLater);
    dialogo->open();
}

void Programa::AbreGaleria(bool escolher, QWidget* dono,
                           std::function<void(const QString&)> depois) {
    // Over the theme dialog when it asks; over the operator window otherwise.
    auto* galeria =
        new FrmBrowseImages(estado_.PastaPrograma, dialogos_, dono ? dono : janela_.get());
    galeria->modo(escolher);
    QPointer<FrmBrowseImages> g(galeria);
    galeria->UsaBuscaNaInternet([this, g](std::function<void(ImagemDaInternet)> deu) {
        if (g)
            internet_->BuscaImagens(PastaImagens(estado_.PastaPrograma), sorteio_, g,
                                    std::move(deu));
    });
    connect(galeria, &QDialog::finished, galeria,
            [this, galeria, dono, depois = std::move(depois)](int resultado) {
                galeria->deleteLater();
                // The operator's keys go on to the song or passage at once.
                if (!dono) janela_->activateWindow();
                // Closed with Escape or its close image: nothing chosen, whatever was clicked.
                if (depois)
                    depois(resultado == QDialog::Accepted ? galeria->ImagemEscolhida() : QString());
            });
    galeria->open();
}

void Programa::BuscaImagens() {
    internet_->BuscaImagens(PastaImagens(estado_.PastaPrograma), sorteio_, janela_.get(),
                            [this](const ImagemDaInternet& r) {
                                janela_->activateWindow();
                                if (r.exibirAgora && !r.imagem.isEmpty() && ArquivoExiste(r.imagem))
                                    temas_->PoeFiguraAtras(r.imagem);
                            });
}

void Programa::MostraDaGaleria() {
    AbreGaleria(false, nullptr, [this](const QString& caminho) {
        if (ArquivoExiste(caminho)) temas_->PoeFiguraAtras(caminho);
    });
}

} // namespace quelvana
