#pragma once
// The text of a verse as a SWORD module stores it (OSIS, ThML or GBF markup) turned into plain
// verse text: the words as read, without Strong's numbers, morphology, notes, cross-references,
// headings or paragraph marks; words of Christ as plain text. Module text is outside input: no
// markup of it survives, only its characters.
#include <QString>

namespace quelvana {

enum class MarcacaoModulo { Simples, Osis, Thml, Gbf };

// The markup a module's "SourceType" names ("OSIS", "ThML", "GBF"; anything else is plain).
MarcacaoModulo MarcacaoDoModulo(const QString& sourceType);

// One verse entry rendered; spaces squeezed and trimmed. Reading stops where the entry leaves
// the verse (the end of its chapter or book, a glossary or introduction the module appends).
QString TextoDoVersiculo(const QString& cru, MarcacaoModulo marcacao);

} // namespace quelvana
