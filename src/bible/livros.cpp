/*
 * Recognises Bible books in typed text and turns loose references into the form "book
 * chapter:verse". One table, built on first use, serves every lookup: full display names,
 * completion names, abbreviations and unique beginnings of names. A typed reference is first
 * tidied, then tried against the full names, and only after that split into an optional book
 * numeral, letters and numbers for the abbreviation lookup. Books are numbered from 1 in canonical
 * order, and 0 or an empty string means that nothing was recognised.
 */
#include "livros.h"

#include "util/texto.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace quelvana {

namespace {

// An entry's position in the table is its book number minus one, so entries must not be reordered.
// Abbreviations are lookup keys and must stay distinct: "jo" is Jó, which is why João has "joa".
struct Livro {
    const char16_t* nome;      // display name
    const char16_t* completar; // completion name
    const char* abreviatura;   // usual Brazilian abbreviation, folded
};

// clang-format off
constexpr std::array<Livro, kNumLivros> kLivros{{
    {u"Gênesis", u"genesis", "gn"},           {u"Êxodo", u"exodo", "ex"},
    {u"Levítico", u"levitico", "lv"},         {u"Números", u"numeros", "nm"},
    {u"Deuteronômio", u"deuteronomio", "dt"}, {u"Josué", u"josue", "js"},
    {u"Juízes", u"juizes", "jz"},             {u"Rute", u"rute", "rt"},
    {u"I Samuel", u"i samuel", "1sm"},        {u"II Samuel", u"ii samuel", "2sm"},
    {u"I Reis", u"i reis", "1rs"},            {u"II Reis", u"ii reis", "2rs"},
    {u"I Crônicas", u"i cronicas", "1cr"},    {u"II Crônicas", u"ii cronicas", "2cr"},
    {u"Esdras", u"esdras", "ed"},             {u"Neemias", u"neemias", "ne"},
    {u"Ester", u"ester", "et"},               {u"Jó", u"jo", "jo"},
    {u"Salmos", u"salmos", "sl"},             {u"Provérbios", u"proverbios", "pv"},
    {u"Eclesiastes", u"eclesiastes", "ec"},   {u"Cânticos", u"cantico dos canticos", "ct"},
    {u"Isaías", u"isaias", "is"},             {u"Jeremias", u"jeremias", "jr"},
    {u"Lamentações", u"lamentaçoes de jeremias", "lm"},
    {u"Ezequiel", u"ezequiel", "ez"},         {u"Daniel", u"daniel", "dn"},
    {u"Oséias", u"oseias", "os"},             {u"Joel", u"joel", "jl"},
    {u"Amós", u"amos", "am"},                 {u"Obadias", u"obadias", "ob"},
    {u"Jonas", u"jonas", "jn"},               {u"Miquéias", u"miqueias", "mq"},
    {u"Naum", u"naum", "na"},                 {u"Habacuque", u"habacuque", "hc"},
    {u"Sofonias", u"sofonias", "sf"},         {u"Ageu", u"ageu", "ag"},
    {u"Zacarias", u"zacarias", "zc"},         {u"Malaquias", u"malaquias", "ml"},
    {u"Mateus", u"mateus", "mt"},             {u"Marcos", u"marcos", "mc"},
    {u"Lucas", u"lucas", "lc"},               {u"João", u"joao", "joa"},
    {u"Atos", u"atos", "at"},                 {u"Romanos", u"romanos", "rm"},
    {u"I Corintios", u"i corintios", "1co"},  {u"II Corintios", u"ii corintios", "2co"},
    {u"Gálatas", u"galatas", "gl"},           {u"Efésios", u"efesios", "ef"},
    {u"Filipenses", u"filipenses", "fp"},     {u"Colossenses", u"colossenses", "cl"},
    {u"I Tessalonicenses", u"i tessalonicenses", "1ts"},
    {u"II Tessalonicenses", u"ii tessalonicenses", "2ts"},
    {u"I Timóteo", u"i timoteo", "1tm"},      {u"II Timóteo", u"ii timoteo", "2tm"},
    {u"Tito", u"tito", "tt"},                 {u"Filemom", u"filemom", "fm"},
    {u"Hebreus", u"hebreus", "hb"},           {u"Tiago", u"tiago", "tg"},
    {u"I Pedro", u"i pedro", "1pe"},          {u"II Pedro", u"ii pedro", "2pe"},
    {u"I João", u"i joao", "1jo"},            {u"II João", u"ii joao", "2jo"},
    {u"III João", u"iii joao", "3jo"},        {u"Judas", u"judas", "jd"},
    {u"Apocalipse", u"apocalipse", "ap"},
}};
// clang-format on

struct Tabela {
    // Both name arrays are indexed by book number minus one, while the abbreviations map straight
    // to the book number. The completion list loses that link once sorted, so a position in it
    // says nothing about the book.
    std::array<QString, kNumLivros> nomes;
    std::array<QString, kNumLivros> dobrados; // display names after NormalizaBusca
    QStringList completar;                    // sorted
    QHash<QString, int> abreviaturas;
    Tabela() {
        for (int i = 0; i < kNumLivros; ++i) {
            nomes[i] = QString::fromUtf16(kLivros[i].nome);
            dobrados[i] = NormalizaBusca(nomes[i]);
            completar.append(QString::fromUtf16(kLivros[i].completar));
            abreviaturas.insert(QString::fromLatin1(kLivros[i].abreviatura), i + 1);
        }
        completar.sort(); // plain code-point order: "i corintios" < "ii corintios" < "isaias"
        // Other spellings people use.
        abreviaturas.insert(QStringLiteral("gen"), 1);
        abreviaturas.insert(QStringLiteral("sal"), 19);
        // Abbreviations are looked up before accents are folded, so the accented form needs its
        // own key; "jó3" arrives here as "jó".
        abreviaturas.insert(QStringLiteral("jó"), 18);
        abreviaturas.insert(QStringLiteral("fl"), 50);
        abreviaturas.insert(QStringLiteral("tm"), 54);
    }
};

const Tabela& T() {
    // Built on the first call and kept until the program ends, so references into it, such as the
    // one NomesParaCompletar returns, stay valid.
    static const Tabela t;
    return t;
}

// Chapter and verse from what follows the book: every character but the digits and "e"
// becomes a space; the first field is the chapter, the second the verse (1 when missing).
QString CapituloEVersiculo(const QString& resto) {
    QString r = resto;
    // Keeping "e" leaves a verse pair in one field: "3.16e18" gives "3:16e18". A hyphen does
    // become a space, so "3:16-18" yields the fields 3, 16 and 18, and the last is dropped, giving
    // "3:16".
    for (QChar& c : r)
        if (!(c >= u'0' && c <= u'9') && c != u'e') c = u' ';
    const QStringList campos = r.split(u' ', Qt::SkipEmptyParts);
    const QString capitulo = campos.value(0);
    QString versiculo = campos.value(1);
    if (versiculo.isEmpty()) versiculo = QStringLiteral("1");
    return capitulo + u':' + versiculo;
}

bool EhLetra(QChar c) {
    return c.isLetter();
}

} // namespace

