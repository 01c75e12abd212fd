// Library maintenance on fixture folders: the hymnal import and the event list's file and
// decisions.
#include "library/agenda.h"
#include "library/importa_hinario.h"
#include "util/arquivo_texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

// The slots that touch files each make their own temporary folder, which is deleted when the slot
// ends, so no slot depends on what another left behind.
class TstManutencao : public QObject {
    Q_OBJECT
private slots:
    void hinario() {
        QTemporaryDir dir;
        const QString origem = dir.path() + QStringLiteral("/cantor cristão.txt");
        const QString destino = dir.path() + QStringLiteral("/Cantor");
        QDir().mkpath(destino);
        // The sample packs the cases into one file: a preface before the first number, a number
        // used twice, a leading-zero number, characters Windows forbids in file names, and a hymn
        // with no stanza mark.
        QVERIFY(GravaTexto(origem,
                           QStringLiteral("Prefácio que não é hino\r\n"
                                          "12 - Grandioso és tu?\r\n"
                                          "[1]\r\n"
                                          "SENHOR  meu Deus, quando eu maravilhado,\r\n"
                                          "Contemplo a tua imensa criação;\r\n"
                                          "[côro]\r\n"
                                          "Então minha alma canta a ti;\r\n"
                                          "[2]\r\n"
                                          "GRANDE É O SENHOR,\r\n"
                                          "E digno de louvor.\r\n"
                                          "Cantai, multidão...\r\n"
                                          "007 - Título: \"Com\" aspas\r\n"
                                          "Linha sem estrofe\r\n"
                                          "12 - Grandioso és tu\r\n"
                                          "[1]\r\n"
                                          "Outra letra\r\n"),
                           Codificacao::Windows1252));
        const ResultadoHinario r = ImportaHinario(origem, destino);
        QVERIFY(r.lido);
        // Both hymns numbered 12 and number 7 count; the preface line does not.
        QCOMPARE(r.hinos, 3);
        QCOMPARE(r.repetidos.size(), 1); // number 12 twice: both kept
        const QStringList arquivos = QDir(destino).entryList(QDir::Files, QDir::Name);
        // Names sort as text, so "12" comes before "7", and " (2)" before ".txt" because a space
        // sorts ahead of a dot. The "?" and the quotes are dropped, the colon becomes a comma and
        // "007" loses its zeros.
        QCOMPARE(arquivos, (QStringList{QStringLiteral("12 - Grandioso és tu (2).txt"),
                                        QStringLiteral("12 - Grandioso és tu.txt"),
                                        QStringLiteral("7 - Título, Com aspas.txt")}));
        // "[1]" turns into a blank line and "1. " before the stanza's first line, and the chorus
        // is put in capitals. Words in capitals at a stanza's start are lowered, double spaces
        // shrink to one, and a final comma, semicolon or full stop goes, but "..." stays.
        QCOMPARE(LeTexto(destino + QStringLiteral("/12 - Grandioso és tu.txt")).texto,
                 QStringLiteral("\r\n1. Senhor meu Deus, quando eu maravilhado\r\n"
                                "Contemplo a tua imensa criação\r\n"
                                "\r\n"
                                "ENTÃO MINHA ALMA CANTA A TI\r\n"
                                "\r\n2. Grande é o Senhor\r\n"
                                "E digno de louvor\r\n"
                                "Cantai, multidão...\r\n"));
        QCOMPARE(LeTexto(destino + QStringLiteral("/12 - Grandioso és tu (2).txt")).texto,
                 QStringLiteral("\r\n1. Outra letra\r\n"));
        // The same hymnal imported again: the same three files, no "(3)" copy.
        QCOMPARE(ImportaHinario(origem, destino).hinos, 3);
        QCOMPARE(QDir(destino).entryList(QDir::Files, QDir::Name), arquivos);

        // No numbers at all, or no file: nothing written.
        QVERIFY(GravaTexto(origem, QStringLiteral("Só texto\r\nsem hinos\r\n"),
                           Codificacao::Windows1252));
        // A fresh folder, since the first destination already holds three files and could not show
        // that nothing was written.
        QTemporaryDir vazio;
        QCOMPARE(ImportaHinario(origem, vazio.path()).hinos, 0);
        QVERIFY(QDir(vazio.path()).entryList(QDir::Files).isEmpty());
        // The flag lido tells a file that could not be read from one read without finding hymns,
        // where only the count is zero.
        QVERIFY(!ImportaHinario(dir.path() + QStringLiteral("/nada.txt"), vazio.path()).lido);
    }

    void hinarioGrandeEDesordenado() {
        QTemporaryDir dir;
        QString texto;
        // Numbers run downwards so that the input order is not the numeric one. A single arg call
        // fills all three "%1" marks.
        for (int n = 700; n >= 1; --n)
            texto += QStringLiteral("%1 - Hino %1\r\n[1]\r\nLetra do hino %1\r\n").arg(n);
        QVERIFY(GravaTexto(dir.path() + QStringLiteral("/h.txt"), texto, Codificacao::Windows1252));
        QDir().mkpath(dir.path() + QStringLiteral("/C"));
        const ResultadoHinario r = ImportaHinario(dir.path() + QStringLiteral("/h.txt"),
                                                  dir.path() + QStringLiteral("/C"));
        QCOMPARE(r.hinos, 700);
        // Hymn 1 is the last in the text, so its file shows that the import reached the end.
        QVERIFY(QFile::exists(dir.path() + QStringLiteral("/C/1 - Hino 1.txt")));
    }

