// Finding verses by their words, and SWORD modules as versions: the light stemmer, the index's
// answers against a plain scan of every verse, module markup to plain text, the module list
// with its unreadable modules, and the real KJV and WEB modules the tests install.
#include "bancada_comum.h"
#include "bible/acervo_biblias.h"
#include "bible/indice_palavras.h"
#include "bible/livros.h"
#include "bible/marcacao_sword.h"
#include "bible/modulo_sword.h"
#include "bible/versao_biblia.h"
#include "settings/ajustes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

namespace {

// Tests that need real modules look for mods.d/engKJV2006eb.conf under this folder and skip when
// it is not there, so the suite also runs on machines without the SWORD packages.
const QString kSword = QStringLiteral("/usr/share/sword");

// The answer of a plain scan: every verse read, split into words, each group looked for.
std::vector<Achado> Varredura(const TextoBiblico& t, const ConsultaBiblia& c) {
    std::vector<Achado> r;
    if (c.Vazia()) return r;
    for (int livro = 1; livro <= kNumLivros; ++livro) {
        if (!c.AceitaLivro(livro)) continue;
        for (int cap = 1; cap <= t.NumCapitulos(livro); ++cap) {
            const QStringList linhas = t.Capitulo(livro, cap);
            // The first and last entries are not verses, so the index is itself the verse number:
            // a list of 38 entries gives verses 1 to 36.
            for (int v = 1; v + 1 < linhas.size(); ++v) {
                QString linha = linhas[v];
                // "16 For God" becomes "For God". In a line without a space indexOf gives -1, so
                // mid(0) keeps the line whole.
                linha = linha.mid(linha.indexOf(u' ') + 1); // the verse number
                QStringList palavras;
                for (const PalavraNoTexto& p : PalavrasDoTexto(linha))
                    palavras.append(p.raiz);
                // Roots are joined by single spaces, with one more at each end, so that only whole
                // roots match, even at the edges of the verse: " pai " is not found in " paixao ",
                // as a bare "pai" would be.
                const QString juntas = u' ' + palavras.join(u' ') + u' ';
                bool todos = true;
                // A group is a run of roots that must stand next to each other in this order. The
                // groups themselves may come anywhere in the verse, but all of them must be there.
                for (const auto& g : c.grupos) {
                    QStringList frase(g.begin(), g.end());
                    todos = todos && juntas.contains(u' ' + frase.join(u' ') + u' ');
                }
                // Hits are gathered by book, chapter and verse. The tests compare lists in order,
                // so the index has to answer in this same order.
                if (todos) r.push_back(Achado{livro, cap, v});
            }
        }
    }
    return r;
}

// Hits are written out as text so that a failed comparison shows readable references. The default
// of 8 keeps messages short; tests that compare whole answers pass 100000, more than a Bible has
// verses. One test splits the result at "; ", so the separator must stay.
QString Refs(const std::vector<Achado>& a, int maximo = 8) {
    QStringList r;
    for (std::size_t i = 0; i < a.size() && int(i) < maximo; ++i)
        r.append(QStringLiteral("%1 %2:%3")
                     .arg(NomeDoLivro(a[i].livro))
                     .arg(a[i].capitulo)
                     .arg(a[i].versiculo));
    return r.join(QStringLiteral("; "));
}

bool Contem(const std::vector<Achado>& a, int livro, int cap, int v) {
    return std::find(a.begin(), a.end(), Achado{livro, cap, v}) != a.end();
}

// Creates the parent folders first. An unwritable path shows up as a failed open, and a short
// write gives false. Empty data counts as success (0 bytes written of 0), which the tests use to
// make empty module files.
bool Grava(const QString& caminho, const QByteArray& b) {
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

} // namespace

// blivre_ and indice_ are filled once in initTestCase and only read afterwards. Qt Test runs the
// slots in the order they are declared, and a slot named with _data supplies the rows of the one
// it is named after. The order matters here: swordSoNoPrimeiroUso checks that libsword is not
// loaded yet, so tests that open modules must stay below it.
class TstBuscaBiblia : public QObject {
    Q_OBJECT
    VersaoBiblia blivre_;
    // Built from blivre_ and compared with a scan of the same object, so any difference comes from
    // the index and not from the text.
    std::shared_ptr<const IndicePalavras> indice_;

private slots:
    void initTestCase() {
        const QString pasta = QStringLiteral(QUELVANA_BIBLIAS);
        // Both testaments are needed: if either file fails to load, the tests are skipped rather
        // than run on half a Bible.
        if (!blivre_.Carrega(VersaoBiblia::Testamento::Velho, pasta + "/Velho_BLIVRE.txt") ||
            !blivre_.Carrega(VersaoBiblia::Testamento::Novo, pasta + "/Novo_BLIVRE.txt"))
            QSKIP("no BLIVRE beside the checkout");
        indice_ = IndicePalavras::Constroi(blivre_);
        QVERIFY(indice_);
        QVERIFY(indice_->NumVersiculos() >= 31101); // one line per verse
    }

