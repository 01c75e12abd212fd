/*
 * Decodes percent escapes into single Windows-1252 characters and splits addresses at their last
 * slash or dot. The two decoders differ on a broken escape: UrlDecode keeps it as text, while
 * UrlDecodeHex gives up the whole string. Neither joins UTF-8 bytes, so "%C3%A1" gives two
 * characters.
 */
#include "url.h"

#include "util/arquivo_texto.h"

#include <QStringList>

#include <algorithm>

namespace quelvana {

namespace {
// -1 stands for anything that is not a digit, so callers test the sign before using the value.
int ValorHex(QChar c, bool soMaiusculas) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    if (!soMaiusculas && c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    return -1;
}
QChar Caractere1252(int codigo) {
    return DecodificaWindows1252(QByteArray(1, char(codigo))).at(0);
}
qsizetype UltimaBarra(const QString& caminho) {
    return std::max(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\'));
}
} // namespace

QString UrlDecode(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // Both digits must exist: "%4" at the end stays as it is. "%E9" becomes "é", while "%e9"
        // is kept.
        if (c == u'%' && i + 2 < texto.size()) {
            const int a = ValorHex(texto.at(i + 1), true), b = ValorHex(texto.at(i + 2), true);
            if (a >= 0 && b >= 0) {
                r += Caractere1252(a * 16 + b);
                i += 2;
                continue;
            }
        }
        r += c == u'+' ? QChar(u' ') : c;
    }
    return r;
}

std::optional<QString> UrlDecodeHex(const QString& texto) {
    QString t = texto;
    // Done before the escapes are decoded, so that a "+" written as "%2B" stays a "+".
    t.replace(u'+', u' ');
    // "a%41b" splits into "a" and "41b", which give "a", "A" and "b". The first piece precedes any
    // "%" and is taken as it is.
    const QStringList pecas = t.split(u'%');
    QString r = pecas.first();
    for (qsizetype k = 1; k < pecas.size(); ++k) {
        const QString& p = pecas.at(k);
        // Up to two hexadecimal digits; a piece of one character is read alone.
        const int a = p.isEmpty() ? -1 : ValorHex(p.at(0), false);
        // An empty piece comes from "%%" or a "%" at the end, and fails like a wrong digit.
        if (a < 0) return std::nullopt;
        int codigo = a;
        qsizetype usados = 1;
        if (p.size() >= 2) {
            const int b = ValorHex(p.at(1), false);
            if (b < 0) return std::nullopt; // "&H" with a non-digit fails to convert
            codigo = a * 16 + b;
            usados = 2;
        }
        r += Caractere1252(codigo);
        r += QStringView(p).mid(usados);
    }
    return r;
}

QString TiraExtensao(const QString& nome) {
    const qsizetype i = nome.lastIndexOf(u'.');
    return i < 0 ? QString() : nome.left(i);
}

QString NomeDoArquivoUrl(const QString& caminho) {
    const qsizetype i = UltimaBarra(caminho);
    return i < 0 ? QString() : caminho.mid(i + 1);
}

QString PastaDaUrl(const QString& caminho) {
    const qsizetype i = UltimaBarra(caminho);
    return i < 0 ? QString() : caminho.left(i + 1);
}

// No slash is put in between, so caminhoEConsulta has to bring its own.
QString UrlDoServico(const QString& site, const QString& caminhoEConsulta) {
    QString base = site.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + caminhoEConsulta;
}

} // namespace quelvana
