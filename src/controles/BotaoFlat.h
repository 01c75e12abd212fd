#pragma once
// A flat rectangular button: a filled rectangle with a centred caption that shifts one pixel
// while pressed.
#include "BotaoDesenhado.h"

#include <QColor>

namespace quelvana {

class BotaoFlat : public BotaoDesenhado {
    Q_OBJECT
public:
    explicit BotaoFlat(QWidget* pai = nullptr);

    QColor Back_Color() const { return fundo_; }
    void SetBack_Color(QColor c) {
        fundo_ = c;
        update();
    }
    QColor Borda_Color() const { return borda_; }
    void SetBorda_Color(QColor c) {
        borda_ = c;
        update();
    }
    QColor FontColor() const { return corTexto_; }
    void SetFontColor(QColor c);

protected:
    void paintEvent(QPaintEvent*) override;
    void Pressionado(bool pressionado) override;

private:
    QColor fundo_{255, 255, 255};
    QColor borda_{0xC1, 0xC1, 0xC1};
    QColor corTexto_{0, 0, 0};
};

} // namespace quelvana
