/*
 * Checks how stored theme settings become a usable visual theme and how background pictures are
 * prepared ahead of the projection. The theme tests build a registry file and a configuration
 * folder under one shared temporary directory, join them in an Ajustes object and read the result
 * through LeTema, with the list of installed typefaces passed in. init wipes that directory before
 * each test and each data row, so nothing stored by one row reaches the next. The background tests
 * keep their pictures in directories of their own and follow the order Pede, then Pronto or Toma,
 * with small budgets that force older pictures out.
 */
#include "projection/preparo_fundo.h"
#include "settings/ajustes.h"
#include "themes/tema.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace quelvana;

class TstThemes : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString Pasta() const { return dir_.path() + QStringLiteral("/programa"); }
    // Given to LeTema as the installed typefaces, so the results do not depend on the fonts of the
    // machine. It holds each name used in the rows of primeiraExecucao_data; a new row with
    // another typeface needs it added here, or LeTema would answer Arial.
    const QStringList todas_{QStringLiteral("Arial"),      QStringLiteral("Myriad Pro"),
                             QStringLiteral("Tekton Pro"), QStringLiteral("Myriad Pro Cond"),
                             QStringLiteral("Tahoma"),     QStringLiteral("Comic Sans MS"),
                             QStringLiteral("Georgia")};

