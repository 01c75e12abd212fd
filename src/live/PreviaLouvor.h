#pragma once
// The preview area of the operator window (Picture1): the song as one tall text column (the
// preview block Label1) scrolling behind the fixed frame Image1, which marks what is projected.
// Positions are twips; the widget converts at its edges.
#include "projection/bloco_texto.h"
#include "quadro.h"

#include <QWidget>

namespace quelvana {

class PreviaLouvor : public QWidget {
    Q_OBJECT
public:
    explicit PreviaLouvor(QWidget* pai = nullptr);

    // Read-only for all but the live controller, which moves them.
    const BlocoTexto& Bloco() const { return Label1; }
    const Quadro& Moldura() const { return Image1; }

    int LarguraTwips() const { return TwipsDePixels(width()); }
    int AlturaTwips() const { return TwipsDePixels(height()); }
    void Atualiza() { update(); }

signals:
    // Button: 1 left, 2 right; Shift: 1 shift, 2 ctrl; X, Y: twips on the preview block.
    void Label1_MouseDown(int Button, int Shift, double X, double Y);
    void Label1_MouseMove(int Button, int Shift, double X, double Y);
    void Label1_MouseUp(int Button, int Shift, double X, double Y);
    void Label1_DblClick();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    friend class ControleAoVivo;
    BlocoTexto Label1{QStringLiteral("Label1"), Superficie::Operador};
    BlocoTexto LbTemp{QStringLiteral("LbTemp"), Superficie::Operador};
    Quadro Image1;
    QPointF NoBloco(QPointF px) const;
    bool pressionado_ = false;
};

} // namespace quelvana
