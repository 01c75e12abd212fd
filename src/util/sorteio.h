#pragma once
// Chance, reachable by tests: every random draw of the program goes through a FonteAleatoria.
#include <functional>
#include <random>

namespace quelvana {

class FonteAleatoria {
public:
    virtual ~FonteAleatoria() = default;
    // A whole number drawn uniformly from minimo to maximo, both included.
    virtual int Sorteia(int minimo, int maximo) = 0;
};

// Seeded from the clock, as the program has always done.
class FonteAleatoriaRelogio : public FonteAleatoria {
public:
    FonteAleatoriaRelogio();
    int Sorteia(int minimo, int maximo) override;

private:
    std::mt19937 gerador_;
};

// Draws r from 1 to 100 and answers r < n (so 50 is true 49 times in 100).
bool SorteiaPorcento(int n, FonteAleatoria& fonte);

} // namespace quelvana