    void agenda() {
        QTemporaryDir dir;
        const QString arquivo = dir.path() + QStringLiteral("/agenda.dat");
        // A missing file is an ordinary empty list, not an error.
        QVERIFY(LeAgenda(arquivo).entradas.isEmpty()); // no file yet
        const QStringList lista{QStringLiteral("Grande é o Senhor (Coral)"),
                                QStringLiteral("Bíblia: João 3:16"),
                                QStringLiteral("301 - Título")};
        QVERIFY(GravaAgenda(arquivo, lista));
        QCOMPARE(LeAgenda(arquivo).entradas, lista);
        // Checks the encoding on disk too: the round trip above would also pass with another
        // encoding, as long as reading and writing agreed.
        QCOMPARE(LeTexto(arquivo).codificacao, Codificacao::Windows1252);
        // Blank lines are skipped; an empty list leaves an empty file.
        QVERIFY(
            GravaTexto(arquivo, QStringLiteral("A\r\n\r\n   \r\nB\r\n"), Codificacao::Windows1252));
        // The line of three spaces counts as blank, so two entries come out of four lines.
        QCOMPARE(LeAgenda(arquivo).entradas,
                 (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QVERIFY(GravaAgenda(arquivo, {}));
        // Zero bytes: neither an encoding mark nor a lone line break is left behind.
        QCOMPARE(QFile(arquivo).size(), 0);
        // Ten thousand entries come and go whole.
        QStringList muitas;
        for (int i = 0; i < 10000; ++i)
            muitas.append(QStringLiteral("Música %1").arg(i));
        QVERIFY(GravaAgenda(arquivo, muitas));
        QCOMPARE(LeAgenda(arquivo).entradas, muitas);

        // UTF-16 with its mark (saved by another editor) is read as the list it is.
        QByteArray utf16("\xFF\xFE");
        const QString dois = QStringLiteral("Ação\r\nBíblia: João 3:16\r\n");
        // The size counts 16-bit units, hence twice as many bytes. They are copied in the
        // machine's own byte order, which agrees with the FF FE mark on a little-endian machine.
        utf16.append(reinterpret_cast<const char*>(dois.utf16()), dois.size() * 2);
        QVERIFY(GravaBytes(arquivo, utf16));
        QCOMPARE(LeAgenda(arquivo).entradas,
                 (QStringList{QStringLiteral("Ação"), QStringLiteral("Bíblia: João 3:16")}));
        // Anything else unreadable is moved aside under a free name, never written over.
        for (const QByteArray& danificado :
             {QByteArray("Hino\0\0lixo\r\n", 12), QByteArray(5 * 1024 * 1024, 'x')}) {
            // The first sample gives its length, 12 (4 + 2 + 4 + 2), because without it the array
            // would end at the first zero byte. The second is 5 MiB with no line break at all.
            QVERIFY(GravaBytes(arquivo, danificado));
            const AgendaLida lida = LeAgenda(arquivo);
            QVERIFY(lida.entradas.isEmpty());
            QVERIFY(!lida.movidoPara.isEmpty());
            // The old name is free again after the move, so the next list can be saved there
            // without touching the damaged one.
            QVERIFY(!QFile::exists(arquivo));
            QFile guardado(lida.movidoPara);
            QVERIFY(guardado.open(QIODevice::ReadOnly));
            // Compared byte for byte: the file set aside must keep its content exactly, zero bytes
            // included.
            QCOMPARE(guardado.readAll(), danificado);
            QVERIFY(MensagemAgendaMovida(lida.movidoPara)
                        .contains(QFileInfo(lida.movidoPara).fileName()));
        }
        // Two damaged files, two names: the second move did not replace the first.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("agenda danificada*")}).size(), 2);
    }

    void comoMostrar() {
        // Takes the place of a look at the disk: just these two library paths exist, written from
        // the library's root with backslashes.
        const auto existe = [](const QString& r) {
            return r == u"\\Harpa\\301 - Título.txt" || r == u"\\Cantor\\12 - Hino.txt";
        };
        ComoMostrar c = DecideComoMostrar(QStringLiteral("Bíblia: João 3:16"), existe);
        QVERIFY(c.biblia);
        // The prefix "Bíblia: " is cut and the rest is the reference.
        QCOMPARE(c.referencia, QStringLiteral("João 3:16"));
        c = DecideComoMostrar(QStringLiteral("301 - Título"), existe);
        // The entry's file is found under Harpa, so the search is "h" and the number; the same
        // kind of entry under Cantor gives "c12" below.
        QCOMPARE(c.busca, QStringLiteral("h301"));
        c = DecideComoMostrar(QStringLiteral("12 - Hino"), existe);
        QCOMPARE(c.busca, QStringLiteral("c12"));
        // A library song starting with a number, in neither hymnal: the whole library is
        // listed for it (a search typed meanwhile must not hide it).
        c = DecideComoMostrar(QStringLiteral("10 Mandamentos"), existe);
        // An empty search alone would not tell "clear the box" from "leave it as it is"; mudaBusca
        // says that the empty text is to be applied.
        QVERIFY(c.mudaBusca);
        QCOMPARE(c.busca, QString());
        // An entry without a number ends the same way as one whose number matches no hymnal file.
        c = DecideComoMostrar(QStringLiteral("Grande é o Senhor"), existe);
        QVERIFY(c.mudaBusca);
        QVERIFY(c.busca.isEmpty());
    }
};

// No window is needed, so the tests run without a display.
QTEST_GUILESS_MAIN(TstManutencao)
#include "tst_manutencao.moc"
