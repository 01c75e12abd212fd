/*
 * Pulls song links, titles and lyrics out of HTML text by searching for fixed markup strings, and
 * repairs UTF-8 that was read as Windows-1252. ExtraiResultados and ExtraiMusicasArtista collect
 * link and title pairs through Guarda, while Limpa turns a lyrics page into plain text;
 * site.primeiro chooses between two page layouts. Titles and lyrics pass through CorrigeAcentos,
 * whose two lookup tables are built once and share the same positions. Offsets added to a found
 * position depend on the markup searched for, so the two must change together.
 */
#include "paginas_letras.h"

#include "util/arquivo_texto.h"

#include <QHash>

#include <array>
#include <vector>

namespace quelvana {

namespace {

// The letters whose mis-decoded form is repaired, in the order they are replaced (the order
// matters when a repaired letter and the next character form another sequence).
constexpr char16_t kLetras[] = {
    u'á', u'à', u'â', u'ä', u'é', u'è', u'ê', u'ë',      u'í', u'ì', u'î', u'ï', u'ó', u'ò',
    u'ô', u'ö', u'ú', u'ù', u'û', u'ü', u'ã', u'ç',      u'´', u'Ñ', u'ø', u'ñ', u'Ç', u'Ã',
    u'ª', u'¬', u'¨', u'§', u'ÿ', u'¢', u'º', u'°',      u'Â', u'Ê', u'Î', u'Ô', u'Û', u'Á',
    u'Ý', u'É', u'Ó', u'Í', u'Ú', u'Ü', u'¹', u'³',      u'£', u'å', u'®', u'æ', u'÷', u'ă',
    u'©', u'ð', u'Ø', u'Ĉ', u'Ð', u'¿', u'¥', u'Ą',      u'ć', u'¶', u'¼', u'½', u'¾', u'¯',
    u'¤', u'ĉ', u'±', u'þ', u'Þ', u'ß', u'Æ', u'\u008F', u'¸', u'¡', u'»', u'õ', u'À', u'Ò',
    u'Õ', u'Ù', u'È', u'Ì', u'²', u'Ö', u'Ë', u'Ä',      u'Ï', u'·'};

struct Troca {
    // Holds two characters, since IndiceDasTrocas reads de[0] and de[1]: a letter added to kLetras
    // must take two bytes in UTF-8.
    QString de;
    QChar para;
    // The repaired letter can form a new sequence with a neighbour: it is a first character
    // of one, or can stand second in one.
    bool combina = false;
};

// These are the UTF-8 lead bytes C2, C3 and C4 seen as Windows-1252, which cover U+0080 to U+013F.
// A letter of kLetras beyond that range would need its lead added here, or Presentes would skip
// its sequence.
bool Inicial(char16_t c) {
    return c == u'Â' || c == u'Ã' || c == u'Ä';
}

// Pairs each letter with the look of its UTF-8 bytes in Windows-1252: "á" is C3 A1, which reads as
// "Ã¡". The order of kLetras is kept because CorrigeAcentos replaces in that order.
const std::vector<Troca>& Trocas() {
    static const std::vector<Troca> trocas = [] {
        std::vector<Troca> r;
        for (char16_t c : kLetras)
            r.push_back({DecodificaWindows1252(QString(QChar(c)).toUtf8()), QChar(c),
                         Inicial(c) || (c >= 0x80 && c <= 0xBF)});
        return r;
    }();
    return trocas;
}

// The sequence (first and second character) -> its place in the list.
const QHash<quint32, int>& IndiceDasTrocas() {
    static const QHash<quint32, int> indice = [] {
        QHash<quint32, int> r;
        const std::vector<Troca>& t = Trocas();
        // The key packs both characters into 32 bits, so "Ã¡" becomes 0x00C300A1. The value is the
        // position in Trocas, which Presentes uses to set its flags.
        for (int i = 0; i < int(t.size()); ++i)
            r.insert((quint32(t[i].de[0].unicode()) << 16) | t[i].de[1].unicode(), i);
        return r;
    }();
    return indice;
}

// Which sequences of the list the text holds.
std::vector<bool> Presentes(const QString& t) {
    std::vector<bool> r(Trocas().size(), false);
    const QHash<quint32, int>& indice = IndiceDasTrocas();
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (!Inicial(t[i].unicode())) continue;
        const auto k = indice.constFind((quint32(t[i].unicode()) << 16) | t[i + 1].unicode());
        if (k != indice.cend()) r[*k] = true;
    }
    return r;
}

// The end is exclusive. The test matters because mid takes a length of -1 as "all the rest", so an
// inverted range could return the remainder of the page.
QString Entre(const QString& t, qsizetype inicio, qsizetype fim) {
    return fim > inicio ? t.mid(inicio, fim - inicio) : QString();
}

// A result title cleaned of markup and of the sites' names.
QString LimpaTitulo(QString t, const SiteDeLetras& site) {
    // Accents come first so that the later comparisons, such as "(letra e vídeo)" here and
    // "Fã-Clube" in Descartado, meet the repaired letters.
    t = CorrigeAcentos(t.trimmed());
    t.replace(QStringLiteral("â€“"), QStringLiteral("-"));
    t.replace(QStringLiteral("&#8211;"), QStringLiteral("-"));
    for (const char* s : {" (letra e vídeo)", " <em>", " </em>", "<em> ", "</em> "})
        t.remove(QString::fromUtf8(s));
    t.replace(QStringLiteral("<em>"), QStringLiteral(" "));
    t.replace(QStringLiteral("</em>"), QStringLiteral(" "));
    t.remove(QStringLiteral("<b>"));
    t.remove(QStringLiteral("</b>"));
    for (const QString& nome :
         {NomeDoSite(QStringLiteral("letras.com.br")), NomeDoSite(site.hostSegundo)})
        for (const char* antes : {" | ", "| ", " - ", "- "})
            t.remove(QString::fromLatin1(antes) + nome, Qt::CaseInsensitive);
    t.remove(QStringLiteral("Letras..."), Qt::CaseInsensitive);
    t.remove(QStringLiteral(" | Letras"), Qt::CaseInsensitive);
    t = t.trimmed();
    // Done last, because the removals above still look for the bar. A bar left by then separates
    // parts of the title itself.
    if (site.primeiro) t.replace(QStringLiteral(" | "), QStringLiteral(" - "));
    return t;
}

// Tells pages about an artist from songs by their titles. It expects a title already cleaned by
// LimpaTitulo, as the tests look at its exact start or end and are case-sensitive.
bool Descartado(const QString& t) {
    return t.startsWith(QLatin1String("Biografia de")) ||
           t.startsWith(QLatin1String("Curiosidades")) ||
           t.startsWith(QStringLiteral("Fã-Clube")) ||
           t.contains(QLatin1String("- Discografia de")) || t.endsWith(QLatin1String("fotos)"));
}

// Links and Titulos grow together, so one index serves both and Quantidade matches the number
// added. Once the count reaches 32767, further entries are dropped silently.
void Guarda(ResultadoBusca& r, const QString& link, const QString& titulo) {
    if (r.Quantidade == std::numeric_limits<qint16>::max()) return;
    r.Links.append(link);
    r.Titulos.append(titulo);
    ++r.Quantidade;
}

} // namespace

