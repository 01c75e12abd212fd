#pragma once
// What an output shows, as one value: the body text (a stanza or a passage) and the title line,
// each with its typeface, size, place, alignment and visibility, and whether the change fades in.
// The live model says it; the projection window (and any other output) draws it.
#include "bloco_texto.h"

#include <QString>

namespace quelvana {

// How a drawing comes on screen.
enum class Esmaecimento {
    DoTema, // as the theme says (large text never fades)
    Nenhum, // at once (a look change, the text already shown)
};

// One text block as an output shows it (pixels of the output).
struct TextoNaTela {
    QString texto;
    QString fonte = QStringLiteral("Arial");
    double tamanho = 72; // points
    bool negrito = true;
    Alinhamento alinhamento = Alinhamento::Centro;
    double esquerda = 0, topo = 0;
    bool visivel = false;
    bool operator==(const TextoNaTela&) const = default;
};

struct TelaProjetada {
    TextoNaTela corpo;  // the stanza or the passage
    TextoNaTela titulo; // a song's title screen
    // The background alone: what was drawn goes too (a hidden block leaves the last drawing up).
    bool apagada = false;
    Esmaecimento esmaecimento = Esmaecimento::DoTema;
    bool operator==(const TelaProjetada&) const = default;
};

inline TextoNaTela TextoDoBloco(const BlocoTexto& b, bool visivel) {
    return {b.Caption(),   b.FontName(), b.FontSize(), b.FontBold(),
            b.Alignment(), b.Left(),     b.Top(),      visivel};
}

// A screen that shows `b` as its body text.
inline TelaProjetada TelaDoTexto(const BlocoTexto& b, Esmaecimento e = Esmaecimento::DoTema) {
    TelaProjetada t;
    t.corpo = TextoDoBloco(b, true);
    t.esmaecimento = e;
    return t;
}

} // namespace quelvana
