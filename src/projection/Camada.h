#pragma once
// One full-window layer of the projection: a colour, optionally a picture painted stretched
// over it, and for the text layer the text blocks that lie on it.
#include "bloco_texto.h"

#include <QImage>
#include <QWidget>

#include <cstring>

namespace quelvana {

class Camada : public QWidget {
    Q_OBJECT
public:
    explicit Camada(const QString& nome, QWidget* pai, QColor cor = Qt::black);

    void SetCor(QColor cor) {
        cor_ = cor;
        update();
    }
    QColor Cor() const { return cor_; }
    // The picture painted stretched over the layer; a null image leaves the colour alone.
    void SetFigura(const QImage& figura) {
        // A buffer drawn into before is kept for the next drawing (see FiguraParaDesenho).
        if (!figura_.isNull() && figura_.isDetached() && figura_.size() == figura.size())
            reserva_.swap(figura_);
        else if (reserva_.size() != figura.size())
            reserva_ = QImage(); // of no use at the new size
        figura_ = figura;
        update();
    }
    const QImage& Figura() const { return figura_; }
    // The picture itself, to draw into; call update() after. A picture shared with another
    // holder is first copied into the buffer kept from the last drawing: a fresh frame-sized
    // buffer at each fade costs thousands of page faults.
    QImage& FiguraParaDesenho() {
        if (!figura_.isDetached() && reserva_.isDetached() && reserva_.size() == figura_.size() &&
            reserva_.format() == figura_.format() &&
            reserva_.bytesPerLine() == figura_.bytesPerLine()) {
            std::memcpy(reserva_.bits(), figura_.constBits(),
                        static_cast<size_t>(figura_.sizeInBytes()));
            figura_.swap(reserva_);
            reserva_ = QImage();
        }
        return figura_;
    }
    void SetTransparente(bool t) {
        transparente_ = t;
        update();
    }
    // Blocks drawn (transparently, in this order) on the layer.
    void SetBlocos(QList<const BlocoTexto*> blocos) {
        blocos_ = std::move(blocos);
        update();
    }

signals:
    void duploClique(QPoint local);
    void pressionado(QPoint global);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QColor cor_;
    QImage figura_;
    QImage reserva_; // the buffer drawn into last time, for the next drawing
    bool transparente_ = false;
    QList<const BlocoTexto*> blocos_;
};

} // namespace quelvana
