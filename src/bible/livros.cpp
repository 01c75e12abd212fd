#include "livros.h"

#include "util/texto.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace quelvana {

namespace {

struct Livro {
    const char16_t* nome;        // display name
    const char16_t* completar;   // completion name
    const char16_t* abreviatura; // the abbreviation printed in Almeida editions, lower case
};

// clang-format off
constexpr std::array<Livro, kNumLivros> kLivros{{
    {u"Gênesis", u"genesis", u"gn"},           {u"Êxodo", u"exodo", u"êx"},
    {u"Levítico", u"levitico", u"lv"},         {u"Números", u"numeros", u"nm"},
    {u"Deuteronômio", u"deuteronomio", u"dt"}, {u"Josué", u"josue", u"js"},
    {u"Juízes", u"juizes", u"jz"},             {u"Rute", u"rute", u"rt"},
    {u"I Samuel", u"i samuel", u"1sm"},        {u"II Samuel", u"ii samuel", u"2sm"},
    {u"I Reis", u"i reis", u"1rs"},            {u"II Reis", u"ii reis", u"2rs"},
    {u"I Crônicas", u"i cronicas", u"1cr"},    {u"II Crônicas", u"ii cronicas", u"2cr"},
    {u"Esdras", u"esdras", u"ed"},             {u"Neemias", u"neemias", u"ne"},
    {u"Ester", u"ester", u"et"},               {u"Jó", u"jo", u"jó"},
    {u"Salmos", u"salmos", u"sl"},             {u"Provérbios", u"proverbios", u"pv"},
    {u"Eclesiastes", u"eclesiastes", u"ec"},   {u"Cânticos", u"cantico dos canticos", u"ct"},
    {u"Isaías", u"isaias", u"is"},             {u"Jeremias", u"jeremias", u"jr"},
    {u"Lamentações", u"lamentaçoes de jeremias", u"lm"},
    {u"Ezequiel", u"ezequiel", u"ez"},         {u"Daniel", u"daniel", u"dn"},
    {u"Oseias", u"oseias", u"os"},             {u"Joel", u"joel", u"jl"},
    {u"Amós", u"amos", u"am"},                 {u"Obadias", u"obadias", u"ob"},
    {u"Jonas", u"jonas", u"jn"},               {u"Miqueias", u"miqueias", u"mq"},
    {u"Naum", u"naum", u"na"},                 {u"Habacuque", u"habacuque", u"hc"},
    {u"Sofonias", u"sofonias", u"sf"},         {u"Ageu", u"ageu", u"ag"},
    {u"Zacarias", u"zacarias", u"zc"},         {u"Malaquias", u"malaquias", u"ml"},
    {u"Mateus", u"mateus", u"mt"},             {u"Marcos", u"marcos", u"mc"},
    {u"Lucas", u"lucas", u"lc"},               {u"João", u"joao", u"jo"},
    {u"Atos", u"atos", u"at"},                 {u"Romanos", u"romanos", u"rm"},
    {u"I Coríntios", u"i corintios", u"1co"},  {u"II Coríntios", u"ii corintios", u"2co"},
    {u"Gálatas", u"galatas", u"gl"},           {u"Efésios", u"efesios", u"ef"},
    {u"Filipenses", u"filipenses", u"fp"},     {u"Colossenses", u"colossenses", u"cl"},
    {u"I Tessalonicenses", u"i tessalonicenses", u"1ts"},
    {u"II Tessalonicenses", u"ii tessalonicenses", u"2ts"},
    {u"I Timóteo", u"i timoteo", u"1tm"},      {u"II Timóteo", u"ii timoteo", u"2tm"},
    {u"Tito", u"tito", u"tt"},                 {u"Filemom", u"filemom", u"fm"},
    {u"Hebreus", u"hebreus", u"hb"},           {u"Tiago", u"tiago", u"tg"},
    {u"I Pedro", u"i pedro", u"1pe"},          {u"II Pedro", u"ii pedro", u"2pe"},
    {u"I João", u"i joao", u"1jo"},            {u"II João", u"ii joao", u"2jo"},
    {u"III João", u"iii joao", u"3jo"},        {u"Judas", u"judas", u"jd"},
    {u"Apocalipse", u"apocalipse", u"ap"},
}};
// clang-format on

// The chapters of each book in the Almeida editions (1,189 in all).
constexpr std::array<int, kNumLivros> kCapitulos{
    50, 40, 27, 36, 34, 24, 21, 4, 31, 24, 22, 25, 29, 36, 10, 13, 10, 42, 150, 31, 12, 8,
    66, 52, 5,  48, 12, 14, 3,  9, 1,  4,  7,  3,  3,  3,  2,  14, 4,  28, 16,  24, 21, 28,
    16, 16, 13, 6,  6,  4,  4,  5, 3,  6,  4,  3,  1,  13, 5,  5,  3,  5,  1,   1,  1,  22};

// The names the version files' chapter markers use where the display name changed: the
// files written before (and by other programs) keep them, so both are read and these written.
struct NomeNoArquivoAntigo {
    int livro;
    const char16_t* nome;
};
constexpr NomeNoArquivoAntigo kNomesNoArquivo[] = {
    {28, u"Oséias"}, {33, u"Miquéias"}, {46, u"I Corintios"}, {47, u"II Corintios"}};

struct Tabela {
    std::array<QString, kNumLivros> nomes;
    std::array<QString, kNumLivros> dobrados; // display names after NormalizaBusca
    QStringList completar;                    // sorted
    QHash<QString, int> padrao;               // the printed abbreviations, as printed
    QHash<QString, int> padraoSemAcento;      // the same without accents ("jo" stays João)
    QHash<QString, int> outras;               // other spellings people use
    Tabela() {
        for (int i = 0; i < kNumLivros; ++i) {
            nomes[i] = QString::fromUtf16(kLivros[i].nome);
            dobrados[i] = NormalizaBusca(nomes[i]);
            completar.append(QString::fromUtf16(kLivros[i].completar));
            padrao.insert(QString::fromUtf16(kLivros[i].abreviatura), i + 1);
        }
        completar.sort(); // plain code-point order: "i corintios" < "ii corintios" < "isaias"
        // An abbreviation printed without accents wins over another one that loses its accent:
        // "jo" is João, only "jó" is Jó.
        for (auto it = padrao.cbegin(); it != padrao.cend(); ++it)
            if (NormalizaBusca(it.key()) == it.key()) padraoSemAcento.insert(it.key(), it.value());
        for (auto it = padrao.cbegin(); it != padrao.cend(); ++it)
            if (!padraoSemAcento.contains(NormalizaBusca(it.key())))
                padraoSemAcento.insert(NormalizaBusca(it.key()), it.value());
        outras.insert(QStringLiteral("gen"), 1);
        outras.insert(QStringLiteral("sal"), 19);
        outras.insert(QStringLiteral("fl"), 50);
        outras.insert(QStringLiteral("tm"), 54);
        outras.insert(QStringLiteral("joa"), 43);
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

int NumCapitulosDoLivro(int n) {
    return n < 1 || n > kNumLivros ? 0 : kCapitulos[n - 1];
}

QString NomeNoArquivo(int n) {
    for (const NomeNoArquivoAntigo& a : kNomesNoArquivo)
        if (a.livro == n) return QString::fromUtf16(a.nome);
    return NomeDoLivro(n);
}

int LivroDaAbreviaturaPadrao(const QString& abreviatura) {
    const QString a = abreviatura.toLower().remove(u' ');
    const Tabela& t = T();
    if (const auto it = t.padrao.constFind(a); it != t.padrao.cend()) return *it;
    const QString semAcento = NormalizaBusca(a);
    if (const auto it = t.padraoSemAcento.constFind(semAcento); it != t.padraoSemAcento.cend())
        return *it;
    return 0;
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
    if (const int n = LivroDaAbreviaturaPadrao(abreviatura)) return n;
    const QString a = abreviatura.toLower().remove(u' ');
    const Tabela& t = T();
    if (const auto it = t.outras.constFind(a); it != t.outras.cend()) return *it;
    // A unique start of a book's name ("apoc", "gal", "1corintios") names it too.
    QString q = NormalizaBusca(a);
    if (q.size() < 2 || q.size() != a.size()) return 0;
    if (q[0] >= u'1' && q[0] <= u'3') q = QString(q[0].unicode() - u'0', u'i') + q.mid(1);
    int achado = 0;
    for (int i = 0; i < kNumLivros; ++i) {
        if (!QString(t.dobrados[i]).remove(u' ').startsWith(q)) continue;
        if (achado) return 0;
        achado = i + 1;
    }
    return achado;
}

// A reference that starts with an abbreviation, possibly glued to its numbers: "gn1.1",
// "1co 13", "i jo 3 16"; the book is the one `livro` gives the abbreviation, "" when none.
static QString PorAbreviatura(QString s, int (*livro)(const QString&)) {
    s = s.toLower();
    qsizetype p = 0;
    QString prefixo;
    if (s.size() > 1 && s[0] >= u'1' && s[0] <= u'3') {
        prefixo = s[0];
        p = 1;
    } else {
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
    if (letras.isEmpty() || p >= s.size() || !s[p].isDigit()) return {};
    const int n = livro(prefixo + letras);
    if (!n) return {};
    return NomeDoLivro(n) + u' ' + CapituloEVersiculo(s.mid(p));
}

QString ReferenciaPadrao(const QString& referencia) {
    const QString r = referencia.trimmed();
    const int n = NumeroDoLivro(r);
    if (!n) return r;
    return NomeDoLivro(n) + r.mid(NomeDoLivro(n).size());
}

QString trata(const QString& txto) {
    QString s = txto.trimmed();
    // Control characters count as spaces.
    for (QChar& c : s)
        if (c.category() == QChar::Other_Control) c = u' ';
    for (int k = 0; k < 4; ++k)
        s.replace(QLatin1String("  "), QLatin1String(" "));
    s.replace(QLatin1String(": "), QLatin1String(":"));
    s.replace(QLatin1String(" :"), QLatin1String(":"));
    s.replace(QLatin1String("- "), QLatin1String("-"));
    s.replace(QLatin1String(" -"), QLatin1String("-"));
    // A printed abbreviation means its book ("Jo 3 16" is João, "Jó 3 16" Jó); any other
    // text is first read as a book's name, then as another abbreviation or a name's start.
    if (QString r = PorAbreviatura(s, LivroDaAbreviaturaPadrao); !r.isEmpty()) return r;
    if (const int n = NumeroDoLivro(s)) {
        const qsizetype L = NomeDoLivro(n).size() + 1;
        const QString livro = s.left(L).trimmed();
        const QString resto = s.mid(L).trimmed();
        return livro + u' ' + CapituloEVersiculo(resto);
    }
    return PorAbreviatura(s, LivroDaAbreviatura);
}

} // namespace quelvana
