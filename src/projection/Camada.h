#pragma once
// One full-window layer of the projection: a colour, optionally a picture painted stretched
// over it, and for the text layer the text blocks that lie on it.
#include "bloco_texto.h"

#include <QImage>
#include <QWidget>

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
    void SetFigura(const QImage& figura);
    const QImage& Figura() const { return figura_; }
    // The picture itself, to draw into; call update() after. A picture shared with another
    // holder is first copied into the layer's own buffer: the one it drew into last, kept
    // while it shows a shared picture, or a recycled frame buffer (see quadro_reciclado.h).
    QImage& FiguraParaDesenho();
    // The same, for a layer that may show only its colour: that colour becomes a picture of
    // `tamanho` first.
    QImage& FiguraParaDesenho(QSize tamanho);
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
    // The kept buffer when it fits, else a recycled one; either way the layer keeps none.
    QImage BufferProprio(QSize tamanho, QImage::Format formato);
    QColor cor_;
    QImage figura_;
    // The buffer drawn into last, kept while the layer shows a shared picture: the next drawing
    // (a fade's first step) copies into it instead of mapping a fresh frame.
    QImage reserva_;
    bool transparente_ = false;
    QList<const BlocoTexto*> blocos_;
};

} // namespace quelvana
