/*
 * Reads song files and reshapes song text, with CR LF as the line break and two in a row as the
 * break between stanzas. LeArquivoLetra is the one routine that can write: it normalises files
 * that EhArquivoDaBiblioteca accepts and saves the result when it differs. The others take a
 * string or a path and return a new value, sharing no state, so they can be called in any order.
 * Most of the reshaping compares or replaces whole CR LF sequences, so text with bare LF line ends
 * would pass as one long line.
 */
#include "letra.h"

#include "maiusculas.h"
#include "util/arquivo_texto.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QDir>
#include <QFileInfo>

namespace quelvana {

namespace {
// The second test rules out characters without case: "a" passes, while "1" and "-" are the same in
// both cases and fail.
bool EhMinuscula(QChar c) {
    return c.toLower() == c && c.toUpper() != c;
}
bool EhSeparador(QChar c) {
    return c == u' ' || c == u',' || c == u'.';
}
} // namespace

// The slash after the folder name keeps a sibling such as "Musicas2" from matching; files in
// subfolders do match.
bool EhArquivoDaBiblioteca(const QString& caminho, const QString& pastaPrograma) {
    const QString c = QDir::cleanPath(QDir::fromNativeSeparators(caminho));
    const QString base = QDir::cleanPath(pastaPrograma);
    return c.contains(base + QStringLiteral("/Musicas/"), Qt::CaseInsensitive) ||
           c.contains(base + QStringLiteral("/Harpa/"), Qt::CaseInsensitive);
}

QString LeArquivoLetra(const QString& caminho, const QString& pastaPrograma) {
    if (!ArquivoExiste(caminho)) return {};
    const TextoLido lido = LeTexto(caminho);
    if (!lido.ok) return {};
    QStringList linhas = DivideLinhas(lido.texto);
    // A final line break ends the last line; it does not start another.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();

    QString t;
    t.reserve(lido.texto.size() + 16);
    // Other files return here, before any normalising or writing. Their text starts with a CR LF,
    // since each line is preceded by one.
    if (!EhArquivoDaBiblioteca(caminho, pastaPrograma)) {
        for (const QString& linha : linhas)
            t += kCrLf + linha;
        return t;
    }
    QString anterior;
    // A line starting in lower case continues the line before it, unless a blank line stands
    // between them: "Santo, santo," and "santo é o Senhor" become one line. Since anterior is the
    // last line read, several continuations in a row all join.
    for (const QString& bruta : linhas) {
        const QString linha = TiraEspacos(bruta);
        if (!anterior.isEmpty() && !linha.isEmpty() && EhMinuscula(linha[0]))
            t += u' ' + linha;
        else
            t += kCrLf + linha;
        anterior = linha;
    }
    t = AparaTexto(ReduzLinhasEmBranco(t), true);
    // A hymn typed with "l." for its first stanza number: the number is mended, at the start
    // of the first four lines that begin so; an "l." inside a line ("Israel.") is a word.
    if (t.startsWith(QLatin1String("l."))) {
        int trocas = 0;
        // Visits the start of each line. The text begins with "l." here, so no break sits at 0 and
        // every search moves forward; the replacement is one character for one, so positions stay
        // valid.
        for (qsizetype i = 0; i >= 0 && i < t.size() && trocas < 4; i = t.indexOf(kCrLf, i)) {
            if (i > 0) i += kCrLf.size();
            if (QStringView(t).mid(i, 2) == u"l.") {
                t[i] = u'1';
                ++trocas;
            }
        }
    }
    t = SubstituiUmaPassada(t, QStringLiteral("  "), QStringLiteral(" "));

    // A file read only in part, or holding NUL bytes, is never written back.
    if (!lido.binario && lido.inteiro) {
        // The file ends with a line break that t lacks, and reading drops it again. Comparing in
        // this form leaves a file that is already normal untouched.
        const QString gravar = t + kCrLf;
        // A file that cannot be written back stays as it was; the text is used normalised.
        if (gravar != lido.texto && !GravaTexto(caminho, gravar, lido.codificacao))
            qWarning("The song file %s could not be written back normalised", qPrintable(caminho));
    }
    return t;
}

// Shortens long runs step by step: five breaks in a row become four, then three, then two, which
// is one blank line.
QString ReduzLinhasEmBranco(const QString& t) {
    const QString q2 = kCrLf + kCrLf, q3 = q2 + kCrLf, q4 = q3 + kCrLf;
    QString s = SubstituiUmaPassada(t, q4, q3);
    s = SubstituiUmaPassada(s, q4, q3);
    return SubstituiUmaPassada(s, q3, q2);
}

QString TiraEstrofesRepetidas(const QString& texto) {
    const QString separador = kCrLf + kCrLf;
    QString t = texto;
    for (;;) {
        const QStringList estrofes = t.split(separador);
        QString r = estrofes.first();
        for (qsizetype i = 1; i < estrofes.size(); ++i)
            if (estrofes[i] != estrofes[i - 1]) r += separador + estrofes[i];
        // Stanzas are only ever dropped, so an equal size means nothing changed.
        if (r.size() == t.size()) break;
        t = r;
    }
    for (;;) {
        const QStringList e = t.split(separador);
        qsizetype repetido = -1;
        // The sizes are compared first, which avoids building the joined strings for most
        // positions. Each round drops one pair and starts over, so A B A B A B shrinks to A B A B
        // and then to A B.
        for (qsizetype i = 0; i + 3 < e.size() && repetido < 0; ++i)
            if (e[i].size() + e[i + 1].size() == e[i + 2].size() + e[i + 3].size() &&
                e[i] + e[i + 1] == e[i + 2] + e[i + 3])
                repetido = i;
        if (repetido < 0) return AparaTexto(t, true);
        QString r;
        for (qsizetype i = 0; i < e.size(); ++i)
            if (i != repetido + 2 && i != repetido + 3) r += separador + e[i];
        t = AparaTexto(r, true);
    }
}

// For example, 5 gives 2 (from 2.5) and 7 gives 4 (from 3.5).
int MetadeArredondada(int n) {
    const int q = n / 2;
    if (n % 2 == 0) return q;
    return (q % 2 == 0) ? q : q + 1; // x.5 goes to the even neighbour
}

QString DivideLinha(const QString& entrada) {
    const QString s = AparaTexto(entrada, true);
    const int n = static_cast<int>(s.size());
    const int m = MetadeArredondada(n);
    auto semSeparador = [&] { return s.left(m + 1) + kCrLf + s.mid(m + 1); };
    bool tem = false;
    for (QChar c : s)
        tem = tem || EhSeparador(c);
    if (!tem) return semSeparador();

    // The separator at p goes into neither half.
    auto corta = [&](int p) { // p is 1-based
        return TiraEspacos(s.left(p - 1)) + kCrLf + TiraEspacos(s.right(n - p));
    };
    bool soDireita = false;
    // Moves outwards from the middle, trying the right side first at each distance. In "Deus é
    // amor" n is 11 and m is 6; the spaces at 5 and 7 are equally near, and the one at 7 wins,
    // giving "Deus é" and "amor".
    for (int i = 0; i <= n; ++i) {
        const int direita = m + i;
        if (direita >= 1 && direita <= n && EhSeparador(s[direita - 1])) {
            const QString r = corta(direita);
            if (!soDireita) return r;
            // In "Amém." the only separator is the last character, found after the left side ran
            // out. Cutting there would leave an empty half, so the result is "Amé" and "m.".
            if (!TiraEspacos(s.left(direita - 1)).isEmpty() &&
                !TiraEspacos(s.right(n - direita)).isEmpty())
                return r;
            return semSeparador();
        }
        if (soDireita) continue;
        const int esquerda = m - i;
        if (esquerda <= 0) {
            soDireita = true;
            continue;
        }
        if (EhSeparador(s[esquerda - 1])) return corta(esquerda);
    }
    return semSeparador();
}

// Divider lines decide the cuts when there are any, and each becomes a blank line. Otherwise the
// stanza is halved, with the odd line in the first half: 5 lines give u = 4 and k = 2, so 3 lines
// and then 2. A single line comes back unchanged.
QString DivideEstrofe(const QString& b) {
    const QString divisor = kCrLf + u'-' + kCrLf;
    if (b.contains(divisor)) return SubstituiUmaPassada(b, divisor, kCrLf + kCrLf);
    const QStringList linhas = b.split(kCrLf);
    const qsizetype u = linhas.size() - 1;
    if (u <= 0) return b;
    const qsizetype k = u / 2;
    QString r;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (i > 0) r += (i == k + 1) ? kCrLf + kCrLf : kCrLf;
        r += linhas[i];
    }
    return r;
}

