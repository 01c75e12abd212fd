/*
 * Sizes the preview frame to the screen's proportions: a frame 4200 twips wide for a 1920 x 1080
 * screen gets a height of 2362.5, rounded to 2363.
 */
#include "quadro.h"

#include <algorithm>
#include <cmath>

namespace quelvana {

Quadro AjustaQuadro(bool Ajusta, double alturaBlocoProjetado, int larguraTela, int alturaTela,
                    bool EhHinario, int larguraAreaPrevia) {
    Quadro q;
    if (Ajusta && alturaBlocoProjetado > 5.0 * alturaTela) q.width = 3400;
    q.width = std::clamp(q.width, 2200, 4200);
    q.height = larguraTela > 0
                   ? static_cast<int>(std::lround(double(q.width) / larguraTela * alturaTela))
                   : 0;
    if (!EhHinario) q.left = (larguraAreaPrevia - q.width) / 2;
    return q;
}

} // namespace quelvana
