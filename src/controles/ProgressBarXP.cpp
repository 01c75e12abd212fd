/*
 * Holds a value inside a range, converts it to a filled share and paints a framed bar of that
 * length, with the percentage over it on request. The setters ask for the repaint.
 */
#include "ProgressBarXP.h"

#include <QPainter>

namespace quelvana {

ProgressBarXP::ProgressBarXP(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("ProgressBarXP"));
    resize(200, 18);
}

void ProgressBarXP::SetValue(int v) {
    // std::clamp needs a low bound not above the high one, so for a range of 5 to 3 both bounds
    // become 5.
    valor_ = std::clamp(v, Min, std::max(Min, max));
    update();
}

double ProgressBarXP::Fracao() const {
    if (max <= Min) return 0;
    // With a range of 50 to 150, a value of 75 gives 0.25.
    return double(valor_ - Min) / (max - Min);
}

void ProgressBarXP::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(245, 245, 245));
    p.setPen(QColor(160, 160, 160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QRect r = rect().adjusted(2, 2, -2, -2);
    if (Orientation == Qt::Horizontal)
        r.setWidth(static_cast<int>(r.width() * Fracao()));
    else
        r.setTop(r.bottom() - static_cast<int>(r.height() * Fracao()));
    if (BrushStyle == 1) {
        for (int x = r.left(); x < r.right(); x += 9)
            p.fillRect(QRect(x, r.top(), 7, r.height()).intersected(r), Color);
    } else {
        p.fillRect(r, Color);
    }
    if (ShowText) {
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(qRound(Fracao() * 100)));
    }
}

void ProgressBarXP::SetFaixa(int minimo, int maximo) {
    Min = minimo;
    max = maximo;
    // Brings the old value into the new range: 80 becomes 50 when the range shrinks to 0 to 50.
    SetValue(valor_);
    update();
}

void ProgressBarXP::SetShowText(bool mostra) {
    ShowText = mostra;
    update();
}

} // namespace quelvana
