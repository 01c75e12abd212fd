#include "Camada.h"

#include <QMouseEvent>
#include <QPainter>

namespace quelvana {

Camada::Camada(const QString& nome, QWidget* pai, QColor cor) : QWidget(pai), cor_(cor) {
    setObjectName(nome);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void Camada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparente_) p.fillRect(rect(), cor_);
    if (!figura_.isNull()) p.drawImage(rect(), figura_);
    const double dpi = logicalDpiY();
    for (const BlocoTexto* b : blocos_)
        b->Desenha(p, dpi);
}

void Camada::mouseDoubleClickEvent(QMouseEvent* e) {
    emit duploClique(e->position().toPoint());
    e->accept();
}

void Camada::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit pressionado(e->globalPosition().toPoint());
    QWidget::mousePressEvent(e);
}

} // namespace quelvana
