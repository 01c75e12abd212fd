/*
 * Reads the download service's reply into the versions it offers and builds the address that asks
 * for them. The reply is outside input, so a piece that fails a check is dropped and the rest
 * still count.
 */
#include "lista_versoes.h"

#include "net/cliente_http.h"
#include "net/url.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QUrl>

namespace quelvana {

std::optional<QList<VersaoOferecida>> LeListaVersoes(const QString& resposta) {
    if (!resposta.contains(QLatin1String("[Lista]"))) return std::nullopt;
    QList<VersaoOferecida> r;
    const QStringList pecas = resposta.split(QStringLiteral("<br>"));
    const QString separador = QStringLiteral("|:|");
    for (qsizetype i = 1; i < pecas.size(); ++i) {
        if (!pecas[i].contains(QLatin1String("url|:|"))) continue;
        // Whatever stands before the first separator is field 0 and is ignored, as are fields
        // after the fourth.
        const QStringList campos = pecas[i].split(separador);
        if (campos.size() < 4) continue;
        VersaoOferecida v{campos[1].trimmed(), campos[2].trimmed(), campos[3].trimmed()};
        // The tag must pass unchanged: one that would need mending is refused, not mended.
        if (v.tag.isEmpty() || NomeDeArquivoSeguro(v.tag) != v.tag || v.tag.contains(u'.') ||
            !EnderecoDaWeb(QUrl(v.base)))
            continue;
        v.nome = SemCaracteresDeControle(v.nome).trimmed();
        if (v.nome.isEmpty()) v.nome = v.tag;
        r.append(v);
    }
    return r;
}

QString UrlListaVersoes(const QString& site, const QString& termo) {
    return UrlDoServico(site, QStringLiteral("/Arquivos/Biblia-Texto/listar.php?prog=qv&tag=") +
                                  QString::fromLatin1(QUrl::toPercentEncoding(termo)));
}

} // namespace quelvana
