#include "settings/registro.h"
#include "sorteio_teste.h"
#include "util/arquivo_texto.h"
#include "util/dialogos.h"
#include "util/pastas.h"
#include "util/segundo_plano.h"
#include "util/texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace quelvana;

namespace {
int PrioridadeDaLinha() {
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
}
} // namespace

// U+FEFF, the byte-order mark as a character.
const QString kMarca(QChar(0xFEFF));

class TstUtil : public QObject {
    Q_OBJECT
private slots:
    // A result comes back on the receiver's thread, once; its watcher goes afterwards. A
    // cancelled future calls nothing.
    void quandoProntoDevolveNaLinhaDoDono() {
        QObject dono;
        QThread* linha = nullptr;
        int valor = 0, vazios = 0;
        QuandoPronto(&dono, EmSegundoPlano([] { return 42; }), [&](int v) {
            valor = v;
            linha = QThread::currentThread();
        });
        QuandoPronto(&dono, EmSegundoPlano([] {}), [&] { ++vazios; });
        QPromise<int> cancelada;
        cancelada.start();
        cancelada.future().cancel();
        cancelada.finish();
        bool chamada = false;
        QuandoPronto(&dono, cancelada.future(), [&](int) { chamada = true; });
        QTRY_COMPARE(valor, 42);
        QCOMPARE(linha, dono.thread());
        QTRY_COMPARE(vazios, 1);
        QTRY_VERIFY(dono.findChildren<QFutureWatcherBase*>().isEmpty());
        QVERIFY(!chamada);
    }

    // Many results handed back while their receivers are deleted on the way (before the task
    // starts, while it runs, as it finishes): none reaches a receiver that is gone, and nothing
    // touches freed memory (the sanitizer build runs this too).
    void quandoProntoNadaDepoisDoDono() {
        QThreadPool pool;
        pool.setMaxThreadCount(4);
        QSet<int> vivos, recebidos;
        QList<std::pair<int, QObject*>> donos, fixos;
        int depoisDoDono = 0;
        auto* sorte = QRandomGenerator::global();
        constexpr int kVezes = 20000;
        for (int i = 0; i < kVezes; ++i) {
            auto* dono = new QObject;
            vivos.insert(i);
            // One in ten stays to the end, so some results are always handed over.
            (i % 10 == 0 ? fixos : donos).append({i, dono});
            auto tarefa = QtConcurrent::run(&pool, [i] {
                if (i % 7 == 0) QThread::yieldCurrentThread();
                return i;
            });
            QuandoPronto(dono, std::move(tarefa), [&, i](int v) {
                if (!vivos.contains(i) || v != i || recebidos.contains(i)) ++depoisDoDono;
                recebidos.insert(i);
            });
            // Some receivers go at once, others a while later (their task running or done).
            const int quantos = int(sorte->bounded(3));
            for (int k = 0; k < quantos && !donos.isEmpty(); ++k) {
                const auto [id, velho] = donos.takeAt(int(sorte->bounded(qsizetype(donos.size()))));
                vivos.remove(id);
                delete velho;
            }
            if (i % 50 == 0) QCoreApplication::processEvents();
        }
        QVERIFY(pool.waitForDone(30000));
        // Every receiver still there has its result, once.
        QTRY_VERIFY_WITH_TIMEOUT(recebidos.contains(vivos), 10000);
        QVERIFY(!vivos.isEmpty());
        QCOMPARE(depoisDoDono, 0);
        for (const auto& [id, dono] : donos + fixos)
            delete dono;
    }

    // A task the user-interface thread waits for before a pool thread took it runs on that
    // thread: it must not lower that thread's priority (nor, through it, the threads it starts
    // later). A pool thread is still lowered.
    void prioridadeDaLinhaDoProgramaNuncaCai() {
        const int antes = PrioridadeDaLinha();
        QVERIFY(antes < 19);
        QThreadPool pool;
        pool.setMaxThreadCount(1);
        QSemaphore segura, soltou;
        auto ocupada = EmSegundoPlano(&pool, [&] {
            soltou.release();
            segura.acquire();
            return PrioridadeDaLinha();
        });
        soltou.acquire(); // the pool's one thread is busy: the next task waits in the queue
        auto solta = qScopeGuard([&] { segura.release(); }); // a failed check does not hang
        auto esperada = EmSegundoPlano(&pool, [] { return QThread::currentThread(); });
        esperada.waitForFinished(); // Qt runs the queued task here, on this thread
        QCOMPARE(esperada.result(), QThread::currentThread());
        QCOMPARE(PrioridadeDaLinha(), antes);
        PrioridadeDeFundo();
        QCOMPARE(PrioridadeDaLinha(), antes);
        solta.dismiss();
        segura.release();
        QCOMPARE(ocupada.result(), 19);
    }