QString NomeDoLivro(int n) {
    // Accepts the 0 that the lookups return for an unknown book and answers it with an empty name.
    if (n < 1 || n > kNumLivros) return {};
    return T().nomes[n - 1];
}

int NumeroDoLivro(const QString& texto) {
    const Tabela& t = T();
    for (int i = 0; i < kNumLivros; ++i) {
        const QString& nome = t.nomes[i];
        const qsizetype L = nome.size();
        // The name must be followed by a space, so "João 3" is not taken for Jó and a name
        // standing alone is not matched.
        if (texto.size() <= L || texto[L] != u' ') continue;
        const QStringView inicio = QStringView(texto).left(L);
        if (inicio.compare(nome, Qt::CaseInsensitive) == 0 ||
            NormalizaBusca(inicio.toString()) == t.dobrados[i])
            return i + 1;
    }
    return 0;
}

const QStringList& NomesParaCompletar() {
    return T().completar;
}

QString PuxaLivro(const QString& tx) {
    const QString q = NormalizaBusca(tx.trimmed());
    // Every name starts with an empty string, so without this test blank input would complete to
    // the first book.
    if (q.isEmpty()) return {};
    const Tabela& t = T();
    // The first match in canonical order wins, even when several names fit: "Jo" gives Josué, not
    // Jó or João.
    for (int i = 0; i < kNumLivros; ++i)
        if (t.dobrados[i].startsWith(q)) return t.nomes[i];
    return {};
}