// Drops the last four characters whatever they are, which suits ".txt": "C:/x/Hino.txt" gives
// "Hino". A path without a slash or backslash gives an empty name.
QString NomeDaMusica(const QString& caminho) {
    const qsizetype i = std::max(caminho.lastIndexOf(u'\\'), caminho.lastIndexOf(u'/'));
    if (i < 0) return {};
    const QString nome = caminho.mid(i + 1);
    return nome.left(std::max<qsizetype>(0, nome.size() - 4));
}

QString LeArquivoInteiro(const QString& caminho) {
    const TextoLido lido = LeTexto(caminho);
    return lido.ok ? lido.texto : QString();
}

// Only the file's text is lowered here, so the query must already be in lower case. An empty query
// matches every file.
bool ArquivoContem(const QString& caminho, const QString& consultaMinuscula) {
    return LeArquivoInteiro(caminho).toLower().contains(consultaMinuscula);
}

QString GetPrimeiraLinhaDoCouro(const QString& t) {
    const QStringList linhas = t.split(kCrLf);
    // Starts at 1, so the first line is never taken as the chorus.
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString& l = linhas[i];
        if (l.isEmpty()) continue;
        if (NumeroInicial(l) != 0) continue;
        if (l == l.toUpper()) return l.trimmed();
    }
    return {};
}

