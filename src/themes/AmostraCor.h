#pragma once
// A colour swatch of the theme dialog. At rest a small square of its colour; pressed, it grows
// into the colour palette and the colour under the pointer follows the drag, a small round
// marker on it; released, it shrinks back holding the colour. A right click opens the system's
// colour dialog instead (the palette drag alone is hard on a touchpad).
#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

namespace quelvana {

// The palette the swatches grow into: hues across, from white at the top through the full
// colour to black at the bottom, and a grey scale in the last columns.
const QImage& PaletaDeCores();

// The palette's colour under the pointer at (x, y) in pixels of the swatch: a coordinate
// below 1 counts as 0; a point beyond the palette's right or lower edge gives black.
QColor CheckColor(const QImage& paleta, int x, int y);

class AmostraCor final : public QWidget {
    Q_OBJECT
public:
    // 345 twips at 96 DPI.
    static constexpr int kLado = 23;
    explicit AmostraCor(QWidget* pai = nullptr);

    QColor Cor() const { return cor_; }
    void SetCor(const QColor& cor);
    bool Aberta() const { return aberta_; }
    // What a right click asks for: the chosen colour, or an invalid one when cancelled.
    void UsaEscolhaDeCor(std::function<QColor(const QColor&)> escolhe) {
        escolhe_ = std::move(escolhe);
    }

signals:
    void pressionada(const QColor& cor); // the palette opened on this colour
    void arrastando(const QColor& cor);  // the button held, the pointer moved
    void escolhida(const QColor& cor);   // released (or chosen in the colour dialog)

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void Fecha();

    QColor cor_ = Qt::black;
    bool aberta_ = false;
    QPoint marcador_;
    QPoint cantoEmRepouso_;
    std::function<QColor(const QColor&)> escolhe_;
};

} // namespace quelvana
