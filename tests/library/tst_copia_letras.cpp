// The lyrics copy kept between runs: a later run answers every search exactly as a fresh scan
// of the folder, whatever changed between runs and whatever happened to the copy's file.
#include "library/cache_letras.h"
#include "library/copia_letras.h"
#include "util/arquivo_texto.h"
#include "util/texto.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

namespace {
const char* const kConsultas[] = {"ção",    "cao", "deus", "graça", "graca", "amor",
                                  "senhor", "ã",   "luz",  "nova",  "zz",    "santo santo"};

struct Biblioteca {
    QTemporaryDir dir;
    QString Musicas() const { return dir.path() + QStringLiteral("/Musicas"); }
    QString Copias() const { return dir.path() + QStringLiteral("/cache"); }
    QString Copia() const { return CopiaDeLetras::ArquivoDe(Copias(), Musicas()); }
    Biblioteca() {
        QDir().mkpath(Musicas());
        for (int i = 0; i < 300; ++i)
            Musica(QStringLiteral("Hino %1").arg(i),
                   QStringLiteral("Louvai ao Senhor %1 vezes\r\nSua graça e amor, ó Deus, "
                                  "são a canção da nação\r\n")
                       .repeated(8 + i % 8));
        Musica(QStringLiteral("Criança"), QStringLiteral("Santo santo, a luz da criança"));
        QVERIFY(GravaTexto(Musicas() + QStringLiteral("/Antigo.TXT"),
                           QStringLiteral("Canção trazida de outro computador"),
                           Codificacao::Windows1252));
    }
    void Musica(const QString& nome, const QString& letra) const {
        QVERIFY(GravaBytes(Musicas() + u'/' + nome + QStringLiteral(".txt"), letra.toUtf8()));
    }
    // Every answer of a cache against those of a fresh scan without any copy.
    void ConfereRespostas(CacheLetras& cache) const {
        CacheLetras fresca;
        const QStringList nomes = fresca.Lista(Musicas());
        QCOMPARE(cache.Lista(Musicas()), nomes);
        for (const char* c : kConsultas) {
            const QString q = QString::fromUtf8(c);
            for (const QString& n : nomes)
                QVERIFY2(cache.Procura(Musicas(), n, q.toUtf8(), SemAcentos(q).toUtf8()) ==
                             fresca.Procura(Musicas(), n, q.toUtf8(), SemAcentos(q).toUtf8()),
                         qPrintable(q + QStringLiteral(" em ") + n));
        }
    }
};

} // namespace

class TstCopiaLetras : public QObject {
    Q_OBJECT
private slots:
    // The first run writes the copy once its warm-up has read every song and lets go of the
    // lyrics on the heap; the next run answers from the copy without reading the songs.
    void copiaEntreExecucoes() {
        Biblioteca b;
        qint64 lidas = 0;
        {
            CacheLetras primeira(b.Copias());
            primeira.Aquece(b.Musicas());
            QVERIFY(QFileInfo::exists(b.Copia()));
            QVERIFY(primeira.BytesEmCopia() > 250000);
            // The heap keeps the index only, far less than the lyrics.
            QVERIFY2(primeira.BytesEmMemoria() < primeira.BytesEmCopia() / 3,
                     qPrintable(QString::number(primeira.BytesEmMemoria())));
            b.ConfereRespostas(primeira);
            lidas = primeira.BytesEmCopia();
        }
        const QDateTime escrita = QFileInfo(b.Copia()).lastModified();
        QTest::qWait(20);
        CacheLetras segunda(b.Copias());
        b.ConfereRespostas(segunda);
        QCOMPARE(segunda.BytesEmCopia(), lidas);
        QVERIFY(segunda.BytesEmMemoria() < lidas / 3); // nothing was read into the heap
        segunda.Aquece(b.Musicas());
        QCOMPARE(QFileInfo(b.Copia()).lastModified(), escrita); // nothing changed: not rewritten
        // Without a folder for copies nothing is written and the heap holds the lyrics.
        CacheLetras semCopia;
        semCopia.Aquece(b.Musicas());
        QCOMPARE(semCopia.BytesEmCopia(), 0);
        QVERIFY(semCopia.BytesEmMemoria() > lidas / 2);
    }