    // Plural to singular: what a search of either finds.
    void raiz_data() {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QString>("raiz");
        // The words are lower case and without accents. Equal endings can need different roots
        // ("animais" gives "animal", "pais" gives "pai"), and words that merely end in s, such as
        // "deus", "mais" and "pois", must stay whole. "deuses" has to meet "deus" at the same
        // root.
        const char* casos[][2] = {
            {"graos", "grao"},        {"coracoes", "coracao"}, {"paes", "pao"},
            {"animais", "animal"},    {"pais", "pai"},         {"fieis", "fiel"},
            {"reis", "rei"},          {"homens", "homem"},     {"mulheres", "mulher"},
            {"vozes", "voz"},         {"sementes", "semente"}, {"filhos", "filho"},
            {"deus", "deus"},         {"jesus", "jesus"},      {"mais", "mais"},
            {"pois", "pois"},         {"dos", "dos"},          {"luz", "luz"},
            {"mostarda", "mostarda"}, {"herois", "heroi"},     {"deuses", "deus"}};
        // The word also names its row, so a failure says which one went wrong. fromLatin1 is
        // enough because the table is plain ASCII.
        for (const auto& c : casos)
            QTest::newRow(c[0]) << QString::fromLatin1(c[0]) << QString::fromLatin1(c[1]);
    }
    void raiz() {
        QFETCH(QString, palavra);
        QFETCH(QString, raiz);
        QCOMPARE(RaizDaPalavra(palavra), raiz);
    }

    // The index answers exactly what reading every verse answers.
    void indiceIgualAVarredura_data() {
        QTest::addColumn<QString>("consulta");
        // Where to search: 0 is the whole Bible, -1 the Old Testament, -2 the New, and a positive
        // number a single book, as 46 for I Coríntios.
        QTest::addColumn<int>("onde");
        QTest::addColumn<QString>("inclui"); // a reference the answer must hold, or ""
        QTest::newRow("one word") << "mostarda" << 0 << "Mateus 13:31";
        QTest::newRow("plural and no accents") << "graos de mostarda" << 0 << "Mateus 13:31";
        QTest::newRow("accents and capitals") << "GRÃO Mostarda" << 0 << "Lucas 13:19";
        QTest::newRow("phrase") << "\"grão de mostarda\"" << 0 << "Mateus 17:20";
        QTest::newRow("phrase, typographic quotes") << "“no princípio”" << 0 << "Gênesis 1:1";
        QTest::newRow("phrase and word") << "\"amou o mundo\" unigênito" << 0 << "João 3:16";
        QTest::newRow("word in the Old Testament only") << "pastor" << -1 << "Salmos 23:1";
        QTest::newRow("New Testament filter") << "pastor" << -2 << "João 10:11";
        QTest::newRow("book filter") << "amor" << 46 << "I Coríntios 13:4";
        QTest::newRow("common word") << "deus" << 0 << "Gênesis 1:1";
        // No reference is demanded in this row; it passes when the index and the scan agree,
        // whatever they find.
        QTest::newRow("apostrophe is a phrase") << "d'água" << 0 << "";
        QTest::newRow("word no verse holds") << "computador" << 0 << "";
        // Only spaces and commas, so no word is left to look for. Both sides must be empty and the
        // counts by book must add up to 0.
        QTest::newRow("nothing asked") << "  ,, " << 0 << "";
    }
    void indiceIgualAVarredura() {
        if (!indice_) QSKIP("no BLIVRE");
        QFETCH(QString, consulta);
        QFETCH(int, onde);
        QFETCH(QString, inclui);
        // The index and the scan receive the same parsed query, so a mistake in LeConsulta would
        // mislead both alike and they would still agree. The reference in inclui is what catches
        // that case.
        const ConsultaBiblia c = LeConsulta(consulta, onde);
        const AchadosBiblia r = indice_->Busca(c);
        const std::vector<Achado> esperado = Varredura(blivre_, c);
        // Compares the whole answers, order included, not just their sizes.
        QCOMPARE(Refs(r.achados, 100000), Refs(esperado, 100000));
        int soma = 0;
        // porLivro is indexed by book number from 1. A book outside the filter must count 0, and
        // the counts together must equal the number of hits: with the filter at 46, the whole sum
        // has to come from that one entry.
        for (int l = 1; l <= kNumLivros; ++l) {
            soma += r.porLivro[l];
            if (r.porLivro[l]) QVERIFY(c.AceitaLivro(l));
        }
        QCOMPARE(soma, int(r.achados.size()));
        // The list is split so that whole references are compared: searching the joined text for
        // "João 3:1" would also succeed on "João 3:16". The failure message shows only the first 8
        // hits.
        if (!inclui.isEmpty())
            QVERIFY2(Refs(r.achados, 100000).split(QStringLiteral("; ")).contains(inclui),
                     qPrintable(Refs(r.achados)));
    }

