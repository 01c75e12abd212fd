/*
 * Paints the live model's column, title entry and frame, and turns mouse events into signals in
 * twips measured on the column. It stores no positions: painting and conversion read them from the
 * model, which moves the column in answer to the signals. Moves and releases count only after a
 * press here.
 */
#include "PreviaLouvor.h"

#include <QMouseEvent>
#include <QPainter>

namespace quelvana {

namespace {
int Modificadores(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0);
}
int Botao(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0);
}
} // namespace

PreviaLouvor::PreviaLouvor(const ModeloAoVivo& modelo, QWidget* pai)
    : QWidget(pai), modelo_(modelo) {
    setObjectName(QStringLiteral("Picture1"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
}

// Measured from the column's present corner: with its top at 300 twips and the pointer at 900, Y
// is 600. At 1000 Y is 700, the model moves the column down by 100, and Y is 600 again.
QPointF PreviaLouvor::NoBloco(QPointF px) const {
    const BlocoTexto& b = modelo_.Coluna();
    return QPointF(px.x() * kTwipsPorPixel - b.Left(), px.y() * kTwipsPorPixel - b.Top());
}

void PreviaLouvor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(22, 25, 31));
    const double dpi = logicalDpiY();
    modelo_.Coluna().Desenha(p, dpi);
    if (const BlocoTexto titulo = modelo_.TituloNaColuna(); titulo.Visible())
        titulo.Desenha(p, dpi);
    const Quadro& Image1 = modelo_.Moldura();
    // The frame: what lies inside it is on the projection; the rest is dimmed.
    const QRectF q(Image1.left / kTwipsPorPixel, Image1.top / kTwipsPorPixel,
                   Image1.width / kTwipsPorPixel, Image1.height / kTwipsPorPixel);
    const QColor sombra(10, 12, 16, 150);
    p.fillRect(QRectF(0, 0, width(), q.top()), sombra);
    p.fillRect(QRectF(0, q.bottom(), width(), height() - q.bottom()), sombra);
    // The side bands are only as high as the frame: the shade is translucent and would darken the
    // corners twice.
    p.fillRect(QRectF(0, q.top(), q.left(), q.height()), sombra);
    p.fillRect(QRectF(q.right(), q.top(), width() - q.right(), q.height()), sombra);
    p.setPen(QPen(QColor(80, 160, 240), 2));
    p.drawRect(q);
    if (hasFocus()) {
        p.setPen(QPen(QColor(80, 160, 240, 120), 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PreviaLouvor::mousePressEvent(QMouseEvent* e) {
    setFocus();
    pressionado_ = true;
    const QPointF b = NoBloco(e->position());
    emit Label1_MouseDown(Botao(e->button()), Modificadores(e->modifiers()), b.x(), b.y());
}

void PreviaLouvor::mouseMoveEvent(QMouseEvent* e) {
    if (!pressionado_) return;
    const QPointF b = NoBloco(e->position());
    // A move event has no button() of its own, so the held ones are sent; the model drags only
    // with the left bit set.
    emit Label1_MouseMove(Botao(e->buttons()), Modificadores(e->modifiers()), b.x(), b.y());
}

void PreviaLouvor::mouseReleaseEvent(QMouseEvent* e) {
    if (!pressionado_) return;
    pressionado_ = false;
    const QPointF b = NoBloco(e->position());
    emit Label1_MouseUp(Botao(e->button()), Modificadores(e->modifiers()), b.x(), b.y());
}

// Qt sends this in place of the second press, so MouseDown is emitted here too and the release
// that follows is let through.
void PreviaLouvor::mouseDoubleClickEvent(QMouseEvent* e) {
    pressionado_ = true;
    emit Label1_DblClick();
    const QPointF b = NoBloco(e->position());
    emit Label1_MouseDown(Botao(e->button()), Modificadores(e->modifiers()), b.x(), b.y());
}

} // namespace quelvana