    // Songs changed between runs in name, size or time are read from their files; the warm-up
    // then writes a copy that holds them, and the run after it answers the same.
    void mudancasEntreExecucoes() {
        Biblioteca b;
        {
            CacheLetras c(b.Copias());
            c.Aquece(b.Musicas());
        }
        const QString m = b.Musicas() + u'/';
        QVERIFY(QFile::rename(m + QStringLiteral("Hino 1.txt"), m + QStringLiteral("Luz 1.txt")));
        QVERIFY(QFile::remove(m + QStringLiteral("Hino 2.txt")));
        b.Musica(QStringLiteral("Nova"), QStringLiteral("Uma canção nova"));
        b.Musica(QStringLiteral("Hino 3"), QStringLiteral("Outra graça, ó luz")); // size
        // The same size, another time.
        QByteArray mesma;
        {
            QFile f(m + QStringLiteral("Hino 5.txt"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            mesma = f.readAll();
        }
        mesma.replace("Deus", "Luz!");
        QTest::qWait(20);
        QVERIFY(GravaBytes(m + QStringLiteral("Hino 5.txt"), mesma));
        const QDateTime antes = QFileInfo(b.Copia()).lastModified();
        {
            CacheLetras c(b.Copias());
            b.ConfereRespostas(c);
            c.Aquece(b.Musicas());
            QVERIFY(QFileInfo(b.Copia()).lastModified() != antes);
            b.ConfereRespostas(c);
        }
        CacheLetras depois(b.Copias());
        b.ConfereRespostas(depois);
        QVERIFY(depois.BytesEmMemoria() < depois.BytesEmCopia() / 3);
    }

    // The warm-up reads and then writes in slices (each does at least one song); the copy
    // appears whole at the end. A song changed while it is written starts the writing again,
    // so the copy never keeps what the song no longer says.
    void escritaEmFatias() {
        Biblioteca b;
        CacheLetras c(b.Copias());
        const QDeadlineTimer passado(0);
        const int musicas = int(c.Lista(b.Musicas()).size());
        int fatias = 1;
        for (; !c.AqueceAte(b.Musicas(), passado); ++fatias) {
            QCOMPARE(QFileInfo::exists(b.Copia()), false);
            if (fatias == musicas + 100) { // halfway through the writing, edited in place
                for (const char* nome : {"/Hino 0.txt", "/Hino 299.txt"}) {
                    QFile f(b.Musicas() + QLatin1String(nome));
                    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    f.write("nova luz");
                }
            }
        }
        QVERIFY2(fatias >= 2 * musicas + 100, // read, part written, written again
                 qPrintable(QString::number(fatias)));
        QVERIFY(QFileInfo::exists(b.Copia()));
        b.ConfereRespostas(c); // this run, from the new copy
        QVERIFY(c.BytesEmMemoria() < c.BytesEmCopia() / 3);
        CacheLetras depois(b.Copias());
        b.ConfereRespostas(depois);
        QCOMPARE(depois.Procura(b.Musicas(), QStringLiteral("Hino 0.txt"), "luz", "luz"),
                 CacheLetras::Achado::Exato);
        QVERIFY(depois.BytesEmMemoria() < depois.BytesEmCopia() / 3);
    }

    // A song edited while the copy stands for it is seen at the next search (the folder's
    // watch), also when the edit keeps its size.
    void mudancaDuranteAExecucao() {
        Biblioteca b;
        CacheLetras c(b.Copias());
        c.Aquece(b.Musicas());
        const QString criancas = b.Musicas() + QStringLiteral("/Criança.txt");
        auto acha = [&](const char* q) {
            c.TomaMudancas();
            const QString s = QString::fromUtf8(q);
            return c.Procura(b.Musicas(), QStringLiteral("Criança.txt"), s.toUtf8(),
                             SemAcentos(s).toUtf8());
        };
        QCOMPARE(acha("luz"), CacheLetras::Achado::Exato);
        QFile f(criancas);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.write("Santo santo, a paz");
        f.close();
        QCOMPARE(acha("paz"), CacheLetras::Achado::Exato);
        QCOMPARE(acha("luz"), CacheLetras::Achado::Nao);
        QVERIFY(QFile::remove(criancas));
        QCOMPARE(acha("santo"), CacheLetras::Achado::Nao);
        b.ConfereRespostas(c);
    }

    // Whatever is wrong with the copy's file, the answers are a fresh scan's, and the warm-up
    // puts a sound copy in its place.
    void copiaNaoConfiavel_data() {
        QTest::addColumn<int>("caso");
        QTest::newRow("vazia") << 0;
        QTest::newRow("cortada ao meio") << 1;
        QTest::newRow("letra alterada") << 2;
        QTest::newRow("indice alterado") << 3;
        QTest::newRow("de outra pasta") << 4;
        QTest::newRow("lixo") << 5;
        QTest::newRow("cabecalho com numeros enormes") << 6;
    }
    void copiaNaoConfiavel() {
        QFETCH(int, caso);
        Biblioteca b;
        {
            CacheLetras c(b.Copias());
            c.Aquece(b.Musicas());
        }
        QFile f(b.Copia());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        const qsizetype meio = bytes.size() / 2;
        switch (caso) {
        case 0:
            bytes.clear();
            break;
        case 1:
            bytes.truncate(meio);
            break;
        case 2:
            bytes[bytes.indexOf("luz")] = 'x';
            break; // the one "luz" of the lyrics
        case 3:
            bytes[bytes.size() - 3] = char(bytes[bytes.size() - 3] ^ 1);
            break; // a name
        case 4: {
            // A sound copy, but of another folder, under this folder's name.
            Biblioteca outra;
            CacheLetras c(outra.Copias());
            c.Aquece(outra.Musicas());
            QFile o(outra.Copia());
            QVERIFY(o.open(QIODevice::ReadOnly));
            bytes = o.readAll();
            break;
        }
        case 5:
            bytes = QByteArray(4096, '\x7f');
            break;
        case 6:
            for (int i = 16; i < 40; ++i)
                bytes[i] = '\xff';
            break;
        }
        QVERIFY(GravaBytes(b.Copia(), bytes));
        CacheLetras c(b.Copias());
        b.ConfereRespostas(c);
        c.Aquece(b.Musicas());
        b.ConfereRespostas(c);
        QVERIFY(CopiaDeLetras::Abre(b.Copia(), b.Musicas()) != nullptr);
        CacheLetras depois(b.Copias());
        b.ConfereRespostas(depois);
    }

    // A copy of nothing, a song with no lyrics at all and one too large to keep.
    void bordas() {
        Biblioteca b;
        b.Musica(QStringLiteral("Vazia"), QString());
        QByteArray grande(CacheLetras::kMaiorArquivoGuardado + 10, 'x');
        grande.append(" amor");
        QVERIFY(GravaBytes(b.Musicas() + QStringLiteral("/Enorme.txt"), grande));
        {
            CacheLetras c(b.Copias());
            c.Aquece(b.Musicas());
            QVERIFY(c.BytesEmCopia() < 1024 * 1024);
        }
        CacheLetras c(b.Copias());
        b.ConfereRespostas(c);
        QCOMPARE(c.Procura(b.Musicas(), QStringLiteral("Enorme.txt"), "amor", "amor"),
                 CacheLetras::Achado::Exato);
        // An empty folder writes no copy; one whose only song is too large, a copy of nothing.
        QTemporaryDir vazia;
        CacheLetras v(b.Copias());
        v.Aquece(vazia.path());
        QVERIFY(!QFileInfo::exists(CopiaDeLetras::ArquivoDe(b.Copias(), vazia.path())));
        QVERIFY(GravaBytes(vazia.path() + QStringLiteral("/Enorme.txt"), grande));
        for (int execucao = 0; execucao < 2; ++execucao) {
            CacheLetras s(b.Copias());
            s.Aquece(vazia.path());
            QCOMPARE(s.Procura(vazia.path(), QStringLiteral("Enorme.txt"), "amor", "amor"),
                     CacheLetras::Achado::Exato);
        }
        QVERIFY(QFileInfo::exists(CopiaDeLetras::ArquivoDe(b.Copias(), vazia.path())));
    }
};

QTEST_GUILESS_MAIN(TstCopiaLetras)
#include "tst_copia_letras.moc"