private slots:
    // Backgrounds prepared off the user-interface thread: ready at the window's size, the same
    // picture shared when it already has that size, the oldest dropped over the budget, a
    // missing or broken picture given as none.
    // A poster larger than Qt decodes by default (5000 x 3400 at 16 bits a channel: 136 MB
    // while decoded) is still shown, scaled down to the projection.
    void figuraEnorme() {
        QTemporaryDir dir;
        const QString a = dir.path() + QStringLiteral("/cartaz.png");
        {
            // Eight bytes a pixel: 5000 x 3400 x 8 = 136,000,000. With an 8-bit format the same
            // picture would need half of that and would stop exercising the limit.
            QImage img(5000, 3400, QImage::Format_RGBX64);
            img.fill(Qt::darkCyan);
            QVERIFY(img.save(a));
        }
        const FundoPreparado f = PreparaFundo(a, QSize(1280, 720), Qt::black);
        // The kept picture fits inside 1920 x 1080 with its proportions, whatever the window asked
        // for: 1080 x 5000 / 3400 gives 1588 x 1080. The stretched one has the window's own size.
        QCOMPARE(f.figura.size(), QSize(5000, 3400).scaled(1920, 1080, Qt::KeepAspectRatio));
        QCOMPARE(f.esticada.size(), QSize(1280, 720));
        // The middle of the window, away from borders. The colour passed in is black, so dark cyan
        // here can come only from the decoded poster.
        QCOMPARE(f.esticada.pixel(640, 360), QColor(Qt::darkCyan).rgb());
    }

    void fundosPreparados() {
        QTemporaryDir dir;
        auto figura = [&](const char* nome, QSize t, QColor c) {
            QImage img(t, QImage::Format_RGB32);
            img.fill(c);
            const QString a = dir.path() + u'/' + QLatin1String(nome);
            img.save(a);
            return a;
        };
        // One picture has exactly the window's size and needs no scaling; the other is a sixth of
        // it in each direction and has to be enlarged. The two take different paths below.
        const QString grande = figura("grande.png", QSize(1920, 1080), Qt::red);
        const QString pequena = figura("pequena.png", QSize(320, 180), Qt::blue);
        const QSize janela(1920, 1080);
        // A prepared window takes 1920 x 1080 x 4 = 8,294,400 bytes. This budget holds three, so
        // nothing is dropped while sharing and scaling are checked; the later preparers hold one
        // window plus a byte.
        PreparadorDeFundos p(3 * 1920 * 1080 * 4);
        p.Pede(grande, janela, Qt::black);
        p.Pede(pequena, janela, Qt::black);
        p.Pede(pequena, janela, Qt::black); // asked twice, prepared once
        // No event loop runs between Pede and Toma, so Toma itself has to deliver a preparation
        // that may still be under way.
        const auto g = p.Toma(grande, janela, Qt::black);
        QVERIFY(g);
        QCOMPARE(g->esticada.size(), janela);
        QCOMPARE(g->esticada.pixel(5, 5), QColor(Qt::red).rgb());
        // QImage copies share their data until one is changed, and cacheKey follows that data.
        // Equal keys prove that both members point at the same pixels; a scale or a write to one
        // of them would give it a new key.
        QCOMPARE(g->esticada.cacheKey(), g->figura.cacheKey()); // nothing copied
        QCOMPARE(g->esticada.dotsPerMeterX(), 3780);
        const auto q = p.Toma(pequena, janela, Qt::black);
        QVERIFY(q);
        QCOMPARE(q->esticada.size(), janela);
        // This point lies outside the 320 x 180 of the source, so it is blue only when the picture
        // was enlarged to the window.
        QCOMPARE(q->esticada.pixel(1900, 1000), QColor(Qt::blue).rgb());
        QVERIFY(p.Bytes() <= 3 * 1920 * 1080 * 4);
        // The same file written again (as "Sobregravar" does) is another picture: prepared anew.
        {
            PreparadorDeFundos s(3 * 1920 * 1080 * 4);
            s.Pede(pequena, janela, Qt::black);
            QVERIFY(s.Toma(pequena, janela, Qt::black));
            s.Pede(pequena, janela, Qt::black);
            // Puts a finished preparation of the old file in place first. Without it the check
            // after the rewrite would pass merely because nothing was ready.
            QTRY_VERIFY(s.Pronto(pequena, janela, Qt::black));
            QImage verde(QSize(320, 180), QImage::Format_RGB32);
            verde.fill(Qt::green);
            QFile::remove(pequena);
            QVERIFY(verde.save(pequena));
            QFile f(pequena);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The new file has the same path and pixel size, and may be written within the same
            // clock tick as the old one. Moving its time five seconds ahead makes the change
            // visible on file systems with coarse times.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                  QFileDevice::FileModificationTime));
            f.close();
            // Pronto must look at the file as it is now, not just at path, window and colour;
            // otherwise the old blue picture would still count as ready.
            QVERIFY(!s.Pronto(pequena, janela, Qt::black));
            s.Pede(pequena, janela, Qt::black);
            const auto nova = s.Toma(pequena, janela, Qt::black);
            QVERIFY(nova);
            QCOMPARE(nova->esticada.pixel(1900, 1000), QColor(Qt::green).rgb());
        }
        // Another window size or colour is another background; one never asked for is none.
        QVERIFY(!p.Toma(grande, QSize(1280, 720), Qt::black));
        // Toma does not start a preparation for something not asked for: it returns null, which
        // differs from the non-null result with a null figura that a broken file gives.
        QVERIFY(!p.Toma(grande, janela, Qt::white));
        // Over the budget the oldest goes.
        PreparadorDeFundos curto(1920 * 1080 * 4 + 1);
        // Two windows need 16,588,800 bytes against a budget of 8,294,401, so keeping the second
        // means letting the first go.
        curto.Pede(grande, janela, Qt::black);
        QVERIFY(curto.Toma(grande, janela, Qt::black));
        curto.Pede(pequena, janela, Qt::black);
        QVERIFY(curto.Toma(pequena, janela, Qt::black));
        QVERIFY(!curto.Toma(grande, janela, Qt::black));
        // The background on the projection is held there anyway: the next one prepared does not
        // push it out (that would free nothing). Once it is no longer shown, the budget holds.
        PreparadorDeFundos um(1920 * 1080 * 4 + 1);
        um.Pede(grande, janela, Qt::black);
        QVERIFY(um.Toma(grande, janela, Qt::black));
        // Marks the picture as shown, which exempts it from the budget: both stay ready although
        // together they are over it. Taking the mark away drops the older one at once, with no new
        // request needed.
        um.Mostrando(grande, janela, Qt::black);
        um.Pede(pequena, janela, Qt::black);
        QVERIFY(um.Toma(pequena, janela, Qt::black));
        QVERIFY(um.Pronto(grande, janela, Qt::black));
        um.Mostrando(QString(), janela, Qt::black); // a colour theme now
        QVERIFY(!um.Pronto(grande, janela, Qt::black));
        QVERIFY(um.Pronto(pequena, janela, Qt::black));
        // A finished preparation is kept at once, under the budget, taken or not.
        const QString verde = figura("verde.png", janela, Qt::green);
        PreparadorDeFundos adiante(1920 * 1080 * 4 + 1);
        adiante.Pede(grande, janela, Qt::black);
        // Nothing calls Toma here. QTRY_COMPARE runs the event loop, and that is what lets the
        // finished preparation be kept and counted.
        QTRY_COMPARE(adiante.Bytes(), qsizetype(1920) * 1080 * 4);
        adiante.Pede(verde, janela, Qt::black);
        QTRY_VERIFY(!adiante.Pronto(grande, janela, Qt::black));
        QCOMPARE(adiante.Bytes(), qsizetype(1920) * 1080 * 4);
        // Tiles clicked faster than their pictures are prepared: the one asked for is taken even
        // when the others finished as well (not yet kept) and the budget keeps only one.
        PreparadorDeFundos rapido(1920 * 1080 * 4 + 1);
        for (const QString& a : {grande, pequena, verde})
            rapido.Pede(a, janela, Qt::black);
        // A plain sleep loop in place of QTRY_VERIFY, which would process events and let the
        // budget drop pictures before Toma is called. The ten seconds keep a stuck preparation
        // from hanging the test.
        QDeadlineTimer prazo(10000);
        while (!(rapido.Pronto(verde, janela, Qt::black) &&
                 rapido.Pronto(grande, janela, Qt::black) &&
                 rapido.Pronto(pequena, janela, Qt::black)) &&
               !prazo.hasExpired())
            QThread::msleep(5); // no events: the finished ones wait to be kept
        const auto clicada = rapido.Toma(verde, janela, Qt::black);
        QVERIFY(clicada);
        QCOMPARE(clicada->esticada.pixel(5, 5), QColor(Qt::green).rgb());
        QCOMPARE(rapido.Bytes(), qsizetype(1920) * 1080 * 4); // the others let go
        // A missing or broken file.
        QFile ruim(dir.path() + QStringLiteral("/ruim.jpg"));
        QVERIFY(ruim.open(QIODevice::WriteOnly));
        ruim.write("\xFF\xD8\xFF\xE0 truncated");
        ruim.close();
        curto.Pede(ruim.fileName(), janela, Qt::black);
        const auto r = curto.Toma(ruim.fileName(), janela, Qt::black);
        // A broken file still counts as an answer: Toma gives a result whose figura is null, so
        // the caller can tell it from a background that was not asked for.
        QVERIFY(r && r->figura.isNull());
        QVERIFY(PreparaFundo(dir.path() + QStringLiteral("/nada.jpg"), janela, Qt::black)
                    .figura.isNull());
    }

    // Runs before each test and each data row. The stored registry goes, and the Imagens folder is
    // made again empty, which primeiraExecucao relies on when it expects no picture path.
    void init() {
        QFile::remove(dir_.path() + QStringLiteral("/r.reg"));
        QDir(Pasta()).removeRecursively();
        QDir().mkpath(Pasta() + QStringLiteral("/Imagens"));
    }

    void primeiraExecucao_data() {
        QTest::addColumn<int>("i");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<QList<int>>(
            "cores"); // FontCor, FontCorBorda, FontCorSombra, CordeFundo as r,g,b
        QTest::addColumn<QList<bool>>("opcoes"); // FontBorda, Efeito, Maiusculas
        const QList<int> br{255, 255, 255}, pr{0, 0, 0};
        // Joins the four colours into one list of twelve numbers, three for each. Row 0 becomes
        // 255, 255, 255, 22, 24, 23 and then six zeros; the test takes colour k from positions 3k
        // to 3k + 2, so colour 1, the border, is 22, 24, 23.
        auto row = [&](int i, const char* tipo, const char* fonte, QList<int> cor, QList<int> borda,
                       QList<int> sombra, QList<int> fundo, QList<bool> opcoes) {
            QTest::addRow("theme %d", i)
                << i << QString::fromLatin1(tipo) << QString::fromLatin1(fonte)
                << (cor + borda + sombra + fundo) << opcoes;
        };
        const QList<bool> sim{true, true, true};
        row(0, "CorDeFundo", "Myriad Pro", br, {22, 24, 23}, pr, pr, sim);
        row(1, "CorDeFundo", "Myriad Pro", br, {36, 37, 32}, {100, 100, 100}, pr, sim);
        row(2, "Imagem", "Myriad Pro", pr, {220, 220, 220}, {40, 40, 40}, pr, {true, false, true});
        row(3, "Imagem", "Myriad Pro", br, {22, 24, 23}, {98, 103, 99}, pr, sim);
        row(4, "Imagem", "Tekton Pro", br, {0, 170, 255}, pr, pr, {true, true, false});
        row(5, "CorDeFundo", "Myriad Pro Cond", br, pr, {46, 78, 63}, pr, sim);
        row(6, "Imagem", "Tahoma", br, pr, pr, pr, {false, true, true});
        row(7, "Imagem", "Myriad Pro Cond", br, pr, pr, pr, {false, true, true});
        row(8, "Imagem", "Arial", br, pr, pr, pr, sim);
        row(9, "Imagem", "Tahoma", br, pr, pr, pr, sim);
        row(10, "Imagem", "Tahoma", br, pr, pr, pr, sim);
        row(11, "Imagem", "Tahoma", pr, br, {23, 25, 24}, pr, sim);
        row(12, "Imagem", "Tahoma", pr, br, {23, 25, 24}, pr, sim);
        row(13, "Imagem", "Comic Sans MS", pr, br, br, pr, {true, true, false});
        row(14, "CorDeFundo", "Tahoma", br, pr, pr, {80, 162, 202}, {true, true, false});
        row(15, "CorDeFundo", "Georgia", br, {36, 37, 32}, {211, 155, 20}, pr, {true, true, false});
    }
    void primeiraExecucao() {
        QFETCH(int, i);
        QFETCH(QString, tipo);
        QFETCH(QString, fonte);
        QFETCH(QList<int>, cores);
        QFETCH(QList<bool>, opcoes);
        // No field was written, so LeTema gives the built-in values of theme i. Ajustes works on r
        // and c, which therefore have to be created before it and outlive it.
        clsRegistryAccess r(dir_.path() + QStringLiteral("/r.reg"));
        ArquivoConfig c(Pasta());
        Ajustes a(r, c);
        const TemaVisual t = LeTema(i, a, Pasta(), todas_);
        auto cor = [&](int k) { return Rgb(cores[3 * k], cores[3 * k + 1], cores[3 * k + 2]); };
        QCOMPARE(t.Tipo, tipo);
        QCOMPARE(t.FontName, fonte);
        QCOMPARE(t.ArquivoImagem, QString()); // no pictures in the folder
        QVERIFY(t.FontBold);
        QVERIFY(t.FontSombra);
        QCOMPARE(t.FontCor, cor(0));
        QCOMPARE(t.FontCorBorda, cor(1));
        QCOMPARE(t.FontCorSombra, cor(2));
        QCOMPARE(t.CordeFundo, cor(3));
        QCOMPARE(t.FontBorda, opcoes[0]);
        QCOMPARE(t.Efeito, opcoes[1]);
        QCOMPARE(t.Maiusculas, opcoes[2]);
        // Without the typeface installed it becomes Arial.
        QCOMPARE(LeTema(i, a, Pasta(), {QStringLiteral("Arial")}).FontName,
                 QStringLiteral("Arial"));
    }

    // Each row writes one field of theme 15 and reads it back. That theme's own values are the
    // fallbacks seen here: Georgia as typeface and white as text colour.
    void valoresGuardados_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("lido"); // the field read back, as text
        QTest::newRow("typeface not installed") << "FontName"
                                                << "Myriad Pro"
                                                << "Arial";
        QTest::newRow("typeface in other case") << "FontName"
                                                << "arial"
                                                << "Arial";
        QTest::newRow("installed typeface") << "FontName"
                                            << "Georgia"
                                            << "Georgia";
        // Too long to be read, so it counts as not stored and the theme's own Georgia stays. A
        // readable name that is not installed ends as Arial instead.
        QTest::newRow("typeface of 40000 chars") << "FontName" << QString(40000, u'x') << "Georgia";
        QTest::newRow("true is not 1") << "Maiusculas"
                                       << "true"
                                       << "0";
        QTest::newRow("1 is true") << "Efeito"
                                   << "1"
                                   << "1";
        // A colour is stored as one decimal number with red in its lowest byte, so 255 is full red
        // and nothing else.
        QTest::newRow("255 is red") << "FontCor"
                                    << "255" << QString::number(Rgb(255, 0, 0));
        QTest::newRow("not a number is black") << "FontCor"
                                               << "abc"
                                               << "0";
        QTest::newRow("leading number") << "FontCor"
                                        << "255x"
                                        << "255";
        QTest::newRow("rounded") << "CordeFundo"
                                 << "16.6"
                                 << "17";
        // Two kinds of bad number end differently: text that does not start with a number reads as
        // 0, black, while a number out of range is ignored and the theme's colour stays.
        QTest::newRow("negative keeps the theme's") << "FontCor"
                                                    << "-5" << QString::number(Rgb(255, 255, 255));
        QTest::newRow("too large keeps the theme's")
            << "FontCor"
            << "99999999999" << QString::number(Rgb(255, 255, 255));
    }
    void valoresGuardados() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, lido);
        clsRegistryAccess r(dir_.path() + QStringLiteral("/r.reg"));
        ArquivoConfig c(Pasta());
        Ajustes a(r, c);
        a.GravaCampoTema(campo, 15, valor);
        const TemaVisual t =
            LeTema(15, a, Pasta(), {QStringLiteral("Arial"), QStringLiteral("Georgia")});
        QString v;
        if (campo == u"FontName")
            v = t.FontName;
        else if (campo == u"Maiusculas")
            v = t.Maiusculas ? "1" : "0";
        else if (campo == u"Efeito")
            v = t.Efeito ? "1" : "0";
        else if (campo == u"FontCor")
            v = QString::number(t.FontCor);
        else if (campo == u"CordeFundo")
            v = QString::number(t.CordeFundo);
        QCOMPARE(v, lido);
        // LeTema corrects what it returns and does not write the correction back: the typeface
        // that became Arial is still stored as Myriad Pro. A value over 1023 characters, such as
        // the one of 40000, reads as the empty default.
        QCOMPARE(a.CampoTema(campo, 15, {}),
                 valor.size() > 1023 ? QString() : valor); // left as stored
    }

    void imagens() {
        clsRegistryAccess r(dir_.path() + QStringLiteral("/r.reg"));
        ArquivoConfig c(Pasta());
        Ajustes a(r, c);
        // The default picture is used when it exists.
        QFile f(Pasta() + QStringLiteral("/Imagens/3.jpg"));
        // An empty file is enough, since LeTema looks for the picture's existence and does not
        // decode it.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(LeTema(3, a, Pasta(), todas_).ArquivoImagem,
                 Pasta() + QStringLiteral("/Imagens/3.jpg"));
        // A stored picture that is gone leaves the path empty and the type as stored.
        a.GravaCampoTema(QStringLiteral("Tipo"), 4, QStringLiteral("Imagem"));
        a.GravaCampoTema(QStringLiteral("img"), 4, Pasta() + QStringLiteral("/sumiu.jpg"));
        const TemaVisual t = LeTema(4, a, Pasta(), todas_);
        QCOMPARE(t.Tipo, QStringLiteral("Imagem"));
        QCOMPARE(t.ArquivoImagem, QString());
        QVERIFY(t.EhImagem());
        // An unknown type counts as a picture theme; it does not turn into a plain colour.
        a.GravaCampoTema(QStringLiteral("Tipo"), 4, QStringLiteral("qualquer"));
        QVERIFY(LeTema(4, a, Pasta(), todas_).EhImagem());
        QVERIFY(!TemasPadrao()[14].EhImagem());
    }
};

// Runs with a core application, without a display. QImage works there, and the typefaces come from
// lists, so no font database is needed.
QTEST_GUILESS_MAIN(TstThemes)
#include "tst_themes.moc"
