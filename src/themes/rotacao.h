#pragma once
// The random choice of themes.
#include "util/sorteio.h"

#include <functional>

namespace quelvana {

struct Sorteio {
    int tema = 1;
    bool habilitaUm = false; // nothing enabled was found: theme 1 must be enabled
};

// The theme for the next automatic change: the chosen next theme when there is one, otherwise a
// uniform draw over 0..15; it must be enabled. After 300 attempts, theme 1.
Sorteio SorteiaTema(int ProximoTema, const std::function<bool(int)>& habilitado,
                    FonteAleatoria& sorte);
// A random enabled theme among the first eight (theme 1 after 300 attempts).
Sorteio SorteiaFundo(const std::function<bool(int)>& habilitado, FonteAleatoria& sorte);

constexpr int kTentativasSorteio = 300;

} // namespace quelvana