    void palavrasMarcadas() {
        const QString t = QStringLiteral("É semelhante ao grão de mostarda, que um homem tomou");
        QStringList marcadas;
        // Positions refer to the original text, so mid returns "grão" with its accent although
        // "graos" was asked. The marks come in text order, and words not asked for, such as "de",
        // are left out.
        for (const PalavraNoTexto& p :
             PalavrasMarcadas(t, LeConsulta(QStringLiteral("graos MOSTARDA"))))
            marcadas.append(t.mid(p.inicio, p.tamanho));
        QCOMPARE(marcadas, (QStringList{QStringLiteral("grão"), QStringLiteral("mostarda")}));
    }

    void construcaoCancelada() {
        if (!indice_) QSKIP("no BLIVRE");
        // The flag is already set when the build begins, so the result does not depend on timing.
        // A cancelled build gives null, not a partly filled index.
        std::atomic_bool cancela{true};
        QVERIFY(!IndicePalavras::Constroi(blivre_, &cancela));
    }

    // Module markup: only the words read remain.
    void marcacao_data() {
        // The format travels as an int, so the enum need not be registered with Qt's meta-type
        // system; marcacao() casts it back.
        QTest::addColumn<int>("marcacao");
        QTest::addColumn<QString>("cru");
        QTest::addColumn<QString>("texto");
        const int osis = int(MarcacaoModulo::Osis), thml = int(MarcacaoModulo::Thml),
                  gbf = int(MarcacaoModulo::Gbf);
        // Milestones, word tags and the paragraph sign vanish, while text inside <q>, <w> and
        // <transChange> stays, because it is part of the verse.
        QTest::newRow("osis words of Christ, Strong's, paragraph")
            << osis
            << R"(<div type="x-milestone" subType="x-preverse" sID="pv1"/><div sID="g1" type="x-p"/> <q marker="" who="Jesus">¶ <w lemma="strong:G1063">For</w> <w lemma="strong:G2316" morph="robinson:N-NSM">God</w> so loved <transChange type="added">the</transChange> world.</q>)"
            << "For God so loved the world.";
        // The title goes together with its text, even when marked canonical. The two poetry lines
        // touch in the source ("shepherd;" and "I"), so the line tags must leave a space between
        // them.
        QTest::newRow("osis psalm title and poetry")
            << osis
            << R"(<title canonical="true" type="psalm">A <w>Psalm</w> of David.</title> <lg sID="a"/><l level="1" sID="b"/>The <divineName>LORD</divineName> is my shepherd;<l eID="b"/><l sID="c"/>I shall not want.<l eID="c"/>)"
            << "The LORD is my shepherd; I shall not want.";
        // Notes can nest, so the first </note> closes only the inner one. Stopping there would let
        // the rest of the outer note, “God”., into the verse. The removed note still parts "God"
        // from "created".
        QTest::newRow("osis note between words leaves a space")
            << osis
            << R"(<w>God</w><note placement="foot"><reference type="annotateRef">1:1 </reference>The word <note>nested</note> “God”.</note><w>created</w> the heavens.)"
            << "God created the heavens.";
        // An alternative reading is dropped like a note, and the space left before it is trimmed
        // from the end.
        QTest::newRow("osis cross-reference note and variant")
            << osis
            << R"(Blessed are the poor.<note type="crossReference"><reference>Isa 57:15</reference></note> <rdg type="x-alternative">other</rdg>)"
            << "Blessed are the poor.";
        // The glossary opens with a milestone that is never closed here, so everything from it to
        // the end is dropped.
        QTest::newRow("osis glossary after the last verse")
            << osis
            << R"(saints. Amen. <chapter eID="Rev.22"/><div eID="x" type="x-p"/> <div sID="g" type="glossary"/><title>Glossary</title> Abaddon is Hebrew for destruction.)"
            << "saints. Amen.";
        // Entities must be decoded without the result being read again as markup: "&lt;b&gt;" ends
        // as a visible "<b>", while the real <b> tag is removed. Decimal and hexadecimal codes
        // both give "é", and an unknown entity stays as written.
        QTest::newRow("entities, markup as text")
            << osis << "Fish &amp; loaves &lt;b&gt; &#233;&#xE9; &bogus; <b>bold</b>"
            << "Fish & loaves <b> éé &bogus; bold";
        // A tag with no closing ">" is dropped up to the end of the text, and the space before it
        // is trimmed.
        QTest::newRow("cut tag") << osis << "In the <w lemma=\"x"
                                 << "In the";
        // Notes, cross-references and section headings lose their text as well as their tags.
        QTest::newRow("thml")
            << thml
            << R"(In the beginning<sync type="Strongs" value="H07225" /> God<note>a note</note> created <scripRef>Joh 1:1</scripRef><div class="sechead">Heading</div>the earth.<br/>)"
            << "In the beginning God created the earth.";
        // A GBF closing tag differs from its opening tag only in the case of the last letter (<RF>
        // and <Rf>), so matching must respect case. Notes and titles lose their text; the words in
        // <FI> and <FR> stay.
        QTest::newRow("gbf") << gbf
                             << "<CM>In the beginning<WH7225> God<WH430><RF>note<Rf> created "
                                "<FI>the<Fi> <FR>heaven<Fr><TS>Title<Ts>.<CL>"
                             << "In the beginning God created the heaven.";
        // Without markup only the white space changes: tabs and line ends become single spaces and
        // the ends are trimmed.
        QTest::newRow("plain") << int(MarcacaoModulo::Simples) << "  Jesus\twept.\n "
                               << "Jesus wept.";
    }
    void marcacao() {
        QFETCH(int, marcacao);
        QFETCH(QString, cru);
        QFETCH(QString, texto);
        QCOMPARE(TextoDoVersiculo(cru, MarcacaoModulo(marcacao)), texto);
    }

