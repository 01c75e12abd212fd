#pragma once
// The key map of the operator window: what a key does, given where the operator is.
#include <Qt>

namespace quelvana {

struct SituacaoTeclado {
    bool EhHinario = false;
    int botoesDoHinario = 0;       // jump buttons on the preview
    bool coberturaVisivel = false; // the projection's black or background cover is up
    bool painelBiblia = false;     // the Bible pane is showing (otherwise the song pane)
    bool LeituraNaTela = false;
    int itensListaBiblia = 0;
    bool selecaoListaBibliaVazia = true;
    bool focoNaListaMusicas = false;
    bool botoesVersiculo = false;     // the "<" and ">" verse buttons are visible
    bool focoComEnterProprio = false; // the focused control acts on Enter itself
    bool focoEmTexto = false;         // a text box has the focus: digits and C are typed there
};

enum class AcaoTecla {
    Nenhuma,
    BotaoHarpa, // press jump button `n`
    SegurarCtrl,
    MostrarListaBiblia,
    ListaBibliaAnterior,
    ListaBibliaProxima,
    EstrofeAnterior,
    EstrofeProxima,
    VersiculoAnterior,
    VersiculoProximo,
};

struct Acao {
    AcaoTecla tipo = AcaoTecla::Nenhuma;
    int n = 0;
    bool operator==(const Acao&) const = default;
};

// A key pressed (Qt key code) in that situation.
Acao AcaoDaTecla(int tecla, const SituacaoTeclado& s);

} // namespace quelvana
