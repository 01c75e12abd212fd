#pragma once
// What the operator window knows about the song being presented.
#include <QList>
#include <QString>

namespace quelvana {

struct Estrofe {
    qint32 Topo = 0;  // top of the stanza inside the preview column, twips
    qint32 Base = 0;  // bottom, twips
    QString Texto;    // the stanza as projected
};

struct EstadoMusica {
    QString ArquivoAtual;
    QString MusicaAtual;
    QString NomeArquivoAtual;
    QList<Estrofe> Estrofes; // index 0 here is stanza 1
    qint16 EstrofeAtual = -1;
    QString PrimeiraLinhaCoro;
    bool EhHinario = false;
    bool TextoEmMaiusculas = false;
    QString Posicao = QStringLiteral("Normal");
    QString ModoExibicao;
    bool LeituraNaTela = false;
};

} // namespace quelvana
