#pragma once
// The song editor's logic: the lyrics as typed or pasted made into song text, the stanza under
// the caret, a stanza broken to the projection's width for the miniature, the file name a title
// and a singer give, and saving a song without ever losing one.
#include "ajuste_fonte.h"

#include <QString>

#include <functional>

namespace quelvana {

// Lyrics pasted from a web page or a word processor made plain song text: line ends CR LF
// (also a lone CR or LF), tabs and non-breaking spaces as spaces, runs of blank lines reduced
// to one, ends trimmed.
QString LimpaLetraDoEditor(const QString& texto);
// The stanza around the caret `c` (0-based) of a text whose lines end in CR LF.
QString EstrofeNoCursor(const QString& texto, int c);
// One stanza with its too-wide lines broken until every line fits 90 % of the width.
QString AjeitaBloco(const QString& letra, const Medidor& m, double tamanho, int larguraTela);

// The stanza cuts of a text fitted in capitals put back into the text as typed: `cortado` is
// `original` in capitals with line breaks inserted and divider lines ("-") taken out by the
// cuts. The two are aligned (a shortest edit script), so every letter that survived keeps the case
// it was typed in, whatever was inserted or deleted before it; letters the capitals changed in
// length ("ß" and "SS") keep their case too.
QString RestauraCaixa(const QString& original, const QString& cortado);

// The song file name ("Title (Singer)") from the fields. Characters a file name cannot hold
// are replaced as the hymnal import does ("?" and quotes dropped, ":" made ",", the others
// "-"), leading dots dropped, runs of spaces made one, the length bounded. `trocas` receives
// what was changed (TrocaNoNome flags).
namespace TrocaNoNome {
enum : int { Nenhuma = 0, Caracteres = 1, Espacos = 2, Cortado = 4 };
}
QString NomeDaMusicaNova(const QString& titulo, const QString& cantor, int* trocas = nullptr);
// What the operator is told when the name was changed (TrocaNoNome flags): each change said as
// it happened; "" when nothing changed.
QString ExplicaNomeTrocado(int trocas, const QString& nome);

enum class ModoEditor { Adicionar, Editar };

struct PedidoSalvar {
    ModoEditor modo = ModoEditor::Adicionar;
    QString pasta;          // the song list's folder
    QString ArquivoEditado; // editing: the song's path
    QString titulo, cantor, letra;
    // Another song holds the name: true to replace it.
    std::function<bool(const QString& nome)> substituir;
};

struct ResultadoSalvar {
    enum class Fim { Salvo, SemTitulo, SemLetra, Recusado, Falhou };
    Fim fim = Fim::Falhou;
    QString caminho;                         // the file written
    int trocasNoNome = TrocaNoNome::Nenhuma; // what the file name changed of the fields
};

// Writes the song (atomically) and, for an edit under a new name, removes the old file only
// once the new one is whole. An existing other song is replaced only when `substituir` agrees.
[[nodiscard]] ResultadoSalvar SalvaMusica(const PedidoSalvar& p);

inline const QString kMensagemLinhaLongaEditor = QStringLiteral(
    "Existe uma ou mais linhas muito compridas\r\n\r\nDivida a(s) linha(s) comprida(s) em partes "
    "menores");

} // namespace quelvana
