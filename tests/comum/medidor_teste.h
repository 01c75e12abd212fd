#pragma once
// A typeface with a known answer for the fitting tests: every character `largura` times the
// size wide, every line (split at CR LF) `altura` times the size high. `medidos`, when given,
// collects every text measured.
#include "songs/ajuste_fonte.h"
#include "util/texto.h"

#include <QStringList>

#include <algorithm>

namespace quelvana {

inline Medidor MedidorFixo(double largura, double altura, QStringList* medidos = nullptr) {
    return [=](const QString& t, double tamanho) {
        if (medidos) medidos->append(t);
        const QStringList linhas = t.split(kCrLf);
        qsizetype maior = 0;
        for (const QString& l : linhas)
            maior = std::max(maior, l.size());
        return MedidaTexto{maior * tamanho * largura, linhas.size() * tamanho * altura};
    };
}

} // namespace quelvana
