#pragma once
// What the live controller shares with the operator window: the CTRL hold and the alignment.
#include "projection/bloco_texto.h"

namespace quelvana {

struct EstadoAoVivo {
    bool AtualizaAoVivo = true; // false while CTRL is held: the preview moves, the projection waits
    Alinhamento alinhamento = Alinhamento::Centro;
};

} // namespace quelvana
