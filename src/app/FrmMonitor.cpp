#include "FrmMonitor.h"

#include "FrmSplash.h"
#include "app/pasta_programa.h"
#include "console/teclado.h"
#include "library/busca.h"
#include "notices/FrmExibeAviso.h"
#include "notices/TickerAviso.h"
#include "projection/FaixaModoTela.h"
#include "projection/FrmQuelvana.h"
#include "projection/SaidaProjecao.h"
#include "settings/ajustes.h"
#include "songs/ControleAoVivo.h"
#include "songs/PainelLouvor.h"
#include "songs/letra.h"
#include "themes/ColunaTemas.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/plataforma.h"
#include "util/sorteio.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace quelvana {

namespace {
constexpr int kAlturaTitulo = 32;

QLabel* RotuloClicavel(const QString& texto, QWidget* pai, const QString& nome) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setCursor(Qt::PointingHandCursor);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

FrmMonitor::FrmMonitor(EstadoPrograma& estado, Ajustes& ajustes, Dialogos& dialogos,
                       FonteAleatoria& sorteio, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::FramelessWindowHint), estado_(estado), ajustes_(ajustes),
      dialogos_(dialogos), sorteio_(sorteio) {
    setObjectName(QStringLiteral("FrmMonitor"));
    setWindowTitle(QStringLiteral("Quelvana"));
    // The projection window exists, hidden, from the start: the areas below draw through it.
    frmQuelvana_ = new FrmQuelvana(&estado_);
    frmQuelvana_->setWindowTitle(QStringLiteral("Quelvana - Projeção"));
    MontaJanela();
}

FrmMonitor::~FrmMonitor() {
    delete frmQuelvana_;
}

void FrmMonitor::MontaJanela() {
    setFixedSize(kTamanho);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), kTamanho);
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    setStyleSheet(QStringLiteral(
        "#FrmMonitor { background: #1e222a; }"
        "#FrmMonitor > QLabel { color: #e6e9ef; }"
        "#FrmMonitor > QCheckBox { color: #e6e9ef; }"
        "#FrmMonitor > #Label17:hover, #FrmMonitor > #Label18:hover { background: #3a404c; }"
        "#FrmMonitor > #PicDica3 { background: #fff6c8; color: #222; border: 1px solid #c9b458; "
        "padding: 6px; }"
        "#ColunaTemas > QCheckBox { color: #c9ced8; font-size: 11px; }"
        "#Label15 { font-weight: bold; font-size: 13px; }"
        "#Image3, #Image2 { font-size: 18px; font-weight: bold; }"
        "#Image3:hover { background: #3a404c; } #Image2:hover { background: #c0392b; }"
        "QListWidget { background: #fbfbfd; color: #111; font-size: 14px; }"
        "QPushButton { padding: 6px 14px; }"
        "#FrmMonitor > #PicAviso2 { background: #fff6c8; color: #222; border: 1px solid #c9b458; "
        "padding: 8px; }"));

    Image7 = new QWidget(this);
    Image7->setObjectName(QStringLiteral("Image7"));
    Image7->setGeometry(0, 0, width(), kAlturaTitulo);
    Image7->installEventFilter(this);
    Label15 = new QLabel(this);
    Label15->setObjectName(QStringLiteral("Label15"));
    Label15->setGeometry(12, 0, 500, kAlturaTitulo);
    Label15->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image3 = RotuloClicavel(QStringLiteral("–"), this, QStringLiteral("Image3"));
    Image3->setToolTip(QStringLiteral("Minimizar"));
    Image3->setGeometry(width() - 88, 0, 44, kAlturaTitulo);
    Image3->installEventFilter(this);
    Image2 = RotuloClicavel(QStringLiteral("×"), this, QStringLiteral("Image2"));
    Image2->setToolTip(QStringLiteral("Fechar"));
    Image2->setGeometry(width() - 44, 0, 44, kAlturaTitulo);
    Image2->installEventFilter(this);

    auto* rotuloMusicas = new QLabel(QStringLiteral("Digite o nome ou um trecho da música:"), this);
    rotuloMusicas->setGeometry(16, 38, 356, 22);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(16, 62, 356, 28);
    Text1->setToolTip(QStringLiteral(
        "h301: hino 301 da Harpa · c12: hino 12 do Cantor · h:texto: busca na Harpa"));
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, &FrmMonitor::Text1_Change);
    TimerFind = new QTimer(this);
    connect(TimerFind, &QTimer::timeout, this, &FrmMonitor::TimerFind_Timer);
    ListMusicas = new QListWidget(this);
    ListMusicas->setObjectName(QStringLiteral("ListMusicas"));
    ListMusicas->setGeometry(16, 96, 356, 438);
    ListMusicas->setUniformItemSizes(true);
    ListMusicas->installEventFilter(this);
    connect(ListMusicas, &QListWidget::itemDoubleClicked, this, [this] { ListMusicas_DblClick(); });
    connect(ListMusicas, &QListWidget::currentRowChanged, this, [this] { ListMusicas_Click(); });
    Label4 = new QLabel(QStringLiteral("-"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(16, 538, 356, 20);
    Command8 = new QPushButton(QStringLiteral("Exibir na tela"), this);
    Command8->setObjectName(QStringLiteral("Command8"));
    Command8->setGeometry(16, 564, 140, 32);
    connect(Command8, &QPushButton::clicked, this, &FrmMonitor::Command8_Click);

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

    PicDica3 = new QLabel(this);
    PicDica3->setObjectName(QStringLiteral("PicDica3"));
    PicDica3->setWordWrap(true);
    PicDica3->setGeometry(392, 104, 344, 56);
    PicDica3->hide();

    Label17 = new QLabel(QStringLiteral("Ajuda"), this);
    Label17->setObjectName(QStringLiteral("Label17"));
    Label17->setCursor(Qt::PointingHandCursor);
    Label17->setGeometry(width() - 150, 0, 56, kAlturaTitulo);
    Label17->setAlignment(Qt::AlignCenter);
    Label17->installEventFilter(this);
    Label18 = new QLabel(QStringLiteral("Avisos"), this);
    Label18->setObjectName(QStringLiteral("Label18"));
    Label18->setCursor(Qt::PointingHandCursor);
    Label18->setGeometry(width() - 212, 0, 60, kAlturaTitulo);
    Label18->setAlignment(Qt::AlignCenter);
    Label18->setToolTip(QStringLiteral("Avisos que passam na tela de projeção"));
    Label18->installEventFilter(this);
    tickerAviso_ = new TickerAviso(*frmQuelvana_, ajustes_, this);
    mnAjuda = new QMenu(this);
    mnAjuda->setObjectName(QStringLiteral("mnAjuda"));
    mnAjuda->addAction(QStringLiteral("Arquivo de Ajuda"), this, &FrmMonitor::AbreAjuda);
    mnAjuda->addAction(QStringLiteral("Suporte técnico"), this, &FrmMonitor::AbreSuporte);
    MnListMusicas = new QMenu(this);
    MnListMusicas->setObjectName(QStringLiteral("MnListMusicas"));
    MnListMusicas->addAction(QStringLiteral("Exibir"), this, &FrmMonitor::ListMusicas_DblClick);
    ListMusicas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListMusicas, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QListWidgetItem* item = ListMusicas->itemAt(p)) {
            ListMusicas->setCurrentItem(item);
            MnListMusicas->popup(ListMusicas->viewport()->mapToGlobal(p));
        }
    });
    qApp->installEventFilter(this);

    auto* rotuloTemas = new QLabel(QStringLiteral("Temas"), this);
    rotuloTemas->setGeometry(776, 38, 200, 20);
    colunaTemas_ = new ColunaTemas(ajustes_, estado_.PastaPrograma, estado_, estado_.CargaConcluida,
                                   *frmQuelvana_, dialogos_, sorteio_, this);
    colunaTemas_->move(770, 58);

    // The preview and the projection step, fed by the song panel.
    aoVivo_ = new ControleAoVivo(estado_, estado_, *frmQuelvana_, this);
    aoVivo_->move(384, 96);
    aoVivo_->lower();
    connect(aoVivo_, &ControleAoVivo::focoNoPainel, aoVivo_->Picture1,
            qOverload<>(&QWidget::setFocus));
    painelLouvor_ = new PainelLouvor(estado_.PastaPrograma, musica_, *aoVivo_, *frmQuelvana_,
                                     colunaTemas_->Temas, estado_, dialogos_, ListMusicas, this);
    painelLouvor_->EscolheTemaDaMusica = [this] {
        return Check1 ? colunaTemas_->TemaParaNovaMusica() : -1;
    };
    painelLouvor_->MostraTemaDaMusica = [this](int tema) {
        colunaTemas_->MostraTemaDaMusica(tema);
    };
    connect(colunaTemas_, &ColunaTemas::temaAplicado, painelLouvor_, &PainelLouvor::TemaAplicado);
    connect(frmQuelvana_, &FrmQuelvana::pedeRecarregarMusica, this, &FrmMonitor::RecarregaMusica);
    connect(frmQuelvana_, &FrmQuelvana::desenhoCompostoFalhou, this,
            [this] { estado_.ModoRender = TipoRender::Print; });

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

    PicAviso2 = new QLabel(QStringLiteral("<b>Para exibir:</b><br>selecione a música na lista e "
                                          "clique em \"Exibir\" (ou dê um duplo clique nela)."),
                           this);
    PicAviso2->setObjectName(QStringLiteral("PicAviso2"));
    PicAviso2->setWordWrap(true);
    PicAviso2->setGeometry(16, 440, 356, 78);
    PicAviso2->setCursor(Qt::PointingHandCursor);
    PicAviso2->setToolTip(QStringLiteral("Clique para fechar"));
    PicAviso2->installEventFilter(this);
    PicAviso2->hide();
}

