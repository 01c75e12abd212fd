// Songs from other programs: OpenLyrics (both line forms, verse order, chords, comments,
// songbook), ChordPro, plain text with other programs' labels, and a whole folder imported.
#include "library/importa_musicas.h"
#include "songs/letra.h"
#include "util/arquivo_texto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

namespace {
// Builds the exact text a reader must return: "|" becomes a CRLF inside a stanza and stanzas are
// joined by one empty line. {"Um|Dois", "Três"} gives "Um\r\nDois\r\n\r\nTrês". Nothing follows
// the last line, so a trailing line break or a doubled gap in the imported lyrics fails the
// comparison.
QString Estrofes(const QStringList& e) {
    QStringList r;
    // replace() changes the string it is called on, so each const element is copied first.
    for (const QString& s : e)
        r.append(QString(s).replace(u'|', QStringLiteral("\r\n")));
    return r.join(QStringLiteral("\r\n\r\n"));
}

// Writes the bytes exactly as given, without text mode, so encodings and line ends reach the
// reader untouched. The file is closed when f leaves scope, before the caller goes on to read it.
// A failed QVERIFY returns from this helper only; the calling test runs on with its file not
// written.
void Grava(const QString& caminho, const QByteArray& b) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// One song that holds several cases at once: a translator listed before the author, a chord in the
// middle of a word ("do" + "ce"), a source line break with indentation that is only white space, a
// comment inside a line, a verse made of two <lines>, and a second "v2" in another language.
// importaPasta() imports it again as a file, so a change here alters the names expected there too.
const QByteArray kOpenLyrics =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<song xmlns=\"http://openlyrics.info/namespace/2009/song\" version=\"0.9\">\n"
    "  <properties>\n"
    "    <titles><title>Graça Eterna</title><title lang=\"en\">Amazing Grace</title></titles>\n"
    "    <authors><author type=\"translation\">Tradutor</author><author>John "
    "Newton</author></authors>\n"
    "    <songbooks><songbook name=\"Hinário\" entry=\"15\"/></songbooks>\n"
    "    <verseOrder>v1 c v2 c</verseOrder>\n"
    "  </properties>\n"
    "  <lyrics>\n"
    "    <verse name=\"v1\"><lines><chord name=\"G\"/>Graça eterna,\n"
    "      que <chord name=\"C\">do</chord>ce som<br/>Salvou um "
    "<comment>forte</comment>pecador</lines></verse>\n"
    "    <verse name=\"c\"><lines>Aleluia<br/>Amém</lines><lines part=\"homens\">Amém, "
    "amém</lines></verse>\n"
    "    <verse name=\"v2\"><lines>Perdido estava<br/>Mas fui achado</lines></verse>\n"
    "    <verse name=\"v2\" lang=\"en\"><lines>I once was lost</lines></verse>\n"
    "  </lyrics>\n"
    "</song>";
} // namespace