QString NomeDoSite(const QString& host) {
    QString n = host;
    if (n.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) n = n.mid(4);
    if (!n.isEmpty()) n[0] = n[0].toUpper();
    return n;
}

QString CorrigeAcentos(const QString& texto) {
    // Every sequence starts with one of these; text without them (the usual case) is as it is.
    bool aspas = false, sequencias = false;
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        if (u == u'â' && texto[i + 1] == u'€') aspas = true;
        if (Inicial(u)) sequencias = true;
    }
    if (!aspas && !sequencias) return texto;
    QString t = texto;
    if (aspas) {
        // These quotes take three characters, so the two-character table cannot hold them.
        t.replace(QStringLiteral("â€˜"), QStringLiteral("‘"));
        t.replace(QStringLiteral("â€™"), QStringLiteral("’"));
    }
    // The replacements run one after another in the list's order. Only the sequences present
    // are replaced; a repaired letter that may form a new sequence with a neighbour has the
    // text looked at again for the ones still to come.
    const std::vector<Troca>& trocas = Trocas();
    std::vector<bool> presentes = Presentes(t);
    // "CoraÃ§Ã£o" has the flags for "ã" and "ç" set and becomes "Coração". A genuine "Ã" as in
    // "NÃO" stays, since "ÃO" is no sequence of the table.
    for (size_t k = 0; k < trocas.size(); ++k) {
        if (!presentes[k]) continue;
        t.replace(trocas[k].de, QString(trocas[k].para));
        // "Ãƒ¦" first becomes "Ã¦", which this new look flags as "æ", a later place in the list.
        // "Ãƒ¡" stops at "Ã¡", because the place of "á" has already been passed.
        if (trocas[k].combina) presentes = Presentes(t);
    }
    return t;
}

