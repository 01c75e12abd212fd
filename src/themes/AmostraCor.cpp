/*
 * Draws a colour swatch that turns into a palette while the left button is held. A press enlarges
 * and places the widget and samples a colour, each move samples again, and the release restores
 * the resting size and corner before announcing the choice. `aberta_` decides what is painted and
 * whether moves and releases count. The palette image serves both for drawing and for sampling, so
 * the colour picked is the one shown.
 */
#include "AmostraCor.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

namespace quelvana {

const QImage& PaletaDeCores() {
    // Built on the first call and reused afterwards.
    static const QImage paleta = [] {
        constexpr int kMatizes = 180, kCinzas = 12,
                      kAltura = 145; // the middle row holds the pure colours
        QImage p(kMatizes + kCinzas, kAltura, QImage::Format_RGB32);
        for (int y = 0; y < kAltura; ++y) {
            // Row 72 of 0..144 gives exactly 0.5 and falls in the second branch with t = 0, the
            // pure colour. Row 36 gives t = 0.5, halfway from white.
            const double v = y / double(kAltura - 1); // 0 top (white) .. 1 bottom (black)
            for (int x = 0; x < kMatizes; ++x) {
                const QColor pura = QColor::fromHsvF(x / double(kMatizes), 1.0, 1.0);
                QColor c;
                if (v < 0.5) { // white towards the pure colour
                    const double t = v / 0.5;
                    c = QColor::fromRgbF(1 - t * (1 - pura.redF()), 1 - t * (1 - pura.greenF()),
                                         1 - t * (1 - pura.blueF()));
                } else { // the pure colour towards black
                    const double t = (v - 0.5) / 0.5;
                    c = QColor::fromRgbF(pura.redF() * (1 - t), pura.greenF() * (1 - t),
                                         pura.blueF() * (1 - t));
                }
                p.setPixel(x, y, c.rgb());
            }
            const int cinza = qRound(255 * (1 - v));
            for (int x = kMatizes; x < kMatizes + kCinzas; ++x)
                p.setPixel(x, y, qRgb(cinza, cinza, cinza));
        }
        return p;
    }();
    return paleta;
}

QColor CheckColor(const QImage& paleta, int x, int y) {
    // A drag can leave the widget and give negative coordinates, so these are brought to 0 before
    // the pixel is read.
    if (x < 1) x = 0;
    if (y < 1) y = 0;
    if (x >= paleta.width() || y >= paleta.height()) return QColor(Qt::black);
    return QColor(paleta.pixel(x, y));
}

AmostraCor::AmostraCor(QWidget* pai) : QWidget(pai) {
    setFixedSize(kLado, kLado);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Arraste sobre as cores para escolher; clique com o botão direito "
                              "para digitar ou escolher uma cor"));
    escolhe_ = [this](const QColor& atual) {
        return QColorDialog::getColor(atual, window(), QStringLiteral("Escolha a cor"));
    };
}

// Emits no signal; the mouse handlers do that themselves after calling it.
void AmostraCor::SetCor(const QColor& cor) {
    cor_ = cor;
    update();
}

void AmostraCor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!aberta_) {
        p.fillRect(rect(), cor_);
        p.setPen(QColor(90, 90, 90));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    p.drawImage(0, 0, PaletaDeCores());
    // A white ring inside a black one keeps the marker visible on both light and dark colours.
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(cor_);
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(QPointF(marcador_), 5, 5);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(marcador_), 7, 7);
}

void AmostraCor::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        const QColor c = escolhe_ ? escolhe_(cor_) : QColor();
        if (c.isValid()) {
            SetCor(c);
            emit escolhida(cor_);
        }
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    aberta_ = true;
    // Stored before the widget moves, since Fecha returns to this corner and the pointer
    // correction below needs it.
    cantoEmRepouso_ = pos();
    setFixedSize(PaletaDeCores().size());
    // The palette opens inside the window: it shifts left or up when it would pass an edge.
    if (parentWidget()) {
        const QRect dentro = parentWidget()->rect();
        QPoint canto = pos();
        // The outer max wins when the parent is smaller than the palette, keeping the left and top
        // edges in view.
        canto.setX(std::max(0, std::min(canto.x(), dentro.right() + 1 - width())));
        canto.setY(std::max(0, std::min(canto.y(), dentro.bottom() + 1 - height())));
        move(canto);
    }
    raise();
    // The event position is relative to the corner before the move. If the swatch shifts from x =
    // 380 to 208, a press at 10 becomes 182 in the palette.
    const QPoint p = e->position().toPoint() + cantoEmRepouso_ - pos();
    marcador_ = p;
    SetCor(CheckColor(PaletaDeCores(), p.x(), p.y()));
    emit pressionada(cor_);
}

void AmostraCor::mouseMoveEvent(QMouseEvent* e) {
    if (!aberta_ || !(e->buttons() & Qt::LeftButton)) return;
    marcador_ = e->position().toPoint();
    SetCor(CheckColor(PaletaDeCores(), marcador_.x(), marcador_.y()));
    emit arrastando(cor_);
}

void AmostraCor::mouseReleaseEvent(QMouseEvent* e) {
    if (!aberta_ || e->button() != Qt::LeftButton) return;
    // Closing first lets receivers of the signal find the swatch at rest. The colour is the one
    // from the last press or move.
    Fecha();
    emit escolhida(cor_);
}

void AmostraCor::Fecha() {
    aberta_ = false;
    setFixedSize(kLado, kLado);
    move(cantoEmRepouso_);
    update();
}

} // namespace quelvana
