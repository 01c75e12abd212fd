/*
 * Rewrites an announcement page so that it holds only listed elements and attributes, and answers
 * what the window showing it needs about pictures and clicks. LimpaPaginaComunicado goes through
 * the text once: LeTag takes a tag apart, RegraDe looks it up, Valor checks each attribute, and
 * the tag is written anew while a stack of open elements keeps the output balanced. In the
 * resulting document, NomesDasImagens lists the pictures, DocumentoComunicado answers only from
 * those it already holds, and EnderecoDoClique finds where a click leads.
 */
#include "pagina_comunicado.h"

#include "net/cliente_http.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include <optional>

namespace quelvana {

namespace {
struct Regra {
    QLatin1StringView nome;
    bool vazio; // no end tag (br, hr, img)
    // The lists live as long as the static table they are written in. A Regra built in a function
    // and returned from it would be left with a dangling list.
    std::initializer_list<const char*> atributos;
};
// The elements a page may hold, with their attributes.
const Regra kRegras[] = {
    {QLatin1StringView("p"), false, {"align"}},
    {QLatin1StringView("div"), false, {"align"}},
    {QLatin1StringView("center"), false, {}},
    {QLatin1StringView("br"), true, {}},
    {QLatin1StringView("hr"), true, {}},
    {QLatin1StringView("h1"), false, {"align"}},
    {QLatin1StringView("h2"), false, {"align"}},
    {QLatin1StringView("h3"), false, {"align"}},
    {QLatin1StringView("h4"), false, {"align"}},
    {QLatin1StringView("h5"), false, {"align"}},
    {QLatin1StringView("h6"), false, {"align"}},
    {QLatin1StringView("b"), false, {}},
    {QLatin1StringView("strong"), false, {}},
    {QLatin1StringView("i"), false, {}},
    {QLatin1StringView("em"), false, {}},
    {QLatin1StringView("u"), false, {}},
    {QLatin1StringView("s"), false, {}},
    {QLatin1StringView("small"), false, {}},
    {QLatin1StringView("big"), false, {}},
    {QLatin1StringView("sub"), false, {}},
    {QLatin1StringView("sup"), false, {}},
    {QLatin1StringView("span"), false, {}},
    {QLatin1StringView("font"), false, {"color", "size"}},
    {QLatin1StringView("blockquote"), false, {}},
    {QLatin1StringView("pre"), false, {}},
    {QLatin1StringView("ul"), false, {}},
    {QLatin1StringView("ol"), false, {}},
    {QLatin1StringView("li"), false, {}},
    {QLatin1StringView("table"),
     false,
     {"border", "cellpadding", "cellspacing", "width", "align", "bgcolor"}},
    {QLatin1StringView("thead"), false, {}},
    {QLatin1StringView("tbody"), false, {}},
    {QLatin1StringView("tr"), false, {"align", "valign", "bgcolor"}},
    {QLatin1StringView("td"), false, {"align", "valign", "bgcolor", "width", "colspan", "rowspan"}},
    {QLatin1StringView("th"), false, {"align", "valign", "bgcolor", "width", "colspan", "rowspan"}},
    {QLatin1StringView("a"), false, {"href", "id", "name"}},
    {QLatin1StringView("img"), true, {"src", "width", "height", "alt"}},
};

// Elements whose whole content goes with them (it is no text of the page).
bool SemConteudo(QStringView nome) {
    for (const char* n :
         {"script", "style", "title", "head", "textarea", "iframe", "object", "noscript", "xmp",
          "select", "svg", "math", "template", "noembed", "noframes", "frameset"})
        if (nome == QLatin1StringView(n)) return true;
    return false;
}

const Regra* RegraDe(QStringView nome) {
    // The comparison is case-sensitive and relies on LeTag having lowered the name. A null result
    // means the tag is dropped.
    for (const Regra& r : kRegras)
        if (nome == r.nome) return &r;
    return nullptr;
}

bool LetraDeNome(QChar c) {
    // Hyphen, underscore and colon belong to the name, so "<o:p>" is read as the unknown "o:p" and
    // "<b-x>" is not taken for "b".
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'-' || c == u'_' || c == u':';
}

// An attribute value with the entities Qt would read in it read first: what is checked is what
// Qt would see.
QString LeEntidades(QStringView v) {
    QString r;
    r.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] != u'&') {
            r += v[i];
            continue;
        }
        qsizetype fim = i + 1;
        // The name ends at ";", at another "&" or after 11 characters, so a lone "&" in a long
        // address doesn't swallow what follows.
        while (fim < v.size() && fim - i < 12 && v[fim] != u';' && v[fim] != u'&')
            ++fim;
        const QStringView nome = v.mid(i + 1, fim - i - 1);
        const bool fechada = fim < v.size() && v[fim] == u';';
        char32_t c = 0;
        bool ok = false;
        if (nome.startsWith(u'#')) {
            const bool hex = nome.size() > 1 && (nome[1] == u'x' || nome[1] == u'X');
            const uint n = nome.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            // Zero and numbers beyond the last Unicode code point are refused; such a reference
            // then stays in the value as plain text.
            ok = ok && n > 0 && n <= 0x10FFFF;
            c = n;
        } else {
            static const std::pair<const char*, char32_t> nomes[] = {
                {"amp", u'&'},    {"lt", u'<'},   {"gt", u'>'},      {"quot", u'"'},
                {"apos", u'\''},  {"nbsp", 0xA0}, {"sol", u'/'},     {"colon", u':'},
                {"period", u'.'}, {"Tab", u'\t'}, {"NewLine", u'\n'}};
            for (const auto& [n, cp] : nomes)
                if (nome == QLatin1StringView(n)) {
                    c = cp;
                    ok = true;
                }
        }
        // An unknown reference keeps its "&", and the characters after it are read as ordinary
        // ones by the next turns: "a&b=1" comes out unchanged.
        if (!ok) {
            r += v[i];
            continue;
        }
        r += QString::fromUcs4(&c, 1);
        // The loop's own ++i moves on from here. For "&#106;" `fim` is 5, the semicolon, so
        // reading goes on at 6; for "&amp" without one `fim` is 4, and stepping back to 3 keeps
        // the character at 4 from being lost.
        i = fechada ? fim : fim - 1;
    }
    return r;
}

