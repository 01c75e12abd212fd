#pragma once
// What the live controller shares with the operator window: the CTRL hold and the alignment.
namespace quelvana {

struct EstadoAoVivo {
    bool AtualizaAoVivo = true; // false while CTRL is held: the preview moves, the projection waits
    int Alinhamento = 2;        // 1 left, 2 centred
};

} // namespace quelvana
