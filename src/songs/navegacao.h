#pragma once
// Where the preview column goes: which stanza a drag leaves in the frame and where the column
// must scroll to centre a stanza in the frame. Positions in twips.
#include "estado_musica.h"

namespace quelvana {

// The stanza (from 1) wholly inside the frame, else the one with the largest visible part (the
// upper one on a tie); 0 when none shows.
int EstrofeNoQuadro(const QList<Estrofe>& estrofes, double topoBloco, double F, double H);

// The block top that centres stanza i (from 1) on the frame. With `animado`, when the previous
// stanza would show in the frame, it ends exactly at the frame's top instead.
int AlvoRolagem(const QList<Estrofe>& estrofes, int i, double F, double H, bool animado);

// The block is dragged when it moved more than this (twips); less is a click.
constexpr int kLimiteArrasto = 30;

} // namespace quelvana
