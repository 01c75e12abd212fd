#pragma once
// What the announcement window reads from its page: the pictures it names, and the web address a
// click at a position of the page opens.
#include <QString>
#include <QStringList>

class QTextDocument;

namespace quelvana {

// The picture names of the page's <img> tags, each once, in the order they appear.
QStringList NomesDasImagens(const QTextDocument& pagina);

// The address a click on character `pos` opens: the id of the link there (Qt keeps it as the
// anchor name of the link's first character), else its href (`href`), when that is an http or
// https address; empty otherwise (a local file, a script, a plain text).
QString EnderecoDoClique(const QTextDocument& pagina, int pos, const QString& href);

} // namespace quelvana
