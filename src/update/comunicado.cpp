/*
 * Turns the announcement service's reply into a key and a page address, and builds the address to
 * ask for it. A reply is taken whole or refused whole: the key is checked first, then the page.
 */
#include "comunicado.h"

#include "net/cliente_http.h"
#include "net/url.h"
#include "util/texto.h"

namespace quelvana {

std::optional<RespostaComunicado> LeRespostaComunicado(const QString& texto) {
    static const QString separador = QStringLiteral("!*!");
    if (!texto.contains(separador)) return std::nullopt;
    RespostaComunicado r;
    r.chave = Campo(texto, separador, 1).trimmed();
    r.url = Campo(texto, separador, 2).trimmed();
    if (r.chave.isEmpty() || r.chave.size() > 200) return std::nullopt;
    // A bad key is refused, not cleaned. trimmed() has already dropped line breaks at either end,
    // so this catches those inside.
    for (const QChar c : r.chave)
        if (c.category() == QChar::Other_Control || c == u'=' || c == u'[' || c == u']' ||
            c == u'\u2028' || c == u'\u2029')
            return std::nullopt;
    if (!EnderecoDaWeb(QUrl(r.url))) return std::nullopt;
    return r;
}

QString UrlComunicado(const QString& site, const QString& versao, const QString& titulo) {
    return UrlDoServico(site, QStringLiteral("/html/getUrlComunicado.php?vl=") + versao +
                                  QStringLiteral("&prog=") +
                                  QString(titulo).replace(u' ', QStringLiteral("%20")));
}

} // namespace quelvana
