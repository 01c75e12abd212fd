// The Bible's logic: the book table and the reference parser, the typing rules of the reference
// box, version files and their lookups, the start-up scan and its repairs, verse stepping, the
// fitting of a passage, and the import of Zefania and OSIS files.
#include "bancada_comum.h"
#include "bible/acervo_biblias.h"
#include "bible/caixa_referencia.h"
#include "bible/importa_biblia.h"
#include "bible/leitura.h"
#include "bible/lista_versoes.h"
#include "bible/livros.h"
#include "bible/versao_biblia.h"
#include "settings/ajustes.h"
#include "util/arquivo_texto.h"
#include "util/texto.h"
#include "util/pastas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A small version of our own words: Gênesis 1 (3 verses) and 3 (4 verses), Salmos 119 (105
// verses), Lamentações 3 under its older name.
QByteArray VelhoPequeno(const char* fim = "\r\n") {
    // The line ending is a parameter so that versao_data can load the same text with CR LF, LF
    // alone and CR alone.
    QString s;
    auto linha = [&](const QString& l) { s += l + QString::fromLatin1(fim); };
    linha(QStringLiteral(">Gênesis [1]"));
    linha(QStringLiteral("1 No começo havia luz."));
    linha(QStringLiteral("2 A terra esperava."));
    linha(QStringLiteral("3 E houve tarde e manhã."));
    linha(QStringLiteral(">Gênesis [3]"));
    linha(QStringLiteral("1 Primeiro do três."));
    // The ">" in the middle of this line checks that only a line starting with that sign is taken
    // for a marker.
    linha(QStringLiteral("2 Segundo do três, com 2 > 1 no meio."));
    linha(QStringLiteral("3 Terceiro do três."));
    linha(QStringLiteral("4 Último do três."));
    linha(QStringLiteral(">Salmos [119]"));
    // Enough verses for a three-digit reference, Salmos 119:105.
    for (int v = 1; v <= 105; ++v)
        linha(QStringLiteral("%1 Lâmpada %1.").arg(v));
    linha(QStringLiteral(">Lamentações de Jeremias [3]"));
    for (int v = 1; v <= 22; ++v)
        linha(QStringLiteral("%1 Misericórdia %1.").arg(v));
    // The result is Windows-1252, not UTF-8, so the tests that load it go through the detection of
    // that encoding as well.
    QByteArray b;
    CodificaWindows1252(s, b);
    return b;
}

// "Atos dos Apóstolos" is a longer name for the book; lookups for "Atos 2:2" must still find it.
QByteArray NovoPequeno() {
    QByteArray b;
    CodificaWindows1252(QStringLiteral(">João [3]\r\n16 Porque amou.\r\n>Atos dos Apóstolos [2]\r\n"
                                       "1 No dia.\r\n2 Veio um som.\r\n"),
                        b);
    // João 3 holds one line only: "16 Porque amou." is its verse 1 (verse n is line n).
    return b;
}

// Returns false on a failed open or a short write, so a caller wrapping it in QVERIFY stops there
// instead of testing a damaged file.
bool Grava(const QString& caminho, const QByteArray& b) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// Types `teclas` into a reference box the way the window does: the key rule first, then the
// character, then the change rule. "\b" is Backspace, "\n" Enter.
QString Digita(CaixaReferencia& caixa, const QString& teclas, QString texto = {}) {
    // Text always goes in at the end, as with the cursor after the last character. `texto` may
    // start with something already in the box.
    for (QChar c : teclas) {
        // Qt's codes for letters equal the upper-case character: "j" gives 0x4A, which is
        // Qt::Key_J. The three keys that are not letters or digits are mapped by hand.
        int tecla = c == u'\b'   ? Qt::Key_Backspace
                    : c == u'\n' ? Qt::Key_Return
                    : c == u' '  ? Qt::Key_Space
                                 : int(c.toUpper().unicode());
        const QString antes = texto;
        // Backspace and Enter carry no text. The box text goes in by reference because the key
        // rule may rewrite it, as when "1" becomes "I " before a "c". The last argument says that
        // the text is not selected.
        caixa.TeclaAntes(tecla, c == u'\b' || c == u'\n' ? QString() : QString(c), texto, false);
        // The change rule runs only when the text really changed, as a text box signals it. One
        // key can therefore trigger it twice: for the key rule's edit and for the character
        // itself.
        if (texto != antes) texto = caixa.Mudou(texto);
        const QString antesDoCaractere = texto;
        if (c == u'\b') {
            if (!texto.isEmpty()) texto.chop(1);
        } else if (c != u'\n') {
            texto += c;
        }
        // Backspace in an empty box changes nothing and so does not reach the change rule.
        if (texto != antesDoCaractere) texto = caixa.Mudou(texto);
    }
    return texto;
}

} // namespace

// No window is opened. A slot ending in _data fills a table and the slot of the same name runs
// once per row, fetching the columns by name, so names and types must agree between the two. Tests
// that write files do so in a temporary folder of their own and do not depend on one another.
class TstBible : public QObject {
    Q_OBJECT
private slots:
    // The download service's list: versions by piece, the first piece and pieces without
    // "url|:|" skipped, and a tag that is not a plain name (or a base that is not a web
    // address) refused, so no file of the Bible folder can be named by the server.
    void listaDeVersoes_data() {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QStringList>("versoes"); // "tag|name|base"
        // The address goes into the expected value unchanged, final slash included.
        const QString b = QStringLiteral("http://s/B/");
        // Pieces are separated by <br> and fields by "|:|", in the order url, base, tag, name. The
        // "x" ahead of [Lista] must not disturb the reading.
        QTest::newRow("two") << "x[Lista]<br>url|:|" + b + "|:|JFA|:|Almeida JFA<br>url|:|" + b +
                                    "|:|NVI|:|Nova Versão<br>"
                             << QStringList{"JFA|Almeida JFA|" + b, "NVI|Nova Versão|" + b};
        // "Primeira" is well formed but stands between [Lista] and the first <br>, and that
        // stretch is always dropped.
        QTest::newRow("first piece ignored")
            << "[Lista]url|:|" + b + "|:|X|:|Primeira<br>url|:|" + b + "|:|Y|:|Segunda"
            << QStringList{"Y|Segunda|" + b};
        QTest::newRow("a piece without url skipped")
            << "[Lista]<br>nada<br>url|:|" + b + "|:|Y|:|Y" << QStringList{"Y|Y|" + b};
        QTest::newRow("no versions") << "[Lista]<br>" << QStringList{};
        // The tag becomes part of a file name, Velho_<tag>.txt, so "../../x" would lead out of the
        // folder.
        QTest::newRow("path in the tag")
            << "[Lista]<br>url|:|" + b + "|:|../../x|:|Mal<br>" << QStringList{};
        QTest::newRow("separator in the tag")
            << "[Lista]<br>url|:|" + b + "|:|a/b|:|Mal<br>" << QStringList{};
        QTest::newRow("dot in the tag")
            << "[Lista]<br>url|:|" + b + "|:|..|:|Mal<br>" << QStringList{};
        // Only web addresses are accepted as a base; a file: address would turn the download into
        // a read of the local disk.
        QTest::newRow("local base")
            << "[Lista]<br>url|:|file:///etc/|:|X|:|Mal<br>" << QStringList{};
        // Three fields instead of four: the name is missing, so the piece is skipped.
        QTest::newRow("short piece") << "[Lista]<br>url|:|" + b + "|:|X<br>" << QStringList{};
        // Characters that turn the text around could show one tag as another.
        for (const char16_t c :
             {u'\u202E', u'\u202A', u'\u2066', u'\u2069', u'\u200F', u'\u061C', u'\u0085'})
            QTest::newRow(qPrintable(
                QStringLiteral("direction mark U+%1").arg(int(c), 4, 16, QLatin1Char('0'))))
                << "[Lista]<br>url|:|" + b + "|:|AB" + QChar(c) + "C|:|Nome" + QChar(c) +
                       "<br>url|:|" + b + "|:|D|:|N" + QChar(c) + "ome<br>"
                << QStringList{"D|Nome|" + b};
    }
    // A tag read from a file name loses them too.
    void tagDoArquivoSemDirecao() {
        // A list entry with such a character in its tag is refused, but a file on disk is already
        // there, so its tag is cleaned instead.
        QCOMPARE(TagDoArquivo(QStringLiteral("Velho_N\u202EIV.txt")), QStringLiteral("NIV"));
        // The tag also ends at the next underscore: "_1969" is no part of it.
        QCOMPARE(TagDoArquivo(QStringLiteral("Velho_\u2066ARC\u2069_1969.txt")),
                 QStringLiteral("ARC"));
        // The literal is split in two because a hex escape takes every hex digit that follows:
        // "\x01B" would be one character, 0x1B, and not 0x01 followed by B.
        QCOMPARE(TagDoArquivo(QStringLiteral("Velho_A\x01"
                                             "B.txt")),
                 QStringLiteral("AB"));
        QCOMPARE(NomeDeArquivoSeguro(QStringLiteral("a\u202Eb\u200E")), QStringLiteral("ab"));
    }
    void listaDeVersoes() {
        QFETCH(QString, resposta);
        QFETCH(QStringList, versoes);
        const auto lista = LeListaVersoes(resposta);
        // Checked before it is dereferenced. An answer with [Lista] and no versions is an empty
        // list, while one without [Lista] gives no list at all, as the error page below shows.
        QVERIFY(lista);
        QStringList lidas;
        for (const VersaoOferecida& v : *lista)
            lidas.append(v.tag + u'|' + v.nome + u'|' + v.base);
        QCOMPARE(lidas, versoes);
        QVERIFY(!LeListaVersoes(QStringLiteral("<html>erro 500</html>")));
        // The base may end in a slash or not; the address gets exactly one either way.
        QCOMPARE(
            UrlListaVersoes(QStringLiteral("https://s/"), QStringLiteral("nova versao")),
            QStringLiteral("https://s/Arquivos/Biblia-Texto/listar.php?prog=qv&tag=nova%20versao"));
        // "&" and "=" in the term are encoded as %26 and %3D, so what the user types cannot add a
        // parameter to the request.
        QCOMPARE(UrlListaVersoes(QStringLiteral("https://s"), QStringLiteral("almeida&x=1")),
                 QStringLiteral(
                     "https://s/Arquivos/Biblia-Texto/listar.php?prog=qv&tag=almeida%26x%3D1"));
    }