bool SemControles(const QString& v) {
    // Also refuses invisible format characters, such as zero-width joiners and direction marks,
    // which would make a value differ from what is seen.
    for (const QChar c : v)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    return true;
}

// A bounded number (a size, a span), maybe in per cent.
bool Numero(const QString& v, int maximo) {
    QStringView n(v);
    if (n.endsWith(u'%')) n.chop(1);
    bool ok = false;
    const int x = n.toInt(&ok);
    // The five-character limit, counted without the per cent sign, also stops long runs of leading
    // zeros. "100%" is judged as 100, and a negative number is refused.
    return ok && x >= 0 && x <= maximo && n.size() <= 5;
}

bool Cor(const QString& v) {
    // Takes names and "#" forms, such as "red" or "#ff0000". Brackets, commas and spaces are
    // refused, so "rgb(1,2,3)" is dropped.
    if (v.isEmpty() || v.size() > 20) return false;
    for (qsizetype i = 0; i < v.size(); ++i)
        if (!(v[i].isLetterOrNumber() && v[i].unicode() < 128) && !(i == 0 && v[i] == u'#'))
            return false;
    return true;
}

// The value kept for `atributo` of `elemento`, or nothing.
std::optional<QString> Valor(QStringView elemento, QStringView atributo, const QString& bruto,
                             const QUrl& base) {
    // Entities are read before the other tests, so a control character written as "&#9;" inside a
    // value is caught as well. Trimming comes next, so white space around the value does no harm.
    const QString v = LeEntidades(bruto).trimmed();
    if (!SemControles(v) || v.size() > 2048) return std::nullopt;
    if (atributo == u"href" || atributo == u"src") {
        // Resolved against the page's address before it is judged, so "img/a.png" is tested and
        // written out as a full address. The output then doesn't depend on the base the document
        // is given.
        const QUrl url = base.resolved(QUrl(v, QUrl::StrictMode));
        if (!url.isValid() || !EnderecoDaWeb(url)) return std::nullopt;
        return url.toString(QUrl::FullyEncoded);
    }
    if (atributo == u"width" || atributo == u"height")
        return Numero(v, 2000) ? std::optional(v) : std::nullopt;
    if (atributo == u"colspan" || atributo == u"rowspan")
        return Numero(v, 32) && !v.endsWith(u'%') ? std::optional(v) : std::nullopt;
    // Font sizes may be relative: "-1" fails Numero, which takes no negatives, and passes through
    // the second test of at most two characters.
    if (atributo == u"border" || atributo == u"cellpadding" || atributo == u"cellspacing" ||
        atributo == u"size")
        return Numero(v, 20) || (atributo == u"size" && v.size() <= 2 &&
                                 (v.startsWith(u'+') || v.startsWith(u'-')))
                   ? std::optional(v)
                   : std::nullopt;
    if (atributo == u"color" || atributo == u"bgcolor")
        return Cor(v) ? std::optional(v) : std::nullopt;
    // Cor serves here as a test for plain ASCII letters and digits, with the leading "#" it would
    // allow excluded.
    if (atributo == u"align" || atributo == u"valign")
        return v.size() <= 10 && Cor(v) && !v.startsWith(u'#') ? std::optional(v) : std::nullopt;
    Q_UNUSED(elemento);
    return v; // id, name, alt: text
}

