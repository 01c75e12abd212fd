/*
 * Builds the operator window's own controls, places the areas handed to it and reports what the
 * operator asks for through signals. A click on a tab or a screen mode goes out as a request, and
 * the program answers by calling MostraPainel or MostraModoDeTela, which set what is shown.
 * MostraAreas has to run before the panes can be switched. Closing, from whatever source, passes
 * through closeEvent, where the program can refuse it.
 */
#include "FrmMonitor.h"

#include "FaixaDoOperador.h"

#include "controles/RotuloClicavel.h"
#include "projection/FaixaModoTela.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace quelvana {

FrmMonitor::FrmMonitor(QWidget* pai) : QWidget(pai, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FrmMonitor"));
    setWindowTitle(QStringLiteral("Quelvana"));
    setFixedSize(kTamanho);
    // Centred on the part of the screen that panels leave free. With 1920 by 1040 available, the
    // 979 by 635 window gets its top left corner at (470, 202). Without a primary screen the
    // position is left to the window system.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), kTamanho);
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    MontaControles();
}

void FrmMonitor::MontaControles() {
    // The tab strip over the two panes; Alt+M and Alt+B switch from the keyboard.
    for (int i = 0; i < 2; ++i) {
        Picture5[i] =
            new QPushButton(i == 0 ? QStringLiteral("Músicas") : QStringLiteral("Bíblia"), this);
        Picture5[i]->setToolTip(i == 0 ? QStringLiteral("Músicas (Alt+M)")
                                       : QStringLiteral("Bíblia (Alt+B)"));
        auto* atalho = new QShortcut(
            QKeySequence(i == 0 ? QStringLiteral("Alt+M") : QStringLiteral("Alt+B")), this);
        const Painel painel = i == 0 ? Painel::Louvor : Painel::Biblia;
        // painel is captured by value, as it is gone when the loop turn ends. The shortcut and the
        // tab button emit the same request.
        connect(atalho, &QShortcut::activated, this, [this, painel] { emit painelPedido(painel); });
        Picture5[i]->setObjectName(QStringLiteral("Aba%1").arg(i + 1));
        // A click flips the button's check at once, even on the tab already showing. MostraPainel
        // then sets both tabs, so the request has to be answered with that call.
        Picture5[i]->setCheckable(true);
        // A click on a tab leaves the keyboard focus where it was.
        Picture5[i]->setFocusPolicy(Qt::NoFocus);
        Picture5[i]->setGeometry(16 + i * 112, 38, 110, 28);
        connect(Picture5[i], &QPushButton::clicked, this,
                [this, painel] { emit painelPedido(painel); });
    }

    auto* rotuloTela = new QLabel(QStringLiteral("Tela de projeção"), this);
    rotuloTela->setGeometry(384, 40, 200, 22);
    Picture7 = new FaixaModoTela(this);
    Picture7->setObjectName(QStringLiteral("Picture7"));
    Picture7->move(384, 64);
    connect(Picture7, &FaixaModoTela::Image6_Click, this, [this](int index) {
        // Only 0 to 3 are turned into a mode; an index such as -1 or 4 is dropped before the cast.
        if (index >= 0 && index <= 3) emit modoDeTelaPedido(static_cast<ModoDaTela>(index));
    });
    connect(Picture7, &FaixaModoTela::Image11_Click, this, &FrmMonitor::padraoDeFundoPedido);

    // "Exibir": shows or hides the projection window.
    ChkShow = new QCheckBox(QStringLiteral("Exibir"), this);
    ChkShow->setObjectName(QStringLiteral("ChkShow"));
    // Checked before the connection is made, and clicked isn't emitted for changes made by code,
    // so the starting state is not announced through exibirMudou.
    ChkShow->setChecked(true);
    ChkShow->setGeometry(672, 40, 80, 22);
    ChkShow->setToolTip(QStringLiteral("Mostrar a tela de projeção"));
    connect(ChkShow, &QCheckBox::clicked, this, &FrmMonitor::exibirMudou);

    auto* rotuloTemas = new QLabel(QStringLiteral("Temas"), this);
    rotuloTemas->setGeometry(776, 38, 200, 20);
    galeria_ = new QPushButton(QStringLiteral("Galeria de Imagens"), this);
    galeria_->setObjectName(QStringLiteral("Command15"));
    galeria_->setGeometry(776, 560, 158, 30);
    connect(galeria_, &QPushButton::clicked, this, &FrmMonitor::galeriaPedida);
    buscarImagens_ = new RotuloClicavel(QStringLiteral("Buscar imagens na internet"),
                                        QStringLiteral("Label14"), this);
    buscarImagens_->setGeometry(766, 594, 178, 20);
    buscarImagens_->setAlignment(Qt::AlignCenter);
    connect(buscarImagens_, &RotuloClicavel::clicado, this, &FrmMonitor::buscaDeImagensPedida);

    // Developer panel: never shown to the operator.
    Picture9 = new QWidget(this);
    Picture9->setObjectName(QStringLiteral("Picture9"));
    Picture9->setGeometry(400, 160, 320, 40);
    // The two arrays run in parallel and must keep the same order. Button i takes entry i - 1: for
    // i = 2 that is "Print", at x = 78, named "Command5_2".
    const char* nomes[] = {"Label", "Print", "Bitblt"};
    const TipoRender modos[] = {TipoRender::Label, TipoRender::Print, TipoRender::Bitblt};
    for (int i = 1; i <= 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(nomes[i - 1]), Picture9);
        b->setObjectName(QStringLiteral("Command5_%1").arg(i));
        b->setGeometry((i - 1) * 78, 0, 74, 30);
        const TipoRender modo = modos[i - 1];
        connect(b, &QPushButton::clicked, this, [this, modo] { emit modoDeDesenhoPedido(modo); });
    }
    Picture9->hide();
}