    // The SWORD modules of the machine are listed, and one is current, before libsword is even
    // loaded: it is mapped when a passage is first read from a module (or the version menu asks
    // about them), and the passage is there then. Runs before any other test touches libsword.
    void swordSoNoPrimeiroUso() {
        if (!QFile::exists(kSword + "/mods.d/engKJV2006eb.conf"))
            QSKIP("sword-text-kjv is not installed");
        // On Linux /proc/self/maps names the libraries mapped into the process. An unreadable file
        // gives false, just like "not loaded", so the last check, which expects true, also proves
        // that this probe works.
        auto mapeada = [] {
            QFile f(QStringLiteral("/proc/self/maps"));
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("libsword");
        };
        QVERIFY(!mapeada());
        AjustesTemporarios t;
        // The operator chose the KJV module in an earlier run.
        QVERIFY(t.ajustes.GravaTextoBibliaPadrao(kPrefixoModulo + QStringLiteral("engKJV2006eb")));
        AcervoBiblias acervo(t.dir.path(), t.ajustes, {kSword});
        acervo.CarregaLivros();
        QVERIFY(acervo.NumVersoes() >= 1);
        QVERIFY(acervo.EhModulo(acervo.VersaoPadrao()));
        QVERIFY(!acervo.Tag(acervo.VersaoPadrao()).isEmpty());
        // Listing the modules, picking the current one and reading its tag must all be done
        // without the library.
        QVERIFY(!mapeada());
        // Texto gives null until a passage has been read, and asking for it does not load the
        // module. The order of these checks is the test: reading the passage any earlier would
        // make this one fail.
        QVERIFY(!acervo.Texto(acervo.VersaoPadrao()));
        QVERIFY(acervo.TextoDaReferencia(QStringLiteral("João 3:16")).texto.contains(u"loved"));
        QVERIFY(mapeada());
        QVERIFY(acervo.Texto(acervo.VersaoPadrao()));
        // The reader is found beside the program only.
        QCOMPARE(PastasDoLeitorSword().first(), QCoreApplication::applicationDirPath());
    }

