/*
 * Renders three gradient pictures at the widget's size and keeps a Figura value telling paintEvent
 * which one to draw. Presses, releases and SetEnabled change that value and ask for a repaint,
 * while a resize renders all three again.
 */
#include "ButtonZv.h"

#include <QPalette>

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace quelvana {

namespace {
QPixmap Desenha(QSize t, QColor cima, QColor baixo, QColor borda) {
    // At least 8 by 8, because a painter cannot open on the null pixmap that an empty size would
    // give.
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
    // A widget not yet shown gets its resize event only on showing, so the pictures are drawn here
    // to exist before that.
    DesenhaFiguras();
}

void ButtonZv::DesenhaFiguras() {
    // Drawn in the program's button colours, as every other button: raised, pressed, disabled.
    const QPalette& c = palette();
    const QColor botao = c.color(QPalette::Active, QPalette::Button);
    const QColor borda = c.color(QPalette::Active, QPalette::Mid);
    ImgUp = Desenha(size(), botao.lighter(118), botao, borda);
    ImgDown = Desenha(size(), botao.darker(115), botao.darker(130), borda);
    const QColor inativo = c.color(QPalette::Disabled, QPalette::Button);
    ImgDisabled = Desenha(size(), inativo, inativo.darker(108), borda);
    // The picture is picked afresh from the enabled state, so a resize during a press ends the
    // pressed look.
    atual_ = isEnabled() ? Figura::Up : Figura::Disabled;
    update();
}

const QPixmap& ButtonZv::Imagem(Figura f) const {
    return f == Figura::Down ? ImgDown : f == Figura::Disabled ? ImgDisabled : ImgUp;
}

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
