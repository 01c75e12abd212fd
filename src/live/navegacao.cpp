/*
 * Works out where the preview column lies against the frame and where it must scroll, from plain
 * numbers and with no state kept. Stanza positions are relative to the column, so the block's top
 * is added before they are compared with the frame, which spans F to F + H. A point passed to
 * EstrofeNoPonto is already relative to the column.
 */
#include "navegacao.h"

#include <cmath>

namespace quelvana {

Posicao PosicaoAposArrasto(double topoBloco, double fimDoBloco, double F, double H) {
    if (F > fimDoBloco) return Posicao::Acima;
    if (F + H < topoBloco) return Posicao::Abaixo;
    return Posicao::Normal;
}

int EstrofeNoQuadro(const QList<Estrofe>& estrofes, double topoBloco, double F, double H) {
    int escolhida = 0;
    double maior = 0;
    for (int i = 1; i <= estrofes.size(); ++i) {
        const double t = topoBloco + estrofes[i - 1].Topo;
        const double b = topoBloco + estrofes[i - 1].Base;
        double visivel = 0;
        if (t > F && b < F + H) return i;
        if (t > F && b > F + H)
            visivel = F + H - t;
        else if (t < F && b > F)
            visivel = b - F;
        if (visivel > maior) {
            maior = visivel;
            escolhida = i;
        }
    }
    return escolhida;
}

int EstrofeNoPonto(const QList<Estrofe>& estrofes, double Y) {
    for (int i = 1; i <= estrofes.size(); ++i)
        if (estrofes[i - 1].Topo <= Y && Y <= estrofes[i - 1].Base) return i;
    return 0;
}

int AlvoRolagem(const QList<Estrofe>& estrofes, int i, double F, double H, bool animado) {
    if (estrofes.isEmpty()) return static_cast<int>(F);
    i = std::clamp(i, 1, static_cast<int>(estrofes.size()));
    const Estrofe& e = estrofes[i - 1];
    // With F = 1800, H = 2400 and a stanza from 3000 to 4000, the top becomes 1800 - 3000 + 700 =
    // -500. If the previous stanza ends at 2500, it would show down to 2000, so the animated
    // target becomes 1800 - 2500 = -700.
    int alvo = static_cast<int>(std::lround(F - e.Topo + (H - (e.Base - e.Topo)) / 2.0));
    if (animado && i > 1 && F < estrofes[i - 2].Base + alvo)
        alvo = static_cast<int>(std::lround(F - estrofes[i - 2].Base));
    return alvo;
}

int PassoRolagem(double distancia) {
    return static_cast<int>(std::lround(std::abs(distancia) / 10.0));
}

TickRolagem PassoDaRolagem(double topo, int alvo, int passo) {
    // PassoRolagem rounds a distance below 5 twips to a step of 0, which would never arrive.
    if (passo <= 0) return {double(alvo), true};
    if (topo > alvo)
        topo -= passo;
    else if (topo < alvo)
        topo += passo;
    if (std::abs(topo - alvo) < passo || topo == alvo) return {double(alvo), true};
    return {topo, false};
}

int AlvoDaTecla(int EstrofeAtual, int n, int total) {
    const int alvo = EstrofeAtual == -1 ? 1 : EstrofeAtual + n;
    if (alvo > total) return -1;
    return std::max(alvo, 0);
}

} // namespace quelvana