    // Modules that cannot be read are listed with the reason; other kinds are not listed; a
    // module found in two folders is listed once, from the first.
    void listaDeModulos() {
        QTemporaryDir a, b;
        // Paths are relative to the root folder, and the section name, not the lower-case file
        // name, keeps the module's capitals. QVERIFY inside the lambda returns only from the
        // lambda: a failed write is recorded, but the test goes on.
        auto conf = [](const QString& raiz, const QString& nome, const QString& corpo) {
            QVERIFY(Grava(raiz + "/mods.d/" + nome.toLower() + ".conf",
                          ("[" + nome + "]\n" + corpo).toUtf8()));
        };
        // This folder holds Old Testament files only, each a single byte. That is enough for the
        // listing, which does not look at what is in them.
        for (const char* f : {"ot.bzs", "ot.bzv", "ot.bzz"})
            QVERIFY(Grava(a.path() + "/modules/texts/ztext/ok/" + f, "x"));
        // Incomplete: the Old Testament's text empty (the New one whole), both testaments
        // broken, and a plain-text module without its "ot" beside its index.
        for (const char* f : {"ot.bzs", "ot.bzv", "nt.bzs", "nt.bzv", "nt.bzz"})
            QVERIFY(Grava(a.path() + "/modules/texts/ztext/meia/" + f, "x"));
        QVERIFY(Grava(a.path() + "/modules/texts/ztext/meia/ot.bzz", ""));
        conf(a.path(), "Meia", "DataPath=./modules/texts/ztext/meia/\nModDrv=zText\n");
        // Here ot.bzz is absent and nt.bzz is empty, so no testament can be read and the module
        // itself is refused with a reason. "Meia" has one whole testament and is only reported as
        // incomplete.
        for (const char* f : {"ot.bzs", "ot.bzv", "nt.bzs", "nt.bzv"})
            QVERIFY(Grava(a.path() + "/modules/texts/ztext/quebrada/" + f, "x"));
        QVERIFY(Grava(a.path() + "/modules/texts/ztext/quebrada/nt.bzz", ""));
        conf(a.path(), "Quebrada", "DataPath=./modules/texts/ztext/quebrada/\nModDrv=zText\n");
        QVERIFY(Grava(a.path() + "/modules/texts/rawtext/cru/ot.vss", "x"));
        QVERIFY(Grava(a.path() + "/modules/texts/rawtext/cru/nt", "x"));
        QVERIFY(Grava(a.path() + "/modules/texts/rawtext/cru/nt.vss", "x"));
        conf(a.path(), "Cru", "DataPath=./modules/texts/rawtext/cru/\nModDrv=RawText\nLang=pt\n");
        // The backslash continues the description on the next line, and the break and indent must
        // shrink to one space: "Uma boa versão".
        conf(a.path(), "Boa",
             "DataPath=./modules/texts/ztext/ok/\nModDrv=zText\nAbbreviation=BOA\n"
             "Description=Uma boa \\\n  versão\nEncoding=UTF-8\n");
        // The data folder is the same as that of "Boa", so the CipherKey entry with no value is
        // the one thing that makes this module unreadable.
        conf(a.path(), "Cifrada", "DataPath=./modules/texts/ztext/ok/\nModDrv=zText\nCipherKey=\n");
        conf(a.path(), "SemArquivos", "DataPath=./modules/texts/ztext/nada/\nModDrv=RawText\n");
        // The files are in order; only the verse system is unknown, which is found out when the
        // module is opened or checked, not when it is listed.
        conf(a.path(), "Estranha",
             "DataPath=./modules/texts/ztext/ok/\nModDrv=zText\n"
             "Versification=Marciana\n");
        conf(a.path(), "Comentario", "DataPath=./modules/comments/x/\nModDrv=zCom\n");
        QVERIFY(Grava(b.path() + "/modules/texts/ztext/ok/ot.bzz", "x"));
        // Same module name as in the first folder but another abbreviation, so "OUTRA" in the list
        // would show that the wrong copy had won.
        conf(b.path(), "Boa",
             "DataPath=./modules/texts/ztext/ok/\nModDrv=zText\nAbbreviation=OUTRA\n");
        // The order of the folders decides which "Boa" is kept. The last one does not exist and
        // must simply add nothing.
        const auto lista = ModulosSwordInstalados({a.path(), b.path(), a.path() + "/nada"});
        QStringList vistos;
        // A module without an Abbreviation is shown by its name. The checks below use fixed
        // positions in this list, so adding a module to the test can shift them.
        for (const InfoModuloSword& m : lista)
            vistos.append(m.abreviacao + u'|' + m.motivo);
        // The listing reads the configuration files only; libsword tells of the versification.
        QCOMPARE(vistos,
                 (QStringList{"BOA|", "Cifrada|cifrado, falta a chave de desbloqueio", "Cru|",
                              "Estranha|", "Meia|",
                              "Quebrada|arquivos do módulo incompletos: ot.bzz não encontrado, "
                              "nt.bzz vazio",
                              "SemArquivos|arquivos do módulo não encontrados"}));
        QCOMPARE(lista[0].descricao, QStringLiteral("Uma boa versão"));
        QVERIFY(lista[0].utf8);
        // For each testament, an empty text means that nothing is missing, "ausente" that it has
        // no files at all, and any other text names the file at fault.
        QCOMPARE(lista[0].faltaVelho, QString());
        QCOMPARE(lista[0].faltaNovo, QStringLiteral("ausente")); // an Old Testament alone
        QCOMPARE(lista[2].faltaVelho, QStringLiteral("ot não encontrado"));
        QCOMPARE(lista[2].idioma, QStringLiteral("pt"));
        QCOMPARE(lista[4].faltaVelho, QStringLiteral("ot.bzz vazio"));
        QCOMPARE(lista[4].faltaNovo, QString());
        // The menu and the passage asked say what is missing.
        AjustesTemporarios t;
        // The settings folder holds no Bibles of the program's own, so versions 1 to 7 are the
        // seven modules in list order. Those refused as a whole have no note about a missing
        // testament.
        AcervoBiblias acervo(t.dir.path(), t.ajustes, {a.path()});
        acervo.CarregaLivros();
        QStringList incompletos;
        for (int i = 1; i <= acervo.NumVersoes(); ++i)
            incompletos.append(acervo.Tag(i) + u'|' + acervo.Incompleto(i));
        QCOMPARE(incompletos, (QStringList{"BOA|só o Velho Testamento", "Cifrada|",
                                           "Cru|sem o Velho Testamento: ot não encontrado",
                                           "Estranha|só o Velho Testamento",
                                           "Meia|sem o Velho Testamento: ot.bzz vazio", "Quebrada|",
                                           "SemArquivos|"}));
        QString motivo;
        // A module already refused by the listing is not opened, and the caller gets the same
        // reason back.
        QVERIFY(!ModuloSword::Abre(lista[1], &motivo));
        QCOMPARE(motivo, lista[1].motivo);
        const QString marciana = QStringLiteral("sistema de versículos desconhecido (Marciana)");
        // A copy is needed because ConfereVersificacao also writes the reason into the module it
        // is given, and the list is const.
        InfoModuloSword estranha = lista[3];
        QVERIFY(!ModuloSword::Abre(estranha, &motivo));
        QCOMPARE(motivo, marciana);
        QCOMPARE(ConfereVersificacao(estranha), marciana);
        QCOMPARE(estranha.motivo, marciana);
        // "Boa" names no verse system, which counts as a known one, so no reason comes back.
        InfoModuloSword boa = lista[0];
        QCOMPARE(ConfereVersificacao(boa), QString());
    }

