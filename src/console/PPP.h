#pragma once
// Rescales a window laid out for 96 DPI when the desktop runs at another DPI: the window grows to
// its background picture's size on the current display, and every control is scaled by the same
// factors (fonts by the height factor).
#include <QPixmap>
#include <QRect>
#include <QVector>

class QWidget;

namespace quelvana {

class PPP {
public:
    struct Registro {
        QWidget* controle = nullptr;
        QRect geometria;
        double fonte = 0;
    };

    // `fundo` is the window's background picture (none: the window is left alone); `dpi` the
    // display's. Returns whether anything changed.
    bool AjustarDpi(QWidget& frm, const QPixmap& fundo, double dpi);

private:
    int W0 = 0, H0 = 0; // the window's inner size before the adjustment
    QVector<Registro> Registros;
};

} // namespace quelvana
