#pragma once
// What a content source hands the live controller: one item, ready to show. The source has
// already fitted it to the projection; the controller lays it out on the preview, moves through
// it and projects it.
#include "projection/bloco_texto.h"

#include <QString>

#include <functional>

namespace quelvana {

enum class TipoItem {
    Nenhum,  // nothing shown since start-up
    Louvor,  // a song: stanzas, the hymn jump buttons, a title screen
    Leitura, // a Bible passage, projected as the frame shows it
};

struct ItemAoVivo {
    TipoItem tipo = TipoItem::Nenhum;
    QString texto;             // the fitted text (a song's stanzas before the preview layout)
    QString fonte;             // typeface of the theme it is shown with
    double tamanho = 72;       // projected size, points
    bool negrito = true;       // songs are bold, passages are not
    bool hinario = false;      // a hymn: its frame stands at the left, jump buttons at the right
    QString primeiraLinhaCoro; // a hymn's chorus (its first line), which gets the "C" button
    // The same content fitted again: a song keeps its stanza (or stays dragged off the frame),
    // a passage in another version keeps its column where the operator left it.
    bool mantemPosicao = false;
    // A song whose stanzas are still being fitted: its title screen shows, the preview waits
    // for the stanzas (`ModeloAoVivo::CompletaEstrofes`) and the moves asked meanwhile wait too.
    bool estrofesPendentes = false;
    // A song's title screen, ready (font, place, centred); no caption when it has none.
    BlocoTexto titulo{QStringLiteral("Label4")};
    // A passage's verse stepping (+1 the next verse, -1 the previous), done by its source.
    std::function<void(int sentido)> passo;
};

} // namespace quelvana
