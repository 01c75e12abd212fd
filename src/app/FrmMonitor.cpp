#include "FrmMonitor.h"

#include "bible/FrmBaixarBiblia.h"

#include "FrmSplash.h"
#include "app/pasta_programa.h"
#include "bible/FrmBaixarBiblia.h"
#include "bible/PainelBiblia.h"
#include "bible/acervo_biblias.h"
#include "console/teclado.h"
#include "library/FrmLista.h"
#include "library/busca.h"
#include "live/ControleAoVivo.h"
#include "net/FrmBusca.h"
#include "net/cliente_http.h"
#include "notices/FrmExibeAviso.h"
#include "notices/TickerAviso.h"
#include "projection/FaixaModoTela.h"
#include "projection/FrmQuelvana.h"
#include "projection/SaidaProjecao.h"
#include "settings/ajustes.h"
#include "songs/PainelLouvor.h"
#include "songs/letra.h"
#include "themes/ColunaTemas.h"
#include "update/Atualizacoes.h"
#include "update/FrmComunicado.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/plataforma.h"
#include "util/sorteio.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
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
    // These windows' transfers belong to the network client, which goes with the members.
    delete frmComunicado_;
    delete frmBaixarBiblia_;
    delete frmBusca_;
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
        "#FrmMonitor > QLabel, #PicLouvor > QLabel, #PicBiblia > QLabel { color: #e6e9ef; }"
        "#PicBiblia > #Label10 { color: #8fc1ff; }"
        "#Aba1, #Aba2 { background: #2a2f39; color: #c9ced8; border: 1px solid #3a404c; "
        "border-bottom: none; padding: 4px 10px; font-weight: bold; }"
        "#Aba1:checked, #Aba2:checked { background: #3d4a5e; color: #fff; }"
        "#FrmMonitor > QCheckBox { color: #e6e9ef; }"
        "#FrmMonitor > #Label17:hover, #FrmMonitor > #Label18:hover, #FrmMonitor > #Label19:hover "
        "{ background: #3a404c; }"
        "#PicLouvor > #Label23 { color: #8fc1ff; }"
        "#FrmMonitor > #PicDica3 { background: #fff6c8; color: #222; border: 1px solid #c9b458; "
        "padding: 6px; }"
        "#ColunaTemas > QCheckBox { color: #c9ced8; font-size: 11px; }"
        "#Label15 { font-weight: bold; font-size: 13px; }"
        "#Image3, #Image2 { font-size: 18px; font-weight: bold; }"
        "#Image3:hover { background: #3a404c; } #Image2:hover { background: #c0392b; }"
        "QListWidget { background: #fbfbfd; color: #111; font-size: 14px; }"
        "QPushButton { padding: 6px 14px; }"
        "#PicLouvor > #PicAviso2 { background: #fff6c8; color: #222; border: 1px solid #c9b458; "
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
    PicLouvor = new QWidget(this);
    PicLouvor->setObjectName(QStringLiteral("PicLouvor"));
    PicLouvor->setGeometry(16, 70, 356, 562);
    auto* rotuloMusicas =
        new QLabel(QStringLiteral("Digite o nome ou um trecho da música:"), PicLouvor);
    rotuloMusicas->setGeometry(0, 0, 356, 22);
    Text1 = new QLineEdit(PicLouvor);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(0, 24, 356, 28);
    Text1->setToolTip(QStringLiteral(
        "h301: hino 301 da Harpa · c12: hino 12 do Cantor · h:texto: busca na Harpa"));
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, &FrmMonitor::Text1_Change);
    TimerFind = new QTimer(this);
    connect(TimerFind, &QTimer::timeout, this, &FrmMonitor::TimerFind_Timer);
    ListMusicas = new QListWidget(PicLouvor);
    ListMusicas->setObjectName(QStringLiteral("ListMusicas"));
    ListMusicas->setGeometry(0, 58, 356, 404);
    ListMusicas->setUniformItemSizes(true);
    ListMusicas->installEventFilter(this);
    connect(ListMusicas, &QListWidget::itemDoubleClicked, this, [this] { ListMusicas_DblClick(); });
    connect(ListMusicas, &QListWidget::currentRowChanged, this, [this] { ListMusicas_Click(); });
    Label4 = new QLabel(QStringLiteral("-"), PicLouvor);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(0, 466, 250, 20);
    Command8 = new QPushButton(QStringLiteral("Exibir na tela"), PicLouvor);
    Command8->setObjectName(QStringLiteral("Command8"));
    Command8->setGeometry(0, 490, 176, 30);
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
    mnAjuda->addAction(QStringLiteral("Verificar Atualizações"), this,
                       [this] { Updates().VerifyUpdate(4); });
    mnAjuda->addAction(QStringLiteral("Suporte técnico"), this, &FrmMonitor::AbreSuporte);
    mnAjuda->addAction(QStringLiteral("Sobre o Programa.."), this, &FrmMonitor::AbreSobre);
    MnListMusicas = new QMenu(this);
    MnListMusicas->setObjectName(QStringLiteral("MnListMusicas"));
    MnListMusicas->addAction(QStringLiteral("Exibir"), this, &FrmMonitor::ListMusicas_DblClick);
    MnListMusicas->addSeparator();
    MnListMusicas->addAction(QStringLiteral("Adicionar a lista para exibição"), this,
                             &FrmMonitor::Command2_Click);
    MnListMusicas->addSeparator();
    MnListMusicas->addAction(QStringLiteral("Editar"), this, &FrmMonitor::Command7_Click);
    MnListMusicas->addAction(QStringLiteral("Excluir"), this, &FrmMonitor::Command6_Click);
    MontaBotoesDaBiblioteca();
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
    connect(aoVivo_, &ControleAoVivo::focoNoPainel, aoVivo_, &ControleAoVivo::FocaPrevia);
    painelLouvor_ = new PainelLouvor(estado_.PastaPrograma, musica_, *aoVivo_, colunaTemas_->Temas,
                                     estado_, dialogos_, ListMusicas, this);
    painelLouvor_->EscolheTemaDaMusica = [this] {
        return Check1 ? colunaTemas_->TemaParaNovaMusica() : -1;
    };
    painelLouvor_->MostraTemaDaMusica = [this](int tema) {
        colunaTemas_->MostraTemaDaMusica(tema);
    };
    // The Bible pane, a second content source of the same live controller.
    acervo_ = std::make_unique<AcervoBiblias>(estado_.PastaPrograma, ajustes_);
    painelBiblia_ = new PainelBiblia(*acervo_, ajustes_, musica_, *aoVivo_, colunaTemas_->Temas,
                                     estado_, dialogos_, this);
    painelBiblia_->move(16, 70);
    painelBiblia_->hide();
    painelBiblia_->TrocaTema = [this] {
        if (!Check1) return;
        const int tema = colunaTemas_->TemaParaNovaMusica();
        if (tema >= 0) colunaTemas_->MostraTemaDaMusica(tema);
    };
    connect(painelLouvor_, &PainelLouvor::carregando, painelBiblia_, &PainelBiblia::EscondeBotoes);
    painelBiblia_->PorNaLista = [this](const QString& entrada) { PorNaLista(entrada); };
    painelBiblia_->PesquisaVersoes = [this] { AbreBaixarBiblia(); };
    painelLouvor_->AbreEditor = [this](const QString& arquivo) {
        if (SelecionaNaLista(NomeDaMusica(arquivo), 0)) Command7_Click();
    };
    painelLouvor_->BuscaLetraNaInternet = [this](const QString& entrada) { AbreBusca(entrada); };
    // A theme applied by the operator, or a projection of another size: the source of what
    // is on screen fits it again.
    connect(colunaTemas_, &ColunaTemas::temaAplicado, aoVivo_, [this] { aoVivo_->Reajusta(true); });
    connect(aoVivo_, &ControleAoVivo::pedeReajuste, painelLouvor_, &PainelLouvor::Reajusta);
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

    PicAviso2 = new QLabel(QStringLiteral("<b>Para exibir:</b><br>selecione a música na lista e "
                                          "clique em \"Exibir\" (ou dê um duplo clique nela)."),
                           PicLouvor);
    PicAviso2->setObjectName(QStringLiteral("PicAviso2"));
    PicAviso2->setWordWrap(true);
    PicAviso2->setGeometry(0, 372, 356, 78);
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
    if (o == Label19 && e->type() == QEvent::MouseButtonRelease) {
        Label19_Click();
        return true;
    }
    if (o == Label23 && e->type() == QEvent::MouseButtonRelease) {
        Label23_Click();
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
    connect(saida_, &SaidaProjecao::projecaoRedimensionada, aoVivo_,
            [this] { aoVivo_->Reajusta(); });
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
    // 15: the splash lists the song folders. Their lyrics are read into memory after the
    // window is up, a few milliseconds at a time (AqueceBiblioteca): a search typed before
    // that reads what it needs from the disk.
    {
        FrmSplash splash({[this] {
            for (const QString& p :
                 {busca_->PastaMusicas(), busca_->PastaHarpa(), busca_->PastaCantor()})
                cache_->Lista(p);
        }});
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
        colunaTemas_->ChkIM[i]->setChecked(ajustes_.TemaHabilitado(i));
    estado_.UsaMaiusculas = true;
    aoVivo_->AplicaAlinhamento(AlinhamentoGravado(ajustes_.Alinhamento()));
    painelBiblia_->RestauraLista();
    // 23: the song pane.
    ImgTipo_Click(1);
    // 25-26.
    estado_.CargaConcluida = true;
    // The list the search for one space leaves; the search delay is measured once the lyrics
    // are in memory.
    busca_->ListaDaPartida();
    aquecimento_ = new QTimer(this);
    aquecimento_->setObjectName(QStringLiteral("aquecimento"));
    connect(aquecimento_, &QTimer::timeout, this, &FrmMonitor::AqueceBiblioteca);
    aquecimento_->start(0);
    // 27: the first theme.
    colunaTemas_->EscolheTemaInicial();
    // 28.
    PicAviso2->show();
}

void FrmMonitor::AqueceBiblioteca() {
    // One slice per turn of the event loop, so keys and drawings wait at most one slice.
    constexpr int kFatiaMs = 6;
    const QDeadlineTimer prazo(kFatiaMs);
    for (const QString& p : {busca_->PastaMusicas(), busca_->PastaHarpa(), busca_->PastaCantor()})
        if (!cache_->AqueceAte(p, prazo)) return;
    aquecimento_->stop();
    busca_->MedeAtrasoBusca();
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

void FrmMonitor::Command5_Click(int index) {
    static const TipoRender modos[] = {TipoRender::Bitblt, TipoRender::Label, TipoRender::Print,
                                       TipoRender::Bitblt};
    if (index < 1 || index > 3) return;
    estado_.ModoRender = modos[index];
    aoVivo_->RedesenhaProjecao();
}

void FrmMonitor::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers) {
    if (!painelLouvor_ || !frmQuelvana_) return;
    SituacaoTeclado s;
    s.EhHinario = musica_.EhHinario;
    s.botoesHarpa = aoVivo_->BotoesHinario();
    s.coberturaVisivel = frmQuelvana_->CoberturaVisivel();
    s.LeituraNaTela = aoVivo_->LeituraNaTela();
    s.focoNaListaMusicas = QApplication::focusWidget() == ListMusicas;
    s.painelBiblia = PainelBibliaVisivel();
    s.itensListaBiblia = painelBiblia_->List1->count();
    const QListWidgetItem* selecionado = painelBiblia_->List1->currentItem();
    s.selecaoListaBibliaVazia = !selecionado || !selecionado->isSelected();
    s.botoesVersiculo = painelBiblia_->BotoesVisiveis();
    // The reference box and the list have their own Enter (add, show).
    const QWidget* foco = QApplication::focusWidget();
    s.focoComEnterProprio = foco == painelBiblia_->Text2 || foco == painelBiblia_->List1;
    const Acao a = AcaoDaTecla(KeyCode, s);
    switch (a.tipo) {
    case AcaoTecla::BotaoHarpa: {
        // A digit typed into a text box jumps too, but the typing goes on in the box: "h12"
        // typed while a hymn is up must reach the search box whole.
        QWidget* foco = QApplication::focusWidget();
        aoVivo_->CmdHarpa_Click(a.n);
        if (qobject_cast<QLineEdit*>(foco)) foco->setFocus();
        break;
    }
    case AcaoTecla::SegurarCtrl:
        aoVivo_->SeguraCtrl();
        PicDica3->setText((s.painelBiblia
                               ? QStringLiteral("Navegue até o versículo desejado,")
                               : QStringLiteral("Coloque o texto na posição desejada,")) +
                          QStringLiteral("<br><b>Então solte a tecla \"CTRL\" para confirmar</b>"));
        PicDica3->show();
        PicDica3->raise();
        break;
    case AcaoTecla::EstrofeAnterior:
        aoVivo_->TeclaEstrofe(-1);
        break;
    case AcaoTecla::EstrofeProxima:
        aoVivo_->TeclaEstrofe(+1);
        break;
    case AcaoTecla::MostrarListaBiblia:
        painelBiblia_->Command11_Click();
        break;
    case AcaoTecla::ListaBibliaAnterior:
        painelBiblia_->SelecionaVizinho(-1);
        break;
    case AcaoTecla::ListaBibliaProxima:
        painelBiblia_->SelecionaVizinho(+1);
        break;
    case AcaoTecla::VersiculoAnterior:
        painelBiblia_->CMDProximo_Click(1);
        break;
    case AcaoTecla::VersiculoProximo:
        painelBiblia_->CMDProximo_Click(0);
        break;
    case AcaoTecla::Nenhuma:
        break;
    }
}

void FrmMonitor::Form_KeyUp(int KeyCode, Qt::KeyboardModifiers) {
    if (KeyCode != Qt::Key_Control || !aoVivo_) return;
    aoVivo_->SoltaCtrl();
    PicDica3->hide();
    if (estado_.ModoTela == ModoDaTela::Texto) {
        // Project what the preview shows now, even when it is the text already shown.
        AtivaMododeTela(1, false);
        aoVivo_->ProjetaAgora();
    }
}

void FrmMonitor::ImgTipo_Click(int Index) {
    if (painelLouvor_) painelLouvor_->EscondeAvisoLetras();
    if (Index != 1 && Index != 2) return;
    const bool biblia = Index == 2;
    painelBiblia_->setVisible(biblia);
    PicLouvor->setVisible(!biblia);
    Picture5[0]->setChecked(!biblia);
    Picture5[1]->setChecked(biblia);
    if (biblia) {
        aoVivo_->EscondeDicas();
        PicAviso2->hide();
        aoVivo_->SomeCmdHarpa();
        painelBiblia_->Text2->setFocus();
    } else {
        Text1->setFocus();
    }
}

bool FrmMonitor::PainelBibliaVisivel() const {
    return painelBiblia_ && !painelBiblia_->isHidden();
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
    QCoreApplication::processEvents();
    // Once the window is up: decoding and scaling the icon would delay its first painting.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/quelvana/quelvana.png")));
    AbreListaSeNaoVazia();
    // Once this activation is over: the window is usable before the services answer.
    QTimer::singleShot(0, this, &FrmMonitor::VerificacoesDaPartida);
}

void FrmMonitor::closeEvent(QCloseEvent* e) {
    if (!encerrado_) {
        encerrado_ = true;
        if (frmBaixarBiblia_) frmBaixarBiblia_->Interrompe();
        ajustes_.GravaAlinhamento(ValorGravado(estado_.alinhamento));
        ajustes_.GravaFundo(Check1);
        for (int i = 0; i < estado_.NumTemas; ++i)
            ajustes_.GravaTemaHabilitado(i, colunaTemas_->ChkIM[i]->isChecked());
        painelBiblia_->GravaLista();
        if (frmLista_) frmLista_->close(); // writes the event list
        if (frmQuelvana_) frmQuelvana_->close();
        hide();
        QCoreApplication::quit();
    }
    e->accept();
}

} // namespace quelvana