// Leaves two blank lines between stanzas. Three breaks are first reduced to two; otherwise such a
// gap would grow to four.
QString Ajusta2(const QString& t) {
    const QString q2 = kCrLf + kCrLf, q3 = q2 + kCrLf;
    return SubstituiUmaPassada(SubstituiUmaPassada(t, q3, q2), q2, q3);
}

TituloCantor TituloECantor(const QString& n) {
    if (n.endsWith(u')')) {
        // The last parenthesis opens the singer, so "Hino (Ao vivo) (Coral)" keeps "Hino (Ao
        // vivo)" as its title.
        const qsizetype abre = n.lastIndexOf(u'(');
        if (abre >= 0) {
            QString cantor = n.mid(abre + 1);
            cantor.remove(u')');
            return {n.left(abre).trimmed(), cantor.trimmed()};
        }
    }
    return {n.trimmed(), {}};
}

// Title and singer are judged separately, and one in mixed case stays as written.
TituloCantor TituloECantorParaEdicao(const QString& entrada) {
    auto ajusta = [](const QString& s) {
        return (s == s.toUpper() || s == s.toLower()) ? CapitalizaTitulo(s) : s;
    };
    TituloCantor tc = TituloECantor(entrada);
    return {ajusta(tc.titulo), ajusta(tc.cantor)};
}

QStringList EstrofesDoTexto(const QString& texto) {
    QStringList estrofes;
    for (const QString& bloco : NormalizaQuebras(texto).split(kCrLf + kCrLf)) {
        QStringList linhas = bloco.split(kCrLf);
        // The divider becomes a space rather than nothing, as an empty line would look like a
        // stanza break once joined. A block holding only a divider is then blank and is dropped.
        for (QString& l : linhas)
            if (l.trimmed() == u"-") l = QStringLiteral(" ");
        const QString e = linhas.join(kCrLf);
        if (!e.trimmed().isEmpty()) estrofes.append(e);
    }
    return estrofes;
}

} // namespace quelvana