// The readers are tested on text held in memory; what depends on files, names or folders gets its
// own temporary folder, so no test sees what another one wrote.
class TstImportaMusicas : public QObject {
    Q_OBJECT
private slots:
    void openLyrics() {
        const MusicaImportada m = LeOpenLyrics(kOpenLyrics);
        QVERIFY2(m.Ok(), qPrintable(m.erro));
        QCOMPARE(m.titulo, QStringLiteral("Graça Eterna"));
        // The translator stands first in the document, so this fails if the first author is taken
        // without regard to its type.
        QCOMPARE(m.cantor, QStringLiteral("John Newton"));
        QCOMPARE(m.numero, QStringLiteral("15"));
        // The two <lines> of verse "c" form one stanza, and the part name "homens" leaves no trace
        // in the text.
        const QString coro = QStringLiteral("Aleluia|Amém|Amém, amém");
        // "v1 c v2 c" gives four stanzas, with the chorus written out both times. In v1 the line
        // break and six spaces before "que" shrink to one space, while the chord inside "doce"
        // leaves none.
        QCOMPARE(m.letra, Estrofes({"Graça eterna, que doce som|Salvou um pecador", coro,
                                    "Perdido estava|Mas fui achado", coro}));
        // The songbook entry goes before the title. The older song below has no entry, and its
        // name is the title alone.
        QCOMPARE(NomeDaMusicaImportada(m), QStringLiteral("15 - Graça Eterna"));

        // The older form, one <line> per line, and no verse order: the document's order.
        const MusicaImportada antiga = LeOpenLyrics(
            "<song><properties><titles><title>Hino</title></titles></properties><lyrics>"
            "<verse name=\"v1\"><lines><line>Um</line><line>Dois</line></lines></verse>"
            "<verse name=\"v2\"><lines><line>Três</line></lines></verse></lyrics></song>");
        QCOMPARE(antiga.letra, Estrofes({"Um|Dois", "Três"}));
        QCOMPARE(NomeDaMusicaImportada(antiga), QStringLiteral("Hino"));
    }

    // Every verse kept: an order name of no verse is skipped, "c1" stands for a verse stored as
    // "c", a verse the order never names comes after the ordered ones, and the summary says so.
    // A verse with neither <br/> nor <line> keeps its own line breaks as its lines; a name given
    // twice in the same language is two stanzas, in another language a translation left out.
    void openLyricsSemPerderEstrofes() {
        // The order "i v1 c1" has one name that matches no verse, one that two untranslated verses
        // share and one that matches only without its digit; "v2" is left unnamed. Verse "c"
        // separates its lines by source line breaks alone, with blank indented edges that must not
        // become lines.
        const QByteArray xml =
            "<song><properties><titles><title>Vitória</title></titles>"
            "<verseOrder>i v1 c1</verseOrder></properties><lyrics>"
            "<verse name=\"v1\"><lines>Primeira linha<br/>Segunda linha</lines></verse>"
            "<verse name=\"c\"><lines>\n        Vitória no Senhor\n        Glória ao Rei\n"
            "      </lines></verse>"
            "<verse name=\"v2\"><lines>Outra estrofe<br/>Fim</lines></verse>"
            "<verse name=\"v1\"><lines>Numerada como a primeira</lines></verse>"
            "<verse name=\"v1\" lang=\"en\"><lines>A translation</lines></verse>"
            "</lyrics></song>";
        const MusicaImportada m = LeOpenLyrics(xml);
        QVERIFY2(m.Ok(), qPrintable(m.erro));
        // Traced: "i" gives nothing, "v1" gives both of its stanzas one after the other, "c1"
        // gives the chorus, and "v2" is added at the end. The second "v1" therefore comes before
        // the chorus, although it is stored after it.
        QCOMPARE(m.letra, Estrofes({"Primeira linha|Segunda linha", "Numerada como a primeira",
                                    "Vitória no Senhor|Glória ao Rei", "Outra estrofe|Fim"}));
        // Only "v2" counts as outside the order: the second "v1" was reached through its name, and
        // the English one is a translation.
        QVERIFY(m.nota.contains(QStringLiteral("1 estrofe")));
        QTemporaryDir d;
        Grava(d.path() + QStringLiteral("/v.xml"), xml);
        QDir().mkpath(d.path() + QStringLiteral("/Musicas"));
        const ResumoImportacao r = ImportaMusicas({d.path() + QStringLiteral("/v.xml")},
                                                  d.path() + QStringLiteral("/Musicas"),
                                                  [](const QString&) { return false; });
        QCOMPARE(r.importadas.size(), 1);
        // The note appears in the summary under the file's name although the song itself was
        // imported, so it is not a sign of failure.
        QVERIFY(TextoDoResumo(r).contains(QStringLiteral("v.xml: 1 estrofe(s) fora da ordem")));
    }

