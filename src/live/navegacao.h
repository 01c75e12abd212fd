#pragma once
// The decisions of the live preview, as pure functions: click or drag, where a drag leaves the
// column, which stanza a drop or a click picks, where the column must scroll to centre a stanza
// in the frame, and the scroll's steps. Positions in twips.
#include "estrofes.h"

namespace quelvana {

// What the projection shows of the content.
enum class ModoExibicao { Nenhum, Titulo, Louvor, Biblia };
// Where the operator left the column: in the frame, or dragged wholly above or below it.
enum class Posicao { Normal, Acima, Abaixo };

// The block is dragged when it moved more than this (twips); less is a click.
constexpr int kLimiteArrasto = 30;

// After a drag: "Acima" when the column ends above the frame's top F, "Abaixo" when it starts
// below the frame's bottom, otherwise "Normal".
Posicao PosicaoAposArrasto(double topoBloco, double fimDoBloco, double F, double H);

// The stanza (from 1) wholly inside the frame, else the one with the largest visible part (the
// upper one on a tie); 0 when none shows.
int EstrofeNoQuadro(const QList<Estrofe>& estrofes, double topoBloco, double F, double H);

// The first stanza (from 1) whose record holds the point `Y` of the column; 0 when none does.
int EstrofeNoPonto(const QList<Estrofe>& estrofes, double Y);

// The block top that centres stanza i (from 1) on the frame. With `animado`, when the previous
// stanza would show in the frame, it ends exactly at the frame's top instead.
int AlvoRolagem(const QList<Estrofe>& estrofes, int i, double F, double H, bool animado);

// The step of a scroll over `distancia` twips in about ten ticks.
int PassoRolagem(double distancia);

// One tick of the scroll from `topo` towards `alvo`: the new top, and whether the scroll ended
// there. A distance shorter than a step, and a step of 0, end by snapping to the target.
struct TickRolagem {
    double topo = 0;
    bool fim = false;
};
TickRolagem PassoDaRolagem(double topo, int alvo, int passo);

// The stanza a stanza key (n = +1 or -1) goes to from `EstrofeAtual` among `total`: the first
// when nothing has been projected yet (-1), whichever key; 0 stands for the column's top (before
// the first stanza); -1 when the target lies past the last stanza (nothing happens).
int AlvoDaTecla(int EstrofeAtual, int n, int total);

} // namespace quelvana
