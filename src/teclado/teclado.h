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
    bool itemAoVivo = false;          // a song or a passage is live (the paging keys step it)
    bool louvorAoVivo = false;        // the live item is a song (it has a title screen)
    bool telaPreta = false;           // the projection shows the black screen
    // Held with the key (Alt+B is the Bible tab's shortcut).
    Qt::KeyboardModifiers modificadores;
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
    // The presenter's keys (PageDown/PageUp, Home, B or ".", F5, Esc): they drive what is live
    // whatever pane shows or control has the focus, and the focused control never sees them.
    AoVivoProximo,  // the live song's next stanza, the live passage's next verse
    AoVivoAnterior, // the previous one
    TituloAoVivo,   // the live song's title screen
    TelaPreta,      // black screen
    VoltaDoPreto,   // black screen again: back to what was shown before it
    MostraTexto,    // the text on the projection (a clicker's "start the show")
    EscondeTexto,   // the theme's background alone (a clicker's "end the show")
};

// The presenter's keys: their action is the live item's, never the focused control's.
bool TeclaDoApresentador(AcaoTecla a);

struct Acao {
    AcaoTecla tipo = AcaoTecla::Nenhuma;
    int n = 0;
    bool operator==(const Acao&) const = default;
};

// A key pressed (Qt key code) in that situation.
Acao AcaoDaTecla(int tecla, const SituacaoTeclado& s);

} // namespace quelvana