struct Atributo {
    QString nome, valor;
};

// Reads the tag at `texto[i]` (just after '<'): its name, whether it closes, its attributes;
// returns the index after '>' (or the end).
qsizetype LeTag(QStringView t, qsizetype i, QString& nome, bool& fecha, QList<Atributo>& attrs) {
    // The caller passes the same variables for each tag, so what the last one left must go first.
    fecha = false;
    nome.clear();
    attrs.clear();
    if (i < t.size() && t[i] == u'/') {
        fecha = true;
        ++i;
    }
    while (i < t.size() && LetraDeNome(t[i]))
        nome += t[i++].toLower();
    for (;;) {
        // A slash between attributes is skipped like a space, so "<br/>" and "<br />" read as
        // "<br>".
        while (i < t.size() && (t[i].isSpace() || t[i] == u'/'))
            ++i;
        if (i >= t.size()) return i;
        if (t[i] == u'>') return i + 1;
        QString a;
        while (i < t.size() && !t[i].isSpace() && t[i] != u'>' && t[i] != u'=' && t[i] != u'/')
            a += t[i++].toLower();
        while (i < t.size() && t[i].isSpace())
            ++i;
        QString v;
        if (i < t.size() && t[i] == u'=') {
            ++i;
            while (i < t.size() && t[i].isSpace())
                ++i;
            if (i < t.size() && (t[i] == u'"' || t[i] == u'\'')) {
                const QChar aspa = t[i++];
                const qsizetype fim = t.indexOf(aspa, i);
                // Inside quotes a ">" doesn't end the tag: alt="a>b" is one value. A quote that is
                // never closed takes the rest of the page into the value.
                const qsizetype ate = fim < 0 ? t.size() : fim;
                v = t.mid(i, ate - i).toString();
                i = fim < 0 ? t.size() : fim + 1;
            } else {
                while (i < t.size() && !t[i].isSpace() && t[i] != u'>')
                    v += t[i++];
            }
        }
        // Attributes past the 32nd are still read, so that the end of the tag is found, but not
        // kept. One without "=" gets an empty value.
        if (!a.isEmpty() && attrs.size() < 32) attrs.append({a, v});
        if (a.isEmpty() && i < t.size() && t[i] != u'>') ++i; // a stray character
    }
}
} // namespace

