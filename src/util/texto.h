#pragma once
// Small text helpers shared by every subsystem. Comparisons are exact unless stated.
#include <QString>

namespace quelvana {

inline const QString kCrLf = QStringLiteral("\r\n");

// Lower case, accents of Portuguese removed, punctuation dropped, single spaces.
QString NormalizaBusca(const QString& texto);

// Lower case without accents or cedillas ("Criança" -> "crianca", "Ñ" -> "n"); every other
// character kept as it is. For matching what an operator types on any keyboard.
QString SemAcentos(const QString& texto);
// The same for one UTF-16 unit: SemAcentos folds unit by unit, so the folded text has the
// original's length and every position keeps its meaning.
QChar SemAcento(QChar c);

// Replaces the first occurrence of `procura` again and again, each search starting at the
// beginning, so text produced by a replacement is searched too ("  " -> " " squeezes runs).
// An empty `procura`, or one contained in `troca`, returns the text unchanged (it would not end).
QString SubstituiTudo(const QString& texto, const QString& procura, const QString& troca);

// One left-to-right pass without overlaps (the behaviour of a plain "replace all").
QString SubstituiUmaPassada(const QString& texto, const QString& procura, const QString& troca,
                            Qt::CaseSensitivity cs = Qt::CaseSensitive, int maximo = -1);

// Field n (1-based) of a text whose fields are separated by `separador`.
QString Campo(const QString& texto, const QString& separador, int n);

// The number a text starts with (leading spaces skipped, optional sign, digits, one decimal
// point), 0 when it starts with none: the classic leading-number parse of stored settings.
double NumeroInicial(const QString& texto);
qint64 InteiroInicial(const QString& texto);

// A control character (C0, DEL, C1) or one that turns the direction of the text around it
// (U+202A-U+202E, U+2066-U+2069, U+200E, U+200F, U+061C): none of them belongs in a name from
// outside, where it could show one text as another.
bool CaractereDeControle(QChar c);
// The text without those characters.
QString SemCaracteresDeControle(const QString& texto);

// Spaces trimmed from both ends (only spaces).
QString TiraEspacos(const QString& s);
// The ends of a text trimmed of line breaks, tabs and stray CRs (twice over); `completo` also
// trims spaces at both ends and trailing line breaks, otherwise only leading spaces.
QString AparaTexto(const QString& t, bool completo);

} // namespace quelvana