    // QTest finds its tests through the slots that moc reads in this class, so a test defined
    // below must also be declared here.
    void livros();
    void trata_data();
    void trata();
    void abreviaturasImpressas();
    void caixa_data();
    void caixa();
    void caixaRegrasDeTecla();
    void versao_data();
    void versao();
    void referencias_data();
    void referencias();
    void varredura();
    void formatoAntigo();
    void passos();
    void ajuste();
    void importacao_data();
    void importacao();
    void importacaoMarcos();
    void importacaoCapitulosAusentes();
    void importacaoNaoDeixaMeiaVersao();
    void importacaoNumerosEnormes();
    void bibliaLivreInteira();
};

// Books are numbered from 1 to 66 and have two spellings: NomeDoLivro gives the one shown today,
// NomeNoArquivo the one written in version files.
void TstBible::livros() {
    QCOMPARE(NomeDoLivro(1), QStringLiteral("Gênesis"));
    QCOMPARE(NomeDoLivro(46), QStringLiteral("I Coríntios"));
    QCOMPARE(NomeDoLivro(28), QStringLiteral("Oseias"));
    QCOMPARE(NomeDoLivro(33), QStringLiteral("Miqueias"));
    // The version files keep the names they always had; both are read.
    QCOMPARE(NomeNoArquivo(46), QStringLiteral("I Corintios"));
    QCOMPARE(NomeNoArquivo(28), QStringLiteral("Oséias"));
    QCOMPARE(NomeNoArquivo(1), QStringLiteral("Gênesis"));
    // Either spelling must lead back to the same number, otherwise the files could not be read.
    // 28, 33 and 46 are books whose two spellings differ.
    for (int n : {1, 28, 33, 46, 47}) {
        QCOMPARE(LivroDoMarcador(NomeDoLivro(n)), n);
        QCOMPARE(LivroDoMarcador(NomeNoArquivo(n)), n);
    }
    QCOMPARE(NomeDoLivro(66), QStringLiteral("Apocalipse"));
    // Numbers outside 1 to 66 give an empty name, not an error.
    QVERIFY(NomeDoLivro(0).isEmpty());
    QVERIFY(NomeDoLivro(67).isEmpty());
    // The completion names are lower case, without accents and in alphabetical order.
    const QStringList& c = NomesParaCompletar();
    QCOMPARE(c.size(), 66);
    QCOMPARE(c.first(), QStringLiteral("ageu"));
    QCOMPARE(c.last(), QStringLiteral("zacarias"));
    // "i ..." before "ii ..." before "iii joao" before "isaias".
    QVERIFY(c.indexOf(QStringLiteral("i timoteo")) < c.indexOf(QStringLiteral("ii corintios")));
    QCOMPARE(c.indexOf(QStringLiteral("iii joao")) + 1, c.indexOf(QStringLiteral("isaias")));
    // Without its accent "Jó" is "jo", so this lookup takes "Jo" for book 18. The rule that "Jo"
    // means João belongs to trata, which knows the printed abbreviations.
    QCOMPARE(NumeroDoLivro(QStringLiteral("Jo 3 16")), 18);
    QCOMPARE(NumeroDoLivro(QStringLiteral("Jó 1 1")), 18);
    QCOMPARE(NumeroDoLivro(QStringLiteral("João 3 16")), 43);
    QCOMPARE(NumeroDoLivro(QStringLiteral("III João 1 2")), 64);
    QCOMPARE(NumeroDoLivro(QStringLiteral("joao 3 16")), 43);
    QCOMPARE(NumeroDoLivro(QStringLiteral("Gênesis")), 0); // no space after the name
    // Only the book's name is replaced by its standard spelling; the numbers stay as typed. A
    // space in front is dropped, and an unknown book leaves the text as it was.
    QCOMPARE(ReferenciaPadrao(QStringLiteral("gênesis 3:16")), QStringLiteral("Gênesis 3:16"));
    QCOMPARE(ReferenciaPadrao(QStringLiteral(" i corintios 13:4")),
             QStringLiteral("I Coríntios 13:4"));
    QCOMPARE(ReferenciaPadrao(QStringLiteral("xyz 1:1")), QStringLiteral("xyz 1:1"));
    // Completes from the beginning of a name, and gives an empty text when no book begins that
    // way.
    QCOMPARE(PuxaLivro(QStringLiteral("lam")), QStringLiteral("Lamentações"));
    QCOMPARE(PuxaLivro(QStringLiteral("ii te")), QStringLiteral("II Tessalonicenses"));
    QCOMPARE(PuxaLivro(QStringLiteral("xyz")), QString());
}

void TstBible::trata_data() {
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("espacos") << "Gênesis 3 16"
                             << "Gênesis 3:16";
    QTest::newRow("dois pontos") << "Gênesis 3:16"
                                 << "Gênesis 3:16";
    // A name written in full keeps the user's spelling, lower case included; only the spacing and
    // the separator are tidied. Abbreviations, by contrast, are replaced by the full name.
    QTest::newRow("como digitado") << "gênesis  3 : 16"
                                   << "gênesis 3:16";
    // A chapter without a verse means its first verse.
    QTest::newRow("sem versiculo") << "Salmos 23"
                                   << "Salmos 23:1";
    QTest::newRow("virgula") << "Apocalipse 22,21"
                             << "Apocalipse 22:21";
    QTest::newRow("virgula e espaco") << "Apocalipse 22, 21"
                                      << "Apocalipse 22:21";
    // A range is cut to its first verse, while the "28e29" form further down is kept whole.
    QTest::newRow("intervalo") << "Atos 2:1-4"
                               << "Atos 2:1";
    // Without a chapter there is no reference, so the result is empty. "gn" and the empty input
    // end the same way.
    QTest::newRow("so o livro") << "Gênesis"
                                << "";
    // The abbreviations printed in Almeida editions name their book, not the shortest name
    // they fold to: "Jo" is João, "Jó" is Jó.
    QTest::newRow("jo espacos") << "jo 3 16"
                                << "João 3:16";
    QTest::newRow("Jo dois pontos") << "Jo 3:16"
                                    << "João 3:16";
    // An abbreviation may touch the chapter, and a dot may separate the verse: "jo3.16" splits
    // into jo, 3 and 16.
    QTest::newRow("jo colado") << "jo3.16"
                               << "João 3:16";
    QTest::newRow("JO maiusculas") << "JO 1 1"
                                   << "João 1:1";
    QTest::newRow("jó") << "jó 1 1"
                        << "Jó 1:1";
    QTest::newRow("Jó") << "Jó 42:5"
                        << "Jó 42:5";
    QTest::newRow("jn") << "jn 1 17"
                        << "Jonas 1:17";
    QTest::newRow("jl") << "jl 2 28"
                        << "Joel 2:28";
    QTest::newRow("1jo") << "1jo 1 9"
                         << "I João 1:9";
    QTest::newRow("I Jo") << "I Jo 4 8"
                          << "I João 4:8";
    QTest::newRow("ex sem acento") << "ex 20 3"
                                   << "Êxodo 20:3";
    QTest::newRow("Êx") << "Êx 20:3"
                        << "Êxodo 20:3";
    // "joao" is the whole name without its accent, not an abbreviation, so it passes through
    // unchanged.
    QTest::newRow("joao por extenso") << "joao 3 16"
                                      << "joao 3:16";
    QTest::newRow("João por extenso") << "João 3 16"
                                      << "João 3:16";
    QTest::newRow("Jo e Jó por extenso") << "Jó 1 1"
                                         << "Jó 1:1";
    QTest::newRow("versiculos com e") << "Romanos 8 28e29"
                                      << "Romanos 8:28e29";
    QTest::newRow("vazio") << ""
                           << "";
    QTest::newRow("livro desconhecido") << "xyz 1 1"
                                        << "";
    // The leading 1 could begin "1 Co", but no letters follow, so there is no book.
    QTest::newRow("so numeros") << "1 1"
                                << "";
    // The tab counts as a space and the control character disappears, which leaves "Gênesis 3 16".
    QTest::newRow("controle") << "Gênesis\t3\x01 16"
                              << "Gênesis 3:16";
    QTest::newRow("abreviatura colada") << "gn1.1"
                                        << "Gênesis 1:1";
    QTest::newRow("abreviatura numerada") << "1 co 13"
                                          << "I Coríntios 13:1";
    QTest::newRow("abreviatura 1co") << "1co13.4"
                                     << "I Coríntios 13:4";
    QTest::newRow("romano e abreviatura") << "ii ts 2 3"
                                          << "II Tessalonicenses 2:3";
    // "apoc" is not a printed abbreviation; it works because only one book begins that way.
    QTest::newRow("inicio unico") << "apoc 22 21"
                                  << "Apocalipse 22:21";
    // With a digit for the numeral the book is rewritten in its standard form, even though its
    // name is written in full.
    QTest::newRow("1 corintios por extenso") << "1 corintios 13 4"
                                             << "I Coríntios 13:4";
    QTest::newRow("os") << "os 11 1"
                        << "Oseias 11:1";
    QTest::newRow("mq") << "mq 5 2"
                        << "Miqueias 5:2";
    QTest::newRow("abreviatura sem numero") << "gn"
                                            << "";
    // The first letter must not be taken for the Roman numeral I, which would leave "s 53 5".
    QTest::newRow("isaias nao e I") << "is 53 5"
                                    << "Isaías 53:5";
}