// Call it once: each call adds the connections to the strip again. Null areas are skipped.
// Positions are relative to the parent, so the areas have to be children of this window. The strip
// isn't moved, as it places itself at (0, 0).
void FrmMonitor::MostraAreas(const Areas& a) {
    if (a.faixa) {
        connect(a.faixa, &FaixaDoOperador::minimizar, this, &QWidget::showMinimized);
        connect(a.faixa, &FaixaDoOperador::fechar, this, &QWidget::close);
    }
    const auto poe = [](QWidget* w, QPoint onde) {
        if (w) w->move(onde);
    };
    biblioteca_ = a.biblioteca;
    biblia_ = a.biblia;
    // Both panes share one place, so exactly one of them should be showing; MostraPainel at the
    // end sees to that.
    poe(a.biblioteca, {16, 70});
    poe(a.biblia, {16, 70});
    poe(a.colunaTemas, {770, 58});
    poe(a.aoVivo, {384, 96});
    // The live column under the labels and the tips placed over it; the gallery's button and
    // link over the theme column.
    if (a.aoVivo) a.aoVivo->lower();
    galeria_->raise();
    buscarImagens_->raise();
    MostraPainel(Painel::Louvor);
}

// Works with either pane missing. It changes what is shown without emitting painelPedido, so a
// program that answers the signal with this call causes no loop.
void FrmMonitor::MostraPainel(Painel painel) {
    const bool biblia = painel == Painel::Biblia;
    if (biblia_) biblia_->setVisible(biblia);
    if (biblioteca_) biblioteca_->setVisible(!biblia);
    Picture5[0]->setChecked(!biblia);
    Picture5[1]->setChecked(biblia);
}

bool FrmMonitor::PainelBibliaVisivel() const {
    // isHidden() tells whether the pane itself was hidden, whereas isVisible() would also be false
    // while the whole window is not shown.
    return biblia_ && !biblia_->isHidden();
}

void FrmMonitor::MostraModoDeTela(ModoDaTela modo) {
    Picture7->MostraModo(static_cast<int>(modo));
}

// Without a function, or with an empty one, the window closes without asking.
void FrmMonitor::UsaPermissaoDeFechar(std::function<bool()> podeFechar) {
    podeFechar_ = std::move(podeFechar);
}

void FrmMonitor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x1e, 0x22, 0x2a));
    p.setPen(QColor(0x3a, 0x40, 0x4c));
    // A one-pixel outline is drawn at the rectangle's width and height, one past its last pixel,
    // so it is shrunk by 1: the right edge falls on x = 978 of 979.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FrmMonitor::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The event comes for losing activation as well as gaining it; only gaining counts.
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    const bool primeira = !ativado_;
    // Set before the signal, so that if a slot opens a dialog and the window is activated again
    // meanwhile, that activation isn't reported as the first.
    ativado_ = true;
    emit ativada(primeira);
}

// Closing this window ends the program. A refusal leaves everything as it was and the question is
// put again at the next attempt.
void FrmMonitor::closeEvent(QCloseEvent* e) {
    if (!encerrado_) {
        // The program asks first when something is live, and saves what it keeps.
        if (podeFechar_ && !podeFechar_()) {
            e->ignore();
            return;
        }
        // Set before quit(), so that a further close event during shutdown is accepted without
        // asking twice.
        encerrado_ = true;
        hide();
        QCoreApplication::quit();
    }
    e->accept();
}

} // namespace quelvana
