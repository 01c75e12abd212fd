#include "../../bench/biblioteca_sintetica.h"
#include "library/busca.h"
#include "library/cache_letras.h"
#include "songs/letra.h"
#include "util/arquivo_texto.h"
#include "util/pastas.h"
#include "util/texto.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

namespace {
// A program folder with a small library and hymnals.
struct Fixture {
    QTemporaryDir dir;
    CacheLetras cache;
    BuscaBiblioteca busca{dir.path(), cache};
    Fixture() {
        for (const char* p : {"Musicas", "Harpa", "Cantor"})
            QDir(dir.path()).mkpath(QString::fromLatin1(p));
        Musica("Amor de Deus", "Letra qualquer");
        Musica("Grande Amor", "Outra letra");
        Musica("Santo", "Santo santo santo");
        Musica("Sabedoria", "Pela sabedoria");
        Musica("Canção da Manhã", "O sol nasce e o amor de Deus aparece");
        Musica("Outra (Coral)", "Nada aqui");
        Hino("Harpa", "301 - Tres zero um", "Hino 301");
        Hino("Harpa", "30 - Trinta", "Texto com 301 dentro");
        Hino("Harpa", "3 - Tres", "Hino");
        Hino("Cantor", "1 - Um", "x");
        Hino("Cantor", "12 - Doze", "x");
        Hino("Cantor", "2 - Dois", "x");
        Hino("Cantor", "21 - Vinte e um", "x");
    }
    QString Musica(const QString& nome, const char* letra) {
        const QString a = dir.path() + QStringLiteral("/Musicas/") + nome + QStringLiteral(".txt");
        [&] {
            QVERIFY(GravaTexto(a, QString::fromUtf8(letra),
                               CodificacaoParaNovo(QString::fromUtf8(letra))));
        }();
        return a;
    }
    void Hino(const char* pasta, const QString& nome, const char* letra) {
        QVERIFY(GravaTexto(dir.path() + u'/' + QLatin1String(pasta) + u'/' + nome +
                               QStringLiteral(".txt"),
                           QString::fromUtf8(letra), Codificacao::Windows1252));
    }
    QStringList Busca(const QString& campo) { return Espera(busca, campo); }
    // The list once the search of `campo` is in (a text is searched on the worker).
    static QStringList Espera(BuscaBiblioteca& b, const QString& campo) {
        b.TimerFind_Timer(campo);
        QDeadlineTimer prazo(20000);
        while (b.BuscaEmCurso() && !prazo.hasExpired())
            QTest::qWait(1);
        return b.Entradas();
    }
};
} // namespace