void TstBible::trata() {
    QFETCH(QString, entrada);
    QFETCH(QString, referencia);
    // The namespace is spelled out because inside this class the plain name trata means the test
    // slot itself.
    QCOMPARE(quelvana::trata(entrada), referencia);
}

void TstBible::abreviaturasImpressas() {
    // The list printed in every Almeida edition, in the order of the books.
    const QStringList impressas =
        QStringLiteral(
            "Gn Êx Lv Nm Dt Js Jz Rt 1Sm 2Sm 1Rs 2Rs 1Cr 2Cr Ed Ne Et Jó Sl Pv Ec Ct Is Jr Lm Ez "
            "Dn Os Jl Am Ob Jn Mq Na Hc Sf Ag Zc Ml Mt Mc Lc Jo At Rm 1Co 2Co Gl Ef Fp Cl 1Ts 2Ts "
            "1Tm 2Tm Tt Fm Hb Tg 1Pe 2Pe 1Jo 2Jo 3Jo Jd Ap")
            .split(u' ');
    // Guards the loop below, which pairs entry i with book i + 1; one abbreviation missing or
    // extra would shift every book after it.
    QCOMPARE(impressas.size(), kNumLivros);
    for (int i = 0; i < kNumLivros; ++i) {
        const QString livro = NomeDoLivro(i + 1);
        const QString& a = impressas[i];
        QCOMPARE(LivroDaAbreviaturaPadrao(a), i + 1);
        // Each abbreviation is tried spaced as printed, then in lower case and touching the
        // chapter: "1Sm 1 1" gives I Samuel 1:1 and "1sm1.2" gives I Samuel 1:2.
        QCOMPARE(quelvana::trata(a + QStringLiteral(" 1 1")), livro + QStringLiteral(" 1:1"));
        QCOMPARE(quelvana::trata(a.toLower() + QStringLiteral("1.2")),
                 livro + QStringLiteral(" 1:2"));
        // Without its accent it is the same book, but "Jó" without its accent is "Jo", João.
        const QString semAcento = NormalizaBusca(a);
        QCOMPARE(quelvana::trata(semAcento + QStringLiteral(" 2 3")),
                 (a == u"Jó" ? NomeDoLivro(43) : livro) + QStringLiteral(" 2:3"));
    }
    // The standard list accepts only the printed forms. LivroDaAbreviatura is wider and still
    // finds João from "joa".
    QCOMPARE(LivroDaAbreviaturaPadrao(QStringLiteral("joa")), 0);
    QCOMPARE(LivroDaAbreviatura(QStringLiteral("joa")), 43); // other spellings still work
    QCOMPARE(LivroDaAbreviatura(QStringLiteral("apoc")), 66);
    // The chapters of the books, as the import checks them against.
    int capitulos = 0;
    // The sum checks the whole table at once: one wrong chapter count would move it away from
    // 1189, unless a second error cancelled it out.
    for (int n = 1; n <= kNumLivros; ++n)
        capitulos += NumCapitulosDoLivro(n);
    QCOMPARE(capitulos, 1189);
    QCOMPARE(NumCapitulosDoLivro(19), 150);
    QCOMPARE(NumCapitulosDoLivro(0), 0);
}

void TstBible::caixa_data() {
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("caixa");
    QTest::newRow("1 C") << "1c"
                         << "I c";
    QTest::newRow("1 C O completa") << "1co"
                                    << "I Coríntios ";
    // No book that begins with T has a third part, so the 3 is left as typed.
    QTest::newRow("3 T nao converte") << "3t"
                                      << "3t";
    // III João is the only third book, so a single letter completes it.
    QTest::newRow("3 J") << "3j"
                         << "III João ";
    QTest::newRow("ii S") << "iis"
                          << "II Samuel "; // "ii s" completes at once
    // A lower-case L followed by a space is taken for the numeral I, which it resembles.
    QTest::newRow("l espaco") << "l "
                              << "I ";
    // The completed name ends in a space, ready for the chapter.
    QTest::newRow("gen") << "gen"
                         << "Gênesis ";
    // After a completed name neither a second space nor a leading zero is accepted, since no
    // chapter starts with 0.
    QTest::newRow("so digito depois") << "gen 0"
                                      << "Gênesis ";
    QTest::newRow("digito depois") << "gen1"
                                   << "Gênesis 1";
    // Right after a completion Backspace removes the whole name; once a digit has been typed it
    // removes one character, as the next row shows.
    QTest::newRow("backspace apaga o livro") << "gen\b"
                                             << "";
    QTest::newRow("backspace depois do numero") << "gen12\b"
                                                << "Gênesis 1";
    // Jó, João, Joel, Jonas and Josué all begin this way, so nothing is completed. The space in
    // the next row settles it as João, following the printed abbreviation.
    QTest::newRow("jo ambiguo") << "jo"
                                << "jo";
    QTest::newRow("jo espaco") << "jo "
                               << "João ";
    QTest::newRow("jo 3 16") << "jo 3 16"
                             << "João 3 16";
    QTest::newRow("jó espaco") << "jó 1"
                               << "Jó 1";
    // Letters that stop spelling the completed name give the box back what was typed.
    QTest::newRow("amor") << "amor"
                          << "amor";
    QTest::newRow("deus") << "deus"
                          << "deus";
    QTest::newRow("santo") << "santo"
                           << "santo";
    QTest::newRow("coracao") << "coracao"
                             << "coracao";
    QTest::newRow("israel") << "israel"
                            << "israel";
    QTest::newRow("camelo") << "camelo"
                            << "camelo";
    QTest::newRow("genx") << "genx"
                          << "genx";
    QTest::newRow("palavras e mais palavras") << "amor de deus"
                                              << "amor de deus";
    // Typed letters that go on spelling the completed name are absorbed, with or without the
    // accent, so the result is "Amós 5" and not "Amós os 5".
    QTest::newRow("o nome inteiro") << "amos 5"
                                    << "Amós 5";
    // Four Backspaces empty the box after completion was given up for "amor". From empty it must
    // start afresh, so "gen1" completes again.
    QTest::newRow("palavras apagadas completam de novo") << "amor\b\b\b\bgen1"
                                                         << "Gênesis 1";
    QTest::newRow("joa") << "joa"
                         << "João ";
    QTest::newRow("I Co") << "I Co"
                          << "I Coríntios ";
    QTest::newRow("ii te") << "ii te"
                           << "II Tessalonicenses ";
    QTest::newRow("lam") << "lam"
                         << "Lamentações ";
    QTest::newRow("referencia inteira") << "joa3 16"
                                        << "João 3 16";
}