QString LimpaPaginaComunicado(const QString& html, const QUrl& base) {
    // Cut before reading, so the work is bounded by the limit however long the page is. A tag
    // split by the cut ends at the end of the text.
    const QStringView t = QStringView(html).left(kMaiorPaginaComunicado);
    QString r;
    r.reserve(t.size());
    QList<QString> abertos; // the kept elements open, innermost last
    int tabelas = 0, elementos = 0, imagens = 0;
    // Tables and lists left out (too deep, too many): their rows, cells and items go with
    // them, their text flows into what holds them.
    int tabelasFora = 0, listasFora = 0;
    qsizetype i = 0;
    QString nome;
    bool fecha = false;
    QList<Atributo> attrs;
    // Writes end tags from the innermost element outwards until `n` remain. With table, tr and td
    // open, fechaAte(1) writes "</td></tr>" and leaves the table. It is the one place where
    // `tabelas` goes down, so the stack must not be shortened elsewhere.
    auto fechaAte = [&](qsizetype n) {
        while (abertos.size() > n) {
            if (abertos.last() == u"table") --tabelas;
            r += QStringLiteral("</") + abertos.takeLast() + u'>';
        }
    };
    while (i < t.size()) {
        const QChar c = t[i];
        // Text is copied one character at a time. An "&" passes as it is, so the page's own
        // entities still work, and control characters other than line feed and tab become spaces.
        if (c != u'<') {
            if (c == u'>')
                r += QStringLiteral("&gt;");
            else if (c.category() != QChar::Other_Control || c == u'\n' || c == u'\t')
                r += c;
            else
                r += u' ';
            ++i;
            continue;
        }
        // Must come before the test for "<!", which would end a comment at the first ">" inside
        // it. A comment that is never closed takes the rest of the page.
        if (t.mid(i, 4) == u"<!--") {
            const qsizetype fim = t.indexOf(u"-->", i + 4);
            i = fim < 0 ? t.size() : fim + 3;
            continue;
        }
        const qsizetype depois = i + 1;
        if (depois < t.size() && (t[depois] == u'!' || t[depois] == u'?')) {
            const qsizetype fim = t.indexOf(u'>', depois);
            i = fim < 0 ? t.size() : fim + 1;
            continue;
        }
        // A "<" that no letter, or slash and letter, follows is text: "a < b" becomes "a &lt; b".
        if (depois >= t.size() ||
            !(t[depois].isLetter() ||
              (t[depois] == u'/' && depois + 1 < t.size() && t[depois + 1].isLetter()))) {
            r += QStringLiteral("&lt;");
            ++i;
            continue;
        }
        i = LeTag(t, depois, nome, fecha, attrs);
        if (!fecha && SemConteudo(nome)) {
            // Everything up to its end tag goes.
            const QString fim = QStringLiteral("</") + nome;
            // The content is skipped without being read as tags, because a script may hold "<" of
            // its own. With no end tag, the rest of the page is dropped.
            const qsizetype f = t.indexOf(fim, i, Qt::CaseInsensitive);
            if (f < 0) {
                i = t.size();
            } else {
                const qsizetype g = t.indexOf(u'>', f);
                i = g < 0 ? t.size() : g + 1;
            }
            continue;
        }
        const Regra* regra = RegraDe(nome);
        if (!regra) continue; // the tag goes, its text stays
        const bool deTabela =
            nome == u"tr" || nome == u"td" || nome == u"th" || nome == u"thead" || nome == u"tbody";
        const bool lista = nome == u"ul" || nome == u"ol";
        // An end tag is first charged to a table left out. Otherwise it would close a kept table
        // around it too early. Lists work the same way below.
        if (fecha && nome == u"table" && tabelasFora > 0) {
            --tabelasFora;
            continue;
        }
        if (fecha && lista && listasFora > 0) {
            --listasFora;
            continue;
        }
        if ((deTabela && tabelasFora > 0) || (nome == u"li" && listasFora > 0)) continue;
        // A row or cell with no table open goes (its text stays): Qt would join it to the
        // table closed before it, past the bound on nesting.
        if (deTabela && !fecha && !abertos.contains(QStringLiteral("table"))) continue;
        if (fecha) {
            if (regra->vazio) continue;
            // Closes the nearest open element of that name and whatever is open inside it:
            // "<b><i>x</b>" gives "<b><i>x</i></b>". The "</i>" that follows finds nothing open
            // and is dropped.
            const qsizetype n = abertos.lastIndexOf(nome);
            if (n >= 0) fechaAte(n);
            continue;
        }
        // A new cell, row or item ends the one open of its kind, as a browser reads it.
        if (nome == u"li" || nome == u"td" || nome == u"th" || nome == u"tr" || nome == u"p") {
            // The walk stops at the nearest table or list, so an item of an inner list doesn't end
            // the outer item that holds it. In "<table><td>A<td>B" the second cell closes the
            // first, and both end up in the one row added below.
            for (qsizetype k = abertos.size() - 1; k >= 0; --k) {
                const QString& a = abertos[k];
                if (a == u"table" || a == u"ul" || a == u"ol") break;
                if (a == nome || (nome == u"tr" && (a == u"td" || a == u"th")) ||
                    (nome == u"td" && a == u"th") || (nome == u"th" && a == u"td")) {
                    fechaAte(k);
                    break;
                }
            }
        }
        // A cell straight in a table gets the row a browser would give it: Qt's reading of a
        // row left out nests what follows inside the table.
        if ((nome == u"td" || nome == u"th") && abertos.lastIndexOf(QStringLiteral("table")) >
                                                    abertos.lastIndexOf(QStringLiteral("tr"))) {
            // The added row takes up an element and a level like a written one, so the limits are
            // tested for it here and again for the cell. If the row doesn't fit, the cell's tag
            // goes too and its text stays.
            if (elementos >= kElementosComunicado || abertos.size() >= kProfundidadeComunicado)
                continue;
            r += QStringLiteral("<tr>");
            ++elementos;
            abertos.append(QStringLiteral("tr"));
        }
        // An element without an end tag never enters the stack, so only the count of elements
        // limits it. What doesn't fit loses its tag, not its text.
        const bool cabe = elementos < kElementosComunicado &&
                          (regra->vazio || abertos.size() < kProfundidadeComunicado) &&
                          (nome != u"table" || tabelas < kTabelasAninhadas);
        if (!cabe) {
            // Remembered so that the matching end tag, and the rows, cells or items before it, are
            // dropped as well.
            if (nome == u"table") ++tabelasFora;
            if (lista) ++listasFora;
            continue;
        }
        if (nome == u"img" && imagens >= kImagensComunicado) continue;
        QString tag = u'<' + nome;
        bool temSrc = false;
        for (const Atributo& a : std::as_const(attrs)) {
            bool permitido = false;
            for (const char* p : regra->atributos)
                if (a.nome == QLatin1StringView(p)) permitido = true;
            if (!permitido) continue;
            const auto v = Valor(nome, a.nome, a.valor, base);
            if (!v) continue;
            if (a.nome == u"src") temSrc = true;
            // The value was decoded by LeEntidades, so it is escaped again here: a quote in it
            // can't end the attribute, and Qt reads back the very value that was checked.
            tag += u' ' + a.nome + QStringLiteral("=\"") + v->toHtmlEscaped() + u'"';
        }
        if (nome == u"img" && !temSrc) continue; // a picture from anywhere but the web goes
        tag += u'>';
        r += tag;
        ++elementos;
        if (nome == u"img") ++imagens;
        if (regra->vazio) continue;
        // Pushed only after its start tag has been written, so each entry of the stack stands for
        // one end tag still owed. The table count goes up here to match fechaAte.
        abertos.append(nome);
        if (nome == u"table") ++tabelas;
    }
    // Elements the page never closed are closed here, which keeps the output balanced even when
    // the text was cut.
    fechaAte(0);
    return r;
}