ResultadoBusca ExtraiResultados(const QString& texto, const SiteDeLetras& site) {
    ResultadoBusca r;
    if (!texto.contains(QLatin1String("/url?q="))) return r;
    // The mark closes a result's title, so the loop finds the mark and then works backwards to the
    // title and its link.
    const QString marca = site.primeiro ? QStringLiteral(" - LETRAS</div>")
                                        : QStringLiteral(" - ") + site.hostSegundo.toUpper() +
                                              QStringLiteral("</div>");
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype p = texto.indexOf(marca, inicio);
        if (p < 0 || p <= inicio) break;
        // The title is the text between the nearest ">" and the mark. The link is the last href
        // before that title; when there is none, the entry is kept with an empty link.
        const qsizetype maior = p > 0 ? texto.lastIndexOf(u'>', p - 1) : -1;
        const qsizetype comeco = maior + 1;
        QString titulo = Entre(texto, comeco, p).trimmed();
        const qsizetype h = comeco > 0 ? texto.lastIndexOf(QLatin1String("href="), comeco - 1) : -1;
        QString link;
        if (h >= 0) {
            // Skips href= and its opening quote. The address ends at the first "&", where the
            // redirect's other parameters begin: "/url?q=PAGE&sa=U" gives "PAGE".
            const qsizetype de = h + 6;
            qsizetype ate = texto.indexOf(u'&', de);
            if (ate < 0) ate = texto.size();
            link = Entre(texto, de, ate).trimmed();
            link.replace(QStringLiteral("/https:"), QStringLiteral("https:"));
            link.remove(QStringLiteral("/url?q="));
        }
        // Any start beyond p keeps the same mark from being found again, so the loop advances.
        inicio = p + 22;
        titulo = LimpaTitulo(titulo, site);
        if (!Descartado(titulo)) Guarda(r, link, titulo);
    }
    return r;
}