void TstBible::caixa() {
    QFETCH(QString, teclas);
    QFETCH(QString, caixa);
    // A new box for each row, because it remembers earlier keys: what was typed before a
    // completion has to be there to be given back.
    CaixaReferencia c;
    QCOMPARE(Digita(c, teclas), caixa);
}

void TstBible::caixaRegrasDeTecla() {
    // The key rules alone, before the character goes in.
    struct Caso {
        // `depois` is the box before the letter itself goes in: "3" and "j" give "III ", and the
        // "j" is added afterwards.
        QString antes;
        QString letra;
        QString depois;
    };
    // A digit becomes a Roman numeral only when the letter can begin a book with that number.
    // Numerals already typed in letters keep their case and gain just the space: "ii" and "s" give
    // "ii ".
    const Caso casos[] = {{"3", "t", "3"},      {"3", "j", "III "}, {"1", "c", "I "},
                          {"2", "s", "II "},    {"ii", "s", "ii "}, {"iii", "c", "iii"},
                          {"iii", "j", "iii "}, {"I", "p", "I "}};
    for (const Caso& k : casos) {
        CaixaReferencia c;
        // A copy, because the key rule edits its argument in place.
        QString t = k.antes;
        c.TeclaAntes(int(k.letra.toUpper()[0].unicode()), k.letra, t, false);
        QCOMPARE(t, k.depois);
    }
    // Enter adds, Down goes to the list.
    CaixaReferencia c;
    QString t = QStringLiteral("Gênesis 1");
    QCOMPARE(c.TeclaAntes(Qt::Key_Return, {}, t, false), CaixaReferencia::Efeito::Adicionar);
    QCOMPARE(c.TeclaAntes(Qt::Key_Down, {}, t, false), CaixaReferencia::Efeito::IrParaLista);
    // Selecting all the text lifts the digits-only rule.
    QCOMPARE(Digita(c, QStringLiteral("gen")), QStringLiteral("Gênesis "));
    t = QStringLiteral("Gênesis ");
    // With everything selected the "e" replaces the whole text. Without the true at the end, the
    // rule that allows only digits after a completed book would reject the letter.
    c.TeclaAntes(int(u'E'), QStringLiteral("e"), t, true);
    QCOMPARE(c.Mudou(QStringLiteral("e")), QStringLiteral("e"));
}

void TstBible::versao_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("livro");
    QTest::addColumn<int>("capitulo");
    // Zero stands for a chapter that must not be found; `ultimo` is then not looked at.
    QTest::addColumn<int>("versos");
    QTest::addColumn<QString>("ultimo");
    QTest::newRow("crlf") << VelhoPequeno() << 1 << 3 << 4 << "4 Último do três.";
    QTest::newRow("so lf") << VelhoPequeno("\n") << 1 << 3 << 4 << "4 Último do três.";
    QTest::newRow("so cr") << VelhoPequeno("\r") << 1 << 3 << 4 << "4 Último do três.";
    // The file says "Lamentações de Jeremias", yet the chapter is found under book 25.
    QTest::newRow("nome antigo") << VelhoPequeno() << 25 << 3 << 22 << "22 Misericórdia 22.";
    // The sample goes from chapter 1 straight to 3, so 2 must come back empty and not as the
    // neighbouring chapter.
    QTest::newRow("capitulo ausente") << VelhoPequeno() << 1 << 2 << 0 << "";
    // Here the accents are UTF-8, and the three bytes of the byte order mark must not hide the
    // marker that follows them.
    QTest::newRow("bom utf8") << (QByteArray("\xEF\xBB\xBF") +
                                  QStringLiteral(">Gênesis [1]\r\n1 Luz.\r\n").toUtf8())
                              << 1 << 1 << 1 << "1 Luz.";
    // A file cut in the middle of a line keeps its last, partial line as a verse.
    QTest::newRow("truncado") << QByteArray(">G\xEAnesis [1]\r\n1 Luz.\r\n2 Tre") << 1 << 1 << 2
                              << "2 Tre";
    // Chapters may stand in any order. Of two with the same number the first wins: chapter 2 has
    // the single verse "1 B.", and the later "X." and "Y." are ignored.
    QTest::newRow("fora de ordem e duplicado")
        << QByteArray(">G\xEAnesis [2]\r\n1 B.\r\n>G\xEAnesis [1]\r\n1 A.\r\n>G\xEAnesis [2]\r\n1 "
                      "X.\r\n2 Y.\r\n")
        << 1 << 2 << 1 << "1 B.";
    // Verses are counted by line, so they need no number of their own.
    QTest::newRow("versos sem numero")
        << QByteArray(">G\xEAnesis [1]\r\nLuz.\r\nTrevas.\r\n") << 1 << 1 << 2 << "Trevas.";
    // Without the closing bracket the line opens no chapter, and the verse after it belongs
    // nowhere.
    QTest::newRow("marcador quebrado")
        << QByteArray(">G\xEAnesis [1\r\n1 A.\r\n") << 1 << 1 << 0 << "";
    QTest::newRow("vazio") << QByteArray() << 1 << 1 << 0 << "";
}

void TstBible::versao() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, livro);
    QFETCH(int, capitulo);
    QFETCH(int, versos);
    QFETCH(QString, ultimo);
    VersaoBiblia v;
    // Loaded from memory as the Old Testament; every chapter asked for in the table belongs to it.
    v.CarregaBytes(VersaoBiblia::Testamento::Velho, bytes);
    const QStringList l = v.Capitulo(livro, capitulo);
    if (versos == 0) {
        // A missing chapter is a wholly empty list, without even the two padding lines of a
        // chapter that exists.
        QVERIFY(l.isEmpty());
        return;
    }
    // A chapter comes back with an empty line at each end, so that index n is verse n. Four verses
    // make a list of 6, with the last verse at l[4].
    QCOMPARE(l.size(), versos + 2);
    QCOMPARE(l.first(), QString());
    QCOMPARE(l.last(), QString());
    QCOMPARE(l[versos], ultimo);
    // A ">" inside a verse is text: the chapter goes on after it.
    if (livro == 1 && capitulo == 3)
        QCOMPARE(l[2], QStringLiteral("2 Segundo do três, com 2 > 1 no meio."));
}

void TstBible::referencias_data() {
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QString>("texto");
    // The text is the book and chapter, a blank line and the verse with its number. The verse
    // number is not repeated in the heading.
    QTest::newRow("genesis") << "Gênesis 3:2"
                             << "Gênesis 3\r\n\r\n2 Segundo do três, com 2 > 1 no meio.";
    // The heading uses the book's standard spelling, whatever the user typed.
    QTest::newRow("como digitado") << "gênesis 1:3"
                                   << "Gênesis 1\r\n\r\n3 E houve tarde e manhã.";
    QTest::newRow("salmo 119") << "Salmos 119:105"
                               << "Salmos 119\r\n\r\n105 Lâmpada 105.";
    // For a pair of verses the lookup gives only the first.
    QTest::newRow("e") << "Gênesis 3:2e4"
                       << "Gênesis 3\r\n\r\n2 Segundo do três, com 2 > 1 no meio.";
    QTest::newRow("lamentacoes") << "Lamentações 3:22"
                                 << "Lamentações 3\r\n\r\n22 Misericórdia 22.";
    QTest::newRow("novo") << "Atos 2:2"
                          << "Atos 2\r\n\r\n2 Veio um som.";
    // Gênesis 3 has four verses, so index 5 is the empty closing line of the chapter; it must
    // count as not found. Verse 0 meets the opening line in the same way.
    QTest::newRow("alem do ultimo") << "Gênesis 3:5"
                                    << "";
    QTest::newRow("versiculo zero") << "Gênesis 3:0"
                                    << "";
    // The lookup does not add the missing verse; that is the work of trata, which must run first
    // on typed text.
    QTest::newRow("sem versiculo") << "Gênesis 3"
                                   << "";
    QTest::newRow("capitulo zero") << "Gênesis 0:1"
                                   << "";
    QTest::newRow("enorme") << "Gênesis 999:999"
                            << "";
    QTest::newRow("livro sem capitulo") << "Êxodo 1:1"
                                        << "";
    QTest::newRow("desconhecido") << "xyz 1:1"
                                  << "";
    // Two thousand digits overflow any integer type, and the lookup must answer with nothing
    // instead of some wrapped number.
    QTest::newRow("longo") << QStringLiteral("Gênesis 1:") + QString(2000, u'9') << "";
}