QVariant DocumentoComunicado::loadResource(int tipo, const QUrl& nome) {
    // Never the base class: it would read a local file, or a "data:" address, the page names.
    if (tipo != QTextDocument::ImageResource) return {};
    // Pictures are looked up under the encoded spelling that Valor writes and under Qt's default
    // one, as the document may ask with either. One not held gives an empty QVariant; nothing is
    // fetched from here.
    for (const QString& n : {nome.toString(QUrl::FullyEncoded), nome.toString()})
        if (const auto i = imagens_.constFind(n); i != imagens_.cend()) return *i;
    return {};
}

namespace {
// The id of the link at `pos`: the link is walked back to its first character.
QString IdDoLink(const QTextDocument& d, int pos) {
    QTextCursor c(const_cast<QTextDocument*>(&d)); // only read
    QString href;
    for (int p = pos; p >= 0; --p) {
        c.setPosition(p);
        if (!c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor)) break;
        // charFormat describes the character just selected. The first turn fixes the link's
        // address, and a character with another one ends the walk, so a neighbouring link's id
        // isn't taken.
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
    // Each address is listed once, in the order of first appearance, even when several pictures
    // share it.
    for (QTextBlock b = pagina.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat f = it.fragment().charFormat(); f.isImageFormat())
                if (const QString n = f.toImageFormat().name(); !nomes.contains(n)) nomes.append(n);
    return nomes;
}

QString EnderecoDoClique(const QTextDocument& pagina, int pos, const QString& href) {
    // A position outside the document, such as the -1 of a click that hit no text, leads nowhere.
    if (pos < 0 || pos >= pagina.characterCount()) return {};
    // The link's id is preferred to its href, but only when it is itself a web address. An id such
    // as "topo" fails that test and the href is tried next.
    for (const QString& candidato : {IdDoLink(pagina, pos), href})
        if (!candidato.isEmpty() && EnderecoDaWeb(QUrl(candidato, QUrl::StrictMode)))
            return candidato;
    return {};
}

} // namespace quelvana