// Both layouts are read in a single forward pass. The first item with a missing piece ends the
// loop, and the songs gathered until then are returned.
ResultadoBusca ExtraiMusicasArtista(const QString& texto, const SiteDeLetras& site) {
    ResultadoBusca r;
    if (!site.primeiro) {
        qsizetype inicio = 0;
        for (;;) {
            const qsizetype d = texto.indexOf(QLatin1String("data-name="), inicio);
            if (d < 0 || d <= inicio) break;
            // The attribute's ten characters plus its opening quote; the 15 for data-shareurl=
            // below is counted the same way.
            const qsizetype nome = d + 11;
            const qsizetype aspas = texto.indexOf(u'"', nome);
            if (aspas <= nome) break;
            const QString n = Entre(texto, nome, aspas);
            // The name "artist" is skipped just while nothing has been stored, so a song with that
            // title further down is kept.
            if (n == QLatin1String("artist") && r.Quantidade == 0) {
                inicio = aspas;
                continue;
            }
            const qsizetype s = texto.indexOf(QLatin1String("data-shareurl="), aspas);
            if (s <= aspas) break;
            const qsizetype link = s + 15;
            const qsizetype fim = texto.indexOf(u'"', link);
            if (fim <= link) break;
            // With the exclusive end, fim - 1 also leaves out the last character inside the
            // quotes: "abc/" gives "abc".
            Guarda(r, Entre(texto, link, fim - 1).trimmed(), CorrigeAcentos(n).trimmed());
            inicio = link;
        }
        return r;
    }
    static const QString item = QStringLiteral("<li class=\"col-12 item-quick-menu\">");
    static const QString nome =
        QStringLiteral("<span class=\"lyric-name title-default weight-normal\">");
    if (!texto.contains(item)) return r;
    qsizetype deslocamento = 0;
    for (;;) {
        const qsizetype m = texto.indexOf(item, deslocamento);
        if (m < 0 || m <= deslocamento) break;
        // 45 covers the 35 characters of the item tag and ten more, up to where the link begins.
        // The link then runs to the quote just before " class=".
        const qsizetype c = texto.indexOf(QLatin1String(" class="), m + 45);
        if (c <= m + 45) break;
        qsizetype s = texto.indexOf(nome, c - 1);
        if (s <= c - 1) break;
        // The span tag has 53 characters; the name is read from one character further on.
        s += 54;
        const qsizetype e = texto.indexOf(QLatin1String("</span>"), s);
        if (e <= s) break;
        Guarda(r, Entre(texto, m + 45, c - 1), CorrigeAcentos(Entre(texto, s, e)).trimmed());
        deslocamento = s;
    }
    return r;
}

// Reads the lyrics from an attribute of the print component, and gives an empty string when either
// end is not found.
QString LimpaLetrasComBr(const QString& texto) {
    const qsizetype p = texto.indexOf(QLatin1String("<print-component :lyrics="));
    if (p < 0) return {};
    const qsizetype q = texto.indexOf(QLatin1String(":song="), p + 27);
    if (q <= p + 27) return {};
    // The two characters after "=" and the three before ":song=" are the quotes around it.
    QString t = CorrigeAcentos(Entre(texto, p + 27, q - 3)).trimmed();
    // Spaces before a line end go first, so a line holding one space counts as blank: "a\n \nb"
    // becomes "a\n\nb", then "a\r\n\r\nb". Single line ends stay as "\n".
    t.replace(QStringLiteral(" \n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\n\n"), QStringLiteral("\r\n\r\n"));
    return t;
}

QString Limpa(const QString& texto, const SiteDeLetras& site) {
    if (site.primeiro) return LimpaLetrasComBr(texto);
    const qsizetype p = texto.indexOf(QLatin1String("<div id=\"an-above-above"));
    if (p < 0) return {};
    const qsizetype abre = texto.indexOf(QLatin1String("<p>"), p);
    if (abre < 0) return {};
    const qsizetype inicio = abre + 3;
    const qsizetype fim = texto.indexOf(QLatin1String("</div>"), inicio, Qt::CaseInsensitive);
    if (fim <= inicio) return {};
    QString s = Entre(texto, inicio, fim);
    // Line ends of the HTML source are layout, not verse breaks, and must go before the tags are
    // turned into CR LF, or the new breaks would be removed too.
    s.remove(QStringLiteral("\r\n"));
    s.remove(u'\n');
    s.replace(QStringLiteral("<br />"), QStringLiteral("<br/>"));
    s.replace(QStringLiteral("<br/>"), QStringLiteral("\r\n"));
    // The first <p> was passed above, so this one starts a later paragraph: "a<br />b</p><p>c"
    // gives "a" and "b" on successive lines, then two blank lines and "c".
    s.replace(QStringLiteral("<p>"), QStringLiteral("\r\n\r\n\r\n"));
    s.remove(QStringLiteral("</p>"));
    s.remove(QStringLiteral("<article>"));
    s.remove(QStringLiteral("</article>"));
    return CorrigeAcentos(s).trimmed();
}

} // namespace quelvana