void TstBible::referencias() {
    QFETCH(QString, referencia);
    QFETCH(QString, texto);
    AjustesTemporarios t;
    QTemporaryDir& dir = t.dir;
    QDir().mkpath(dir.path() + QStringLiteral("/Biblia"));
    QVERIFY(Grava(dir.path() + QStringLiteral("/Biblia/Velho_TST.txt"), VelhoPequeno()));
    QVERIFY(Grava(dir.path() + QStringLiteral("/Biblia/Novo_TST.txt"), NovoPequeno()));
    Ajustes& ajustes = t.ajustes;
    // The collection is given the parent folder and looks for the versions in its "Biblia"
    // subfolder.
    AcervoBiblias acervo(dir.path(), ajustes);
    acervo.CarregaLivros();
    const Passagem p = acervo.TextoDaReferencia(referencia);
    QCOMPARE(p.texto, texto);
    // Three lines are the least a chapter with a verse can have: the verse and the two empty ones
    // around it.
    if (!texto.isEmpty()) QVERIFY(p.LinhasCapitulo.size() >= 3);
}

void TstBible::varredura() {
    AjustesTemporarios t;
    QTemporaryDir& dir = t.dir;
    const QString b = dir.path() + QStringLiteral("/Biblia");
    QDir().mkpath(b);
    // Three ways a file may be named: with a year after the tag, all in capitals, and plain.
    for (const char* nome : {"Velho_NVI_2000.txt", "VELHO_ARC.TXT", "Velho_BLV.txt"})
        QVERIFY(Grava(b + u'/' + QLatin1String(nome), VelhoPequeno()));
    QVERIFY(Grava(b + QStringLiteral("/Novo_BLV.txt"), NovoPequeno()));
    // A version exists through its Old Testament file, so this lone New Testament must not appear
    // in the count.
    QVERIFY(Grava(b + QStringLiteral("/Novo_Sem_Velho.txt"), NovoPequeno()));
    Ajustes& ajustes = t.ajustes;
    // "Default" = 3 but the remembered file is gone: the first version becomes current.
    QVERIFY(ajustes.GravaBibliaPadrao(5));
    QVERIFY(ajustes.GravaTextoBibliaPadrao(QStringLiteral("Velho_JFA")));
    AcervoBiblias acervo(dir.path(), ajustes);
    acervo.CarregaLivros();
    // Versions are numbered from 1 in the order of their tags, without regard to capitals in the
    // file name.
    QCOMPARE(acervo.NumVersoes(), 3);
    QCOMPARE(acervo.Tag(1), QStringLiteral("ARC"));
    QCOMPARE(acervo.Tag(2), QStringLiteral("BLV"));
    QCOMPARE(acervo.Tag(3), QStringLiteral("NVI"));
    QCOMPARE(acervo.VersaoPadrao(), 1);
    // The fallback is also written back to the settings, so the number and the file name
    // remembered there agree again.
    QCOMPARE(ajustes.BibliaPadrao(), 1);
    QCOMPARE(ajustes.ArquivoBiblia(3), QStringLiteral("Velho_NVI_2000.txt"));
    QCOMPARE(ajustes.TextoBibliaPadrao(), QStringLiteral("VELHO_ARC.TXT"));
    // The current version was loaded and its older marker rewritten in the file.
    const QString arc = LeTexto(b + QStringLiteral("/VELHO_ARC.TXT")).texto;
    // The sample's "Lamentações de Jeremias" is replaced on disk, so a later load finds the
    // current name.
    QVERIFY(arc.contains(QStringLiteral(">Lamentações [3]")));
    QVERIFY(!arc.contains(QStringLiteral("de Jeremias")));
    // The others stay untouched until used.
    QCOMPARE(LeTexto(b + QStringLiteral("/Velho_BLV.txt")).texto,
             LeTexto(b + QStringLiteral("/Velho_NVI_2000.txt")).texto);
    QVERIFY(
        acervo.TextoDaReferencia(QStringLiteral("Atos 2:1")).texto.isEmpty()); // ARC has no Novo
    // BLV has both files, so the reference in Atos that ARC could not answer now succeeds.
    QVERIFY(acervo.EscolheVersao(2));
    QCOMPARE(ajustes.BibliaPadrao(), 2);
    QCOMPARE(ajustes.TextoBibliaPadrao(), QStringLiteral("Velho_BLV.txt"));
    QCOMPARE(acervo.TextoDaReferencia(QStringLiteral("Atos 2:1")).texto,
             QStringLiteral("Atos 2\r\n\r\n1 No dia."));
    // There are three versions, so 4 is out of range and refused.
    QVERIFY(!acervo.EscolheVersao(4));
    // A later start keeps the chosen version by its file, even when the numbers move.
    QVERIFY(Grava(b + QStringLiteral("/Velho_AAA.txt"), VelhoPequeno()));
    AcervoBiblias outro(dir.path(), ajustes);
    outro.CarregaLivros();
    QCOMPARE(outro.Tag(outro.VersaoPadrao()), QStringLiteral("BLV"));
    // Forty-five versions: all listed.
    for (int i = 0; i < 45; ++i)
        QVERIFY(Grava(b + QStringLiteral("/Velho_V%1.txt").arg(i, 2, 10, QChar(u'0')),
                      QByteArray(">G\xEAnesis [1]\r\n1 A.\r\n")));
    AcervoBiblias muitas(dir.path(), ajustes);
    muitas.CarregaLivros();
    // The three from the start, AAA and the forty-five new ones.
    QCOMPARE(muitas.NumVersoes(), 49);
    // No folder at all: no version, lookups find nothing.
    QTemporaryDir vazio;
    // A missing "Biblia" folder is an ordinary state: the scan ends with no versions, and later
    // lookups must cope with that.
    AcervoBiblias nada(vazio.path(), ajustes);
    nada.CarregaLivros();
    QCOMPARE(nada.NumVersoes(), 0);
    QVERIFY(nada.TextoDaReferencia(QStringLiteral("Gênesis 1:1")).texto.isEmpty());
}

void TstBible::formatoAntigo() {
    // Files of the older format are moved aside whole, never deleted.
    AjustesTemporarios t;
    QTemporaryDir& dir = t.dir;
    const QString b = dir.path() + QStringLiteral("/Biblia");
    QDir().mkpath(b);
    // The older format writes abbreviated books with no brackets around the chapter, ">GEN 1"
    // where today's files have ">Gênesis [1]".
    QByteArray antigo(">GEN 1\r\n1 A.\r\n");
    // 3 << 20 is 3,145,728 bytes of filler in one line, which puts the ">1 Sam 1" marker far into
    // the file.
    antigo += QByteArray(3 << 20, 'x'); // the marker lies beyond the first block read
    antigo += "\r\n>1 Sam 1\r\n1 B.\r\n";
    QVERIFY(Grava(b + QStringLiteral("/Velho_OLD.txt"), antigo));
    QVERIFY(Grava(b + QStringLiteral("/Novo_OLD.txt"), QByteArray(">MT 1\r\n")));
    QVERIFY(Grava(b + QStringLiteral("/Velho_BOA.txt"), VelhoPequeno()));
    Ajustes& ajustes = t.ajustes;
    AcervoBiblias acervo(dir.path(), ajustes);
    const AcervoBiblias::Varredura r = acervo.CarregaLivros();
    // Both files of the version are moved, the Old Testament first, and the names are returned so
    // that the user can be told.
    QCOMPARE(r.movidos,
             (QStringList{QStringLiteral("Velho_OLD.txt"), QStringLiteral("Novo_OLD.txt")}));
    QCOMPARE(acervo.NumVersoes(), 1);
    const QString lado = b + u'/' + AcervoBiblias::kPastaFormatoAntigo;
    // The text is plain ASCII, one character per byte, so equal sizes show that the large file was
    // moved without being cut.
    QCOMPARE(LeTexto(lado + QStringLiteral("/Velho_OLD.txt")).texto.size(), antigo.size());
    QVERIFY(QFile::exists(lado + QStringLiteral("/Novo_OLD.txt")));
    // The second start has nothing more to say.
    QVERIFY(acervo.CarregaLivros().movidos.isEmpty());
}

