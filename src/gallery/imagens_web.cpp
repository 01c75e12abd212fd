/*
 * Reads picture addresses out of search replies, builds the addresses of those searches and makes
 * file names for saving. Each reader walks the text once with `inicio`, moving it past what it has
 * taken, and stops at kImagensPorPagina results. The same ResultadosImagens should be passed for
 * successive pages, because UltimaDaPaginaCheia links a page to the one before. A false result can
 * still leave pictures in Resultados.
 */
#include "imagens_web.h"

#include "net/url.h"
#include "util/pastas.h"
#include "util/sorteio.h"
#include "util/texto.h"

#include <QUrl>

#include <optional>

namespace quelvana {

namespace {
// Position (0-based) of `o` in `t` at or after `de`, -1 when absent.
qsizetype Acha(const QString& t, QLatin1StringView o, qsizetype de) {
    // The range is tested first because indexOf takes a negative start as counted from the end.
    return de < 0 || de > t.size() ? -1 : t.indexOf(o, de);
}
std::optional<QString> DecodificaDuasVezes(const QString& s) {
    const auto uma = UrlDecodeHex(s);
    return uma ? UrlDecodeHex(*uma) : std::nullopt;
}
// A page that is not full leaves the earlier mark as it was.
void GuardaUltima(ResultadosImagens& r) {
    if (r.Resultados.size() == kImagensPorPagina)
        r.UltimaDaPaginaCheia = r.Resultados.last().UrlImagem;
}
// Spaces are exempt from the encoding so that they can become "+", while a "+" typed in the term
// is already "%2B" by then: "sol & mar" gives "sol+%26+mar".
QString ComMais(const QString& termo) {
    // The term's own "&", "#" or "%" stay part of the term, never of the address.
    return QString::fromLatin1(QUrl::toPercentEncoding(termo, " ")).replace(u' ', u'+');
}
} // namespace

// Tries the "imgurl" form and hands the whole text to getUrlImgsBingNew2 when that marker is
// absent. Addresses here are decoded twice, there once.
bool getUrlImgsBing(const QString& texto, ResultadosImagens& r) {
    constexpr QLatin1StringView marca("imgurl:&quot;"); // 13 characters
    if (!texto.contains(marca)) return getUrlImgsBingNew2(texto, r);
    r.Resultados.clear();
    qsizetype inicio = 0;
    while (r.Resultados.size() < kImagensPorPagina) {
        const qsizetype p = Acha(texto, marca, inicio);
        if (p < 0 || (p <= inicio && inicio > 0)) break;
        // The marker itself contains an "&", so the search for the closing one must begin beyond
        // its 13 characters.
        const qsizetype fim = Acha(texto, QLatin1StringView("&"), p + 17);
        if (fim < 0) break;
        inicio = fim;
        const auto imagem = DecodificaDuasVezes(texto.mid(p + 13, fim - (p + 13)));
        if (!imagem) return false; // a broken escape ends the reading of this reply
        // If the last page ended with C and this reply holds B, C, D, then B is dropped on
        // reaching C and the results begin with D.
        if (!r.UltimaDaPaginaCheia.isEmpty() && *imagem == r.UltimaDaPaginaCheia) {
            r.Resultados.clear(); // the previous page's last picture: start after it
            continue;
        }
        ResultadoImagem e;
        e.UrlImagem = *imagem;
        // The thumbnail begins at q + 6, one character after the five of "src2=". When no "src2="
        // follows, UrlMiniatura stays empty and the picture is still kept.
        const qsizetype q = Acha(texto, QLatin1StringView("src2="), inicio);
        if (q > inicio) {
            const qsizetype e2 = Acha(texto, QLatin1StringView("&"), q + 12);
            if (e2 > q + 11) {
                const auto mini = DecodificaDuasVezes(texto.mid(q + 6, e2 - (q + 6)));
                if (!mini) return false;
                e.UrlMiniatura = *mini;
                inicio = e2;
            }
        }
        r.Resultados.append(e);
    }
    GuardaUltima(r);
    return !r.Resultados.isEmpty();
}

bool getUrlImgsBingNew2(const QString& texto, ResultadosImagens& r) {
    constexpr QLatin1StringView marca("murl&quot;:&quot;");     // 17 characters
    constexpr QLatin1StringView marcaMini("turl&quot;:&quot;"); // 17 characters
    r.Resultados.clear();
    qsizetype inicio = 0;
    while (r.Resultados.size() < kImagensPorPagina) {
        const qsizetype p = Acha(texto, marca, inicio);
        if (p < 0) break;
        const qsizetype fim = Acha(texto, QLatin1StringView("&"), p + 17);
        if (fim < 0) break;
        inicio = fim;
        // The address runs from the end of the marker to the next "&", which opens the closing
        // "&quot;".
        const auto imagem = UrlDecodeHex(texto.mid(p + 17, fim - (p + 17)));
        if (!imagem) return false;
        ResultadoImagem e;
        e.UrlImagem = *imagem;
        const qsizetype q = Acha(texto, marcaMini, inicio);
        if (q >= 0) {
            const qsizetype e2 = Acha(texto, QLatin1StringView("&"), q + 17);
            if (e2 >= 0) {
                const auto mini = UrlDecodeHex(texto.mid(q + 17, e2 - (q + 17)));
                if (!mini) return false;
                e.UrlMiniatura = *mini;
                inicio = e2;
            }
        }
        r.Resultados.append(e);
    }
    GuardaUltima(r);
    return !r.Resultados.isEmpty();
}

// Addresses are taken as they stand, without decoding. An address with no closing "&" ends the
// reading but still counts as success, so true can come with no results at all.
bool CriaPagina(const QString& texto, ResultadosImagens& r) {
    r.Resultados.clear();
    qsizetype inicio = 0;
    bool semFim = false;
    while (r.Resultados.size() < kImagensPorPagina) {
        const qsizetype p = Acha(texto, QLatin1StringView("imgurl="), inicio);
        if (p < 0) break;
        const qsizetype fim = Acha(texto, QLatin1StringView("&"), p + 7);
        if (fim < 0) {
            semFim = true;
            break;
        }
        inicio = fim;
        ResultadoImagem e;
        e.UrlImagem = texto.mid(p + 7, fim - (p + 7));
        // Thumbnails lie in the picture's folder under "mini/" (a "\" would not survive as
        // part of an address).
        e.UrlMiniatura = PastaDaUrl(e.UrlImagem).replace(u'\\', u'/') + QStringLiteral("mini/") +
                         NomeDoArquivoUrl(e.UrlImagem);
        r.Resultados.append(e);
    }
    // A next page is offered only after at least 20 results.
    r.ProximaHabilitada = r.Resultados.size() > 19;
    return !r.Resultados.isEmpty() || semFim;
}

// The text "Sol, Mar", if NormalizaBusca leaves it as it is, becomes "sol,_mar" and then
// "sol_mar".
QString TermoDeImagem(const QString& texto) {
    return NormalizaBusca(texto).toLower().replace(u' ', u'_').remove(u',');
}

QString EnderecoBuscaImagens(const QString& servico, const QString& termo, int pagina) {
    // Page 0 starts at 1, page n at n * kImagensPorPagina. Page 1 therefore starts on the number
    // of a full page 0's last picture, the repeat that getUrlImgsBing skips.
    const int primeira = pagina <= 0 ? 1 : pagina * kImagensPorPagina;
    const QString t = ComMais(termo);
    return UrlDoServico(servico, QStringLiteral("/images/search?q=") + t +
                                     QStringLiteral("&qs=n&form=QBIR&pq=") + t +
                                     QStringLiteral("&first=") + QString::number(primeira) +
                                     QStringLiteral("&count=20"));
}

// Pages advance by 16, so page 2 asks for start=32; a negative page counts as 0.
QString EnderecoServicoImagens(const QString& site, const QString& termo, int pagina) {
    return UrlDoServico(site, QStringLiteral("/imgs/getimg.php?start=") +
                                  QString::number(std::max(0, pagina) * 16) +
                                  QStringLiteral("&q=") + ComMais(termo));
}

QString Sugestao(FonteAleatoria& sorte) {
    static const char* const termos[] = {"raio de sol",    "Cachoeira",     "Brilho",    "Abstrato",
                                         "Plano de fundo", "fundo de tela", "céu azul",  "Nuvens",
                                         "textura",        "adoração",      "por do sol"};
    // Numbers 1 to 11 pick from the table and higher ones give "Paisagem", which thus has more
    // than one chance. The 11 must follow the table's length.
    const int n = sorte.Sorteia(1, 14);
    return n <= 11 ? QString::fromUtf8(termos[n - 1]) : QStringLiteral("Paisagem");
}

QString nomeGravar(const QString& nomeDaUrl) {
    QString nome = UrlDecode(nomeDaUrl);
    if (!nome.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive)) {
        const qsizetype ponto = nome.lastIndexOf(u'.');
        // A dot among the last five characters is taken as an extension: "foto.jpeg" becomes
        // "foto.jpg", but "v1.paisagem" becomes "v1.paisagem.jpg". The test for 0 matters in short
        // names, where size - 5 is below the -1 of a missing dot.
        if (ponto >= 0 && ponto >= nome.size() - 5)
            nome = nome.left(ponto) + QStringLiteral(".jpg");
        else
            nome += QStringLiteral(".jpg");
    }
    nome = NomeDeArquivoSeguro(nome);
    // Keeps 116 characters and the last 4, so a long name is cut to 120 without losing its ".jpg".
    if (nome.size() > 120) nome = nome.left(116) + nome.right(4);
    // Checked again because NomeDeArquivoSeguro may have altered the ending; a bare ".jpg" is
    // changed too.
    if (!nome.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) || nome == u".jpg")
        nome = TiraExtensao(nome) + QStringLiteral("_.jpg");
    return nome;
}

} // namespace quelvana
