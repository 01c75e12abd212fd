/*
 * Lets the operator try a height and a place for the notice band on a miniature of the projection,
 * and stores them only on OK. The controls hold the unsaved values: Form_Load fills them from the
 * settings, and their change signals run PosicionaMini, which reads them back and lays out the
 * small band. Command1_Click alone writes to the settings. Closing destroys the window, so whoever
 * keeps a pointer to it needs one that notices.
 */
#include "FrmAvisoConfig.h"

#include "aviso.h"
#include "controles/FaixaTitulo.h"
#include "projection/FrmQuelvana.h"
#include "settings/ajustes.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace quelvana {

namespace {
// The sample picture of the miniature: a soft evening sky.
QPixmap Amostra(QSize t) {
    // A pixmap with no area cannot be painted on, so each side is at least 1.
    QPixmap pm(t.expandedTo(QSize(1, 1)));
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, t.height());
    g.setColorAt(0, QColor(40, 60, 120));
    g.setColorAt(1, QColor(220, 150, 110));
    p.fillRect(pm.rect(), g);
    return pm;
}
} // namespace

// Form_Load comes last: its setters fire the signals connected here, and PosicionaMini then needs
// the field, the combo box and the miniature to exist.
FrmAvisoConfig::FrmAvisoConfig(Ajustes& ajustes, const FrmQuelvana& projecao, QWidget* dono)
    : QWidget(dono, Qt::Tool | Qt::FramelessWindowHint), ajustes_(ajustes), projecao_(projecao) {
    setObjectName(QStringLiteral("FrmAvisoConfig"));
    setWindowTitle(QStringLiteral("Configurar avisos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kTamanho);
    auto* faixa = VesteSemBorda(*this, QStringLiteral("Configurar modo de exibição dos avisos"));
    connect(faixa, &FaixaTitulo::fechar, this, &FrmAvisoConfig::Command2_Click);

    Pic1 = new QWidget(this);
    Pic1->setObjectName(QStringLiteral("Pic1"));
    Img1 = new QLabel(Pic1);
    Img1->setObjectName(QStringLiteral("Img1"));
    PicAvisoMini = new QWidget(Pic1);
    PicAvisoMini->setObjectName(QStringLiteral("PicAvisoMini"));
    LbAvisoMini = new QLabel(QStringLiteral("Mensagem"), PicAvisoMini);
    LbAvisoMini->setObjectName(QStringLiteral("LbAvisoMini"));

    auto* rotuloPc = new QLabel(QStringLiteral("Altura da faixa (% da tela):"), this);
    rotuloPc->setGeometry(16, 214, 190, 24);
    TxtPCAviso = new QLineEdit(this);
    TxtPCAviso->setObjectName(QStringLiteral("TxtPCAviso"));
    TxtPCAviso->setGeometry(210, 212, 50, 26);
    TxtPCAviso->installEventFilter(this);
    connect(TxtPCAviso, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The field is empty for a moment while a number is retyped; the band keeps its last size
        // meanwhile.
        if (!t.isEmpty()) PosicionaMini();
    });
    auto* rotuloPos = new QLabel(QStringLiteral("Posição da faixa:"), this);
    rotuloPos->setGeometry(16, 248, 190, 24);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("em cima"), QStringLiteral("embaixo")});
    Combo1->setGeometry(210, 246, 120, 26);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &FrmAvisoConfig::PosicionaMini);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(150, 288, 90, 30);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &FrmAvisoConfig::Command1_Click);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Command2"));
    cancelar->setGeometry(250, 288, 90, 30);
    connect(cancelar, &QPushButton::clicked, this, &FrmAvisoConfig::Command2_Click);
    Form_Load();
}

void FrmAvisoConfig::Form_Load() {
    // The miniature has the projection's proportions.
    const int largura = 300;
    // A 1920 by 1080 projection gives 300 / 1920 * 1080 = 168; 1024 by 768 gives 225, held to 170
    // so that the miniature ends above the height field. The inner max avoids a division by zero.
    const int altura =
        std::clamp(static_cast<int>(double(largura) / std::max(1, projecao_.ScaleWidth()) *
                                    projecao_.ScaleHeight()),
                   40, 170);
    Pic1->setGeometry((width() - largura) / 2, 36, largura, altura);
    Img1->setGeometry(0, 0, largura, altura);
    Img1->setPixmap(Amostra(Img1->size()));
    TxtPCAviso->setText(
        QString::number(std::clamp(ajustes_.PorcentoAviso(), kMinPorcento, kMaxPorcento)));
    // Any stored value but 1 counts as the top.
    Combo1->setCurrentIndex(ajustes_.PosicaoAviso() == 1 ? 1 : 0);
    PosicionaMini();
}

void FrmAvisoConfig::PosicionaMini() {
    const int a = LimitaPorcento(TxtPCAviso->text());
    const QRect img = Img1->geometry();
    // With a = 10 and a picture 168 high, h is 16 and the bottom place starts at 168 - 16 = 152.
    // At least one pixel stays visible.
    const int h = std::max(1, static_cast<int>(a / 100.0 * img.height()));
    const int topo = Combo1->currentIndex() == 1 ? img.top() + img.height() - h : 0;
    PicAvisoMini->setGeometry(img.left(), topo, img.width(), h);
    // The label takes its size first, since the centring uses its height; in a band lower than the
    // text the offset is negative and both edges are cut.
    LbAvisoMini->adjustSize();
    LbAvisoMini->move(4, (h - LbAvisoMini->height()) / 2);
}

void FrmAvisoConfig::TxtPCAviso_LostFocus() {
    TxtPCAviso->setText(QString::number(LimitaPorcento(TxtPCAviso->text())));
}

void FrmAvisoConfig::Command1_Click() {
    // Limited again here, because OK can be triggered without the field having lost the focus.
    const int a = LimitaPorcento(TxtPCAviso->text());
    TxtPCAviso->setText(QString::number(a));
    ajustes_.GravaPorcentoAviso(a);
    ajustes_.GravaPosicaoAviso(Combo1->currentIndex() == 1 ? 1 : 0);
    close();
}

void FrmAvisoConfig::Command2_Click() {
    close();
}

bool FrmAvisoConfig::eventFilter(QObject* o, QEvent* e) {
    // Only reacts to the event and passes it on, so the field still does its own focus handling.
    if (o == TxtPCAviso && e->type() == QEvent::FocusOut) TxtPCAviso_LostFocus();
    return QWidget::eventFilter(o, e);
}

} // namespace quelvana
