#include "ButtonZv.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace quelvana {

namespace {
QPixmap Figura(QSize t, QColor cima, QColor baixo, QColor borda) {
    QPixmap pm(t.expandedTo(QSize(8, 8)));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, cima);
    g.setColorAt(1, baixo);
    p.setBrush(g);
    p.setPen(borda);
    p.drawRoundedRect(QRectF(pm.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    return pm;
}
} // namespace

ButtonZv::ButtonZv(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("ButtonZv"));
    Label1 = new QLabel(QStringLiteral("Botao1"), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    Label1->setFont(f);
    setCursor(Qt::PointingHandCursor);
    resize(90, 28);
    DesenhaFiguras();
}

void ButtonZv::DesenhaFiguras() {
    // The three pictures are the program's own: a soft blue, a darker pressed one, a grey one.
    ImgUp = Figura(size(), QColor(120, 170, 230), QColor(52, 106, 180), QColor(40, 80, 140));
    ImgDown = Figura(size(), QColor(52, 106, 180), QColor(32, 76, 140), QColor(30, 60, 110));
    ImgDisabled = Figura(size(), QColor(215, 215, 215), QColor(185, 185, 185), QColor(150, 150, 150));
    atual_ = isEnabled() ? &ImgUp : &ImgDisabled;
    update();
}

QString ButtonZv::Caption() const { return Label1->text(); }
void ButtonZv::SetCaption(const QString& c) { Label1->setText(c); }

void ButtonZv::SetEnabled(bool e) {
    setEnabled(e);
    Label1->setEnabled(e);
    atual_ = e ? &ImgUp : &ImgDisabled;
    update();
}

void ButtonZv::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(rect(), *atual_);
}

void ButtonZv::resizeEvent(QResizeEvent*) {
    const int h = Label1->sizeHint().height();
    Label1->setGeometry(0, height() / 2 - h / 2, width(), h);
    DesenhaFiguras();
}

void ButtonZv::mousePressEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton) return;
    atual_ = &ImgDown;
    update();
}

void ButtonZv::mouseReleaseEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton) return;
    atual_ = &ImgUp;
    update();
    if (rect().contains(e->position().toPoint())) emit Click();
}

} // namespace quelvana
