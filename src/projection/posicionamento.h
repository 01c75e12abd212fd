#pragma once
// Where the projection window goes, as a pure function of the screens' geometries.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace quelvana {

struct Posicionamento {
    bool umaTela = false; // one screen or none: the window stays a normal window
    QPoint canto;         // top-left corner before maximising
    int telaAlvo = -1;    // index of the screen that holds the window there
};

// `telas` are the screens' geometries in pixels, `principal` the index of the main screen,
// `janela` the window's size. A screen left of (above) the main one pulls the window to the
// virtual desktop's left (top) edge; a desktop wider (taller) than the main screen puts the
// window's right (bottom) edge at the desktop's far edge; otherwise the edge stays at the main
// screen's origin.
Posicionamento CalculaPosicionamento(const QList<QRect>& telas, int principal, QSize janela);

// The screen holding the largest part of `janela`; -1 when it touches none.
int TelaQueContem(const QList<QRect>& telas, const QRect& janela);

} // namespace quelvana
