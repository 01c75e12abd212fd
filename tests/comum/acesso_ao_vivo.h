#pragma once
// The live controller as the tests drive it: the mouse on its preview as the window delivers it
// (a point of the column in twips, fractions of a pixel too), the scroll ticked by hand instead
// of by its timer, and a clock of the test's own, through the verbs of its model.
#include "live/ControleAoVivo.h"
#include "live/PreviaLouvor.h"
#include "projection/medida_texto.h"

#include <QApplication>
#include <QMouseEvent>

#include <functional>

namespace quelvana {

class AcessoAoVivo {
public:
    explicit AcessoAoVivo(ControleAoVivo& c) : c_(c) {}

    // One tick of the scroll.
    void Tique() { c_.Modelo().TimerMove_Timer(); }
    // The scroll run to its end.
    void Rola() {
        for (int i = 0; i < 1000 && c_.Situacao().rolando; ++i)
            Tique();
    }
    void UsaRelogio(std::function<qint64()> agora) { c_.Modelo().UsaRelogio(std::move(agora)); }

    // The left button pressed, moved and let go at the point `y` (twips) of the column as it
    // stands at that moment.
    void Pressiona(double y) { Evento(QEvent::MouseButtonPress, y, Qt::LeftButton); }
    void Move(double y) { Evento(QEvent::MouseMove, y, Qt::NoButton); }
    void Solta(double y) { Evento(QEvent::MouseButtonRelease, y, Qt::LeftButton); }

private:
    void Evento(QEvent::Type tipo, double y, Qt::MouseButton botao) {
        PreviaLouvor& previa = *c_.findChild<PreviaLouvor*>(QStringLiteral("Picture1"));
        const BlocoTexto& b = previa.Bloco();
        const QPointF local((b.Left() + 1) / kTwipsPorPixel, (b.Top() + y) / kTwipsPorPixel);
        const Qt::MouseButtons apertados =
            tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent e(tipo, local, previa.mapToGlobal(local), botao, apertados, Qt::NoModifier);
        QApplication::sendEvent(&previa, &e);
    }

    ControleAoVivo& c_;
};

} // namespace quelvana
