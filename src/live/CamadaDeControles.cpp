#include "CamadaDeControles.h"

#include <QChildEvent>

namespace quelvana {

CamadaDeControles::CamadaDeControles(QWidget& pai) : QWidget(&pai) {
    setObjectName(QStringLiteral("Sobreposicao"));
    setGeometry(pai.rect());
    AtualizaMascara();
}

void CamadaDeControles::childEvent(QChildEvent* e) {
    QWidget::childEvent(e);
    if (e->added() && e->child()->isWidgetType()) e->child()->installEventFilter(this);
    if (e->added() || e->removed()) AtualizaMascara();
}

bool CamadaDeControles::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
    // A hidden child's moves reach it when it shows, before its Show.
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    // Sent whether or not this layer shows at the time.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (o->parent() == this) AtualizaMascara();
        break;
    default:
        break;
    }
    return false;
}

void CamadaDeControles::AtualizaMascara() {
    QRegion onde;
    // A child counts unless hidden on purpose: one not shown yet shows with its parent.
    for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            onde += w->geometry();
    // An empty mask would be no mask at all: the whole layer would take the mouse.
    if (onde.isEmpty()) {
        hide();
        return;
    }
    setMask(onde);
    show();
}

} // namespace quelvana
