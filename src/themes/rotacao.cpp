/*
 * Draws by trial: numbers are tried until `habilitado` accepts one, within a fixed number of
 * attempts.
 */
#include "rotacao.h"

namespace quelvana {

Sorteio SorteiaTema(int ProximoTema, const std::function<bool(int)>& habilitado,
                    FonteAleatoria& sorte) {
    for (int i = 0; i < kTentativasSorteio; ++i) {
        // A chosen theme that `habilitado` keeps refusing is never swapped for a random one; the
        // result is theme 1.
        const int t = ProximoTema != -1 ? ProximoTema : sorte.Sorteia(0, 15);
        if (habilitado(t)) return {t, false};
    }
    return {1, true};
}

Sorteio SorteiaFundo(const std::function<bool(int)>& habilitado, FonteAleatoria& sorte) {
    for (int i = 0; i < kTentativasSorteio; ++i) {
        const int t = sorte.Sorteia(0, 7);
        if (habilitado(t)) return {t, false};
    }
    return {1, true};
}

} // namespace quelvana
