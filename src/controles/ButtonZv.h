#pragma once
// A button drawn from three pictures (normal, pressed, disabled) with a centred caption.
#include "BotaoDesenhado.h"

#include <QPixmap>

namespace quelvana {

class ButtonZv : public BotaoDesenhado {
    Q_OBJECT
public:
    explicit ButtonZv(QWidget* pai = nullptr);

    void SetEnabled(bool e);
    enum class Figura { Up, Down, Disabled };
    // The picture shown now, and each of the three.
    Figura FiguraAtual() const { return atual_; }
    const QPixmap& Imagem(Figura f) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void Pressionado(bool pressionado) override;

private:
    void DesenhaFiguras();
    QPixmap ImgUp, ImgDown, ImgDisabled;
    Figura atual_ = Figura::Up;
};

} // namespace quelvana