    // The KJV and WEB modules Debian ships, as versions beside the program's own.
    void modulosReais_data() {
        QTest::addColumn<QString>("abreviacao");
        QTest::addColumn<QString>("joao316");
        QTest::addColumn<QString>("salmo23");
        QTest::addColumn<int>("versosSalmo23");
        QTest::newRow("KJV") << "KJV"
                             << "For God so loved the world, that he gave his only begotten Son, "
                                "that whosoever believeth in him should not perish, but have "
                                "everlasting life."
                             << "The LORD is my shepherd; I shall not want." << 6;
        QTest::newRow("WEB") << "WEB"
                             << "For God so loved the world, that he gave his only born Son, that "
                                "whoever believes in him should not perish, but have eternal life."
                             << "Yahweh is my shepherd; I shall lack nothing." << 6;
    }
    void modulosReais() {
        QFETCH(QString, abreviacao);
        QFETCH(QString, joao316);
        QFETCH(QString, salmo23);
        QFETCH(int, versosSalmo23);
        if (!QFile::exists(kSword + "/mods.d/engKJV2006eb.conf"))
            QSKIP("sword-text-kjv and sword-text-web are not installed");
        AjustesTemporarios t;
        QTemporaryDir& dir = t.dir;
        Ajustes& ajustes = t.ajustes;
        AcervoBiblias acervo(dir.path(), ajustes, {kSword});
        acervo.CarregaLivros();
        // Versions are numbered from 1, so 0 still means "not found" after the loop.
        int n = 0;
        for (int i = 1; i <= acervo.NumVersoes(); ++i)
            if (acervo.Tag(i) == abreviacao) n = i;
        QVERIFY(n > 0);
        QVERIFY(acervo.EhModulo(n));
        QVERIFY(acervo.EscolheVersao(n));
        // Choosing a version saves it at once. The prefix, six characters long, marks the saved
        // name as a module.
        QCOMPARE(ajustes.TextoBibliaPadrao().left(6), kPrefixoModulo);
        const Passagem p = acervo.TextoDaReferencia(QStringLiteral("João 3:16"));
        // A passage is the chapter title, a blank line, then the verse with its number.
        QCOMPARE(p.texto, "João 3\r\n\r\n16 " + joao316);
        // The 36 verses of the chapter plus the two entries that are not verses, 38 in all. Psalm
        // 23 gives 6 + 2 = 8 in the same way.
        QCOMPARE(p.LinhasCapitulo.size(), 36 + 2);
        const Passagem s = acervo.TextoDaReferencia(QStringLiteral("Salmos 23:1"));
        QCOMPARE(s.texto, "Salmos 23\r\n\r\n1 " + salmo23);
        QCOMPARE(s.LinhasCapitulo.size(), versosSalmo23 + 2);
        // The psalm ends at verse 6, so verse 7 must be reported as not found and not run on into
        // Psalm 24.
        QVERIFY(!acervo.TextoDaReferencia(QStringLiteral("Salmos 23:7")).Achada());
        // The last verse of a chapter, and the next chapter's first.
        QVERIFY(acervo.TextoDaReferencia(QStringLiteral("João 3:36")).Achada());
        QVERIFY(acervo.TextoDaReferencia(QStringLiteral("João 4:1")).texto.contains(u"Jesus"));

        // Chosen again after a restart.
        AcervoBiblias depois(dir.path(), ajustes, {kSword});
        depois.CarregaLivros();
        QCOMPARE(depois.Tag(depois.VersaoPadrao()), abreviacao);

        // The word search over the module agrees with a plain scan.
        const auto texto = acervo.Texto(n);
        const auto indice = IndicePalavras::Constroi(*texto);
        for (const char* q : {"\"mustard seed\"", "shepherd", "loved world"}) {
            const ConsultaBiblia c = LeConsulta(QString::fromLatin1(q));
            QCOMPARE(Refs(indice->Busca(c).achados, 100000), Refs(Varredura(*texto, c), 100000));
        }
        // The comparison above would also pass if both sides found nothing, so one known verse,
        // Matthew 13:31 (book 40), is required.
        QVERIFY(Contem(indice->Busca(LeConsulta(QStringLiteral("\"mustard seed\""))).achados, 40,
                       13, 31));
    }

