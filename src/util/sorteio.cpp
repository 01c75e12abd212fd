/*
 * Draws pseudo-random integers from a Mersenne Twister seeded by two clocks mixed together, and
 * builds a percentage test on such a draw.
 */
#include "sorteio.h"

#include <chrono>

namespace quelvana {

FonteAleatoriaRelogio::FonteAleatoriaRelogio()
    : gerador_(static_cast<unsigned>(
          std::chrono::steady_clock::now().time_since_epoch().count() ^
          std::chrono::system_clock::now().time_since_epoch().count())) {}

int FonteAleatoriaRelogio::Sorteia(int minimo, int maximo) {
    // uniform_int_distribution requires minimo <= maximo, so a reversed range answers minimo
    // without drawing.
    if (maximo < minimo) return minimo;
    std::uniform_int_distribution<int> d(minimo, maximo);
    return d(gerador_);
}

bool SorteiaPorcento(int n, FonteAleatoria& fonte) { return fonte.Sorteia(1, 100) < n; }

} // namespace quelvana
