/*
 * Paints a filled, outlined rectangle under the inherited caption, which moves one pixel during a
 * press.
 */
#include "BotaoFlat.h"

#include <QLabel>
#include <QPainter>

namespace quelvana {

BotaoFlat::BotaoFlat(QWidget* pai)
    : BotaoDesenhado(QStringLiteral("BotaoFlat"), QStringLiteral("Botao"), 9.75, pai) {
    SetFontColor(corTexto_);
    CentraRotulo();
}

void BotaoFlat::SetFontColor(QColor c) {
    corTexto_ = c;
    Rotulo().setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(c.name()));
}

void BotaoFlat::Pressionado(bool pressionado) {
    CentraRotulo(pressionado ? 1 : 0);
}

void BotaoFlat::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fundo_);
    p.setPen(borda_);
    // The outline extends one pixel past the given size, so without the shrink its right and
    // bottom edges would be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace quelvana
