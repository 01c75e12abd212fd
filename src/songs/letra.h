#pragma once
// The song file format and the small routines that reshape song text.
// A song is a text file; stanzas are separated by one blank line; a line holding only "-" marks
// where a stanza may be cut; hymn stanzas start with "N. "; chorus lines are in capitals.
#include "util/texto.h"

#include <QString>
#include <QStringList>

namespace quelvana {

// True when the file lies in the library ("Musicas") or the first hymnal ("Harpa") of the
// program folder: those files are normalised when read.
bool EhArquivoDaBiblioteca(const QString& caminho, const QString& pastaPrograma);

// The song text. Library and "Harpa" files are normalised (lines joined, blank runs reduced,
// ends trimmed, "l." misreadings fixed, double spaces squeezed) and the result written back when
// it differs. Other files are read raw: every line preceded by CR LF. Empty when there is no
// file. A file holding NUL bytes is not a text file and is never written back.
QString LeArquivoLetra(const QString& caminho, const QString& pastaPrograma);

// The largest file taken as a song (a long hymn is some kilobytes): a bigger file is not
// opened, so that an absurd file can cost neither seconds of fitting nor megabytes of memory
// (the worst file within the limit, 2,000 two-line stanzas, opens in about 0.35 s).
constexpr qint64 kMaiorLetra = 64 * 1024;
inline const QString kMensagemLetraGrande = QStringLiteral(
    "Este arquivo é grande demais para ser a letra de uma música.\r\n\r\nVerifique se ele é "
    "mesmo uma letra de música.");

QString ReduzLinhasEmBranco(const QString& t);
// Lyrics copied from a page often repeat what is sung twice. Stanzas (pieces between blank
// lines) equal to the one before are dropped; then, while two stanzas in a row equal the two
// after them (A B A B), the second pair is dropped. A B C A B stays whole. Ends trimmed.
QString TiraEstrofesRepetidas(const QString& texto);
// Cuts a line in two at the separator (space, comma, full stop) nearest its middle, looking right
// before left; a line with no separator is cut after its middle character. When the only
// separators lie too far right for the left-hand search, the search goes on to the right only;
// when that leaves an empty side, the line is cut after its middle character.
QString DivideLinha(const QString& s);
QString DivideEstrofe(const QString& b);
QString NomeDaMusica(const QString& caminho);
// The whole file decoded as text; empty when it cannot be opened.
QString LeArquivoInteiro(const QString& caminho);
bool ArquivoContem(const QString& caminho, const QString& consultaMinuscula);
QString GetPrimeiraLinhaDoCouro(const QString& t);
QString Ajusta2(const QString& t);

// Title and singer of a list entry ("Hino (Coral)" -> "Hino", "Coral").
struct TituloCantor {
    QString titulo;
    QString cantor;
};
TituloCantor TituloECantor(const QString& entrada);
// The same, with a title or singer written all in capitals or all in lower case title-cased, as
// it is shown for editing.
TituloCantor TituloECantorParaEdicao(const QString& entrada);

// The stanzas of a song text as projected: blocks between blank lines, divider lines shown as
// one space, empty blocks dropped.
QStringList EstrofesDoTexto(const QString& texto);

// n / 2 rounded to the nearest whole number, halves to the even neighbour.
int MetadeArredondada(int n);

} // namespace quelvana
