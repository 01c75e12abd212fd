/*
 * Paints a bordered rectangle with a centred child label and emits Click when the left button is
 * released inside it. Press and release both move the label through Posiciona, as do resizing and
 * a new caption.
 */
#include "BotaoFlat.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace quelvana {

BotaoFlat::BotaoFlat(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("BotaoFlat"));
    Label1 = new QLabel(QStringLiteral("Botao"), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    Label1->setFont(f);
    SetFontColor(corTexto_);
    setCursor(Qt::PointingHandCursor);
    Posiciona(false);
}

QString BotaoFlat::Caption() const { return Label1->text(); }
void BotaoFlat::SetCaption(const QString& c) {
    Label1->setText(c);
    Posiciona(false);
}
void BotaoFlat::SetFontColor(QColor c) {
    corTexto_ = c;
    Label1->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(c.name()));
}

// With height 30 and a label 16 high, the label sits at (0, 7), or (1, 8) while pressed.
void BotaoFlat::Posiciona(bool pressionado) {
    const int h = Label1->sizeHint().height();
    Label1->setGeometry(pressionado ? 1 : 0, height() / 2 - h / 2 + (pressionado ? 1 : 0), width(), h);
}

void BotaoFlat::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fundo_);
    p.setPen(borda_);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the -1s.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void BotaoFlat::resizeEvent(QResizeEvent*) { Posiciona(false); }

void BotaoFlat::mousePressEvent(QMouseEvent* e) {
    if (isEnabled() && e->button() == Qt::LeftButton) Posiciona(true);
}

void BotaoFlat::mouseReleaseEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton) return;
    Posiciona(false);
    // Releasing outside cancels the click, after the label has already moved back.
    if (rect().contains(e->position().toPoint())) emit Click();
}

} // namespace quelvana
