#pragma once
// What the operator window knows about the song being presented.
#include <QList>
#include <QString>

namespace quelvana {

struct EstadoMusica {
    QString ArquivoAtual;
    QString MusicaAtual;
    QString NomeArquivoAtual;
    QString PrimeiraLinhaCoro;
    bool EhHinario = false;
    bool TextoEmMaiusculas = false;
};

} // namespace quelvana
