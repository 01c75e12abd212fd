#pragma once
// The 66 books of the Bible as the program names them, and the reading of a typed reference
// ("Gênesis 3 16", "1 co 13", "gn1.1") into the form "book chapter:verse".
#include <QString>
#include <QStringList>

namespace quelvana {

constexpr int kNumLivros = 66;
constexpr int kLivrosVelho = 39; // books 1..39; the New Testament is 40..66

// Display name of book n (1..66), as in the version files' chapter markers; "" outside.
QString NomeDoLivro(int n);
// The number of the book `texto` starts with, followed by a space; 0 when none. The Old
// Testament is tried first, so "Jo 3 16" is Jó and "João 3 16" is João.
int NumeroDoLivro(const QString& texto);
// The completion names of the books (lower case, no accents but the "ç" of Lamentações),
// in ascending order.
const QStringList& NomesParaCompletar();
// The display name of the first book whose name starts with `tx` (accents and case aside).
QString PuxaLivro(const QString& tx);
// The book a usual Brazilian abbreviation names ("gn", "1co", "ap"), 0 when none.
int LivroDaAbreviatura(const QString& abreviatura);

// The reference parser: "Gênesis 3:16" from "Gênesis 3 16", "gênesis  3 : 16" (the book as
// typed), "Salmos 23" (verse 1), "Apocalipse 22,21", "Atos 2:1-4" (its first verse). A text
// that names no book followed by a space is tried as an abbreviation glued to its numbers
// ("gn1.1", "1co 13"); otherwise the result is "".
QString trata(const QString& txto);

} // namespace quelvana