    // Each row pairs a document with the start of the message expected for it. The column names
    // must match those fetched in openLyricsRecusados().
    void openLyricsRecusados_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("erro");
        QTest::newRow("not XML") << QByteArray("<song><lyrics><verse>") << "arquivo XML danificado";
        QTest::newRow("another root")
            << QByteArray("<html><body>x</body></html>") << "não é um arquivo OpenLyrics";
        QTest::newRow("no lyrics") << QByteArray("<song><properties/></song>") << "sem letra";
        // Each entity repeats the one before it ten times: a is 10 characters, b 100, c 1,000 and
        // d 10,000, so the ten "&d;" of the verse would become 100,000 characters. The reader has
        // to give up with an error instead of returning that as lyrics.
        QTest::newRow("entity bomb")
            << QByteArray("<!DOCTYPE s [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;"
                          "&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><song><lyrics><verse>"
                          "<lines>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</lines></verse></lyrics></song>")
            << "arquivo XML danificado";
    }
    void openLyricsRecusados() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, erro);
        // Only the beginning is compared, so a message may go on with details after it.
        QVERIFY(LeOpenLyrics(xml).erro.startsWith(erro));
    }

    void chordPro() {
        const MusicaImportada m = LeChordPro(
            QStringLiteral("# exportado\n{title: Castelo Forte}\n{artist: Lutero}\n{c: Intro}\n"
                           "[G]  [D]\n[G]Castelo [D]forte é [G]nosso Deus\nEspada e bom [C]escudo\n"
                           "\n{start_of_chorus}\n[G]Com seu poder\n{end_of_chorus}\n"
                           "{start_of_tab}\ne|---3---|\n{end_of_tab}\nFim da canção\n"),
            QStringLiteral("castelo.cho"));
        QVERIFY(m.Ok());
        QCOMPARE(m.titulo, QStringLiteral("Castelo Forte"));
        QCOMPARE(m.cantor, QStringLiteral("Lutero"));
        // The line "[G]  [D]" is empty once its chords are gone and must leave neither a line nor
        // a gap. The chorus directives and the tab block separate stanzas without adding text,
        // which puts "Fim da canção" in a stanza of its own.
        QCOMPARE(m.letra, Estrofes({"Castelo forte é nosso Deus|Espada e bom escudo",
                                    "Com seu poder", "Fim da canção"}));
        // No title directive: the file's name.
        QCOMPARE(LeChordPro(QStringLiteral("[C]Só a letra"), QStringLiteral("Meu Hino.cho")).titulo,
                 QStringLiteral("Meu Hino"));
    }

    // "{meta: title}" and "{meta: artist}" are the title and the artist; music, pictures and
    // free text blocks are not lyrics; "{chorus}" sings the last chorus again.
    void chordProCompleto() {
        // In a "meta" directive the first word names the field and the rest is its value: "title
        // Rocha Eterna" gives "Rocha Eterna".
        const MusicaImportada m = LeChordPro(
            QStringLiteral("{meta: title Rocha Eterna}\n{meta: artist Coral}\n"
                           "{start_of_abc}\nX: 1\n%%MIDI program 20\n|: \"F\"F2 :|\n{end_of_abc}\n"
                           "[C]Rocha eterna\nAbrigo meu\n\n"
                           "{start_of_chorus}\nSó em ti\nDescanso\n{end_of_chorus}\n"
                           "{start_of_ly}\n\\relative c' { c d e }\n{end_of_ly}\n"
                           "Quando eu partir\n{chorus}\n"
                           "{start_of_svg}\n<svg></svg>\n{end_of_svg}\n"
                           "{start_of_textblock}\nNota do arranjo\n{end_of_textblock}\n"
                           "Glória {gc: x2}\n"),
            QStringLiteral("rocha.cho"));
        QVERIFY2(m.Ok(), qPrintable(m.erro));
        QCOMPARE(m.titulo, QStringLiteral("Rocha Eterna"));
        QCOMPARE(m.cantor, QStringLiteral("Coral"));
        // "{chorus}" comes after "Quando eu partir" and repeats the two lines of the earlier
        // chorus as a separate stanza. "{gc: x2}" stands on a lyric line: it goes together with
        // the space before it, and "Glória" stays.
        QCOMPARE(m.letra, Estrofes({"Rocha eterna|Abrigo meu", "Só em ti|Descanso",
                                    "Quando eu partir", "Só em ti|Descanso", "Glória"}));
    }

    // "{new_song}": each song of the file is a song of its own, the summary counts them.
    void chordProVariasMusicas() {
        QTemporaryDir d;
        QDir().mkpath(d.path() + QStringLiteral("/Musicas"));
        const QString arquivo = d.path() + QStringLiteral("/coletanea.cho");
        // "{ns}" is the short form of "{new_song}". The third song has no title on purpose.
        Grava(arquivo, "{title: Primeira}\n[G]Letra um\n{new_song}\n{title: Segunda}\n"
                       "Letra dois\n{ns}\nLetra sem titulo\n");
        const QList<MusicaImportada> l = LeArquivoDeMusicas(arquivo);
        // A different size ends the test here, before the indexes below are used.
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].titulo, QStringLiteral("Primeira"));
        QCOMPARE(l[0].letra, QStringLiteral("Letra um"));
        QCOMPARE(l[1].titulo, QStringLiteral("Segunda"));
        // The number is the song's place in the file, not a count of the untitled ones: this is
        // the first without a title, yet it gets 3.
        QCOMPARE(l[2].titulo, QStringLiteral("coletanea (3)"));
        const ResumoImportacao r = ImportaMusicas({arquivo}, d.path() + QStringLiteral("/Musicas"),
                                                  [](const QString&) { return false; });
        // One path was passed in and three songs come out: the summary counts songs, not files.
        QCOMPARE(r.importadas.size(), 3);
        QVERIFY(TextoDoResumo(r).startsWith(QStringLiteral("3 música(s) importada(s).")));
    }

    // Chords-over-lyrics text: chord and tab lines, labels and directions of other programs and
    // metadata lines are not lyrics.
    void textoComAcordesERotulos() {
        const MusicaImportada m = LeTextoDeMusica(
            QStringLiteral("# title: Grande Amor\n[Intro]\nG  C  G\nE-----1---3---|\n\n"
                           "G          C\nGrande amor de Deus\nD     Em7/B\nQue me alcançou\n\n"
                           "[Instrumental]\nA C D E F\n\nRefrein:\nEstribillo:\nPuente\nPré-Coro\n"
                           "Chorus 2x\n(refrein)\n[Break 1]\nEm teu amor\nE a tua graça\n"),
            QStringLiteral("Grande Amor.txt"));
        QVERIFY2(m.Ok(), qPrintable(m.erro));
        // "A C D E F" is dropped because every word of it reads as a chord, while "E a tua graça"
        // begins with a chord letter and is kept for its other words. The run of labels with no
        // lyrics beneath them must not produce empty stanzas.
        QCOMPARE(m.letra,
                 Estrofes({"Grande amor de Deus|Que me alcançou", "Em teu amor|E a tua graça"}));
    }

    // A song service's text export: its first line is the title, its licence footer no stanza.
    void exportacaoDeServicoDeCanticos() {
        const MusicaImportada m = LeTextoDeMusica(
            QStringLiteral("Santo És Tu\n\nVerse 1\nSanto és tu Senhor\nDigno de louvor\n\n"
                           "Chorus\nAleluia\n\nCCLI Song # 1234567\nFulano de Tal\n"
                           "© 2010 Editora\nCCLI License # 7654321\n"),
            QStringLiteral("SongSelect export.txt"));
        QVERIFY2(m.Ok(), qPrintable(m.erro));
        // The title comes from the text, not from the file's name "SongSelect export", and the
        // title line is not repeated as a stanza.
        QCOMPARE(m.titulo, QStringLiteral("Santo És Tu"));
        // The footer goes as a whole, including "Fulano de Tal", a line that by itself looks like
        // any lyric.
        QCOMPARE(m.letra, Estrofes({"Santo és tu Senhor|Digno de louvor", "Aleluia"}));
    }

    // Another program's document is refused, not imported with its markup.
    void formatoDesconhecido() {
        QTemporaryDir d;
        for (const char* nome : {"/letra.txt", "/pagina.txt"}) {
            // The second character of the name chooses the content: 'l' gets RTF, 'p' gets HTML.
            // Both files end in .txt, so the refusal has to come from what they contain.
            Grava(d.path() + QLatin1String(nome),
                  nome[1] == 'l' ? QByteArray("{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 Santo}")
                                 : QByteArray("<html><body><p>Santo</p></body></html>"));
            QCOMPARE(LeArquivoDeMusica(d.path() + QLatin1String(nome)).erro,
                     QStringLiteral("formato desconhecido"));
        }
    }

    // OpenSong: labels, chord and comment lines, numbered verses of a "[V]" block, the order of
    // <presentation>; its files often have no extension.
    void openSong() {
        QTemporaryDir d;
        const QString arquivo = d.path() + QStringLiteral("/Tu És Fiel");
        // Within "[V]" the leading digit says which verse a line belongs to, so verse 1 is spread
        // over two places. A leading "." marks chords, ";" a comment, and "|" a line break inside
        // the lyrics.
        Grava(arquivo,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<song>\n  <title>Tu És Fiel</title>\n"
              "  <author>Autor</author>\n  <presentation>V1 C V2 C</presentation>\n"
              "  <lyrics>[V]\n.G       C\n1 Tu és fiel, Senhor\n2 Tua graça me basta\n"
              "; a comment\n1 Em todo tempo|Em todo lugar\n\n[C]\n [: Fiel, fiel :]\n</lyrics>\n"
              "</song>\n");
        const MusicaImportada m = LeArquivoDeMusica(arquivo);
        QVERIFY2(m.Ok(), qPrintable(m.erro));
        QCOMPARE(m.titulo, QStringLiteral("Tu És Fiel"));
        QCOMPARE(m.cantor, QStringLiteral("Autor"));
        // V1 gathers both lines numbered 1, and the "|" in the second makes three lines in all.
        // The "[:" and ":]" around the chorus are removed, and <presentation> places it after each
        // verse.
        QCOMPARE(m.letra, Estrofes({"Tu és fiel, Senhor|Em todo tempo|Em todo lugar", "Fiel, fiel",
                                    "Tua graça me basta", "Fiel, fiel"}));
        // Listed by what it holds, a name with a dot too; other files without an extension not.
        QVERIFY(QFile::copy(arquivo, d.path() + QStringLiteral("/1. Tu És Fiel")));
        Grava(d.path() + QStringLiteral("/Makefile"), "all:\n\techo Santo\n");
        // The order of the list is compared as well as its content.
        QCOMPARE(ArquivosDeMusicas(d.path()),
                 (QStringList{d.path() + QStringLiteral("/1. Tu És Fiel"), arquivo}));
    }

    void textoComRotulos() {
        const MusicaImportada m = LeTextoDeMusica(
            QStringLiteral("Verse 1\nVem Senhor\nCoro dos anjos canta\n[Chorus]\nAleluia\n"
                           "Coro: Santo, santo\nSanto é o Senhor\nV2\nCristo vive\nC\n\n\nFim"),
            QStringLiteral("Vem Senhor (Grupo).txt"));
        QCOMPARE(m.titulo, QStringLiteral("Vem Senhor"));
        QCOMPARE(m.cantor, QStringLiteral("Grupo"));
        // "Coro dos anjos canta" starts with a label word but is a lyric line, while "Coro:" with
        // its colon is cut off and the rest of that line opens a new stanza. The lone "C" after
        // "Cristo vive" stays as text, and the two empty lines before "Fim" make a single gap.
        QCOMPARE(m.letra, Estrofes({"Vem Senhor|Coro dos anjos canta", "Aleluia",
                                    "Santo, santo|Santo é o Senhor", "Cristo vive|C", "Fim"}));
    }

    // Takes a folder through the whole path: listing, reading, naming, the question about an
    // existing song, writing and the summary. Each file in it stands for a different outcome.
    void importaPasta() {
        QTemporaryDir d;
        const QString origem = d.path() + "/outro programa";
        const QString destino = d.path() + "/Musicas";
        QDir().mkpath(origem + "/sub");
        QDir().mkpath(destino);
        Grava(origem + "/graca.xml", kOpenLyrics);
        Grava(origem + "/sub/castelo.cho", "{t: Castelo Forte}\n[G]Castelo forte\n");
        QByteArray latin;
        QVERIFY(CodificaWindows1252(QStringLiteral("Coração\r\nAção de graças\r\n"), latin));
        // The upper-case extension must be recognised, and the bytes are Windows-1252, not UTF-8.
        Grava(origem + "/Canção Antiga.TXT", latin);
        Grava(origem + "/vazio.txt", "\r\n\r\n");
        Grava(origem + "/capa.xml", "<html/>");
        Grava(origem + "/foto.jpg", "\xFF\xD8\xFF");
        // Has the name that "{t: Castelo Forte}" will produce, which makes the import ask before
        // it writes.
        Grava(destino + "/Castelo Forte.txt", "Outra letra\r\n");
        const QStringList arquivos = ArquivosDeMusicas(origem);
        QCOMPARE(arquivos.size(), 5); // the picture is no song file
        QStringList perguntas;
        // The callback is given the song's name, and its false keeps the song already there.
        // Recording the names shows that nothing was asked for songs without a namesake.
        const ResumoImportacao r = ImportaMusicas(arquivos, destino, [&](const QString& nome) {
            perguntas.append(nome);
            return false;
        });
        QCOMPARE(r.importadas, (QStringList{"Canção Antiga", "15 - Graça Eterna"}));
        QCOMPARE(perguntas, QStringList{"Castelo Forte"});
        // The kept "Castelo Forte", the empty text and the HTML file; each has its reason checked
        // below.
        QCOMPARE(r.ignoradas.size(), 3);
        const QString resumo = TextoDoResumo(r);
        QVERIFY(resumo.startsWith(QStringLiteral("2 música(s) importada(s).")));
        QVERIFY(resumo.contains(QStringLiteral("castelo.cho: já existe uma música chamada "
                                               "\"Castelo Forte\" (mantida)")));
        QVERIFY(resumo.contains(QStringLiteral("vazio.txt: sem letra")));
        QVERIFY(resumo.contains(QStringLiteral("capa.xml: não é um arquivo OpenLyrics")));
        // The summary only says the song was kept; this reads the file to show that its text is
        // unchanged.
        QCOMPARE(LeArquivoInteiro(destino + "/Castelo Forte.txt"),
                 QStringLiteral("Outra letra\r\n"));
        // The song is found under a lower-case ".txt", and its accents show that the Windows-1252
        // source was decoded correctly.
        QVERIFY(
            LeArquivoInteiro(destino + "/Canção Antiga.txt").startsWith(QStringLiteral("Coração")));
        // The folder listing skipped the picture, but a path given directly still has to end in an
        // error.
        QCOMPARE(LeArquivoDeMusica(origem + "/foto.jpg").erro,
                 QStringLiteral("formato desconhecido"));
    }
};

// Runs the slots with a core application, so no display is needed. The .moc include must stay
// after the class, because Q_OBJECT is used in a .cpp and its meta-object code is compiled from
// here.
QTEST_GUILESS_MAIN(TstImportaMusicas)
#include "tst_importa_musicas.moc"