    // A module whose Old Testament's text file is empty: chosen, it shows the New Testament
    // and says, for a passage of the Old one, what is missing instead of nothing at all.
    void moduloSemVelhoTestamento() {
        if (!QFile::exists(kSword + "/mods.d/engKJV2006eb.conf")) QSKIP("no KJV module");
        AjustesTemporarios t;
        QTemporaryDir sword;
        QFile conf(kSword + "/mods.d/engKJV2006eb.conf");
        QVERIFY(conf.open(QIODevice::ReadOnly));
        QVERIFY(Grava(sword.path() + "/mods.d/kjv.conf", conf.readAll()));
        const QString de = kSword + "/modules/texts/ztext/engKJV2006eb/";
        // The configuration file is copied unchanged, so the data must lie at the same relative
        // path below the temporary folder for its DataPath to find it.
        const QString para = sword.path() + "/modules/texts/ztext/engKJV2006eb/";
        QVERIFY(QDir().mkpath(para));
        // ot.bzz is left out on purpose and written empty below. The index files of both
        // testaments are whole, so only the missing text sets the Old Testament apart.
        for (const char* nome : {"ot.bzs", "ot.bzv", "nt.bzs", "nt.bzv", "nt.bzz"})
            QVERIFY(QFile::copy(de + QLatin1String(nome), para + QLatin1String(nome)));
        QVERIFY(Grava(para + "ot.bzz", ""));
        AcervoBiblias acervo(t.dir.path(), t.ajustes, {sword.path()});
        acervo.CarregaLivros();
        QCOMPARE(acervo.NumVersoes(), 1);
        // No reason for refusal: the module counts as usable, and what it lacks is told by
        // Incompleto instead.
        QCOMPARE(acervo.Motivo(1), QString());
        QCOMPARE(acervo.Incompleto(1), QStringLiteral("sem o Velho Testamento: ot.bzz vazio"));
        QVERIFY(acervo.EscolheVersao(1));
        QVERIFY(acervo.TextoDaReferencia(QStringLiteral("João 3:16")).texto.contains(u"loved"));
        QVERIFY(!acervo.TextoDaReferencia(QStringLiteral("Gênesis 1:1")).Achada());
        QCOMPARE(acervo.PorQueNaoAcha(QStringLiteral("Gênesis 1:1")),
                 QStringLiteral("A passagem Gênesis 1:1 não pode ser mostrada: o módulo KJV não "
                                "traz o Velho Testamento (ot.bzz vazio)."));
    }