void TstBible::passos() {
    // Built the way VersaoBiblia::Capitulo returns a chapter, with an empty line at each end so
    // that linhas[n] is verse n.
    const QStringList linhas{QString(), QStringLiteral("1 Um."), QStringLiteral("2 Dois."),
                             QStringLiteral("3 Três."), QString()};
    const Passo p = ProximoVersiculo(QStringLiteral("Gênesis 3:2"), linhas);
    QCOMPARE(p.referencia, QStringLiteral("Gênesis 3:3"));
    QCOMPARE(p.texto, QStringLiteral("Gênesis 3\r\n\r\n3 Três."));
    // The step after verse 3 lands on the empty closing line, which means there is no next verse.
    // Going back from verse 1 meets the opening line.
    QVERIFY(ProximoVersiculo(QStringLiteral("Gênesis 3:3"), linhas).texto.isEmpty());
    // From a pair of verses the step back starts at the first one: 2 becomes 1.
    QCOMPARE(VersiculoAnterior(QStringLiteral("Gênesis 3:2e3"), linhas).referencia,
             QStringLiteral("Gênesis 3:1"));
    QVERIFY(VersiculoAnterior(QStringLiteral("Gênesis 3:1"), linhas).texto.isEmpty());
    QVERIFY(ProximoVersiculo(QStringLiteral("Gênesis 3"), linhas).texto.isEmpty());
    // Verse 9 lies beyond the five lines of the list and has to be rejected before it is used as
    // an index.
    QVERIFY(ProximoVersiculo(QStringLiteral("Gênesis 3:9"), linhas).texto.isEmpty());
    // The number moves from the verse line up into the heading. When the line has none, the second
    // argument supplies it, 7 in the case below.
    QCOMPARE(TrataUmSo(QStringLiteral("Gênesis 3\r\n\r\n16 Porque amou.")),
             QStringLiteral("Gênesis 3:16\r\nPorque amou."));
    QCOMPARE(TrataUmSo(QStringLiteral("Gênesis 3\r\n\r\nSem número."), 7),
             QStringLiteral("Gênesis 3:7\r\nSem número."));
}

void TstBible::ajuste() {
    // Each character 10 px wide and a line 20 px high at every size times size/10.
    const Medidor m = [](const QString& t, double tamanho) {
        MedidaTexto r;
        const QStringList l = t.split(u'\n');
        qsizetype maior = 0;
        // The widest line decides the width, as in a real text block.
        for (const QString& s : l)
            maior = std::max(maior, s.size());
        r.largura = maior * tamanho;
        r.altura = l.size() * 2.0 * tamanho;
        return r;
    };
    const QString curto = QStringLiteral("Gênesis 3:16\r\nPorque amou.");
    const LeituraAjustada a = AjustaLeitura(curto, m, 1920, 1080);
    // The filler is 80 words of four letters: every fifth "a" becomes a space, because a text
    // without spaces would offer no place to wrap.
    const LeituraAjustada b = AjustaLeitura(
        curto + QString(u' ') +
            QString(400, u'a').replace(QStringLiteral("aaaaa"), QStringLiteral("aaaa ")),
        m, 1920, 1080);
    QVERIFY(a.tamanho > b.tamanho);
    // A long passage shrinks, but not below the smallest readable size.
    QVERIFY(b.tamanho >= kMenorTamanhoLeitura);
    // The result fits 92 % of the width and 80 % of the height.
    const MedidaTexto mb = m(b.texto, b.tamanho);
    QVERIFY(mb.largura <= 0.92 * 1920 + 0.5);
    QVERIFY(mb.altura <= 0.8 * 1080 + 0.5);
}

void TstBible::importacao_data() {
    QTest::addColumn<QByteArray>("xml");
    // Holds just the beginning of the message, since the rest may carry details. An empty value
    // means that the import must succeed.
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QString>("esperado"); // a lookup and its text after importing
    // Counts only the gaps up to the last verse present in each chapter; verses missing after it
    // cannot be known.
    QTest::addColumn<int>("ausentes");
    QTest::addColumn<QStringList>("desconhecidos");
    // Verse 3 is missing in Gênesis 1 and verses 1 to 15 in João 3, hence 1 + 15. The note is
    // dropped, the line break inside the verse becomes one space, and the escaped ">" is stored as
    // "›". Book 70 is reported by its name.
    QTest::newRow("zefania")
        << QByteArray("<?xml version='1.0' encoding='UTF-8'?><XMLBIBLE biblename='Teste Z'>"
                      "<BIBLEBOOK bnumber='1' bname='Genesis'><CHAPTER cnumber='1'>"
                      "<VERS vnumber='1'>No come\xC3\xA7o <NOTE>nota</NOTE>havia\n  luz &gt; "
                      "trevas.</VERS>"
                      "<VERS vnumber='2'>Dois.</VERS><VERS "
                      "vnumber='4'>Quatro.</VERS></CHAPTER></BIBLEBOOK>"
                      "<BIBLEBOOK bnumber='70' bname='Tobias'><CHAPTER cnumber='1'><VERS "
                      "vnumber='1'>T.</VERS>"
                      "</CHAPTER></BIBLEBOOK>"
                      "<BIBLEBOOK bnumber='43'><CHAPTER cnumber='3'><VERS "
                      "vnumber='16'>Amou.</VERS></CHAPTER>"
                      "</BIBLEBOOK></XMLBIBLE>")
        << ""
        << "Gênesis 1:1=Gênesis 1\r\n\r\n1 No começo havia luz › trevas." << 1 + 15
        << QStringList{QStringLiteral("Tobias")};
    // Verse 2 is absent, but its line has to be kept in the file: verse n is line n, and without
    // the gap "Três." would be found as verse 2.
    QTest::newRow("lacuna")
        << QByteArray(
               "<XMLBIBLE><BIBLEBOOK bnumber='1'><CHAPTER cnumber='1'><VERS vnumber='1'>Um.</VERS>"
               "<VERS vnumber='3'>Tr\xC3\xAAs.</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>")
        << ""
        << "Gênesis 1:3=Gênesis 1\r\n\r\n3 Três." << 1 << QStringList{};
    // Text inside the <w> element belongs to the verse, the note does not. OSIS names books by
    // short ids, so the unknown one is reported as "Tob".
    QTest::newRow("osis")
        << QByteArray(
               "<osis xmlns='http://www.bibletechnologies.net/2003/OSIS/namespace'><osisText>"
               "<div type='book' osisID='Gen'><chapter osisID='Gen.1'>"
               "<verse osisID='Gen.1.1'>No <w lemma='x'>come\xC3\xA7o</w> "
               "<note>n</note>era.</verse>"
               "<verse osisID='Gen.1.2'>Dois.</verse></chapter></div>"
               "<div type='book' osisID='Tob'><chapter osisID='Tob.1'><verse "
               "osisID='Tob.1.1'>T.</verse>"
               "</chapter></div>"
               "<div type='book' osisID='John'><chapter osisID='John.3'>"
               "<verse osisID='John.3.16'>Amou.</verse></chapter></div></osisText></osis>")
        << ""
        << "João 3:16=João 3\r\n\r\n16 Amou." << 15 << QStringList{QStringLiteral("Tob")};
    // Chapters and verses are empty elements that mark a start (sID) and an end (eID). The verse
    // text lies between them and not inside an element.
    QTest::newRow("osis marcos")
        << QByteArray(
               "<osis><osisText><div type='book' osisID='Ps'><chapter sID='Ps.23' osisID='Ps.23'/>"
               "<verse sID='Ps.23.1' osisID='Ps.23.1'/>O Senhor \xC3\xA9 meu pastor;<verse "
               "eID='Ps.23.1'/>"
               "<verse sID='Ps.23.2' osisID='Ps.23.2'/>Deitar-me faz.<verse eID='Ps.23.2'/>"
               "<chapter eID='Ps.23'/></div></osisText></osis>")
        << ""
        << "Salmos 23:2=Salmos 23\r\n\r\n2 Deitar-me faz." << 0 << QStringList{};
    // A heading inside a milestone verse is no verse text; a paragraph break is a space.
    QTest::newRow("osis titulo no verso")
        << QByteArray("<osis><osisText><div type='book' osisID='Acts'><chapter osisID='Acts.1'>"
                      "<p><verse sID='Acts.1.1' osisID='Acts.1.1'/>Antes do t\xC3\xADtulo</p>"
                      "<title>Cabe\xC3\xA7"
                      "alho</title><p>Primeiras palavras,</p>"
                      "<verse eID='Acts.1.1'/></chapter></div></osisText></osis>")
        << ""
        << "Atos 1:1=Atos 1\r\n\r\n1 Antes do título Primeiras palavras," << 0 << QStringList{};
    // Line, line group and line break boundaries and removed notes separate words; a note
    // before punctuation leaves no space.
    QTest::newRow("osis fronteiras")
        << QByteArray("<osis><osisText><div type='book' osisID='Ps'><chapter osisID='Ps.3'>"
                      "<verse osisID='Ps.3.1'><lg><l>Deus.\xE2\x80\x9D</l><l type='selah'>"
                      "Sel\xC3\xA1.</l></lg>Sofrimento.<note>n</note>Eles<lb/>vieram ao "
                      "mundo<note>n</note>, e</verse></chapter></div></osisText></osis>")
        << ""
        << "Salmos 3:1=Salmos 3\r\n\r\n1 Deus.\u201D Selá. Sofrimento. Eles vieram ao mundo, e" << 0
        << QStringList{};
    // A milestone verse runs across a section break up to its end mark.
    QTest::newRow("osis marco atravessa secao")
        << QByteArray("<osis><osisText><div type='book' osisID='Mark'><chapter osisID='Mark.1'>"
                      "<div type='section'><p><verse sID='Mark.1.1' osisID='Mark.1.1'/>In\xC3\xAD"
                      "cio</p></div><div type='section'><title>Se\xC3\xA7\xC3\xA3o</title><p>e "
                      "fim.<verse eID='Mark.1.1'/></p></div></chapter></div></osisText></osis>")
        << ""
        << "Marcos 1:1=Marcos 1\r\n\r\n1 Início e fim." << 0 << QStringList{};
    // The line break element must leave a space, or the words would run together as "SENHOR,o".
    QTest::newRow("zefania quebra de linha")
        << QByteArray("<XMLBIBLE><BIBLEBOOK bnumber='1'><CHAPTER cnumber='1'><VERS vnumber='1'>"
                      "SENHOR,<BR art='x-nl' />o Deus</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>")
        << ""
        << "Gênesis 1:1=Gênesis 1\r\n\r\n1 SENHOR, o Deus" << 0 << QStringList{};
    // The name decides when the number is off the 66 books or disagrees with it; a two-letter
    // name ("Jo": Jó or João) never overrides a number.
    QTest::newRow("zefania pelo nome")
        << QByteArray("<XMLBIBLE><BIBLEBOOK bnumber='89' bname='Psalms'><CHAPTER cnumber='23'>"
                      "<VERS vnumber='1'>Pastor.</VERS></CHAPTER></BIBLEBOOK>"
                      "<BIBLEBOOK bnumber='43' bname='Jo'><CHAPTER cnumber='3'><VERS "
                      "vnumber='16'>Amou.</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>")
        << ""
        << "Salmos 23:1=Salmos 23\r\n\r\n1 Pastor." << 15 << QStringList{};
    // The number says Gênesis and the name says Revelation; the name wins, and the English name is
    // recognised.
    QTest::newRow("zefania nome discorda")
        << QByteArray("<XMLBIBLE><BIBLEBOOK bnumber='1' bname='Revelation'><CHAPTER cnumber='1'>"
                      "<VERS vnumber='1'>Revela\xC3\xA7\xC3\xA3o.</VERS></CHAPTER></BIBLEBOOK>"
                      "</XMLBIBLE>")
        << ""
        << "Apocalipse 1:1=Apocalipse 1\r\n\r\n1 Revelação." << 0 << QStringList{};
    // Cut off inside a tag, so the XML reader itself fails. The next row is valid XML with a root
    // that is neither of the two formats.
    QTest::newRow("malformado") << QByteArray("<XMLBIBLE><BIBLEBOOK bnumber='1'><CHAPTER")
                                << "O arquivo não é um XML válido"
                                << "" << 0 << QStringList{};
    QTest::newRow("outro xml") << QByteArray("<html><body/></html>") << "O arquivo não é uma Bíblia"
                               << "" << 0 << QStringList{};
    QTest::newRow("vazio") << QByteArray() << "O arquivo"
                           << "" << 0 << QStringList{};
    // A proper Bible file in which no book can be placed: book 80 has no name to fall back on, so
    // there is nothing to import.
    QTest::newRow("so livros desconhecidos")
        << QByteArray("<XMLBIBLE><BIBLEBOOK bnumber='80'><CHAPTER cnumber='1'><VERS vnumber='1'>"
                      "x</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>")
        << "O arquivo não contém"
        << "" << 0 << QStringList{};
}

