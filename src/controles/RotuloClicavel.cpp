/*
 * Emits clicado for a left release inside the label, so dragging off it first cancels the click;
 * each release is accepted and stops here.
 */
#include "RotuloClicavel.h"

#include <QMouseEvent>

namespace quelvana {

RotuloClicavel::RotuloClicavel(const QString& texto, const QString& nome, QWidget* pai)
    : QLabel(texto, pai) {
    setObjectName(nome);
    setCursor(Qt::PointingHandCursor);
}

void RotuloClicavel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicado();
    e->accept();
}

} // namespace quelvana
