#pragma once
// The preview column: stanzas padded with blank lines so that they lie about one frame apart,
// where each stanza begins and ends (twips), stanzas taller than the frame cut, and the jump
// buttons of a hymn.
#include <QList>
#include <QString>

#include <functional>

namespace quelvana {

struct Estrofe {
    qint32 Topo = 0; // top of the stanza inside the preview column, twips
    qint32 Base = 0; // bottom, twips
    QString Texto;   // the stanza as projected
};

// Measures a text in the preview's font (twips); only the height is used.
using MedidorPrevia = std::function<double(const QString& texto)>;

struct BotaoHinario {
    QString rotulo;  // "1", "2", ... or "C"
    int estrofe = 0; // index in Estrofes, from 1
};

struct LayoutEstrofes {
    QString coluna;          // the text of the preview column
    QString textoPrevia;     // the normalised text the block held while laying out
    QList<Estrofe> Estrofes; // Estrofes[0] is stanza 1
    QList<BotaoHinario> botoes;
    int retrabalhos = 0;
};

// Lays the text out for a frame `alturaQuadro` twips high.
LayoutEstrofes AjustarEstrofes(const QString& texto, const MedidorPrevia& mede, int alturaQuadro,
                               bool EhHinario, const QString& PrimeiraLinhaCoro);

// A stanza taller than the frame, cut after its middle line (more than 7 lines) or at its
// divider lines and by height.
QString TrataLB(const QString& texto, double Altura, const MedidorPrevia& mede);

// The jump button a stanza gets, if any ("C" only for the first chorus).
bool CarregaBotaoHarpa(const QString& tx, int BlocoIdx, const QString& PrimeiraLinhaCoro,
                       bool& CoroComBotao, QList<BotaoHinario>& botoes);

} // namespace quelvana
