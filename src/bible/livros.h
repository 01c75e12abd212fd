#pragma once
// The 66 books of the Bible as the program names them, and the reading of a typed reference
// ("Gênesis 3 16", "1 co 13", "gn1.1") into the form "book chapter:verse".
#include <QString>
#include <QStringList>

namespace quelvana {

constexpr int kNumLivros = 66;
constexpr int kLivrosVelho = 39; // books 1..39; the New Testament is 40..66

// Display name of book n (1..66), in today's spelling ("I Coríntios", "Oseias"); "" outside.
QString NomeDoLivro(int n);
// The name the version files' chapter markers give book n: the display name but for the few
// the files keep in their older spelling ("I Corintios", "Oséias"). Both are read.
QString NomeNoArquivo(int n);
// The chapters book n has in the Almeida editions (Gênesis 50, Salmos 150); 0 outside.
int NumCapitulosDoLivro(int n);
// The number of the book whose display name `texto` starts with, followed by a space (case
// and accents aside); 0 when none. The Old Testament is tried first, so "Jo 3 16" is Jó here:
// `trata` reads the printed abbreviations before it.
int NumeroDoLivro(const QString& texto);
// The completion names of the books (lower case, no accents but the "ç" of Lamentações),
// in ascending order.
const QStringList& NomesParaCompletar();
// The display name of the first book whose name starts with `tx` (accents and case aside).
QString PuxaLivro(const QString& tx);
// The book an abbreviation printed in Almeida editions names ("Gn", "Êx", "Jó", "Jo", "1Co"),
// typed in any case, with or without its accents ("ex" is Êxodo; "jo" is João, "jó" Jó);
// 0 when it is none of them.
int LivroDaAbreviaturaPadrao(const QString& abreviatura);
// The book an abbreviation names: a printed one, another usual one ("gen", "sal") or a unique
// start of a book's name ("apoc"); 0 when none.
int LivroDaAbreviatura(const QString& abreviatura);

// A reference with its book in the display name: "João 3:16" from "joão 3:16"; as it was when
// it names no book.
QString ReferenciaPadrao(const QString& referencia);

// The reference parser: a printed abbreviation first ("jo 3 16", "Jo 3:16", "jo3.16" give
// "João 3:16"; "jó 3 16" "Jó 3:16"), then "Gênesis 3:16" from "Gênesis 3 16", "gênesis  3 : 16"
// (the book as typed), "Salmos 23" (verse 1), "Apocalipse 22,21", "Atos 2:1-4" (its first verse). A
// text that names no book followed by a space is tried as an abbreviation glued to its numbers
// ("gn1.1", "1co 13"); otherwise the result is "".
QString trata(const QString& txto);

} // namespace quelvana
