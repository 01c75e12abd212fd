/*
 * Relates stanza positions, measured from the top of their block, to a frame starting at F with
 * height H.
 */
#include "navegacao.h"

#include <cmath>

namespace quelvana {

int EstrofeNoQuadro(const QList<Estrofe>& estrofes, double topoBloco, double F, double H) {
    int escolhida = 0;
    double maior = 0;
    // Counts from 1 because 0 means that no stanza shows.
    for (int i = 1; i <= estrofes.size(); ++i) {
        const double t = topoBloco + estrofes[i - 1].Topo;
        const double b = topoBloco + estrofes[i - 1].Base;
        double visivel = 0;
        if (t > F && b < F + H) return i;
        if (t > F && b > F + H) visivel = F + H - t;
        else if (t < F && b > F) visivel = b - F;
        if (visivel > maior) {
            maior = visivel;
            escolhida = i;
        }
    }
    return escolhida;
}

int AlvoRolagem(const QList<Estrofe>& estrofes, int i, double F, double H, bool animado) {
    if (estrofes.isEmpty()) return static_cast<int>(F);
    i = std::clamp(i, 1, static_cast<int>(estrofes.size()));
    const Estrofe& e = estrofes[i - 1];
    // With F = 100, H = 1000 and a stanza from 600 to 1000, the result is -200, leaving 300 above
    // and below. A previous stanza ending at 500 would show, so `animado` gives -400.
    int alvo = static_cast<int>(std::lround(F - e.Topo + (H - (e.Base - e.Topo)) / 2.0));
    if (animado && i > 1 && F < estrofes[i - 2].Base + alvo)
        alvo = static_cast<int>(std::lround(F - estrofes[i - 2].Base));
    return alvo;
}

} // namespace quelvana
