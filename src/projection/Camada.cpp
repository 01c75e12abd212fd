/*
 * Paints a layer as colour, then stretched picture, then text blocks, and manages the picture's
 * buffer. A picture may share its pixels with other holders; FiguraParaDesenho gives the layer
 * pixels of its own before drawing, reusing the buffer SetFigura set aside when it can.
 */
#include "Camada.h"

#include "quadro_reciclado.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstring>
#include <utility>

namespace quelvana {

Camada::Camada(const QString& nome, QWidget* pai, QColor cor) : QWidget(pai), cor_(cor) {
    setObjectName(nome);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void Camada::SetFigura(const QImage& figura) {
    // The pointer comparison matters when the layer's own picture is passed back in: moving it to
    // reserva_ would empty the argument too.
    if (figura_.isDetached() && !figura_.isNull() && figura.constBits() != figura_.constBits())
        reserva_ = std::move(figura_); // only this layer held it: kept for the next drawing
    figura_ = figura;
    if (reserva_.size() != figura_.size() && !figura_.isNull()) reserva_ = QImage();
    update();
}

QImage Camada::BufferProprio(QSize tamanho, QImage::Format formato) {
    if (reserva_.size() == tamanho && reserva_.format() == formato)
        return std::exchange(reserva_, QImage());
    reserva_ = QImage();
    return QuadroReciclado(tamanho, formato);
}

QImage& Camada::FiguraParaDesenho() {
    if (figura_.isNull() || figura_.isDetached()) return figura_;
    QImage propria = BufferProprio(figura_.size(), figura_.format());
    // The memcpy needs equal line lengths and carries no colour table, so such pictures are left
    // to Qt.
    if (propria.isNull() || propria.bytesPerLine() != figura_.bytesPerLine() ||
        figura_.colorCount() > 0)
        return figura_; // Qt copies it when drawn into
    std::memcpy(propria.bits(), figura_.constBits(), static_cast<size_t>(figura_.sizeInBytes()));
    propria.setDotsPerMeterX(figura_.dotsPerMeterX());
    propria.setDotsPerMeterY(figura_.dotsPerMeterY());
    figura_ = propria;
    return figura_;
}

QImage& Camada::FiguraParaDesenho(QSize tamanho) {
    if (!figura_.isNull()) return FiguraParaDesenho();
    figura_ = BufferProprio(tamanho, QImage::Format_RGB32);
    figura_.fill(cor_);
    return figura_;
}

void Camada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparente_) p.fillRect(rect(), cor_);
    if (!figura_.isNull()) p.drawImage(rect(), figura_);
    const double dpi = logicalDpiY();
    // The blocks are not owned and must stay alive while they are set here.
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