    // A module in another language becomes the current version only when the operator chooses
    // it; a Portuguese version is preferred; the program's own versions come first.
    void versaoEscolhidaPeloOperador() {
        if (!QFile::exists(kSword + "/mods.d/engKJV2006eb.conf")) QSKIP("no KJV module");
        AjustesTemporarios t;
        QTemporaryDir sword;
        QFile conf(kSword + "/mods.d/engKJV2006eb.conf");
        QVERIFY(conf.open(QIODevice::ReadOnly));
        const QByteArray kjv = conf.readAll();
        QVERIFY(Grava(sword.path() + "/mods.d/kjv.conf", kjv));
        // The link lets configuration files in the temporary folder reach the installed data. Two
        // modules can then share it without any copying.
        QVERIFY(QFile::link(kSword + "/modules", sword.path() + "/modules"));
        {
            AcervoBiblias acervo(t.dir.path(), t.ajustes, {sword.path()});
            acervo.CarregaLivros();
            QCOMPARE(acervo.NumVersoes(), 1);
            // 0 means that no version is current. The next checks make sure that nothing was saved
            // behind the operator's back and that the reader is told why no passage appears.
            QCOMPARE(acervo.VersaoPadrao(), 0); // English: not chosen, nothing current
            QVERIFY(!t.ajustes.TextoBibliaPadrao().startsWith(kPrefixoModulo));
            QVERIFY(!acervo.TextoDaReferencia(QStringLiteral("João 3:16")).Achada());
            QVERIFY(acervo.PorQueNaoAcha(QStringLiteral("João 3:16"))
                        .startsWith(QStringLiteral("Nenhuma tradução escolhida")));
        }
        // A Portuguese module beside it is preferred.
        QByteArray pt = kjv;
        // The section name must change as well, or the two files would describe one and the same
        // module. The text stays English; only the declared language matters here.
        pt.replace("[engKJV2006eb]", "[porTeste]");
        pt.replace("Abbreviation=KJV", "Abbreviation=PTT");
        pt.replace("\nLang=en", "\nLang=pt-BR");
        // replace does nothing when its pattern is absent, so this confirms that the language line
        // really changed before the result is relied on.
        QVERIFY(pt.contains("Lang=pt-BR"));
        QVERIFY(Grava(sword.path() + "/mods.d/pt.conf", pt));
        {
            AcervoBiblias acervo(t.dir.path(), t.ajustes, {sword.path()});
            acervo.CarregaLivros();
            QCOMPARE(acervo.Tag(acervo.VersaoPadrao()), QStringLiteral("PTT"));
        }
        // Leaves the English module alone again, so the preference for Portuguese modules plays no
        // part in what follows.
        QVERIFY(QFile::remove(sword.path() + "/mods.d/pt.conf"));
        // The program's own version, added later, becomes the version: no module was saved.
        const QString biblia = t.dir.path() + "/Biblia/";
        // The smallest files the loader accepts here: a header with book and chapter, then one
        // numbered verse, in the Biblia folder below the settings folder.
        QVERIFY(Grava(biblia + "Velho_BLIVRE.txt", ">Gênesis [1]\r\n1 No princípio.\r\n"));
        QVERIFY(Grava(biblia + "Novo_BLIVRE.txt", ">João [3]\r\n1 Um.\r\n"));
        AcervoBiblias acervo(t.dir.path(), t.ajustes, {sword.path()});
        acervo.CarregaLivros();
        QCOMPARE(acervo.Tag(acervo.VersaoPadrao()), QStringLiteral("BLIVRE"));
        QCOMPARE(acervo.Descricao(acervo.VersaoPadrao()), QStringLiteral("Bíblia Livre"));
        // Chosen by the operator, the module stays the version after a restart.
        QVERIFY(acervo.EscolheVersao(2));
        AcervoBiblias depois(t.dir.path(), t.ajustes, {sword.path()});
        depois.CarregaLivros();
        QCOMPARE(depois.Tag(depois.VersaoPadrao()), QStringLiteral("KJV"));
        // A name given at download or import is shown beside the tag.
        QVERIFY(t.ajustes.GravaNomeVersaoBiblia(QStringLiteral("BLIVRE"),
                                                QStringLiteral("Livre\r\nnome")));
        // The name was saved after depois had loaded its versions and still shows, so no reload is
        // needed. Its line break appears as one space, keeping the description on a single line.
        QCOMPARE(depois.Descricao(1), QStringLiteral("Livre nome"));
    }

    // A module whose files are damaged: it opens or not, and reading it never crashes.
    void moduloDanificado() {
        if (!QFile::exists(kSword + "/mods.d/engKJV2006eb.conf")) QSKIP("no KJV module");
        QTemporaryDir dir;
        QFile conf(kSword + "/mods.d/engKJV2006eb.conf");
        QVERIFY(conf.open(QIODevice::ReadOnly));
        QVERIFY(Grava(dir.path() + "/mods.d/kjv.conf", conf.readAll()));
        const QString dados = dir.path() + "/modules/texts/ztext/engKJV2006eb/";
        for (const char* nome : {"ot.bzs", "ot.bzv", "ot.bzz", "nt.bzs", "nt.bzv", "nt.bzz"}) {
            QByteArray lixo(4096, '\0');
            // A fixed formula instead of random bytes, so a crash can be repeated: the values
            // begin 13, 151 and stay between 0 and 250. The largest product, 4095 * 7919, fits in
            // an int.
            for (int i = 0; i < lixo.size(); ++i)
                lixo[i] = char((i * 7919 + 13) % 251);
            QVERIFY(Grava(dados + QLatin1String(nome), lixo));
        }
        const auto lista = ModulosSwordInstalados({dir.path()});
        // The files exist and are not empty, so the listing accepts the module. The damage can
        // show only on opening or reading.
        QCOMPARE(lista.size(), std::size_t(1));
        QString motivo;
        const auto m = ModuloSword::Abre(lista[0], &motivo);
        // Either outcome passes, and what is read is not checked; the test fails only if the
        // process does not survive.
        if (m) {
            // Genesis, Psalms, John and Revelation: two books from each testament, so the damaged
            // files of both are read.
            for (int livro : {1, 19, 43, 66})
                (void)m->Capitulo(livro, 1);
        }
    }
};

// Runs the tests with a QCoreApplication and no window system; the program folder asked for in
// swordSoNoPrimeiroUso needs that object. The .moc include below is required because a class with
// Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TstBuscaBiblia)
#include "tst_busca_biblia.moc"