void TstBible::importacao() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, erro);
    QFETCH(QString, esperado);
    QFETCH(int, ausentes);
    QFETCH(QStringList, desconhecidos);
    const BibliaLida b = LeBibliaXmlDeBytes(xml);
    // A row with an expected error ends here; nothing is written for it.
    if (!erro.isEmpty()) {
        QVERIFY2(b.erro.startsWith(erro), qPrintable(b.erro));
        return;
    }
    QVERIFY2(b.Ok(), qPrintable(b.erro));
    QCOMPARE(b.desconhecidos, desconhecidos);
    AjustesTemporarios t;
    QTemporaryDir& dir = t.dir;
    const QString pasta = dir.path() + QStringLiteral("/Biblia");
    QDir().mkpath(pasta);
    const ResultadoImportacao r = GravaVersao(pasta, QStringLiteral("IMP"), b);
    QVERIFY2(r.ok, qPrintable(r.erro));
    QCOMPARE(r.versiculosAusentes, ausentes);
    // No row contains Êxodo, so it must always be reported as missing.
    QVERIFY(r.livrosAusentes.contains(QStringLiteral("Êxodo")));
    QVERIFY(VersaoExiste(pasta, QStringLiteral("IMP")));
    Ajustes& ajustes = t.ajustes;
    // The files are read back the way the program does at start-up, so the test covers the whole
    // path from XML to a displayed verse.
    AcervoBiblias acervo(dir.path(), ajustes);
    acervo.CarregaLivros();
    // The column is split at its first "=": the reference before it, and everything after it as
    // the text.
    const QString ref = esperado.section(u'=', 0, 0);
    QCOMPARE(acervo.TextoDaReferencia(ref).texto, esperado.section(u'=', 1));
    // Every character of these fits Windows-1252: the files are stored so.
    QCOMPARE(LeTexto(pasta + QStringLiteral("/Velho_IMP.txt")).codificacao,
             Codificacao::Windows1252);
}

void TstBible::importacaoCapitulosAusentes() {
    // Gênesis with its chapters 1 and 3 only (an empty chapter 4 is no chapter), Obadias whole
    // and I Coríntios 13: the summary names the chapters missing, run by run.
    const BibliaLida b = LeBibliaXmlDeBytes(
        "<XMLBIBLE><BIBLEBOOK bnumber='1'><CHAPTER cnumber='1'><VERS vnumber='1'>Um.</VERS>"
        "</CHAPTER><CHAPTER cnumber='3'><VERS vnumber='1'>Tr\xC3\xAAs.</VERS></CHAPTER>"
        "<CHAPTER cnumber='4'></CHAPTER></BIBLEBOOK>"
        "<BIBLEBOOK bnumber='31'><CHAPTER cnumber='1'><VERS vnumber='1'>Ob.</VERS></CHAPTER>"
        "</BIBLEBOOK><BIBLEBOOK bnumber='46'><CHAPTER cnumber='13'><VERS vnumber='4'>O amor."
        "</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>");
    QVERIFY2(b.Ok(), qPrintable(b.erro));
    AjustesTemporarios t;
    const QString pasta = t.dir.path() + QStringLiteral("/Biblia");
    QDir().mkpath(pasta);
    const ResultadoImportacao r = GravaVersao(pasta, QStringLiteral("CAP"), b);
    QVERIFY2(r.ok, qPrintable(r.erro));
    // Gênesis has 50 chapters and the file brings 1 and 3, which leaves 2 and the run 4–50. I
    // Coríntios has 16 and brings 13. Obadias has a single chapter and is complete, so it is not
    // listed.
    QCOMPARE(r.capitulosAusentes, QStringList({QStringLiteral("Gênesis 2, 4–50"),
                                               QStringLiteral("I Coríntios 1–12, 14–16")}));
    QVERIFY(ResumoDaImportacao(QStringLiteral("CAP"), r, b)
                .contains(QStringLiteral("Capítulos que o arquivo não traz: Gênesis 2, 4–50; "
                                         "I Coríntios 1–12, 14–16.")));
    // The file keeps the marker name it always had; the projector shows today's spelling.
    QVERIFY(LeTexto(pasta + QStringLiteral("/Novo_CAP.txt"))
                .texto.contains(QStringLiteral(">I Corintios [13]")));
    AcervoBiblias acervo(t.dir.path(), t.ajustes);
    acervo.CarregaLivros();
    // The lookup uses today's name and must still find the chapter under the older marker in the
    // file.
    QCOMPARE(acervo.TextoDaReferencia(QStringLiteral("I Coríntios 13:4")).texto,
             QStringLiteral("I Coríntios 13\r\n\r\n4 O amor."));
}

