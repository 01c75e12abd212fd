/*
 * Keeps a centred caption label and turns left-button events into Pressionado calls, then Click
 * when the release lands inside the widget. Derived classes supply the painting and the pressed
 * look.
 */
#include "BotaoDesenhado.h"

#include <QLabel>
#include <QMouseEvent>

namespace quelvana {

BotaoDesenhado::BotaoDesenhado(const QString& nome, const QString& caption, double pontos,
                               QWidget* pai)
    : QWidget(pai) {
    setObjectName(nome);
    Label1 = new QLabel(caption, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    Label1->setFont(f);
    setCursor(Qt::PointingHandCursor);
}

QString BotaoDesenhado::Caption() const {
    return Label1->text();
}

void BotaoDesenhado::SetCaption(const QString& c) {
    Label1->setText(c);
    CentraRotulo();
}

void BotaoDesenhado::CentraRotulo(int deslocamento) {
    const int h = Label1->sizeHint().height();
    // Integer halves: a caption 15 high in a button 28 high starts at 14 - 7 = 7, or at 8 with a
    // shift of 1.
    Label1->setGeometry(deslocamento, height() / 2 - h / 2 + deslocamento, width(), h);
}

void BotaoDesenhado::resizeEvent(QResizeEvent*) {
    CentraRotulo();
}

void BotaoDesenhado::mousePressEvent(QMouseEvent* e) {
    if (isEnabled() && e->button() == Qt::LeftButton) Pressionado(true);
}

void BotaoDesenhado::mouseReleaseEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton) return;
    // The pressed look ends even when the release falls outside, which cancels the click.
    Pressionado(false);
    if (rect().contains(e->position().toPoint())) emit Click();
}

} // namespace quelvana
