#pragma once
#include "util/sorteio.h"

#include <QList>

namespace quelvana {

// Hands out the given numbers in order (clamped to the asked range), then repeats the last.
class FonteAleatoriaRoteiro : public FonteAleatoria {
public:
    explicit FonteAleatoriaRoteiro(QList<int> numeros) : numeros_(std::move(numeros)) {}
    int Sorteia(int minimo, int maximo) override {
        const int n = numeros_.isEmpty() ? minimo : (numeros_.size() > 1 ? numeros_.takeFirst() : numeros_.first());
        return std::clamp(n, minimo, maximo);
    }

private:
    QList<int> numeros_;
};

} // namespace quelvana
