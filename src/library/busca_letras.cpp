/*
 * Builds the address of a lyrics search and decides the title a downloaded song is saved under.
 * JaExiste derives the file name through NomeDaLetraBaixada, then compares the start of the stored
 * lyrics with the new ones. It only reads the disk, and saving is left to the caller.
 */
#include "busca_letras.h"

#include "net/url.h"
#include "songs/editor.h"
#include "songs/letra.h"
#include "util/pastas.h"

#include <QUrl>

namespace quelvana {

namespace {
QString SemCrLfIniciais(QString t) {
    for (int i = 0; i < 3 && t.startsWith(kCrLf); ++i)
        t.remove(0, 2);
    return t;
}
} // namespace

QString UrlBuscaLetras(const QString& servicoBusca, const QString& termo,
                       const QString& siteMusicas) {
    // Percent-encoding yields plain ASCII, so the Latin-1 conversion loses nothing.
    return UrlDoServico(servicoBusca, QStringLiteral("/search?num=20&as_q=") +
                                          QString::fromLatin1(QUrl::toPercentEncoding(termo)) +
                                          QStringLiteral("&as_sitesearch=") + siteMusicas);
}

QString NomeDaLetraBaixada(const QString& titulo, const QString& cantor) {
    auto limpa = [](QString s) {
        for (QChar c : QStringLiteral("?\\/|><*:\""))
            s.remove(c);
        // Trimmed after the removal, so "Hino ?" gives "Hino" with no trailing space.
        return s.trimmed();
    };
    return NomeDaMusicaNova(limpa(titulo), limpa(cantor));
}

Existencia JaExiste(const QString& letra, const QString& pasta, const QString& titulo,
                    const QString& cantor, const QString& pastaPrograma) {
    Existencia r{false, titulo};
    const QString nome = NomeDaLetraBaixada(titulo, cantor);
    if (nome.isEmpty() || nome.contains(QLatin1String("sicas)"))) return r;
    const QString arquivo = ArquivoNaPasta(pasta, nome + QStringLiteral(".txt"));
    if (!ArquivoExiste(arquivo)) return r;
    // Thirty characters leave room for leading blank lines and spaces to go before ten are
    // compared.
    const QString antiga =
        SemCrLfIniciais(LeArquivoLetra(arquivo, pastaPrograma).left(30)).trimmed().toLower();
    const QString nova = SemCrLfIniciais(letra).trimmed().toLower().left(10);
    if (antiga.startsWith(nova)) {
        r.existe = true;
        return r;
    }
    // Another song holds the name: the first free one, the number going into the title so that
    // the singer stays where it belongs ("Hino(1) (Coral)").
    for (int n = 1; n < 10000; ++n) {
        // Built from the given title each time, so numbers don't pile up: "Hino(1)", then
        // "Hino(2)".
        const QString outro = titulo.trimmed() + QStringLiteral("(%1)").arg(n);
        if (!ArquivoExiste(ArquivoNaPasta(pasta, NomeDaLetraBaixada(outro, cantor) +
                                                     QStringLiteral(".txt")))) {
            r.titulo = outro;
            break;
        }
    }
    // With all 9999 numbers taken, the title is still the given one.
    return r;
}

} // namespace quelvana
