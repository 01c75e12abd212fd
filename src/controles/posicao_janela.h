#pragma once
// Where the program's small windows open: beside or centred on the window they belong to, and
// always wholly on its screen (a window shoved off the edge, or opened over the search box, is
// one the operator has to move before the service goes on).
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace quelvana {

// Beside `dono` at its top: to the right when the screen's area has room there, otherwise to
// the left, otherwise over its lower right at the screen's edge; inside `tela` whatever the sizes.
QPoint PosicaoAoLado(QSize janela, const QRect& dono, const QRect& tela);
// Centred on `dono`, inside `tela`.
QPoint PosicaoCentrada(QSize janela, const QRect& dono, const QRect& tela);

// The same for real windows: `janela` moved beside or centred on `dono`, on `dono`'s screen's
// available area.
void AbreAoLado(QWidget& janela, const QWidget& dono);
void AbreCentrada(QWidget& janela, const QWidget& dono);

} // namespace quelvana
