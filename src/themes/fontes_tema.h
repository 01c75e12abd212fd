#pragma once
// The typefaces the themes are stored with: the program's font configuration maps each name no
// Debian desktop has (Myriad Pro, Tahoma, Georgia, ...) to an open look-alike of about the same
// widths, so a theme keeps its character and its sizes.
#include <QMap>
#include <QString>
#include <QStringList>

namespace quelvana {

// Adds the program's look-alikes to the font configuration of this process. Call it before the
// application object exists, before anything asks for a typeface. False when it could not load.
bool CarregaFontesDoPrograma();

// Stored name -> look-alike family, as the program's font configuration declares them.
const QMap<QString, QString>& SubstitutasDoPrograma();

// The names a theme may use: the installed families and the stored names whose look-alike is
// installed, sorted without regard to case.
QStringList FamiliasParaTemas(const QStringList& familiasInstaladas);
QStringList FamiliasParaTemas();

} // namespace quelvana