    // The messages write their paragraphs with CR LF or with CR alone ("\r\r"): a box shows
    // every one of them as a line break.
    void quebrasDaCaixa_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("CR LF") << "a\r\n\r\nb"
                               << "a\n\nb";
        QTest::newRow("CR alone") << "Não foi possível baixar:\r\rNVI\rARC"
                                  << "Não foi possível baixar:\n\nNVI\nARC";
        QTest::newRow("LF alone") << "a\nb"
                                  << "a\nb";
        QTest::newRow("mixed") << "a\r\r\nb"
                               << "a\n\nb";
    }
    void quebrasDaCaixa() {
        QFETCH(QString, texto);
        QFETCH(QString, mostrado);
        QCOMPARE(TextoDaCaixa(texto), mostrado);
    }

    void semAcentos_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("portugues") << "Criança Terríveis ÀÉÎÕÜ"
                                   << "crianca terriveis aeiou";
        // Unicode does not split ø and ł into a letter plus a mark, so they stay and are only put
        // in lower case, while ñ, ó and ź lose their marks.
        QTest::newRow("outras") << "Ñandú Ørsted Łódź"
                                << "nandu ørsted łodz";
        // Punctuation and digits survive here, unlike in NormalizaBusca, which drops them down to
        // letters, digits and single spaces.
        QTest::newRow("sinais ficam") << "Deus, é fiel! 123"
                                      << "deus, e fiel! 123";
        QTest::newRow("vazio") << ""
                               << "";
    }
    void semAcentos() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(SemAcentos(texto), esperado);
    }

    void normalizaBusca_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        // Outer spaces go, inner runs shrink to one, and the colon vanishes with nothing in its
        // place, so "1:3" becomes "13".
        QTest::newRow("spaces and colon")
            << QStringLiteral("  Gênesis   1:3 ") << QStringLiteral("genesis 13");
        QTest::newRow("capitals with accent")
            << QStringLiteral("CORÍNTIOS") << QStringLiteral("corintios");
        // SemAcentos turns the same letter into "n", so the two functions cannot be swapped for
        // one another.
        QTest::newRow("n tilde is dropped") << QStringLiteral("Ñ") << QString();
        QTest::newRow("hyphen joins") << QStringLiteral("São-Paulo") << QStringLiteral("saopaulo");
        QTest::newRow("cedilla") << QStringLiteral("Coração") << QStringLiteral("coracao");
        QTest::newRow("seven different marks in a row")
            << QStringLiteral("a!@#$%&*b") << QStringLiteral("ab");
    }
    void normalizaBusca() {
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        QCOMPARE(NormalizaBusca(entrada), esperado);
    }

    void substituiTudo() {
        // Replacing goes on until nothing matches: "aaaa" becomes "aa", then "a". A single pass
        // would stop at "aa".
        QCOMPARE(SubstituiTudo(QStringLiteral("aaaa"), QStringLiteral("aa"), QStringLiteral("a")),
                 QStringLiteral("a"));
        // Pass by pass, five spaces become three, then two, then one.
        QCOMPARE(
            SubstituiTudo(QStringLiteral("a     b"), QStringLiteral("  "), QStringLiteral(" ")),
            QStringLiteral("a b"));
        // A replacement containing the searched text would never end: the text stays as it is.
        QCOMPARE(SubstituiTudo(QStringLiteral("ab"), QStringLiteral("a"), QStringLiteral("aa")),
                 QStringLiteral("ab"));
    }

    void campo_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("esperado");
        // Fields are numbered from 1, so 2 picks "1.2".
        QTest::newRow("second") << QStringLiteral("Link!*!1.2!*!x") << 2 << QStringLiteral("1.2");
        QTest::newRow("single field") << QStringLiteral("abc") << 1 << QStringLiteral("abc");
        QTest::newRow("past the end") << QStringLiteral("a!*!b") << 3 << QString();
        // A separator at the very start does not open an empty first field: wrapped and bare text
        // number their fields alike.
        QTest::newRow("already wrapped") << QStringLiteral("!*!a!*!") << 1 << QStringLiteral("a");
        QTest::newRow("empty text") << QString() << 1 << QString();
        QTest::newRow("zero") << QStringLiteral("a!*!b") << 0 << QString();
    }
    void campo() {
        QFETCH(QString, texto);
        QFETCH(int, n);
        QFETCH(QString, esperado);
        QCOMPARE(Campo(texto, QStringLiteral("!*!"), n), esperado);
    }

    void nomeDoArquivo() {
        // Both kinds of slash separate folders, whatever system the test runs on.
        QCOMPARE(NomeDoArquivo(QStringLiteral("C:\\x\\foto.jpg")), QStringLiteral("foto.jpg"));
        QCOMPARE(NomeDoArquivo(QStringLiteral("foto.jpg")), QStringLiteral("foto.jpg"));
        QCOMPARE(NomeDoArquivo(QStringLiteral("/home/a/foto.jpg")), QStringLiteral("foto.jpg"));
    }

    void sorteiaPorcento() {
        // Each call takes the next number of the list, so the four calls below must keep this
        // order.
        FonteAleatoriaRoteiro f({49, 50, 1, 100});
        QVERIFY(SorteiaPorcento(50, f));   // 49 < 50
        QVERIFY(!SorteiaPorcento(50, f));  // 50 is not below 50
        QVERIFY(!SorteiaPorcento(1, f));   // nothing is below 1
        QVERIFY(!SorteiaPorcento(100, f)); // 100 is not below 100
    }

    void arquivoExisteECaminhoSemCaixa() {
        QTemporaryDir d;
        QDir(d.path()).mkpath(QStringLiteral("Harpa"));
        QFile f(d.path() + QStringLiteral("/Harpa/1 - Hino.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The folder spelt in lower case still finds the real one.
        const QString c = CaminhoPrograma(d.path(), QStringLiteral("\\harpa\\1 - HINO.txt"));
        // The result carries the spelling found on disk for both folder and file, with backslashes
        // turned into slashes.
        QCOMPARE(c, d.path() + QStringLiteral("/Harpa/1 - Hino.txt"));
        QVERIFY(ArquivoExiste(c));
        // A folder does not count as a file, even though the path exists.
        QVERIFY(!ArquivoExiste(d.path() + QStringLiteral("/Harpa")));
        QVERIFY(!ArquivoExiste(QString()));
    }

    void substituiNoArquivoAcrescentaQuebra() {
        QTemporaryDir d;
        const QString a = d.path() + QStringLiteral("/b.txt");
        // Reads the raw bytes rather than going through LeTexto, so line ends are checked exactly.
        // A file that cannot be opened gives an empty array, which fails the comparisons below.
        auto bytes = [&a] {
            QFile f(a);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QVERIFY(GravaTexto(a, QStringLiteral("Velho_X e velho_x"), Codificacao::Windows1252));
        // The search ignores case, so one call replaces both "Velho_X" and "velho_x".
        QVERIFY(SubstituiNoArquivo(a, QStringLiteral("VELHO_x"), QStringLiteral("Novo")));
        // The text was written without a line end; the CR LF comes with the replacement.
        QCOMPARE(bytes(), QByteArray("Novo e Novo\r\n"));
        // Nothing matches: the file is not written again (no CR LF added at each start).
        QVERIFY(SubstituiNoArquivo(a, QStringLiteral("nada"), QStringLiteral("x")));
        // Finding no match still counts as success: the call returned true.
        QCOMPARE(bytes(), QByteArray("Novo e Novo\r\n"));
        // A file longer than what is read is left whole.
        QVERIFY(!SubstituiNoArquivo(a, QStringLiteral("Novo"), QStringLiteral("N"), 5));
        // The limit was 5 bytes and the file holds 13, so the call returns false instead of
        // writing back a shortened file.
        QCOMPARE(bytes(), QByteArray("Novo e Novo\r\n"));
        QVERIFY(!SubstituiNoArquivo(d.path() + QStringLiteral("/falta.txt"), QStringLiteral("a"),
                                    QStringLiteral("b")));
    }

    void codificacoes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("codificacao");
        QTest::newRow("windows-1252")
            << QByteArray("Ora\xE7\xE3o \x93x\x94") << QStringLiteral("Oração “x”")
            << int(Codificacao::Windows1252);
        // Windows-1252 assigns no character to these five bytes. Each is read as the control code
        // of the same value, such as 81 as U+0081, so that writing can restore it.
        QTest::newRow("unassigned 1252 bytes survive")
            << QByteArray("a\x81\x8D\x8F\x90\x9D")
            << QString::fromUtf16(u"a\u0081\u008D\u008F\u0090\u009D")
            << int(Codificacao::Windows1252);
        QTest::newRow("utf-8") << QByteArray("Ora\xC3\xA7\xC3\xA3o \xE2\x98\xBA")
                               << QStringLiteral("Oração ☺") << int(Codificacao::Utf8);
        // The literal is split because "abc" are hexadecimal digits too and would be taken into
        // the \xBF escape. The mark is left out of the text, and only the encoding value remembers
        // it for writing.
        QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF"
                                                      "abc")
                                        << QStringLiteral("abc") << int(Codificacao::Utf8ComBom);
        // C3 opens a two-byte UTF-8 sequence but 28 cannot continue it, so the bytes are read one
        // by one as 1252: C3 is "Ã" and 28 is "(".
        QTest::newRow("invalid utf-8 is 1252")
            << QByteArray("\xC3\x28") << QStringLiteral("Ã(") << int(Codificacao::Windows1252);
        // Plain ASCII has the same bytes in both encodings; the tie goes to 1252.
        QTest::newRow("plain ascii")
            << QByteArray("abc") << QStringLiteral("abc") << int(Codificacao::Windows1252);
    }
    void codificacoes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, texto);
        QFETCH(int, codificacao);
        QTemporaryDir d;
        const QString a = d.path() + QStringLiteral("/t.txt");
        QVERIFY(GravaBytes(a, bytes));
        const TextoLido l = LeTexto(a);
        QVERIFY(l.ok);
        QCOMPARE(l.texto, texto);
        // The encoding must be reported correctly, not just the text, because the write below
        // relies on it.
        QCOMPARE(int(l.codificacao), codificacao);
        // Written back in the encoding it was read in: the same bytes.
        QVERIFY(GravaTexto(a, l.texto, l.codificacao));
        QFile f(a);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }

    // Whatever the text, the file reads back as the very same text: a text that starts with a
    // byte-order mark (one after a space, the space trimmed) or Windows-1252 letters whose
    // bytes would read as UTF-8 are written as UTF-8 with a mark.
    void gravadoVoltaIgual_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("codificacao");
        QTest::newRow("mark first, utf-8")
            << kMarca + QStringLiteral("5R\r\n") << int(Codificacao::Utf8);
        QTest::newRow("mark first, 1252 letters")
            << QStringLiteral("ï»¿5Ré") << int(Codificacao::Windows1252);
        QTest::newRow("1252 letters that spell utf-8")
            << QStringLiteral("Ã©") << int(Codificacao::Windows1252);
        QTest::newRow("mark inside stays")
            << QStringLiteral("a") + kMarca + QStringLiteral("bç") << int(Codificacao::Utf8);
        QTest::newRow("ascii from utf-8") << QStringLiteral("abc") << int(Codificacao::Utf8);
        QTest::newRow("two marks first")
            << kMarca + kMarca + QStringLiteral("x") << int(Codificacao::Utf8ComBom);
    }
    void gravadoVoltaIgual() {
        QFETCH(QString, texto);
        QFETCH(int, codificacao);
        QTemporaryDir d;
        const QString a = d.path() + QStringLiteral("/t.txt");
        QVERIFY(GravaTexto(a, texto, Codificacao(codificacao)));
        QCOMPARE(LeTexto(a).texto, texto);
    }

    void novoArquivoComCaractereForaDe1252() {
        QCOMPARE(CodificacaoParaNovo(QStringLiteral("Oração")), Codificacao::Windows1252);
        // Windows-1252 has no Ω, so a new file with it gets UTF-8 with a mark.
        QCOMPARE(CodificacaoParaNovo(QStringLiteral("Ωmega")), Codificacao::Utf8ComBom);
        // A 1252 file given a character it cannot hold becomes UTF-8 rather than losing it.
        QTemporaryDir d;
        const QString a = d.path() + QStringLiteral("/t.txt");
        QVERIFY(GravaTexto(a, QStringLiteral("Ωmega"), Codificacao::Windows1252));
        QCOMPARE(LeTexto(a).texto, QStringLiteral("Ωmega"));
    }

    void divideLinhasAceitaTodosOsFinais() {
        // CR LF counts as one break, so this gives four lines with no empty one between "a" and
        // "b".
        QCOMPARE(DivideLinhas(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
        // A lone LF and a lone CR both become CR LF, including the one that ends the text.
        QCOMPARE(NormalizaQuebras(QStringLiteral("a\nb\r")), QStringLiteral("a\r\nb\r\n"));
    }

    void nomeDeArquivoSeguro_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("esperado");
        // Dropping the slashes alone would leave "....etcpasswd"; the leading dots go as well.
        QTest::newRow("separators")
            << QStringLiteral("../../etc/passwd") << QStringLiteral("etcpasswd");
        QTest::newRow("windows chars")
            << QStringLiteral("a:b*c?\"d<e>f|g\\h") << QStringLiteral("abcdefgh");
        QTest::newRow("controls") << QStringLiteral("a\nb\tc") << QStringLiteral("abc");
        // Once the dots are gone nothing is left, and "_" stands in so that the name is not empty.
        QTest::newRow("only dots") << QStringLiteral("..") << QStringLiteral("_");
        QTest::newRow("accents kept")
            << QStringLiteral("Canção (Coral)") << QStringLiteral("Canção (Coral)");
    }
    void nomeDeArquivoSeguro() {
        QFETCH(QString, nome);
        QFETCH(QString, esperado);
        QCOMPARE(NomeDeArquivoSeguro(nome), esperado);
    }

    void pastaTempCaiParaOsValoresDoSistema() {
        QTemporaryDir d;
        const clsRegistryAccess registro(d.path() + QStringLiteral("/r.reg"));
        // The folder functions take a lookup by name, not the registry object. The lambda only
        // refers to registro, which must therefore outlive it.
        const auto r = [&](const QString& nome) { return registro.PastaDoShell(nome); };
        // A TEMP naming an existing folder is used, and the result gains a final slash.
        qputenv("TEMP", d.path().toUtf8());
        QCOMPARE(PastaTemp(r), d.path() + u'/');
        // A stock desktop sets neither variable: the system's temporary folder, which exists.
        qputenv("TEMP", "/nao/existe");
        // On Unix, QDir::tempPath() follows TMPDIR, so it is cleared to reach the system's
        // default.
        qunsetenv("TMPDIR");
        QCOMPARE(PastaTemp(r), QDir::tempPath() + u'/');
        QVERIFY(QFileInfo(PastaTemp(r)).isDir());
        QVERIFY(PastaDocumentos(r, d.path()).endsWith(u'/'));
        // A special folder the system names but that does not exist is no folder.
        const QByteArray casa = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
        // Both variables matter: on a Linux desktop Qt reads the user's folder names from the
        // configuration folder and otherwise builds them from HOME. The empty temporary folder
        // keeps the real settings out.
        qputenv("HOME", QByteArray("/nao/existe"));
        qputenv("XDG_CONFIG_HOME", d.path().toUtf8());
        QCOMPARE(PastaEspecial(PastaSistema::ImagensUsuario), QString());
        qputenv("HOME", casa);
        qputenv("XDG_CONFIG_HOME", config);
    }
};

// Starts a QCoreApplication only, so the tests need no display.
QTEST_GUILESS_MAIN(TstUtil)
#include "tst_util.moc"