void TstBible::importacaoMarcos() {
    // A verse made of characters Windows-1252 cannot hold is stored in UTF-8, whole.
    const BibliaLida b = LeBibliaXmlDeBytes(
        QStringLiteral(
            "<XMLBIBLE biblename='Grego / Teste_1'><BIBLEBOOK bnumber='40'><CHAPTER cnumber='1'>"
            "<VERS vnumber='1'>Βίβλος γενέσεως</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>")
            .toUtf8());
    QVERIFY(b.Ok());
    // The suggested name is "Grego / Teste_1". A slash would make a path of it, and an underscore
    // would end the tag early when it is read back from the file name.
    QCOMPARE(TagSegura(b.nomeSugerido).contains(u'/'), false);
    QCOMPARE(TagSegura(b.nomeSugerido).contains(u'_'), false);
    QCOMPARE(TagSegura(QStringLiteral("../..")).contains(QStringLiteral("..")), false);
    QTemporaryDir dir;
    // Here the temporary folder itself serves as the Bible folder, because GravaVersao takes the
    // folder of the files and not its parent.
    const ResultadoImportacao r = GravaVersao(dir.path(), QStringLiteral("GR"), b);
    QVERIFY(r.ok);
    // The file brings one book, Mateus, out of 66.
    QCOMPARE(r.livrosAusentes.size(), 65);
    const TextoLido novo = LeTexto(dir.path() + QStringLiteral("/Novo_GR.txt"));
    // Greek letters have no place in Windows-1252; forcing them into it would lose the text.
    QVERIFY(novo.codificacao != Codificacao::Windows1252);
    QVERIFY(novo.texto.contains(QStringLiteral("1 Βίβλος γενέσεως")));
    // The Old Testament file exists (empty), so the version is listed.
    QVERIFY(VersaoExiste(dir.path(), QStringLiteral("GR")));
}

void TstBible::importacaoNaoDeixaMeiaVersao() {
    // The Old Testament file cannot be written (a folder holds its name): the New Testament
    // written just before is put back as it was, and the operator is told.
    QTemporaryDir dir;
    const QString pasta = dir.path() + QStringLiteral("/Biblia");
    // A folder under the file's name makes the write fail on any platform, without touching access
    // rights. mkpath creates "Biblia" along the way.
    QVERIFY(QDir().mkpath(pasta + QStringLiteral("/Velho_IMP.txt")));
    // An earlier New Testament with known bytes, so the test can tell whether it was restored
    // exactly.
    QVERIFY(Grava(pasta + QStringLiteral("/Novo_IMP.txt"), NovoPequeno()));
    const BibliaLida b = LeBibliaXmlDeBytes(
        "<XMLBIBLE><BIBLEBOOK bnumber='1'><CHAPTER cnumber='1'><VERS vnumber='1'>Um.</VERS>"
        "</CHAPTER></BIBLEBOOK><BIBLEBOOK bnumber='40'><CHAPTER cnumber='1'><VERS vnumber='1'>"
        "M.</VERS></CHAPTER></BIBLEBOOK></XMLBIBLE>");
    const ResultadoImportacao r = GravaVersao(pasta, QStringLiteral("IMP"), b);
    QVERIFY(!r.ok);
    QVERIFY(!r.erro.isEmpty());
    QFile novo(pasta + QStringLiteral("/Novo_IMP.txt"));
    QVERIFY(novo.open(QIODevice::ReadOnly));
    QCOMPARE(novo.readAll(), NovoPequeno());
    // Without an earlier New Testament none is left behind.
    QVERIFY(novo.remove());
    // The second attempt starts with no New Testament, so undoing it means deleting the new file
    // and not restoring an old one.
    QVERIFY(!GravaVersao(pasta, QStringLiteral("IMP"), b).ok);
    QVERIFY(!QFile::exists(pasta + QStringLiteral("/Novo_IMP.txt")));
}

void TstBible::importacaoNumerosEnormes() {
    // A verse or chapter number no Bible has (a damaged file) is skipped and counted, never
    // written out line by line up to it; 1,000 is still taken.
    for (const QByteArray& xml :
         {QByteArray("<XMLBIBLE><BIBLEBOOK bnumber='1'><CHAPTER cnumber='1'>"
                     "<VERS vnumber='1'>Um.</VERS><VERS vnumber='2000000000'>x</VERS>"
                     "<VERS vnumber='99999999999'>y</VERS><VERS vnumber='1000'>Mil.</VERS>"
                     "</CHAPTER><CHAPTER cnumber='2147483647'><VERS vnumber='1'>z</VERS>"
                     "</CHAPTER></BIBLEBOOK></XMLBIBLE>"),
          QByteArray("<osis><osisText><div type='book' osisID='Gen'><chapter osisID='Gen.1'>"
                     "<verse osisID='Gen.1.1'>Um.</verse><verse osisID='Gen.1.2000000000'>x"
                     "</verse><verse osisID='Gen.1.99999999999'>y</verse>"
                     "<verse osisID='Gen.1.1000'>Mil.</verse></chapter><chapter "
                     "osisID='Gen.2147483647'><verse osisID='Gen.2147483647.1'>z</verse>"
                     "</chapter></div></osisText></osis>")}) {
        const BibliaLida b = LeBibliaXmlDeBytes(xml);
        QVERIFY2(b.Ok(), qPrintable(b.erro));
        // Two verses and one chapter are skipped. 2000000000 still fits a 32-bit integer,
        // 99999999999 does not, and both must be caught. The chapter counts once.
        QCOMPARE(b.foraDoLimite, 3);
        // Builds the texts in memory only, so the size can be checked without writing a file.
        const VersaoMontada m = MontaVersao(b);
        QCOMPARE(m.resultado.foraDoLimite, 3);
        QCOMPARE(m.resultado.capitulos, 1);
        QCOMPARE(m.resultado.versiculos, 2);
        // Verses 1 and 1000 are present, so 2 to 999 are missing: 998 lines that only hold a
        // place.
        QCOMPARE(m.resultado.versiculosAusentes, 998);
        // Far above what a thousand short lines need, and far below what two billion would take.
        QVERIFY(m.velho.size() < 20000);
        // Verse 1000 comes last, which shows that nothing was written after the highest accepted
        // number.
        QVERIFY(m.velho.endsWith(QStringLiteral("1000 Mil.\r\n")));
    }
}

void TstBible::bibliaLivreInteira() {
    // The folder is fixed when the program is built. On a machine without this version the test is
    // skipped, not failed.
    const QString pasta = QStringLiteral(QUELVANA_BIBLIAS);
    if (!QFile::exists(pasta + QStringLiteral("/Velho_BLIVRE.txt")))
        QSKIP("no BLIVRE beside the checkout");
    VersaoBiblia v;
    QVERIFY(
        v.Carrega(VersaoBiblia::Testamento::Velho, pasta + QStringLiteral("/Velho_BLIVRE.txt")));
    QVERIFY(v.Carrega(VersaoBiblia::Testamento::Novo, pasta + QStringLiteral("/Novo_BLIVRE.txt")));
    int capitulos = 0, versos = 0;
    for (int livro = 1; livro <= kNumLivros; ++livro) {
        // All 66 books must be present, and the name in the message tells which one is not.
        QVERIFY2(v.NumCapitulos(livro) > 0, qPrintable(NomeDoLivro(livro)));
        for (int c = 1; c <= v.NumCapitulos(livro); ++c) {
            const QStringList l = v.Capitulo(livro, c);
            QVERIFY(l.size() >= 3);
            ++capitulos;
            // The two empty lines around the chapter are not verses.
            versos += l.size() - 2;
            // Verse n is on the n-th line and starts with its number.
            QVERIFY(l.last().isEmpty());
            // For a chapter of 16 verses the list has 18 lines, and l[16] must begin with "16 ". A
            // lost or doubled line anywhere in the chapter would shift this number.
            QVERIFY2(l[l.size() - 2].startsWith(QString::number(l.size() - 2) + u' '),
                     qPrintable(NomeDoLivro(livro) + QString::number(c)));
        }
    }
    // The same total that abreviaturasImpressas gets from the table of books.
    QCOMPARE(capitulos, 1189);
    // Every line of the files that is not a marker is a verse.
    int linhas = 0;
    // A second count taken straight from the files, without VersaoBiblia: every line that is
    // neither empty nor a marker.
    for (const char* nome : {"/Velho_BLIVRE.txt", "/Novo_BLIVRE.txt"})
        for (const QString& l : DivideLinhas(LeTexto(pasta + QLatin1String(nome)).texto))
            linhas += !l.isEmpty() && !l.startsWith(u'>');
    // Equal counts mean that no line was lost between chapters and none was read twice.
    QCOMPARE(versos, linhas);
    // Index 16 is verse 16 directly, thanks to the empty line at the start of the list.
    QVERIFY(v.Capitulo(43, 3)[16].startsWith(QStringLiteral("16 Porque Deus amou")));
    // Characters stored in one byte take two as UTF-16, so twice the size on disk is the limit; a
    // second copy of the text in memory would exceed it.
    QVERIFY(v.BytesEmMemoria() <=
            2 * (QFileInfo(pasta + QStringLiteral("/Velho_BLIVRE.txt")).size() +
                 QFileInfo(pasta + QStringLiteral("/Novo_BLIVRE.txt")).size()));
}

// Starts a QCoreApplication without a GUI, so nothing tested here may need fonts or widgets. The
// window tests use QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TstBible)
#include "tst_bible.moc"
