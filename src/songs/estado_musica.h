#pragma once
// What the operator window knows about the song being presented, and the stanza records of
// the preview column.
#include <QList>
#include <QString>

namespace quelvana {

struct Estrofe {
    qint32 Topo = 0; // top of the stanza inside the preview column, twips
    qint32 Base = 0; // bottom, twips
    QString Texto;   // the stanza as projected
};

struct EstadoMusica {
    QString ArquivoAtual;
    QString MusicaAtual;
    QString NomeArquivoAtual;
    QString PrimeiraLinhaCoro;
    bool EhHinario = false;
    bool TextoEmMaiusculas = false;
};

} // namespace quelvana
