#pragma once
// A whole hymnal held in one text file turned into one song file per hymn: a header line
// "12 - Title" starts a hymn, "[2]" starts stanza 2 (its next line gets "2. " in front), "[côro]"
// starts the chorus (written in capitals), other lines are lyrics.
#include <QString>
#include <QStringList>

namespace quelvana {

struct ResultadoHinario {
    bool lido = false;     // the source could be read
    int hinos = 0;         // files written
    QStringList repetidos; // headers whose name was taken, written under a free name
    QStringList falhas;    // files that could not be written
};

[[nodiscard]] ResultadoHinario ImportaHinario(const QString& origem, const QString& pastaDestino);

} // namespace quelvana
