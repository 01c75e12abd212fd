/*
 * Checks the song-text functions: reading and normalising lyric files, splitting lines and
 * stanzas, finding choruses, parsing names and restoring capitals. The file tests write exact
 * bytes into a temporary tree, call the reader with that tree's root, then look at both the text
 * returned and the bytes left on disk, because reading can rewrite the file. The other tests
 * mostly pass strings straight to the functions, many through Qt Test tables in which a "_data"
 * slot supplies the rows for the slot of the same name. A final pass walks the sample songs and
 * requires certain layouts to occur somewhere among them.
 */
#include "songs/letra.h"
#include "songs/maiusculas.h"
#include "util/arquivo_texto.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

namespace {
// Decodes the literal as UTF-8 and turns "|" into CRLF, so L("a||B") is "a", one blank line, "B".
// A literal "|" therefore cannot appear in text built here.
QString L(const char* s) {
    return QString::fromUtf8(s).replace(QLatin1String("|"), QLatin1String("\r\n"));
}
// Reads the file undecoded, to check encoding and line ends exactly. The marker returned when the
// file can't be opened keeps an unreadable file from comparing equal to an empty one.
QByteArray Bytes(const QString& a) {
    QFile f(a);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}
} // namespace

// U+FEFF, the byte-order mark as a character.
const QString kMarca(QChar(0xFEFF));

// One instance serves the whole run, so the temporary directory is shared: files written by one
// test or table row stay until another overwrites them or the object is destroyed.
class TstSongs : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString P() const { return dir_.path(); }
    // Creates the folder under the temporary root, writes the bytes and returns the full path. The
    // folder name matters: the reader treats "Musicas" and "Cantor" differently.
    QString Em(const QString& pasta, const QString& nome, const QByteArray& bytes) {
        QDir().mkpath(P() + u'/' + pasta);
        const QString a = P() + u'/' + pasta + u'/' + nome;
        // QVERIFY leaves with a plain return on failure, which a function returning QString can't
        // contain; the lambda gives it a void function to leave. Em still returns the path after a
        // failed write, with the failure already recorded.
        [&] { QVERIFY(GravaBytes(a, bytes)); }();
        return a;
    }

