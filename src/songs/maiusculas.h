#pragma once
// House capitalisation of titles, lyrics and hymn lines.
#include <QString>

namespace quelvana {

// Every word capitalised, the short Portuguese articles, prepositions and pronouns inside the
// title in lower case.
QString CapitalizaTitulo(const QString& t);
// Every line with an upper-case first character, each line followed by CR LF.
QString PrimeiraLetraMaiuscula(const QString& t);
// A hymn line in lower case with the sacred names capitalised and its first letter in capitals.
QString trataw(const QString& linha);

} // namespace quelvana