void FrmMonitor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x1e, 0x22, 0x2a));
    p.fillRect(QRect(0, 0, width(), kAlturaTitulo), QColor(0x14, 0x3a, 0x6b));
    p.setPen(QColor(0x3a, 0x40, 0x4c));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool FrmMonitor::eventFilter(QObject* o, QEvent* e) {
    // Every key of this window passes here first, once, on its way to the focused control.
    const QObject* alvo =
        QApplication::focusWidget() ? static_cast<QObject*>(QApplication::focusWidget()) : this;
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && o == alvo &&
        static_cast<QWidget*>(o)->window() == this) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (e->type() == QEvent::KeyPress)
            Form_KeyDown(k->key(), k->modifiers());
        else if (!k->isAutoRepeat())
            Form_KeyUp(k->key(), k->modifiers());
    }
    if (o == Label17 && e->type() == QEvent::MouseButtonRelease) {
        Label17_Click();
        return true;
    }
    if (o == Label18 && e->type() == QEvent::MouseButtonRelease) {
        Label18_Click();
        return true;
    }
    if (o == Image7 && e->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && windowHandle())
            windowHandle()->startSystemMove();
        return true;
    }
    if (o == Image3 && e->type() == QEvent::MouseButtonRelease) {
        showMinimized();
        return true;
    }
    if (o == Image2 && e->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    if (o == PicAviso2 && e->type() == QEvent::MouseButtonRelease) {
        PicAviso2->hide();
        return true;
    }
    if (o == Text1 && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down) {
        // Down in the search field goes to the first song of the list.
        if (ListMusicas->count() > 0) {
            ListMusicas->setCurrentRow(0);
            ListMusicas->setFocus();
        }
        return true;
    }
    if (o == ListMusicas && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            ListMusicas->currentItem()) {
            ListMusicas_DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

QString FrmMonitor::PastaAtual() const {
    return ListMusicas->property("Tag").toString();
}

void FrmMonitor::Form_Load() {
    // 1-7: titles, render mode, screen mode, versions.
    estado_.VersaoPrograma = QStringLiteral(QUELVANA_VERSAO);
    Label15->setText(QStringLiteral("ZENTAVO - QUELVANA ") + estado_.VersaoPrograma);
    estado_.ModoRender = TipoRender::Bitblt;
    saida_ = new SaidaProjecao(*frmQuelvana_, estado_, ajustes_, dialogos_, this);
    connect(painelLouvor_, &PainelLouvor::carregando, PicAviso2, &QWidget::hide);
    connect(saida_, &SaidaProjecao::projecaoRedimensionada, this, &FrmMonitor::RecarregaMusica);
    AtivaMododeTela(1, true);
    QApplication::setApplicationDisplayName(QStringLiteral("Quelvana"));
    // 8-9: the theme tiles and the themes.
    estado_.NumTemas = kNumTemas;
    colunaTemas_->carregaObjetos(estado_.NumTemas);
    colunaTemas_->LoadTemas();
    // 11: a desktop whose DPI is not 96 asks for rescaled forms.
    estado_.DpiAlterado = ajustes_.AppliedDPI() != 96;
    // 12-14.
    frmQuelvana_->EsvaziaTexto();
    frmQuelvana_->EscondeTexto();
    estado_.AtualizaAoVivo = true;
    ListMusicas->setProperty("Tag",
                             CaminhoPrograma(estado_.PastaPrograma, QStringLiteral("\\Musicas")));
    cache_ = std::make_unique<CacheLetras>();
    busca_ = std::make_unique<BuscaBiblioteca>(estado_.PastaPrograma, *cache_);
    busca_->listaMudou = [this] { MostraEntradas(); };
    busca_->processaEventos = [] { QCoreApplication::processEvents(); };
    // 15: the splash runs the slow start-up work: reading the song library into memory, so
    // that searching never waits for the disk.
    {
        FrmSplash splash({[this] {
            for (const QString& p :
                 {busca_->PastaMusicas(), busca_->PastaHarpa(), busca_->PastaCantor()})
                cache_->Aquece(p);
        }});
        splash.Executa();
    }
    // 16: the projection on the second screen.
    saida_->PosicionarFrmQuelvana();
    frmQuelvana_->show();
    if (frmQuelvana_->Maximizado()) frmQuelvana_->Maximiza(); // the window system may have moved it
    // 17
    aoVivo_->AjustaQuadro(false);
    // 18-22: switches, capitals, alignment, the Bible list.
    for (int i = 0; i < estado_.NumTemas; ++i)
        colunaTemas_->ChkIM[i]->setChecked(ajustes_.TemaHabilitado(i));
    estado_.UsaMaiusculas = true;
    estado_.Alinhamento = ajustes_.Alinhamento();
    Image4_Click(estado_.Alinhamento);
    List1.clear();
    for (int i = 0; i <= 50; ++i) {
        const QString v = ajustes_.ItemListaBiblia(i);
        if (v.isEmpty()) break;
        List1.append(v);
    }
    // 23: the song pane.
    ImgTipo_Click(1);
    // 25-26.
    estado_.CargaConcluida = true;
    ExibeTodas(true);
    // 27: the first theme.
    colunaTemas_->EscolheTemaInicial();
    // 28.
    PicAviso2->show();
}

void FrmMonitor::Image4_Click(int index) {
    aoVivo_->Image4_Click(index);
}

void FrmMonitor::ExibeTodas(bool MedindoTempo) {
    busca_->ExibeTodas(MedindoTempo);
}

void FrmMonitor::MostraEntradas() {
    ListMusicas->setUpdatesEnabled(false);
    ListMusicas->clear();
    ListMusicas->addItems(busca_->Entradas);
    ListMusicas->setProperty("Tag", busca_->PastaAtual);
    ListMusicas->setUpdatesEnabled(true);
}

void FrmMonitor::Text1_Change() {
    busca_->CancelarBusca = true;
    if (busca_->BuscaEmCurso || busca_->BuscaImediata) {
        TimerFind_Timer();
    } else {
        TimerFind->stop();
        TimerFind->setInterval(busca_->AtrasoBusca);
        TimerFind->start();
    }
    busca_->BuscaImediata = false;
}

void FrmMonitor::TimerFind_Timer() {
    if (!busca_->TimerFind_Timer(Text1->text())) {
        // A search is still running: try again shortly (also when called directly, so the new
        // text is always searched once the running search has stopped).
        TimerFind->setInterval(10);
        TimerFind->start();
        return;
    }
    TimerFind->stop();
}

QString FrmMonitor::ArquivoSelecionado() const {
    const QListWidgetItem* item = ListMusicas->currentItem();
    return item ? ArquivoNaPasta(PastaAtual(), item->text() + QStringLiteral(".txt")) : QString();
}

void FrmMonitor::ListMusicas_DblClick() {
    if (!ListMusicas->currentItem()) return;
    aoVivo_->posicao = Posicao::Normal;
    painelLouvor_->ListMusicasDuploClique(ArquivoSelecionado(), true, -1);
}

void FrmMonitor::ListMusicas_Click() {
    if (const QListWidgetItem* item = ListMusicas->currentItem()) Label4->setText(item->text());
}

void FrmMonitor::Command8_Click() {
    if (!ListMusicas->currentItem()) {
        dialogos_.Mensagem(
            QStringLiteral("Primeiro selecione na lista o nome da musica que deseja exibir"));
        return;
    }
    ListMusicas_DblClick();
}

void FrmMonitor::RecarregaMusica() {
    if (painelLouvor_) painelLouvor_->RecarregaMusica();
}

void FrmMonitor::Command5_Click(int index) {
    static const TipoRender modos[] = {TipoRender::Bitblt, TipoRender::Label, TipoRender::Print,
                                       TipoRender::Bitblt};
    if (index < 1 || index > 3) return;
    estado_.ModoRender = modos[index];
    aoVivo_->MouseUp_Finaliza(true, false);
}

void FrmMonitor::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers) {
    if (!painelLouvor_ || !frmQuelvana_) return;
    SituacaoTeclado s;
    s.EhHinario = musica_.EhHinario;
    s.botoesHarpa = static_cast<int>(painelLouvor_->CmdHarpa.size());
    s.coberturaVisivel = frmQuelvana_->CoberturaVisivel();
    s.LeituraNaTela = aoVivo_->LeituraNaTela;
    s.focoNaListaMusicas = QApplication::focusWidget() == ListMusicas;
    const Acao a = AcaoDaTecla(KeyCode, s);
    switch (a.tipo) {
    case AcaoTecla::BotaoHarpa:
        painelLouvor_->CmdHarpa_Click(a.n);
        break;
    case AcaoTecla::SegurarCtrl:
        aoVivo_->SeguraCtrl();
        PicDica3->setText(QStringLiteral("Coloque o texto na posição desejada,<br><b>Então solte a "
                                         "tecla \"CTRL\" para confirmar</b>"));
        PicDica3->show();
        PicDica3->raise();
        break;
    case AcaoTecla::EstrofeAnterior:
        aoVivo_->TeclaEstrofe(-1);
        break;
    case AcaoTecla::EstrofeProxima:
        aoVivo_->TeclaEstrofe(+1);
        break;
    default:
        break; // the Bible pane's keys come with the Bible pane
    }
}

void FrmMonitor::Form_KeyUp(int KeyCode, Qt::KeyboardModifiers) {
    if (KeyCode != Qt::Key_Control || !aoVivo_) return;
    aoVivo_->SoltaCtrl();
    PicDica3->hide();
    if (estado_.ModoTela == 1) {
        // Project what the preview shows now, even when it is the text already shown.
        AtivaMododeTela(1, false);
        aoVivo_->ProjetaAgora();
    }
}

void FrmMonitor::ImgTipo_Click(int Index) {
    if (painelLouvor_) painelLouvor_->PicLinhasGrandes->hide();
    if (Index == 1 && aoVivo_) aoVivo_->show();
}

void FrmMonitor::ChkShow_Click() {
    if (frmQuelvana_) frmQuelvana_->setVisible(ChkShow->isChecked());
}

void FrmMonitor::Label17_Click() {
    mnAjuda->popup(Label17->mapToGlobal(QPoint(0, Label17->height())));
}

void FrmMonitor::AbreAjuda() {
    // The user guide, a page of the program's own, opened in the default browser.
    QString guia = CaminhoPrograma(estado_.PastaPrograma, QStringLiteral("\\Ajuda.html"));
    if (!ArquivoExiste(guia))
        guia = LocalizaDadosDeExemplo(QCoreApplication::applicationDirPath()) +
               QStringLiteral("/Ajuda.html");
    if (ArquivoExiste(guia)) dialogos_.AbreNoSistema(guia);
}

void FrmMonitor::Label18_Click() {
    if (!frmExibeAviso_) {
        frmExibeAviso_ = new FrmExibeAviso(estado_.PastaPrograma, ajustes_, dialogos_,
                                           *tickerAviso_, *frmQuelvana_, this);
        connect(frmExibeAviso_, &QObject::destroyed, this, [this] { frmExibeAviso_ = nullptr; });
        QRect r(QPoint(), frmExibeAviso_->size());
        r.moveCenter(geometry().center());
        frmExibeAviso_->move(r.topLeft());
    }
    frmExibeAviso_->show();
    frmExibeAviso_->raise();
    frmExibeAviso_->activateWindow();
}

void FrmMonitor::AbreSuporte() {
    QUrl endereco(ajustes_.SiteFabricante());
    // Only a web address of the maker's site is opened with the system.
    if (!endereco.isValid() || (endereco.scheme() != u"https" && endereco.scheme() != u"http"))
        return;
    endereco.setPath(QStringLiteral("/html/suporte.php"));
    endereco.setQuery(QStringLiteral("programa=Quelvana"));
    dialogos_.AbreNoSistema(endereco.toString());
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
    const QString caminho =
        dialogos_.EscolheArquivo(QStringLiteral("Imagem padrão da tela de projeção"),
                                 QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp *.gif)"));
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
    // The event list and the announcements hook in here when they exist.
    QCoreApplication::processEvents();
}

void FrmMonitor::closeEvent(QCloseEvent* e) {
    if (!encerrado_) {
        encerrado_ = true;
        ajustes_.GravaAlinhamento(estado_.Alinhamento);
        ajustes_.GravaFundo(Check1);
        for (int i = 0; i < estado_.NumTemas; ++i)
            ajustes_.GravaTemaHabilitado(i, colunaTemas_->ChkIM[i]->isChecked());
        for (int i = 0; i < List1.size() && i <= 50; ++i)
            ajustes_.GravaItemListaBiblia(i, List1[i]);
        if (frmQuelvana_) frmQuelvana_->close();
        hide();
        QCoreApplication::quit();
    }
    e->accept();
}

} // namespace quelvana
