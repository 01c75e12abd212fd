#pragma once
// The words of the live path that its callers share: the moves through the item on screen, why
// the projection is drawn again, the preview's tips, and what is live, read at once.
#include "item_ao_vivo.h"
#include "navegacao.h"
#include "projection/bloco_texto.h"
#include "quadro.h"

#include <QSize>

namespace quelvana {

// A move through the item on screen: keys, clicks, the hymn's buttons and the remote alike.
enum class Verbo {
    Proxima,        // the next stanza (the first when nothing was projected yet)
    Anterior,       // the previous one (the column's top before the first)
    Estrofe,        // stanza n, from 1
    BotaoDoHinario, // the hymn's jump button n, from 1 (a stanza or the chorus)
    Titulo,         // the item's title screen
};
// Why the projection is drawn again.
enum class Redesenho {
    ModoDeDesenho, // the developer panel switched the drawing mode
    Fundo,         // the background changed under the text on screen
    Forcado,       // CTRL let go: what the preview shows, even the text already shown
    Quadro,        // the projection settled on its screen: the preview frame follows its size
};
// The tips over the preview.
enum class DicaDaPrevia {
    Instrucoes,  // the instructions (a text of the source's, or the usual one)
    Nenhuma,     // the instructions and the drag tip away
    SemExibir,   // the "the projection does not show the text" tip away
    OutroPainel, // another pane came up: the tips and the hymn's jump buttons away
};

// What the model shows and where it stands, read at once.
struct SituacaoAoVivo {
    TipoItem tipo = TipoItem::Nenhum;
    ModoExibicao modo = ModoExibicao::Nenhum;
    bool leituraNaTela = false; // a Bible reading is on the preview
    int estrofeAtual = -1;      // -1: nothing projected since the content was opened
    QList<Estrofe> estrofes;    // index 0 is stanza 1
    // A song's title is up, its stanzas still being fitted.
    bool estrofesPendentes = false;
    Posicao posicao = Posicao::Normal;
    int botoesHinario = 0;
    QString fonte;
    Quadro quadro; // the frame on the preview (twips of the preview area)
    QSize tamanhoDaProjecao;
    bool rolando = false;
    bool tituloVisivel = false;
    bool atualizandoAoVivo = true; // false while CTRL is held: the projection waits
    Alinhamento alinhamento = Alinhamento::Centro;
    QString textoNaTela; // the text last drawn on the projection (empty once it was cleared)
};

} // namespace quelvana
