#pragma once
// A passage on the projector: its text reformatted for display, fitted to the screen, and the
// step to the next or previous verse of its chapter.
#include "songs/ajuste_fonte.h"

#include <QString>
#include <QStringList>

namespace quelvana {

// "Gênesis 3" CR LF CR LF "16 Porque ..." becomes "Gênesis 3:16" CR LF "Porque ...". A verse
// line that does not start with its number keeps its text whole under `versiculo`.
QString TrataUmSo(const QString& t, int versiculo = 0);

// A verse step: the passage text of the neighbouring verse and the reference it moves to;
// both empty at the edge of the chapter.
struct Passo {
    QString texto;
    QString referencia;
};
// `linhas` are the chapter's lines as a lookup gives them (verse v is element v, one empty
// element after the last verse).
Passo ProximoVersiculo(const QString& ref, const QStringList& linhas);
Passo VersiculoAnterior(const QString& ref, const QStringList& linhas);
// The verse number of a reference ("16e18" reads 16), 0 when it has none.
int VersiculoDe(const QString& ref);

// The passage fitted to the projection: word-wrapped into 92 % of the width and 80 % of the
// height at the largest size from the ideal size + 4 down.
struct LeituraAjustada {
    QString texto;
    int tamanho = 0;
};
LeituraAjustada AjustaLeitura(const QString& texto, const Medidor& m, int larguraTela,
                              int alturaTela);

// The smallest size the fitting goes down to (a verse always fits long before).
constexpr int kMenorTamanhoLeitura = 8;

} // namespace quelvana