class TstBiblioteca : public QObject {
    Q_OBJECT
private slots:
    void numeros_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("cantor");
        QTest::addColumn<int>("harpa");
        QTest::newRow("c12") << "c12" << 12 << 0;
        QTest::newRow("H301") << "H301" << 0 << 301;
        QTest::newRow("c alone") << "c" << 0 << 0;
        QTest::newRow("c1.5 rounds to 2") << "c1.5" << 2 << 0;
        QTest::newRow("c2.5 to the even 2") << "c2.5" << 2 << 0;
        QTest::newRow("four characters only") << "h12345" << 0 << 1234;
        QTest::newRow("text") << "casa" << 0 << 0;
    }
    void numeros() {
        QFETCH(QString, texto);
        QFETCH(int, cantor);
        QFETCH(int, harpa);
        QCOMPARE(int(NumeroCantor(texto)), cantor);
        QCOMPARE(int(NumeroHarpa(texto)), harpa);
    }

    void buscas_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("groups: name start, name, lyrics")
            << "amor"
            << "Musicas" << QStringList{"Amor de Deus", "Grande Amor", "Canção da Manhã"};
        QTest::newRow("hymns by number") << "h301"
                                         << "Harpa" << QStringList{"301 - Tres zero um"};
        QTest::newRow("h3 lists 3, 30, 301")
            << "h3"
            << "Harpa" << QStringList{"3 - Tres", "30 - Trinta", "301 - Tres zero um"};
        QTest::newRow("h: searches the first hymnal")
            << "h:301"
            << "Harpa" << QStringList{"301 - Tres zero um", "30 - Trinta"};
        QTest::newRow("c: searches the second hymnal")
            << "c:vinte"
            << "Cantor" << QStringList{"21 - Vinte e um"};
        QTest::newRow("c1 lists 1 and 12") << "c1"
                                           << "Cantor" << QStringList{"1 - Um", "12 - Doze"};
        QTest::newRow("c1.5 lists 2 and 21")
            << "c1.5"
            << "Cantor" << QStringList{"2 - Dois", "21 - Vinte e um"};
        QTest::newRow("c alone searches the library")
            << "c"
            << "Musicas" << QStringList{"Canção da Manhã", "Outra (Coral)"};
        QTest::newRow("empty lists everything")
            << "   "
            << "Musicas" << QStringList{"Amor de Deus",  "Canção da Manhã", "Grande Amor",
                                        "Outra (Coral)", "Sabedoria",       "Santo"};
        QTest::newRow("typed without accents") << "cancao"
                                               << "Musicas" << QStringList{"Canção da Manhã"};
        QTest::newRow("case is") << "CANÇÃO"
                                 << "Musicas" << QStringList{"Canção da Manhã"};
        QTest::newRow("no hymnal folder") << "c99"
                                          << "Cantor" << QStringList{};
    }
    void buscas() {
        QFETCH(QString, campo);
        QFETCH(QString, pasta);
        QFETCH(QStringList, esperado);
        Fixture f;
        QCOMPARE(f.Busca(campo), esperado);
        QCOMPARE(f.busca.PastaAtual(), f.dir.path() + u'/' + pasta);
    }

    // Typed without accents (or with wrong ones): the exact groups first, as they were, then
    // the songs whose name or lyrics match only when accents and case are ignored.
    void semAcentos() {
        Fixture f;
        f.Musica(QStringLiteral("Ceu de estrelas"), "x");
        f.Musica(QStringLiteral("Céu Azul"), "y");
        f.Musica(QStringLiteral("Abertura"), "O CÉU se abre");
        f.Musica(QStringLiteral("Noite"), "sob o ceu");
        f.Musica(QStringLiteral("Medo"), "Os terríveis ventos passam");
        QCOMPARE(f.Busca(QStringLiteral("ceu")),
                 (QStringList{"Ceu de estrelas", "Noite", "Abertura", "Céu Azul"}));
        QCOMPARE(f.Busca(QStringLiteral("céu")),
                 (QStringList{"Céu Azul", "Abertura", "Ceu de estrelas", "Noite"}));
        QCOMPARE(f.Busca(QStringLiteral("terriveis")), (QStringList{"Medo"}));
        // Refining keeps both groups.
        QCOMPARE(f.Busca(QStringLiteral("terr")), (QStringList{"Medo"}));
        QCOMPARE(f.Busca(QStringLiteral("terriv")), (QStringList{"Medo"}));
        QCOMPARE(f.Busca(QStringLiteral("TERRÍVEIS VENTOS")), (QStringList{"Medo"}));
    }

    // The cache keeps one folded copy and the characters folding changed; its answers must be
    // those of the two plain copies (lower case, and lower case without accents) it replaces.
    // Random lyrics and queries over an alphabet that makes the folded and exact matches part:
    // accents, capitals, letters that fold to the same base, characters above U+024F (Greek,
    // a capital whose lower case is longer), a pair of surrogates.
    void cacheRespondeComoDuasCopias() {
        QTemporaryDir dir;
        CacheLetras cache;
        const QStringList pecas = {
            QStringLiteral("a"),    QStringLiteral("á"), QStringLiteral("Á"), QStringLiteral("c"),
            QStringLiteral("ç"),    QStringLiteral("Ç"), QStringLiteral("e"), QStringLiteral("ê"),
            QStringLiteral("ẽ"),    QStringLiteral(" "), QStringLiteral("ß"), QStringLiteral("Σ"),
            QStringLiteral("σ"),    QStringLiteral("İ"), QStringLiteral("ǅ"), QStringLiteral("😀"),
            QStringLiteral("\r\n"), QStringLiteral("ã"), QStringLiteral("õ"), QStringLiteral("o")};
        quint32 semente = 12345;
        auto sorteia = [&](int n) {
            semente = semente * 1103515245u + 12345u;
            return int((semente >> 16) % quint32(n));
        };
        auto texto = [&](int minimo, int maximo) {
            QString t;
            for (int k = minimo + sorteia(maximo - minimo + 1); k > 0; --k)
                t += pecas[sorteia(pecas.size())];
            return t;
        };
        QStringList letras;
        for (int i = 0; i < 60; ++i) {
            letras.append(texto(0, 80));
            const QString a = dir.path() + QStringLiteral("/m%1.txt").arg(i);
            QVERIFY(GravaBytes(a, letras.last().toUtf8()));
        }
        int exatos = 0, soSemAcentos = 0;
        for (int q = 0; q < 400; ++q) {
            const QString consulta = texto(1, 3).toLower();
            const QByteArray dobrada = SemAcentos(consulta).toUtf8();
            for (int i = 0; i < letras.size(); ++i) {
                const QString lida =
                    LeArquivoInteiro(dir.path() + QStringLiteral("/m%1.txt").arg(i));
                const QString minusculo = lida.toLower();
                const auto esperado = minusculo.contains(consulta) ? CacheLetras::Achado::Exato
                                      : SemAcentos(minusculo).contains(SemAcentos(consulta))
                                          ? CacheLetras::Achado::SemAcentos
                                          : CacheLetras::Achado::Nao;
                const auto achado = cache.Procura(dir.path(), QStringLiteral("m%1.txt").arg(i),
                                                  consulta.toUtf8(), dobrada);
                QVERIFY2(achado == esperado, qPrintable(consulta + QStringLiteral(" em ") + lida));
                exatos += achado == CacheLetras::Achado::Exato;
                soSemAcentos += achado == CacheLetras::Achado::SemAcentos;
            }
        }
        // Both answers were given often enough to mean something.
        QVERIFY(exatos > 500);
        QVERIFY(soSemAcentos > 500);
        // One copy: ordinary lyrics take their folded bytes and a little more, far less than
        // the two copies. Differences further apart than 16 bits can count are found too.
        const QString estrofe =
            QStringLiteral("Quão grande és tu, Senhor meu Deus, a tua mão sustenta o céu\r\n");
        const QString longe = QStringLiteral("ã") + QString(70000, u'a') + QStringLiteral("ção");
        QTemporaryDir outra;
        QVERIFY(
            GravaBytes(outra.path() + QStringLiteral("/hino.txt"), estrofe.repeated(60).toUtf8()));
        QVERIFY(GravaBytes(outra.path() + QStringLiteral("/longe.txt"), longe.toUtf8()));
        CacheLetras so;
        so.Aquece(outra.path());
        const qint64 duasCopias =
            (SemAcentos(estrofe.toLower()).toUtf8().size() + estrofe.toLower().toUtf8().size()) *
                60 +
            SemAcentos(longe).toUtf8().size() + longe.toUtf8().size();
        QVERIFY2(so.BytesEmMemoria() < duasCopias * 6 / 10,
                 qPrintable(QStringLiteral("%1 de %2").arg(so.BytesEmMemoria()).arg(duasCopias)));
        const struct {
            const char* consulta;
            CacheLetras::Achado achado;
        } casos[] = {
            {"ção", CacheLetras::Achado::Exato},      {"cao", CacheLetras::Achado::SemAcentos},
            {"ãa", CacheLetras::Achado::Exato},       {"aaç", CacheLetras::Achado::Exato},
            {"aãa", CacheLetras::Achado::SemAcentos}, {"x", CacheLetras::Achado::Nao},
            {"aac", CacheLetras::Achado::SemAcentos}};
        for (const auto& c : casos) {
            const QString q = QString::fromUtf8(c.consulta);
            QVERIFY2(so.Procura(outra.path(), QStringLiteral("longe.txt"), q.toUtf8(),
                                SemAcentos(q).toUtf8()) == c.achado,
                     c.consulta);
        }
    }

    // The folder is read without looking at each file, and lists what the Qt listing sorted
    // by name ignoring case listed: same names, same order, links followed, folders skipped.
    void listagemComoAPastaOrdenada() {
        QTemporaryDir dir;
        const QString p = dir.path() + u'/';
        for (const char* n :
             {"a.txt",    "A.txt",    "b.TXT",       "Ábaco.txt",  "abaco.txt", "_x.txt",
              "Zeta.txt", "zeta.Txt", ".oculta.txt", "10.txt",     "2.txt",     "1.txt",
              "ß.txt",    "ss.txt",   "Canção.txt",  "cancao.txt", "nota.doc",  "txt",
              "a b.txt",  "a-b.txt",  "ab.txt"})
            QVERIFY(GravaBytes(p + QString::fromUtf8(n), "x"));
        QDir().mkpath(p + QStringLiteral("pasta.txt"));
        QVERIFY(QFile::link(p + QStringLiteral("a.txt"), p + QStringLiteral("link.txt")));
        QVERIFY(QFile::link(p + QStringLiteral("falta"), p + QStringLiteral("quebrado.txt")));
        QVERIFY(QFile::link(p + QStringLiteral("pasta.txt"), p + QStringLiteral("lpasta.txt")));
        QStringList esperado;
        for (const QString& n :
             QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
            if (n.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) esperado.append(n);
        // Names equal but for case come in no fixed order from the Qt listing.
        const QStringList lidos = ArquivosTxt(dir.path());
        auto minusculas = [](QStringList l) {
            for (QString& n : l)
                n = n.toLower();
            return l;
        };
        QCOMPARE(minusculas(lidos), minusculas(esperado));
        QCOMPARE(QSet<QString>(lidos.cbegin(), lidos.cend()),
                 QSet<QString>(esperado.cbegin(), esperado.cend()));
        QVERIFY(lidos.indexOf(QStringLiteral("A.txt")) < lidos.indexOf(QStringLiteral("a.txt")));
        QVERIFY(esperado.contains(QStringLiteral("link.txt")));
        QCOMPARE(ArquivosTxt(p + QStringLiteral("nenhuma")), QStringList());
    }

    // The start-up warm-up: slices that end at their deadline (each reads at least one song),
    // and a folder listed again (a song added) is warmed again from its start.
    void aquecimentoEmFatias() {
        Fixture f;
        const QString m = f.busca.PastaMusicas();
        const QDeadlineTimer passado(0);
        int fatias = 0;
        while (!f.cache.AqueceAte(m, passado))
            ++fatias;
        QCOMPARE(fatias, 5); // six songs, one per expired slice
        QVERIFY(f.cache.BytesEmMemoria() > 0);
        QVERIFY(f.cache.AqueceAte(m, passado));
        f.Musica(QStringLiteral("Nova"), "nova letra");
        QVERIFY(!f.cache.AqueceAte(m, passado));
        QVERIFY(f.cache.AqueceAte(m, QDeadlineTimer(QDeadlineTimer::Forever)));
    }

    // The search delay is measured on a search of its own: the list stays as the operator
    // sees it.
    void atrasoMedidoSemMexerNaLista() {
        Fixture f;
        f.busca.ListaDaPartida();
        const QStringList partida = f.busca.Entradas();
        QCOMPARE(partida.first(), QStringLiteral("Amor de Deus"));
        QCOMPARE(f.Busca(QStringLiteral("santo")), QStringList{"Santo"});
        qint64 relogio = 0;
        f.busca.UsaRelogio([&] { return relogio += 30000; });
        f.busca.MedeAtrasoBusca();
        QCOMPARE(f.busca.AtrasoBusca(), 40);
        QCOMPARE(f.busca.Entradas(), QStringList{"Santo"});
        QCOMPARE(f.Busca(QStringLiteral("santos")), QStringList{}); // still refines its own list
    }

    void refinarOuVarrer() {
        Fixture f;
        QCOMPARE(f.Busca(QStringLiteral("san")), (QStringList{"Santo"}));
        // A song added now is not among the refined candidates of "sant"...
        f.Musica(QStringLiteral("Santidade"), "x");
        QCOMPARE(f.Busca(QStringLiteral("sant")), (QStringList{"Santo"}));
        // ...but deleting a letter scans the folder again.
        QCOMPARE(f.Busca(QStringLiteral("sa")), (QStringList{"Sabedoria", "Santidade", "Santo"}));
        // Refining an empty list finds nothing and leaves it empty.
        QCOMPARE(f.Busca(QStringLiteral("sazz")), QStringList{});
        QCOMPARE(f.Busca(QStringLiteral("sazzz")), QStringList{});
        // A hymn list is never refined as if it were the library.
        QCOMPARE(f.Busca(QStringLiteral("h:a")).isEmpty(), false);
        QCOMPARE(f.Busca(QStringLiteral("ab")), (QStringList{"Sabedoria"}));
    }

    // Typing never waits: a text search returns at once and its list comes later; a newer
    // search drops an older one (the list changes once, to the newer's results); a cancelled
    // search leaves the list as it was.
    void buscaNoTrabalhador() {
        Fixture f;
        f.Busca(QStringLiteral("amor"));
        const QStringList antes = f.busca.Entradas();
        int mudancas = 0;
        f.busca.AoMudarLista([&] { ++mudancas; });
        QVERIFY(f.busca.TimerFind_Timer(QStringLiteral("s")));
        QVERIFY(f.busca.BuscaEmCurso());
        QCOMPARE(f.busca.Entradas(), antes); // not yet
        f.busca.CancelaBusca();
        QVERIFY(!f.busca.BuscaEmCurso());
        QTest::qWait(100);
        QCOMPARE(f.busca.Entradas(), antes);
        QCOMPARE(mudancas, 0);

        f.busca.TimerFind_Timer(QStringLiteral("grande"));
        QCOMPARE(Fixture::Espera(f.busca, QStringLiteral("santo")), QStringList{"Santo"});
        QTest::qWait(100);
        QCOMPARE(mudancas, 1);
        QCOMPARE(f.busca.Entradas(), QStringList{"Santo"});
        // The list still shows "santo": "sa" is not a refinement of it, the folder is scanned.
        QCOMPARE(f.Busca(QStringLiteral("sa")), (QStringList{"Sabedoria", "Santo"}));
    }

    // Over a library of the benchmark's shape, every query of a table and every step of typing
    // it gives what a scan of the whole folder gives, in the same groups and order, whether
    // it runs on the worker, refines the list, or runs here.
    void mesmosResultadosQueAVarredura() {
        QTemporaryDir dir;
        for (const char* p : {"Musicas", "Harpa", "Cantor"})
            QDir(dir.path()).mkpath(QString::fromLatin1(p));
        GeraBiblioteca(dir.path() + QStringLiteral("/Musicas"), 600);
        CacheLetras cache;
        BuscaBiblioteca digitando(dir.path(), cache);
        const QStringList consultas{"relicário",   "relicario", "graça",   "graca luz",
                                    "Coral",       "fé",        "santo 1", "ão",
                                    "vida eterna", "zzz",       "a",       "12"};
        for (const QString& q : consultas) {
            CacheLetras outro;
            BuscaBiblioteca aqui(dir.path(), outro);
            aqui.BuscaMusicas(aqui.PastaMusicas(), q);
            const QStringList varredura = aqui.Entradas();
            CacheLetras terceiro;
            BuscaBiblioteca trabalhador(dir.path(), terceiro);
            QCOMPARE(Fixture::Espera(trabalhador, q), varredura);
            // Typed letter by letter, each step refining the one before.
            for (int n = 1; n <= q.size(); ++n)
                Fixture::Espera(digitando, q.left(n));
            QCOMPARE(digitando.Entradas(), varredura);
            digitando.TimerFind_Timer(QString()); // the field emptied
        }
    }

    // The cache answers exactly as a fresh scan.
    void cacheSegueOsArquivos() {
        Fixture f;
        auto fresca = [&](const QString& campo) {
            CacheLetras c;
            BuscaBiblioteca b(f.dir.path(), c);
            return Fixture::Espera(b, campo);
        };
        QCOMPARE(f.Busca(QStringLiteral("luz")), QStringList{});
        const QString santo = f.dir.path() + QStringLiteral("/Musicas/Santo.txt");
        QVERIFY(GravaTexto(santo, QStringLiteral("Santo, a luz do mundo"),
                           Codificacao::Windows1252));       // edited
        f.Musica(QStringLiteral("Nova"), "Uma luz brilhou"); // added
        QCOMPARE(f.Busca(QStringLiteral("luz")), fresca(QStringLiteral("luz")));
        QCOMPARE(f.busca.Entradas(), (QStringList{"Nova", "Santo"}));
        QFile::remove(santo); // removed
        QCOMPARE(f.Busca(QStringLiteral("lu")), fresca(QStringLiteral("lu")));
        QCOMPARE(f.busca.Entradas(), (QStringList{"Nova"}));
        // Same size and time written by hand with other words: still seen.
        QFile arquivo(f.dir.path() + QStringLiteral("/Musicas/Nova.txt"));
        QVERIFY(arquivo.open(QIODevice::ReadWrite));
        arquivo.write("Uma paz brilhou");
        arquivo.close();
        QCOMPARE(f.Busca(QStringLiteral("paz")), (QStringList{"Nova"}));
        QVERIFY(f.cache.Vigiada(f.busca.PastaMusicas()));
    }

    // Songs brought from another computer as "*.TXT": listed, refined by their lyrics, and
    // found again on disk by their entry.
    void nomesEmMaiusculas() {
        Fixture f;
        const QString m = f.dir.path() + QStringLiteral("/Musicas/");
        QVERIFY(GravaBytes(m + QStringLiteral("Sanfona.TXT"), "a sanfona toca"));
        QVERIFY(GravaBytes(m + QStringLiteral("Outra Sanfona.Txt"), "x"));
        QCOMPARE(f.Busca(QStringLiteral("sanf")), (QStringList{"Sanfona", "Outra Sanfona"}));
        QCOMPARE(f.Busca(QStringLiteral("sanfo")), (QStringList{"Sanfona", "Outra Sanfona"}));
        QCOMPARE(f.Busca(QStringLiteral("toca")), QStringList{"Sanfona"});
        QCOMPARE(f.Busca(QStringLiteral("tocat")), QStringList{});
        QCOMPARE(f.Busca(QStringLiteral("toc")), QStringList{"Sanfona"});
        QCOMPARE(f.Busca(QStringLiteral("toca")), QStringList{"Sanfona"}); // refined by its lyrics
        QCOMPARE(ArquivoNaPasta(f.busca.PastaMusicas(), QStringLiteral("Sanfona.txt")),
                 m + QStringLiteral("Sanfona.TXT"));
        QCOMPARE(ArquivoNaPasta(f.busca.PastaMusicas(), QStringLiteral("Santo.txt")),
                 m + QStringLiteral("Santo.txt"));
        QCOMPARE(ArquivoNaPasta(f.busca.PastaMusicas(), QStringLiteral("Nenhuma.txt")),
                 m + QStringLiteral("Nenhuma.txt"));
    }

    void entradasRuins() {
        Fixture f;
        const QString m = f.dir.path() + QStringLiteral("/Musicas/");
        QVERIFY(GravaBytes(m + QStringLiteral("nota.doc"), "amor"));
        QVERIFY(GravaBytes(m + QStringLiteral("maiuscula.TXT"), "amor"));
        QVERIFY(GravaBytes(m + QStringLiteral(".oculta.txt"), "amor"));
        QVERIFY(GravaBytes(m + QStringLiteral("aspas \"x\" 'y'.txt"), "amor"));
        QVERIFY(GravaBytes(m + QStringLiteral("binario.txt"), QByteArray("\0\1amor\2", 7)));
        QDir().mkpath(m + QStringLiteral("pasta.txt"));
        const QByteArray nomeRuim = QFile::encodeName(m) + QByteArray("bytes\xff\xfe ruins.txt");
        QFile ruim(QFile::decodeName(nomeRuim));
        QVERIFY(ruim.open(QIODevice::WriteOnly));
        ruim.write("amor");
        ruim.close();
        QByteArray grande(50 * 1024 * 1024, 'x');
        grande.append(" amor no fim");
        QVERIFY(GravaBytes(m + QStringLiteral("enorme.txt"), grande));
        const QStringList r = f.Busca(QStringLiteral("amor"));
        for (const char* nome : {"maiuscula", ".oculta", "aspas \"x\" 'y'", "binario", "enorme"})
            QVERIFY2(r.contains(QString::fromUtf8(nome)), nome);
        QVERIFY(!r.contains(QStringLiteral("nota.doc")) && !r.contains(QStringLiteral("pasta")));
        QCOMPARE(r.size(), 3 + 6);
        // Long and odd search texts give an answer.
        QCOMPARE(f.Busca(QString(2000, u'a')), QStringList{});
        QCOMPARE(f.Busca(QStringLiteral("\x01\x02\t")), QStringList{});
        QVERIFY(f.cache.BytesEmMemoria() < 2 * 1024 * 1024); // the 50 MB file is not kept
    }

    void exibeTodasMedeOAtraso() {
        Fixture f;
        qint64 relogio = 0;
        f.busca.UsaRelogio([&] { return relogio += 7000; });
        f.busca.ExibeTodas(true);
        QCOMPARE(f.busca.AtrasoBusca(), 17);
        // The list shows the result of the search for one space.
        QCOMPARE(f.busca.Entradas().first(), QStringLiteral("Amor de Deus"));
        f.busca.UsaRelogio([&] { return relogio += 1000000; });
        f.busca.ExibeTodas(true);
        QCOMPARE(f.busca.AtrasoBusca(), 400);
    }
};

QTEST_GUILESS_MAIN(TstBiblioteca)
#include "tst_biblioteca.moc"
