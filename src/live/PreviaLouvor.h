#pragma once
// The preview area of the operator window (Picture1): the live model's column (the preview
// block Label1) scrolling behind its fixed frame Image1, which marks what is projected. It draws
// them read-only and says what the mouse does; positions are twips, converted at its edges.
#include "modelo_ao_vivo.h"

#include <QWidget>

namespace quelvana {

class PreviaLouvor : public QWidget {
    Q_OBJECT
public:
    explicit PreviaLouvor(const ModeloAoVivo& modelo, QWidget* pai = nullptr);

    const BlocoTexto& Bloco() const { return modelo_.Coluna(); }
    const Quadro& Moldura() const { return modelo_.Moldura(); }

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
    QPointF NoBloco(QPointF px) const;
    const ModeloAoVivo& modelo_;
    bool pressionado_ = false;
};

} // namespace quelvana
