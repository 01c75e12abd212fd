/*
 * Shows which of four modes the projection is in and turns clicks into mode requests. The
 * constructor draws one picture per mode, MostraModo picks the one to paint, and a click only
 * emits a signal: the highlight moves when MostraModo is called.
 */
#include "FaixaModoTela.h"

#include <QMouseEvent>
#include <QPainter>

namespace quelvana {

namespace {
// Click areas as fractions of the strip's width, left to right.
struct Area {
    int modo; // -1 = chooser
    const char* rotulo;
    double inicio, fim;
};
// The areas must touch without gaps from 0 to 1, since drawing and AreaEm both use them. Their
// order is not that of the mode numbers.
constexpr Area kAreas[] = {
    {3, "Imagem", 0.00, 0.22}, {-1, "…", 0.22, 0.30},    {2, "Preta", 0.30, 0.53},
    {0, "Fundo", 0.53, 0.76},  {1, "Texto", 0.76, 1.00},
};
} // namespace

FaixaModoTela::FaixaModoTela(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("Picture7"));
    setFixedSize(kTamanho);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("O que a tela de projeção mostra: imagem padrão, tela preta, "
                              "só o fundo ou o texto"));
    for (int modo = 0; modo < 4; ++modo) {
        QPixmap pm(kTamanho);
        pm.fill(QColor(40, 44, 52));
        QPainter p(&pm);
        QFont f = font();
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        for (const Area& a : kAreas) {
            const QRectF r(a.inicio * kTamanho.width(), 0, (a.fim - a.inicio) * kTamanho.width(),
                           kTamanho.height());
            // The chooser's -1 matches no mode, so it is never highlighted.
            const bool ativo = a.modo == modo;
            if (ativo) p.fillRect(r.adjusted(1, 1, -1, -1), QColor(46, 125, 200));
            p.setPen(ativo ? Qt::white : QColor(190, 195, 205));
            p.drawText(r, Qt::AlignCenter, QString::fromUtf8(a.rotulo));
            p.setPen(QColor(70, 75, 85));
            p.drawLine(r.topRight(), r.bottomRight());
        }
        Image5[modo] = pm;
    }
}

void FaixaModoTela::MostraModo(int index) {
    // modo_ indexes Image5, so a value outside 0 to 3 is ignored.
    if (index < 0 || index > 3) return;
    modo_ = index;
    update();
}

int FaixaModoTela::AreaEm(int x, int largura) {
    const double f = largura > 0 ? double(x) / largura : 0;
    for (const Area& a : kAreas)
        if (f >= a.inicio && f < a.fim) return a.modo;
    return 1;
}

void FaixaModoTela::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, Image5[modo_]);
}

void FaixaModoTela::mouseReleaseEvent(QMouseEvent* e) {
    // Releasing outside the strip drops the click.
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
    const int area = AreaEm(static_cast<int>(e->position().x()), width());
    if (area < 0)
        emit Image11_Click();
    else
        emit Image6_Click(area);
}

} // namespace quelvana