private slots:
    void bibliotecaJuntaLinhasEGravaDeVolta() {
        const QString a = Em(QStringLiteral("Musicas"), QStringLiteral("Santo.txt"),
                             "Santo, santo\r\n\xE9 o Senhor\r\n");
        // The second line starts in lower case, so it is joined to the first with a space. The
        // final line end is absent from the result but present in the file.
        QCOMPARE(LeArquivoLetra(a, P()), QStringLiteral("Santo, santo é o Senhor"));
        QCOMPARE(Bytes(a), QByteArray("Santo, santo \xE9 o Senhor\r\n"));
        // The same file among the second hymnal's is read raw.
        const QString c = Em(QStringLiteral("Cantor"), QStringLiteral("Santo.txt"),
                             "Santo, santo\r\n\xE9 o Senhor\r\n");
        // Read raw, the text keeps its line break, gains a CRLF in front and loses the one at the
        // end, while the file's bytes stay untouched.
        QCOMPARE(LeArquivoLetra(c, P()), L("|Santo, santo|é o Senhor"));
        QCOMPARE(Bytes(c), QByteArray("Santo, santo\r\n\xE9 o Senhor\r\n"));
    }

    // Input is given as bytes, mostly Windows-1252 (\xE9 is é), and the expected text as Unicode.
    // A hex escape swallows any hex digits after it, so a literal must be split where the next
    // character is one, as before "5R".
    void normalizacao_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("esperado");
        // "l." is mended only as a stanza number at the start of a line, never inside words.
        QTest::newRow("l. misread as 1.") << QByteArray("l. Jesus \xE9 fiel.\r\nl. l. l. l.")
                                          << QStringLiteral("1. Jesus é fiel. l. l. l. l.");
        // Both later "l." that become "1." follow a blank line; in the row above, the one after a
        // single line end is joined to the previous line instead. "Ó" is upper case and keeps its
        // own line.
        QTest::newRow("l. only at line starts")
            << QByteArray(
                   "l. Louvai, Israel.\r\n\xD3 fiel.\r\n\r\nl. Segunda igual.\r\n\r\nl. Terceira")
            << L("1. Louvai, Israel.|Ó fiel.||1. Segunda igual.||1. Terceira");
        QTest::newRow("l. left alone elsewhere")
            << QByteArray("Ele \xE9 fiel.") << QStringLiteral("Ele é fiel.");
        // The five line ends between "a" and "B" shrink to two, leaving one blank line. Spaces
        // round "a" and line ends at both ends of the text go too.
        QTest::newRow("blank runs and ends")
            << QByteArray("\r\n\r\n  a  \r\n\r\n\r\n\r\n\r\nB\r\n\r\n\r\n") << L("a||B");
        QTest::newRow("three spaces become two") << QByteArray("a   b") << QStringLiteral("a  b");
        QTest::newRow("lf and cr line ends") << QByteArray("A\nB\rC") << L("A|B|C");
        // "á" must count as lower case, so the test for joining can't be limited to ASCII letters.
        QTest::newRow("accented lower-case joins")
            << QByteArray("Vem\r\n\xE1gua viva") << QStringLiteral("Vem água viva");
        QTest::newRow("digit does not join") << QByteArray("Vem\r\n2 vezes") << L("Vem|2 vezes");
        // Nothing is returned, yet the check on the stored text below means the file ends up
        // holding a single CRLF.
        QTest::newRow("empty file") << QByteArray() << QString();
        // The space trimmed puts the mark first: the file still holds it.
        QTest::newRow("byte-order mark after a space") << QByteArray(" \xEF\xBB\xBF"
                                                                     "5R")
                                                       << kMarca + QStringLiteral("5R");
    }
    void normalizacao() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, esperado);
        const QString a = Em(QStringLiteral("Musicas"), QStringLiteral("n.txt"), bytes);
        // Must come before the LeTexto check: this call is what rewrites the file.
        QCOMPARE(LeArquivoLetra(a, P()), esperado);
        // The normalised text is what the file holds now.
        QCOMPARE(LeTexto(a).texto, esperado + kCrLf);
    }

    void utf8MantemCadaCaractere() {
        const QString a =
            Em(QStringLiteral("Harpa"), QStringLiteral("u.txt"),
               QByteArray("\xEF\xBB\xBFOra\xC3\xA7\xC3\xA3o \xE2\x80\x94 \xCE\xA9\r\nlinha"));
        QCOMPARE(LeArquivoLetra(a, P()), QStringLiteral("Oração — Ω linha"));
        // The mark stays in the file though the returned text lacks it. Ω has no Windows-1252
        // code, so writing back in that encoding would lose it.
        QCOMPARE(Bytes(a),
                 QByteArray("\xEF\xBB\xBFOra\xC3\xA7\xC3\xA3o \xE2\x80\x94 \xCE\xA9 linha\r\n"));
    }

    void arquivosRuins() {
        QCOMPARE(LeArquivoLetra(P() + QStringLiteral("/Musicas/nao-existe.txt"), P()), QString());
        // A binary file is never rewritten as text.
        const QByteArray bin("\x00\x01\x02PK\x00\r\n\r\n\r\n\r\nz", 14);
        const QString b = Em(QStringLiteral("Musicas"), QStringLiteral("bin.txt"), bin);
        // The result is ignored; only the bytes on disk matter. The run of line ends is something
        // normalising would have changed.
        LeArquivoLetra(b, P());
        QCOMPARE(Bytes(b), bin);
        // A large file is read whole without trouble.
        QByteArray grande;
        // Builds about 6.3 MB. The blank line after each numbered line keeps them apart, and
        // finding 199999 at the end shows that the tail was not cut off.
        for (int i = 0; i < 200000; ++i)
            grande += "Linha de teste n\xFAmero " + QByteArray::number(i) + "\r\n\r\n";
        const QString g = Em(QStringLiteral("Musicas"), QStringLiteral("grande.txt"), grande);
        QVERIFY(LeArquivoLetra(g, P()).endsWith(QStringLiteral("199999")));
        // Root can read a file whatever its permission bits, so the unreadable case can only be
        // produced for an ordinary user.
        if (geteuid() != 0) {
            const QString s = Em(QStringLiteral("Musicas"), QStringLiteral("secreto.txt"), "abc");
            QFile::setPermissions(s, QFileDevice::WriteOwner);
            QCOMPARE(LeArquivoLetra(s, P()), QString());
        }
    }

    // The rule is not a flat limit of two: five line ends leave two, but six leave three, and
    // seven or eight leave four. Collapsing every run to two would break the last three rows.
    void reduzLinhasEmBranco_data() {
        QTest::addColumn<int>("quebras");
        QTest::addColumn<int>("restam");
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 2;
        QTest::newRow("5") << 5 << 2;
        QTest::newRow("6") << 6 << 3;
        QTest::newRow("7") << 7 << 4;
        QTest::newRow("8") << 8 << 4;
    }
    void reduzLinhasEmBranco() {
        QFETCH(int, quebras);
        QFETCH(int, restam);
        QCOMPARE(ReduzLinhasEmBranco(u'a' + kCrLf.repeated(quebras) + u'b'),
                 u'a' + kCrLf.repeated(restam) + u'b');
    }

    void aparaTexto() {
        // With true, spaces, tabs, CRLFs and a stray carriage return go from both ends, while the
        // space inside stays. With false, the next check keeps the line ends at the end; a lone
        // line feed is not trimmed even with true.
        QCOMPARE(AparaTexto(L("  ||\tx y\t\r|| "), true), QStringLiteral("x y"));
        QCOMPARE(AparaTexto(L("  x||"), false), L("x||"));
        QCOMPARE(AparaTexto(QStringLiteral("\nx\n"), true), QStringLiteral("\nx\n"));
    }

    void divideLinha_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("esperado");
        // Of 17 characters, the space at index 8 is the cut and is dropped, leaving eight on
        // either side.
        QTest::newRow("space right of middle")
            << QStringLiteral("Grande é o Senhor") << L("Grande é|o Senhor");
        // With nowhere to break, the line is cut without dropping anything, and the first part
        // takes the odd character: 13 and 12.
        QTest::newRow("no separator, 25")
            << QString(25, u'x') << QString(13, u'x') + kCrLf + QString(12, u'x');
        QTest::newRow("comma is dropped") << QStringLiteral("abcdef,ghijk") << L("abcdef|ghijk");
        // The spaces at indexes 1 and 5 are equally far from index 3; the cut falls at 5.
        QTest::newRow("right wins a tie") << QStringLiteral("a bcd ef") << L("a bcd|ef");
        // Only a final full stop, too far right for the left-hand search: cut in the middle.
        QTest::newRow("only a final stop")
            << QString(24, u'x') + u'.' << QString(13, u'x') + kCrLf + QString(11, u'x') + u'.';
        // Also 25 characters, but the space at index 22 is still used, unlike the full stop at
        // index 24 in the row above.
        QTest::newRow("separator found before the left edge")
            << QString(22, u'x') + QStringLiteral(" yy")
            << QString(22, u'x') + kCrLf + QStringLiteral("yy");
    }
    void divideLinha() {
        QFETCH(QString, linha);
        QFETCH(QString, esperado);
        QCOMPARE(DivideLinha(linha), esperado);
    }

    void divideEstrofe_data() {
        QTest::addColumn<QString>("estrofe");
        QTest::addColumn<QString>("esperado");
        // The "-" line decides the cut and becomes the blank line. Counted as an ordinary line, it
        // would make three lines and be split 2+1 as below.
        QTest::newRow("divider, two lines") << L("a|-|b") << L("a||b");
        QTest::newRow("4 lines 2+2") << L("1|2|3|4") << L("1|2||3|4");
        // With an odd number of lines the first part gets the extra one.
        QTest::newRow("5 lines 3+2") << L("1|2|3|4|5") << L("1|2|3||4|5");
        QTest::newRow("6 lines 3+3") << L("1|2|3|4|5|6") << L("1|2|3||4|5|6");
        QTest::newRow("3 lines 2+1") << L("1|2|3") << L("1|2||3");
        QTest::newRow("2 lines 1+1") << L("1|2") << L("1||2");
        QTest::newRow("one line unchanged") << QStringLiteral("1") << QStringLiteral("1");
    }
    void divideEstrofe() {
        QFETCH(QString, estrofe);
        QFETCH(QString, esperado);
        QCOMPARE(DivideEstrofe(estrofe), esperado);
    }

    void coro() {
        QCOMPARE(GetPrimeiraLinhaDoCouro(L("1. Vem|A luz|| VEM, SENHOR |x")),
                 QStringLiteral("VEM, SENHOR"));
        // Neither an upper-case line that opens the text nor a numbered line in upper case is
        // taken for a chorus.
        QCOMPARE(GetPrimeiraLinhaDoCouro(L("TITULO EM CAPS|linha|2. GLÓRIA|3. X")), QString());
        QCOMPARE(GetPrimeiraLinhaDoCouro(QString()), QString());
    }

    void pequenasRotinas() {
        // Exactly two line ends become three; a run that already has three is left alone.
        QCOMPARE(Ajusta2(L("a|||b||c")), L("a|||b|||c"));
        QCOMPARE(NomeDaMusica(QStringLiteral("/x/Musicas/Hino (Coral).txt")),
                 QStringLiteral("Hino (Coral)"));
        QCOMPARE(NomeDaMusica(QStringLiteral("sem-pasta.txt")), QString());
        // Halves round to the even number: 3.5 gives 4, but 2.5 gives 2.
        QCOMPARE(MetadeArredondada(7), 4);
        QCOMPARE(MetadeArredondada(5), 2);
        const QString a = Em(QStringLiteral("Cantor"), QStringLiteral("c.txt"), "Gl\xF3ria A DEUS");
        // The search ignores case but not accents, so "gloria" is not found next. A missing file
        // counts as not containing the text.
        QVERIFY(ArquivoContem(a, QStringLiteral("glória a deus")));
        QVERIFY(!ArquivoContem(a, QStringLiteral("gloria")));
        QVERIFY(!ArquivoContem(P() + QStringLiteral("/falta.txt"), QStringLiteral("a")));
    }

    void tituloECantor_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("cantor");
        QTest::newRow("singer") << QStringLiteral("Hino (Coral)") << QStringLiteral("Hino")
                                << QStringLiteral("Coral");
        QTest::newRow("last parenthesis")
            << QStringLiteral("Hino (a) (b)") << QStringLiteral("Hino (a)") << QStringLiteral("b");
        QTest::newRow("no singer")
            << QStringLiteral(" Hino ") << QStringLiteral("Hino") << QString();
        // A parenthesis names the singer only when it closes the name; here the whole text stays
        // as the title.
        QTest::newRow("parenthesis inside")
            << QStringLiteral("Hino (a) fim") << QStringLiteral("Hino (a) fim") << QString();
    }
    void tituloECantor() {
        QFETCH(QString, entrada);
        QFETCH(QString, titulo);
        QFETCH(QString, cantor);
        const TituloCantor tc = TituloECantor(entrada);
        QCOMPARE(tc.titulo, titulo);
        QCOMPARE(tc.cantor, cantor);
    }

    void tituloParaEdicao() {
        const TituloCantor tc =
            TituloECantorParaEdicao(QStringLiteral("CASA DE DEUS (coral da igreja)"));
        QCOMPARE(tc.titulo, QStringLiteral("Casa de Deus"));
        QCOMPARE(tc.cantor, QStringLiteral("Coral da Igreja"));
        // The upper-case title above is recapitalised, but one in mixed case is returned as typed,
        // even with an odd "DE".
        QCOMPARE(TituloECantorParaEdicao(QStringLiteral("Casa DE deus")).titulo,
                 QStringLiteral("Casa DE deus"));
    }

    void capitalizaTitulo_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("O stays") << QStringLiteral("GRANDE É O SENHOR")
                                 << QStringLiteral("Grande é O Senhor");
        QTest::newRow("de inside")
            << QStringLiteral("casa de deus") << QStringLiteral("Casa de Deus");
        QTest::newRow("leading De")
            << QStringLiteral("de volta ao lar") << QStringLiteral("De Volta Ao Lar");
        QTest::newRow("hyphen") << QStringLiteral("jesus-cristo") << QStringLiteral("Jesus-Cristo");
        // Only the first "e" is lowered, as if matched together with its surrounding spaces: the
        // space between the two is used up by the first match.
        QTest::newRow("no overlap") << QStringLiteral("x e e y") << QStringLiteral("X e E Y");
        QTest::newRow("trailing word") << QStringLiteral("vem com") << QStringLiteral("Vem Com");
        // Portuguese keeps its short prepositions and their contractions in lower case.
        QTest::newRow("das") << QStringLiteral("SENHOR DAS ESTRELAS")
                             << QStringLiteral("Senhor das Estrelas");
        QTest::newRow("dos, da, do, e") << QStringLiteral("rei dos reis e filho da luz do mundo")
                                        << QStringLiteral("Rei dos Reis e Filho da Luz do Mundo");
    }
    void capitalizaTitulo() {
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        QCOMPARE(CapitalizaTitulo(entrada), esperado);
    }

    void primeiraLetraMaiuscula() {
        // Capitalises the first character of each line, so "santo" after "1. " stays lower case.
        // The result also gains a CRLF after the last line.
        QCOMPARE(PrimeiraLetraMaiuscula(L("santo|1. santo")), L("Santo|1. santo|"));
        QCOMPARE(PrimeiraLetraMaiuscula(L("água||é")), L("Água||É|"));
    }

    void trataw_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("pastor") << QStringLiteral("O SENHOR É MEU PASTOR")
                                << QStringLiteral("O Senhor é meu pastor");
        // "Deuses" is capitalised although it runs on past "deus": a name must begin at a word
        // start but need not end the word. The "caldeus" row below shows the other side.
        QTest::newRow("no word boundary")
            << QStringLiteral("senhora dos deuses") << QStringLiteral("Senhora dos Deuses");
        QTest::newRow("gains accent")
            << QStringLiteral("em jerusalem") << QStringLiteral("Em Jerusalém");
        // The text is lowered first and only the unaccented spelling is recognised, so the
        // accented name stays in lower case.
        QTest::newRow("accented not matched")
            << QStringLiteral("em JERUSALÉM") << QStringLiteral("Em jerusalém");
        QTest::newRow("biblia") << QStringLiteral("a biblia") << QStringLiteral("A Bíblia");
        // Inside another word a sacred name stays as it is.
        QTest::newRow("inside a word")
            << QStringLiteral("OS CALDEUS E OS JUDEUS DIZEM ADEUS A DEUS")
            << QStringLiteral("Os caldeus e os judeus dizem adeus a Deus");
        QTest::newRow("start and punctuation")
            << QStringLiteral("deus, senhor!") << QStringLiteral("Deus, Senhor!");
    }
    void trataw() {
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        // The qualifier is needed because this slot has the same name and hides the namespace
        // function inside the class.
        QCOMPARE(quelvana::trataw(entrada), esperado);
    }

    // The shipped samples exercise the format the way the program expects.
    void amostras() {
        const QString dados = QStringLiteral(QUELVANA_DADOS_EXEMPLO);
        QStringList musicas =
            QDir(dados + QStringLiteral("/Musicas")).entryList({QStringLiteral("*.txt")});
        QVERIFY(musicas.size() >= 12);
        QVERIFY(
            QDir(dados + QStringLiteral("/Harpa")).entryList({QStringLiteral("*.txt")}).size() >=
            5);
        QVERIFY(
            QDir(dados + QStringLiteral("/Cantor")).entryList({QStringLiteral("*.txt")}).size() >=
            5);
        // Each flag turns true once some sample shows that feature and stays true. They are
        // checked after the loop, so removing the only sample with a feature fails the test.
        bool divisor = false, umaLinha = false, longa = false, cantor = false, coroRepetido = false,
             dezOuMais = false;
        QDirIterator it(dados, {QStringLiteral("*.txt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString a = it.next();
            const TextoLido l = LeTexto(a);
            QVERIFY2(l.codificacao == Codificacao::Windows1252, qPrintable(a));
            // Finds a line feed preceded by anything but a carriage return. The stanza split below
            // relies on CRLF, as it looks for two in a row.
            QVERIFY2(!l.texto.contains(QRegularExpression(QStringLiteral("[^\r]\n"))),
                     qPrintable(a));
            const QString t = AparaTexto(l.texto, true);
            const QStringList estrofes = t.split(kCrLf + kCrLf);
            // Any sample outside "Musicas" is held to the hymnal rules: a file name such as "12 -
            // ..." without a leading zero, and a first stanza starting with "1. ".
            const bool hino = !a.contains(QStringLiteral("/Musicas/"));
            if (hino) {
                QVERIFY2(QFileInfo(a).fileName().contains(
                             QRegularExpression(QStringLiteral("^[1-9][0-9]* - "))),
                         qPrintable(a));
                QVERIFY2(estrofes.first().startsWith(QStringLiteral("1. ")), qPrintable(a));
            }
            for (const QString& e : estrofes) {
                divisor = divisor || e.contains(kCrLf + u'-' + kCrLf);
                umaLinha = umaLinha || !e.contains(kCrLf);
                // Eleven line ends mean a stanza of at least twelve lines.
                longa = longa || e.count(kCrLf) >= 11;
                dezOuMais = dezOuMais || (hino && e.startsWith(QStringLiteral("10. ")));
            }
            cantor = cantor || NomeDaMusica(a).endsWith(u')');
            const QString coro = GetPrimeiraLinhaDoCouro(t);
            // The empty check matters: Qt finds an empty string at every position, so a hymn
            // without a chorus would otherwise count as repeating one.
            coroRepetido = coroRepetido || (hino && !coro.isEmpty() && t.count(coro) >= 2);
        }
        QVERIFY(divisor);
        QVERIFY(umaLinha);
        QVERIFY(longa);
        QVERIFY(cantor);
        QVERIFY(coroRepetido);
        QVERIFY(dezOuMais);
    }

    void estrofesDoTexto() {
        // Here the "-" line becomes a line holding one space, which keeps "a" and "b" in one
        // stanza, and the trailing line ends add no empty stanza. The outer parentheses keep the
        // macro from splitting its arguments at the commas in the braces.
        QCOMPARE(EstrofesDoTexto(L("a|-|b||c|||")), (QStringList{L("a| |b"), QStringLiteral("c")}));
        QCOMPARE(EstrofesDoTexto(QString()), QStringList());
    }
};

// Starts a QCoreApplication only, so these tests run without a display; code needing widgets or
// fonts can't be tested here.
QTEST_GUILESS_MAIN(TstSongs)
#include "tst_songs.moc"
