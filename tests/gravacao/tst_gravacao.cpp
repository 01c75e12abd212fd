// Killed saves: a writer process saving the program's files over and over is killed (SIGKILL)
// at random moments many times; every file it leaves must be the old version or the new one,
// whole, never torn or empty.
#include "settings/ajustes.h"
#include "settings/config_dat.h"
#include "settings/registro.h"
#include "util/arquivo_texto.h"
#include "versoes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

namespace {
// A file that can't be opened reads as empty, which equals neither version, so a missing file
// fails the test just as a torn one does.
QByteArray LeBytes(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Each row runs one mode of the writer in a temporary folder of its own. The test prepares the
// first versions, then repeats a cycle of starting the writer, killing it and reading what it
// left.
class TstGravacao : public QObject {
    Q_OBJECT
private slots:
    void morteNoMeioDaGravacao_data() {
        // The mode is passed to the writer as its first argument and must be a word it knows; with
        // another it exits with code 2.
        QTest::addColumn<QString>("modo");
        QTest::newRow("song file") << QStringLiteral("letra");
        QTest::newRow("Config.dat") << QStringLiteral("config");
        QTest::newRow("settings store") << QStringLiteral("registro");
        QTest::newRow("imported picture") << QStringLiteral("figura");
    }
    void morteNoMeioDaGravacao() {
        QFETCH(QString, modo);
        QTemporaryDir dir;
        const QString p = dir.path();
        QDir(p).mkpath(QStringLiteral("Dados"));
        // Every file exists in its first version before the writer starts.
        const QByteArray letraA = Codifica(Versao(0), Codificacao::Utf8ComBom);
        // The song is compared byte by byte, so the expected bytes need the same encoding, with
        // its BOM, that the writer uses. The pictures below are plain UTF-8 without one.
        const QByteArray letraB = Codifica(Versao(1), Codificacao::Utf8ComBom);
        QVERIFY(GravaBytes(p + QStringLiteral("/letra.txt"), letraA));
        const QByteArray figuraA = Versao(0).toUtf8(), figuraB = Versao(1).toUtf8();
        QVERIFY(GravaBytes(p + QStringLiteral("/Imagens-figura.bin"), figuraA));
        ArquivoConfig config(p);
        QVERIFY(config.GravaConfig(QStringLiteral("Config"), QStringLiteral("padraodefundo"),
                                   QStringLiteral("A").repeated(200)));
        {
            // The block ends this object's life before the first writer process opens the same
            // store.
            clsRegistryAccess r(p + QStringLiteral("/registro.reg"));
            // The writer never touches these 300 values of 300 characters. They make the store
            // larger, and their survival shows that saving some values keeps the others.
            for (int i = 0; i < 300; ++i)
                QVERIFY(r.WriteString(kChavePrograma, QStringLiteral("Pad%1").arg(i),
                                      QString(300, u'x')));
            // "A0" already fits the pattern below, for a kill that comes before the writer's first
            // save.
            for (int i = 0; i < 50; ++i)
                QVERIFY(r.WriteString(kChavePrograma, QStringLiteral("V%1").arg(i),
                                      QStringLiteral("A0")));
        }
        // The writer stores a letter and its round number, such as "B7". An empty value, which a
        // lost entry would give, doesn't match.
        const QRegularExpression valor(QStringLiteral("^[AB]\\d+$"));
        int mortes = 0;
        // Nothing is reset between rounds: each writer starts on the files the killed one left.
        for (int vez = 0; vez < 40; ++vez) {
            QProcess gravador;
            gravador.start(QStringLiteral(QUELVANA_GRAVADOR), {modo, p});
            // The writer prints this after preparing its two source pictures, so the kill falls in
            // the saving loop and not in start-up.
            QVERIFY(gravador.waitForReadyRead(10000)); // "pronto"
            // The upper bound is excluded: the wait is 1 to 39 ms.
            QTest::qWait(static_cast<int>(QRandomGenerator::global()->bounded(1, 40)));
            gravador.kill();
            // The files are read only once the process is gone; otherwise it could still be
            // changing them.
            QVERIFY(gravador.waitForFinished(10000));
            // A killed process reports CrashExit and adds one; a writer that returned 2 or 3 by
            // itself adds nothing.
            mortes += gravador.exitStatus() == QProcess::CrashExit;
            if (modo == u"letra") {
                const QByteArray l = LeBytes(p + QStringLiteral("/letra.txt"));
                QVERIFY2(l == letraA || l == letraB, qPrintable(QString::number(l.size())));
            } else if (modo == u"figura") {
                const QByteArray f = LeBytes(p + QStringLiteral("/Imagens-figura.bin"));
                QVERIFY(f == figuraA || f == figuraB);
            } else if (modo == u"config") {
                // A lost key gives the empty default, which equals neither run of 200 letters.
                const QString v =
                    config.LeConfig(QStringLiteral("Config"), QStringLiteral("padraodefundo"), {});
                QVERIFY(v == QStringLiteral("A").repeated(200) ||
                        v == QStringLiteral("B").repeated(200));
            } else {
                clsRegistryAccess r(p + QStringLiteral("/registro.reg"));
                // A sample is enough here: steps of 17 read 18 of the 300 values, from Pad0 to
                // Pad289.
                for (int i = 0; i < 300; i += 17)
                    QCOMPARE(r.ReadString(kChavePrograma, QStringLiteral("Pad%1").arg(i), {}),
                             QString(300, u'x'));
                // Values are checked one by one, not against each other: the writer saves them in
                // separate calls, so a kill may leave some from one round and some from the next.
                for (int i = 0; i < 50; ++i)
                    QVERIFY(
                        valor.match(r.ReadString(kChavePrograma, QStringLiteral("V%1").arg(i), {}))
                            .hasMatch());
            }
        }
        QVERIFY(mortes > 0); // the writer was really killed, not ended
    }
};

QTEST_GUILESS_MAIN(TstGravacao)
#include "tst_gravacao.moc"
