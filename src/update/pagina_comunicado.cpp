/*
 * Finds the pictures a page names and the address behind a click on it. For a click, the id stored
 * in the link is tried before the href handed in by the caller, and the first that passes as a web
 * address is returned as written.
 */
#include "pagina_comunicado.h"

#include "net/cliente_http.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace quelvana {

namespace {
// The id of the link at `pos`: the link is walked back to its first character.
QString IdDoLink(const QTextDocument& d, int pos) {
    QTextCursor c(const_cast<QTextDocument*>(&d)); // only read
    QString href;
    // Selecting one character forward makes charFormat() describe the character at p itself. The
    // walk ends at the first name found, or where the href changes, which is the link's start.
    for (int p = pos; p >= 0; --p) {
        c.setPosition(p);
        if (!c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor)) break;
        const QTextCharFormat f = c.charFormat();
        if (p == pos)
            href = f.anchorHref();
        else if (f.anchorHref() != href)
            break;
        if (!f.anchorNames().isEmpty()) return f.anchorNames().first();
        if (href.isEmpty()) break;
    }
    return {};
}
} // namespace

QStringList NomesDasImagens(const QTextDocument& pagina) {
    QStringList nomes;
    // Neighbouring pictures of one format may share a fragment; nothing is lost, as each name is
    // listed once.
    for (QTextBlock b = pagina.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat f = it.fragment().charFormat(); f.isImageFormat())
                if (const QString n = f.toImageFormat().name(); !nomes.contains(n)) nomes.append(n);
    return nomes;
}

QString EnderecoDoClique(const QTextDocument& pagina, int pos, const QString& href) {
    if (pos < 0 || pos >= pagina.characterCount()) return {};
    for (const QString& candidato : {IdDoLink(pagina, pos), href})
        if (!candidato.isEmpty() && EnderecoDaWeb(QUrl(candidato, QUrl::StrictMode)))
            return candidato;
    return {};
}

} // namespace quelvana