int LivroDaAbreviatura(const QString& abreviatura) {
    const QString a = abreviatura.toLower().remove(u' ');
    const Tabela& t = T();
    // Exact abbreviations come first because many are also ambiguous beginnings: "jo" starts
    // Josué, Jó, Joel, Jonas and João, yet means Jó here.
    if (const auto it = t.abreviaturas.constFind(a); it != t.abreviaturas.cend()) return *it;
    // A unique start of a book's name ("apoc", "gal", "1corintios") names it too.
    QString q = NormalizaBusca(a);
    // One character is too little to identify a book, and text whose length changes under
    // normalisation is refused.
    if (q.size() < 2 || q.size() != a.size()) return 0;
    // Display names carry Roman numerals, so the digit becomes that many "i": "2sa" turns into
    // "iisa", which begins "iisamuel" once the name's spaces are removed.
    if (q[0] >= u'1' && q[0] <= u'3') q = QString(q[0].unicode() - u'0', u'i') + q.mid(1);
    int achado = 0;
    for (int i = 0; i < kNumLivros; ++i) {
        if (!QString(t.dobrados[i]).remove(u' ').startsWith(q)) continue;
        // A second match makes the beginning ambiguous, so "ju", which fits both Juízes and Judas,
        // names no book.
        if (achado) return 0;
        achado = i + 1;
    }
    return achado;
}

QString trata(const QString& txto) {
    QString s = txto.trimmed();
    // Control characters count as spaces.
    for (QChar& c : s)
        if (c.category() == QChar::Other_Control) c = u' ';
    // Each pass roughly halves a run of spaces, so four passes reduce up to 16 of them to one.
    for (int k = 0; k < 4; ++k)
        s.replace(QLatin1String("  "), QLatin1String(" "));
    s.replace(QLatin1String(": "), QLatin1String(":"));
    s.replace(QLatin1String(" :"), QLatin1String(":"));
    s.replace(QLatin1String("- "), QLatin1String("-"));
    s.replace(QLatin1String(" -"), QLatin1String("-"));
    // This path keeps the book name as typed, so "genesis 3" becomes "genesis 3:1". The
    // abbreviation path below puts the display name in its place.
    if (const int n = NumeroDoLivro(s)) {
        const qsizetype L = NomeDoLivro(n).size() + 1;
        const QString livro = s.left(L).trimmed();
        const QString resto = s.mid(L).trimmed();
        return livro + u' ' + CapituloEVersiculo(resto);
    }
    // An abbreviation, possibly glued to its numbers: "gn1.1", "1co 13", "i jo 3 16".
    s = s.toLower();
    qsizetype p = 0;
    QString prefixo;
    if (s.size() > 1 && s[0] >= u'1' && s[0] <= u'3') {
        prefixo = s[0];
        p = 1;
    } else {
        // The space after each numeral keeps "is 53" from losing its "i" as a book number. The
        // order matters too, because 3 - k turns the index into the digit: "ii " is found at k = 1
        // and gives "2".
        const QString romanos[] = {QStringLiteral("iii "), QStringLiteral("ii "),
                                   QStringLiteral("i ")};
        for (int k = 0; k < 3; ++k) {
            if (!s.startsWith(romanos[k])) continue;
            prefixo = QString::number(3 - k);
            p = romanos[k].size();
            break;
        }
    }
    while (p < s.size() && s[p] == u' ')
        ++p;
    const qsizetype inicioLetras = p;
    while (p < s.size() && EhLetra(s[p]))
        ++p;
    const QString letras = s.mid(inicioLetras, p - inicioLetras);
    while (p < s.size() && (s[p] == u'.' || s[p] == u' '))
        ++p;
    // A chapter digit must follow the letters and any dots or spaces, so "gn" alone is no
    // reference.
    if (letras.isEmpty() || p >= s.size() || !s[p].isDigit()) return {};
    // The numeral is joined to the letters to match the table's keys: "i jo 3 16" looks up "1jo"
    // and ends as "I João 3:16".
    const int n = LivroDaAbreviatura(prefixo + letras);
    if (!n) return {};
    return NomeDoLivro(n) + u' ' + CapituloEVersiculo(s.mid(p));
}

} // namespace quelvana
