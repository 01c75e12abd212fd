/*
 * Renders the three pictures in advance for the current size and paints whichever one atual_
 * names. A resize redraws them all, while SetEnabled and Pressionado only change atual_ and ask
 * for a repaint.
 */
#include "ButtonZv.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace quelvana {

namespace {
QPixmap Desenha(QSize t, QColor cima, QColor baixo, QColor borda) {
    // At least 8 x 8, as a painter can't draw on the null pixmap an empty size would give.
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

ButtonZv::ButtonZv(QWidget* pai)
    : BotaoDesenhado(QStringLiteral("ButtonZv"), QStringLiteral("Botao1"), 9, pai) {
    resize(90, 28);
    // A hidden widget gets its resize event only when it is shown, so the first pictures are drawn
    // here.
    DesenhaFiguras();
}

void ButtonZv::DesenhaFiguras() {
    // The three pictures are the program's own: a soft blue, a darker pressed one, a grey one.
    ImgUp = Desenha(size(), QColor(120, 170, 230), QColor(52, 106, 180), QColor(40, 80, 140));
    ImgDown = Desenha(size(), QColor(52, 106, 180), QColor(32, 76, 140), QColor(30, 60, 110));
    ImgDisabled =
        Desenha(size(), QColor(215, 215, 215), QColor(185, 185, 185), QColor(150, 150, 150));
    atual_ = isEnabled() ? Figura::Up : Figura::Disabled;
    update();
}

const QPixmap& ButtonZv::Imagem(Figura f) const {
    return f == Figura::Down ? ImgDown : f == Figura::Disabled ? ImgDisabled : ImgUp;
}

// Callers need this rather than plain setEnabled, which leaves atual_ and so the picture as they
// were.
void ButtonZv::SetEnabled(bool e) {
    setEnabled(e);
    Rotulo().setEnabled(e);
    atual_ = e ? Figura::Up : Figura::Disabled;
    update();
}

void ButtonZv::Pressionado(bool pressionado) {
    atual_ = pressionado ? Figura::Down : Figura::Up;
    update();
}

void ButtonZv::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(rect(), Imagem(atual_));
}

void ButtonZv::resizeEvent(QResizeEvent* e) {
    BotaoDesenhado::resizeEvent(e);
    DesenhaFiguras();
}

} // namespace quelvana
