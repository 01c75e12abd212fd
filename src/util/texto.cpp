/*
 * Stateless text functions: replacing, folding for search, reading fields and numbers, trimming.
 * Each hands back a new value, and input it cannot use gives a neutral result (the text unchanged,
 * an empty text or 0) instead of an error. The constant tables are built on first use. SemAcentos
 * keeps every position, while NormalizaBusca drops characters, so offsets in its result do not fit
 * the original text.
 */
#include "texto.h"

#include <array>
#include <cmath>

namespace quelvana {

QString SubstituiTudo(const QString& texto, const QString& procura, const QString& troca) {
    if (procura.isEmpty() || troca.contains(procura)) return texto;
    QString s = texto;
    qsizetype pos = s.indexOf(procura);
    while (pos >= 0) {
        // With "  " replaced by " ", "a   b" matches at 1 and becomes "a  b"; the search resumes
        // at 0, matches at 1 again and leaves "a b".
        s.replace(pos, procura.size(), troca);
        // A new match can only begin where the replacement could have joined with what was
        // before it, so resume a little before the replaced spot instead of at the start.
        qsizetype inicio = pos - procura.size() + 1;
        pos = s.indexOf(procura, inicio < 0 ? 0 : inicio);
    }
    return s;
}

QString SubstituiUmaPassada(const QString& texto, const QString& procura, const QString& troca,
                            Qt::CaseSensitivity cs, int maximo) {
    if (procura.isEmpty()) return texto;
    QString r;
    r.reserve(texto.size());
    qsizetype de = 0;
    int feitas = 0;
    // A negative maximo means no limit, and 0 returns a plain copy. The search runs over the
    // original text, so troca may contain procura: "a" to "aa" turns "aa" into "aaaa".
    while (maximo < 0 || feitas < maximo) {
        qsizetype pos = texto.indexOf(procura, de, cs);
        if (pos < 0) break;
        r.append(QStringView(texto).mid(de, pos - de));
        r.append(troca);
        de = pos + procura.size();
        ++feitas;
    }
    r.append(QStringView(texto).mid(de));
    return r;
}

QChar SemAcento(QChar c) {
    // The Latin letters with marks fold through a table made once from Unicode's decompositions.
    static const std::array<char16_t, 0x250> tabela = [] {
        std::array<char16_t, 0x250> t{};
        for (char16_t c = 0; c < t.size(); ++c) {
            QChar base = QChar(c).toLower();
            // The first character of a decomposition is the letter and the rest are marks, so "é"
            // gives "e"; the loop peels letters with several marks. Only canonical decompositions
            // count, so "ª" stays as it is.
            while (base.decompositionTag() == QChar::Canonical && !base.decomposition().isEmpty())
                base = base.decomposition()[0];
            t[c] = base.toLower().unicode();
        }
        return t;
    }();
    // Past U+024F only lower case is applied.
    return c.unicode() < tabela.size() ? QChar(tabela[c.unicode()]) : c.toLower();
}

QString SemAcentos(const QString& texto) {
    QString r(texto.size(), Qt::Uninitialized);
    QChar* saida = r.data();
    for (QChar c : texto)
        *saida++ = SemAcento(c);
    return r;
}

QString NormalizaBusca(const QString& texto) {
    // The two lists pair up by position: a letter added to one needs its partner at the same place
    // in the other.
    static const QString acentos = QStringLiteral("áéíóúàèìòùâêîôûãõäëïöüç");
    static const QString semAcento = QStringLiteral("aeiouaeiouaeiouaoaeiouc");
    static const QString permitidos = QStringLiteral("abcdefghijklmnopqrstuvwxyz 1234567890");

    QString s = texto.toLower().trimmed();
    for (qsizetype k = 0; k < acentos.size(); ++k)
        s.replace(acentos[k], semAcento[k]);
    // Later passes finish what a removal leaves behind. "a - b" loses its dash in the first pass
    // and the doubled space in the second. In "a.,b" removing "." moves "," into the place just
    // visited, so the second pass takes it.
    for (int passada = 0; passada < 3; ++passada) {
        while (s.contains(QLatin1String("  ")))
            s.replace(QLatin1String("  "), QLatin1String(" "));
        const qsizetype m = s.size();
        for (qsizetype j = 0; j < m; ++j) {
            // s shrinks while m stays fixed, so j can pass the end.
            if (j >= s.size()) continue;
            const QChar c = s[j];
            if (!permitidos.contains(c)) s.remove(c);
        }
        s = s.toLower().trimmed();
    }
    return s;
}

QString Campo(const QString& texto, const QString& separador, int n) {
    if (n < 1 || separador.isEmpty() || texto.isEmpty()) return {};
    QString t = texto;
    // With a separator at both ends, each field lies between two of them. For "a;b" and n = 2 the
    // text is ";a;b;", inicio moves from 0 to 2, fim is 4 and the field is "b".
    if (!t.startsWith(separador)) t.prepend(separador);
    if (!t.endsWith(separador)) t.append(separador);
    qsizetype inicio = 0;
    for (int k = 1; k < n; ++k) {
        inicio = t.indexOf(separador, inicio + separador.size());
        if (inicio < 0) return {};
    }
    const qsizetype fim = t.indexOf(separador, inicio + separador.size());
    // inicio stands on the closing separator: n is one past the last field. The caller cannot tell
    // this from an empty field.
    if (fim < 0) return {};
    const qsizetype de = inicio + separador.size();
    return t.mid(de, fim - de);
}

double NumeroInicial(const QString& texto) {
    qsizetype i = 0;
    while (i < texto.size() && (texto[i] == u' ' || texto[i] == u'\t'))
        ++i;
    const qsizetype inicio = i;
    if (i < texto.size() && (texto[i] == u'-' || texto[i] == u'+')) ++i;
    bool digitos = false, ponto = false;
    while (i < texto.size()) {
        const QChar c = texto[i];
        // isDigit also accepts digits of other scripts, so the range is held to ASCII.
        if (c.isDigit() && c.unicode() < 128) {
            digitos = true;
        } else if (c == u'.' && !ponto) {
            ponto = true;
        } else {
            // Anything else ends the number: "1,5" gives 1, "12.5.3" gives 12.5 and "1e5" gives 1.
            break;
        }
        ++i;
    }
    if (!digitos) return 0;
    bool ok = false;
    const double v = texto.mid(inicio, i - inicio).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

qint64 InteiroInicial(const QString& texto) {
    const double v = NumeroInicial(texto);
    // The bound lies just inside the qint64 range, so the rounding below cannot overflow.
    if (v > 9.2e18 || v < -9.2e18) return 0;
    // Halves round away from zero: "2.5" gives 3 and "-2.5" gives -3.
    return static_cast<qint64>(std::llround(v));
}

QString TiraEspacos(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    // The bound b > a makes a text of spaces alone come out empty.
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

QString AparaTexto(const QString& t, bool completo) {
    QString s = completo ? TiraEspacos(t) : t;
    if (!completo) {
        qsizetype a = 0;
        while (a < s.size() && s[a] == u' ')
            ++a;
        s.remove(0, a);
    }
    // Stripping one kind of character can uncover another: "letra\t\r" loses its CR in the first
    // round and its tab in the second.
    for (int vez = 0; vez < 2; ++vez) {
        // Otherwise a closing CR LF stays, and tabs before it stay too.
        if (completo)
            while (s.endsWith(kCrLf))
                s.chop(2);
        while (s.startsWith(kCrLf))
            s.remove(0, 2);
        while (s.endsWith(u'\t'))
            s.chop(1);
        while (s.startsWith(u'\t'))
            s.remove(0, 1);
        while (s.endsWith(u'\r'))
            s.chop(1);
        while (s.startsWith(u'\r'))
            s.remove(0, 1);
    }
    // Removing line breaks can uncover spaces, as in "letra \r\n".
    return completo ? TiraEspacos(s) : s;
}

bool CaractereDeControle(QChar c) {
    const char16_t u = c.unicode();
    return u < 32 || (u >= 0x7F && u <= 0x9F) || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F || u == 0x061C;
}

// Tabs and line breaks count as control characters, so the lines of a text are joined: "a\r\nb"
// gives "ab".
QString SemCaracteresDeControle(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (!CaractereDeControle(c)) r.append(c);
    return r;
}

} // namespace quelvana
