// Thumbnails, the gallery's grid and its window: sizes and rounding, the start-up pass, the
// order by date, cells and clicks, the two modes, delete, preview and adding pictures.
#include "dialogos_teste.h"
#include "filho.h"
#include "gallery/FrmBrowseImages.h"
#include "gallery/cExibeMiniaturas.h"
#include "gallery/miniaturas.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

namespace {
void Figura(const QString& caminho, QSize t = QSize(64, 48), const char* formato = nullptr) {
    QImage img(t, QImage::Format_RGB32);
    img.fill(QColor(40, 90, 160));
    QVERIFY(img.save(caminho, formato));
}
QByteArray Inicio(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.read(3) : QByteArray();
}
void Data(const QString& caminho, const QDateTime& quando) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(quando, QFileDevice::FileModificationTime));
}
// A pictures folder of `n` pictures "f1.jpg".."fn.jpg" whose thumbnails were made a minute
// apart, in that order.
QString Pasta(const QTemporaryDir& dir, int n) {
    const QString pasta = dir.path() + QStringLiteral("/Imagens");
    QDir().mkpath(pasta + QStringLiteral("/Mini"));
    const QDateTime base(QDate(2026, 3, 5), QTime(8, 0));
    for (int i = 1; i <= n; ++i) {
        const QString nome = QStringLiteral("f%1.jpg").arg(i);
        Figura(pasta + u'/' + nome);
        Figura(pasta + QStringLiteral("/Mini/") + nome, QSize(160, 120), "JPEG");
        Data(pasta + QStringLiteral("/Mini/") + nome, base.addSecs(60 * i));
    }
    return pasta;
}
} // namespace

class TstGaleria : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Deleted pictures go to this trash, not the user's.
        static QTemporaryDir dados;
        qputenv("XDG_DATA_HOME", dados.path().toUtf8());
    }

    void tamanhoReduzido_data() {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("altura");
        QTest::addColumn<bool>("manter");
        QTest::addColumn<QSize>("esperado");
        QTest::newRow("photo stretched")
            << QSize(4000, 3000) << 160 << 120 << false << QSize(160, 120);
        QTest::newRow("tall picture stretched")
            << QSize(300, 900) << 160 << 120 << false << QSize(160, 120);
        QTest::newRow("width follows height")
            << QSize(640, 480) << 0 << 120 << false << QSize(160, 120);
        QTest::newRow("kept inside the box")
            << QSize(640, 480) << 100 << 100 << true << QSize(100, 75);
        QTest::newRow("tall, kept inside")
            << QSize(480, 640) << 100 << 100 << true << QSize(75, 100);
        QTest::newRow("2.5 rounds to 2") << QSize(5, 2) << 0 << 1 << false << QSize(2, 1);
        QTest::newRow("3.5 rounds to 4") << QSize(7, 2) << 0 << 1 << false << QSize(4, 1);
        QTest::newRow("negative keeps the size")
            << QSize(50, 40) << -1 << 10 << false << QSize(50, 40);
        QTest::newRow("both zero keep the size")
            << QSize(50, 40) << 0 << 0 << true << QSize(50, 40);
        QTest::newRow("no size") << QSize(0, 40) << 160 << 120 << false << QSize();
    }
    void tamanhoReduzido() {
        QFETCH(QSize, original);
        QFETCH(int, largura);
        QFETCH(int, altura);
        QFETCH(bool, manter);
        QFETCH(QSize, esperado);
        QCOMPARE(TamanhoReduzido(original, largura, altura, manter), esperado);
    }

    // A BMP picture's thumbnail keeps the name and holds JPEG data; an existing thumbnail is
    // kept unless forced; a picture that cannot be read gets none; a huge one is read reduced.
    void criaMiniatura() {
        QTemporaryDir dir;
        const QString pasta = dir.path();
        Figura(pasta + QStringLiteral("/a.bmp"), QSize(300, 900), "BMP");
        QVERIFY(CriaMiniatura(pasta, QStringLiteral("a.bmp"), false));
        const QString mini = pasta + QStringLiteral("/Mini/a.bmp");
        QCOMPARE(Inicio(mini), QByteArray("\xFF\xD8\xFF"));
        QImageReader r(mini);
        r.setDecideFormatFromContent(true);
        QCOMPARE(r.read().size(), QSize(160, 120));

        QFile::remove(pasta + QStringLiteral("/a.bmp"));
        Figura(pasta + QStringLiteral("/a.bmp"), QSize(10, 10), "BMP");
        QVERIFY(CriaMiniatura(pasta, QStringLiteral("a.bmp"), false)); // trusted, not remade
        QCOMPARE(QImageReader(mini).size(), QSize(160, 120));

        QFile lixo(pasta + QStringLiteral("/nao.jpg"));
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        lixo.write("isto nao e uma figura");
        lixo.close();
        QVERIFY(!CriaMiniatura(pasta, QStringLiteral("nao.jpg"), true));
        QVERIFY(!QFile::exists(pasta + QStringLiteral("/Mini/nao.jpg")));

        Figura(pasta + QStringLiteral("/grande.jpg"), QSize(6000, 4500), "JPEG");
        {
            QFile f(pasta + QStringLiteral("/grande.jpg"));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() / 3)); // truncated
        }
        Figura(pasta + QStringLiteral("/enorme.jpg"), QSize(8000, 6000), "JPEG");
        QVERIFY(CriaMiniatura(pasta, QStringLiteral("enorme.jpg"), true));
        QCOMPARE(QImageReader(pasta + QStringLiteral("/Mini/enorme.jpg")).size(), QSize(160, 120));
        // A truncated picture: made from what decodes or refused, as the decoder goes; no stall.
        (void)CriaMiniatura(pasta, QStringLiteral("grande.jpg"), true);
    }

    // Thumbnails are matched by their exact name: "a.jpg" never shows the thumbnail of "A.jpg";
    // a thumbnail named in another case stands for a picture with no such twin (a library
    // brought from a system that ignores case).
    void miniaturaPeloNomeExato() {
        QTemporaryDir dir;
        const QString pasta = dir.path();
        QDir().mkpath(pasta + QStringLiteral("/Mini"));
        for (const char* n : {"/A.jpg", "/a.jpg", "/Mini/A.jpg", "/b.jpg", "/Mini/B.JPG"})
            Figura(pasta + QLatin1String(n), QSize(16, 12), "JPEG");
        QCOMPARE(CaminhoMiniatura(pasta, QStringLiteral("A.jpg")),
                 pasta + QStringLiteral("/Mini/A.jpg"));
        QCOMPARE(CaminhoMiniatura(pasta, QStringLiteral("a.jpg")),
                 pasta + QStringLiteral("/Mini/a.jpg"));
        QCOMPARE(CaminhoMiniatura(pasta, QStringLiteral("b.jpg")),
                 pasta + QStringLiteral("/Mini/B.JPG"));
        QVERIFY(CriaMiniatura(pasta, QStringLiteral("a.jpg"), false));
        QVERIFY(QFile::exists(pasta + QStringLiteral("/Mini/a.jpg")));
    }

    // The start-up pass takes JPEG pictures only (".JPG" too), skips what cannot be read, and
    // never remakes a thumbnail that exists.
    void passoDaPartida() {
        QTemporaryDir dir;
        const QString pasta = dir.path();
        Figura(pasta + QStringLiteral("/um.jpg"));
        Figura(pasta + QStringLiteral("/DOIS.JPG"));
        Figura(pasta + QStringLiteral("/tres.png"));
        Figura(pasta + QStringLiteral("/quatro.bmp"), QSize(64, 48), "BMP");
        QFile(pasta + QStringLiteral("/ruim.jpg")).open(QIODevice::WriteOnly);
        QDir().mkpath(pasta + QStringLiteral("/Mini"));
        QFile velha(pasta + QStringLiteral("/Mini/um.jpg"));
        QVERIFY(velha.open(QIODevice::WriteOnly));
        velha.write("antiga");
        velha.close();
        QCOMPARE(CriaMiniaturas(pasta), 1);
        QVERIFY(QFile::exists(pasta + QStringLiteral("/Mini/DOIS.JPG")));
        QVERIFY(!QFile::exists(pasta + QStringLiteral("/Mini/tres.png")));
        QVERIFY(!QFile::exists(pasta + QStringLiteral("/Mini/quatro.bmp")));
        QVERIFY(!QFile::exists(pasta + QStringLiteral("/Mini/ruim.jpg")));
        QCOMPARE(Inicio(pasta + QStringLiteral("/Mini/um.jpg")), QByteArray("ant"));
        const std::atomic<bool> parar{true};
        QFile::remove(pasta + QStringLiteral("/Mini/DOIS.JPG"));
        QCOMPARE(CriaMiniaturas(pasta, &parar), 0);
    }

    void chaveEGeometria() {
        QCOMPARE(ChaveDaFigura(QDateTime(QDate(2026, 3, 5), QTime(9, 5)), QStringLiteral("a.jpg")),
                 QStringLiteral("2026-03-05-9-5 (-) a.jpg"));
        // Within one day hours compare as text: 10:05 sorts before 9:30.
        QVERIFY(ChaveDaFigura(QDateTime(QDate(2026, 3, 5), QTime(10, 5)), QStringLiteral("b")) <
                ChaveDaFigura(QDateTime(QDate(2026, 3, 5), QTime(9, 30)), QStringLiteral("a")));
        // 795 / 6 = 132.5 -> 132; 0.75 x 132 = 99. Cell 6 starts the second row.
        QCOMPARE(GeometriaDaCelula(1, 795), QRect(10, 10, 132, 99));
        QCOMPARE(GeometriaDaCelula(2, 795), QRect(152, 10, 132, 99));
        QCOMPARE(GeometriaDaCelula(6, 795), QRect(10, 119, 132, 99));
        QCOMPARE(GeometriaDaCelula(7, 795), QRect(152, 119, 132, 99));
    }

    // Seven pictures: two rows, in the order their thumbnails were made; a click selects and
    // tells the path, a right click too; the wheel scrolls 30 pixels; the cells on screen are
    // read in the background.
    void grade() {
        QTemporaryDir dir;
        const QString pasta = Pasta(dir, 7);
        Data(pasta + QStringLiteral("/Mini/f3.jpg"), QDateTime(QDate(2025, 1, 1), QTime(8, 0)));
        cExibeMiniaturas g;
        g.resize(600, 120);
        g.SetPath(pasta);
        g.show();
        g.carregaImagens();
        QCOMPARE(g.Quantidade(), 7);
        QCOMPARE(g.nomeArquivo(1), QStringLiteral("f3.jpg")); // the oldest thumbnail
        QCOMPARE(g.nomeArquivo(2), QStringLiteral("f1.jpg"));
        QCOMPARE(g.nomeArquivo(8), QString());
        QTRY_VERIFY(g.Carregada(1) && g.Carregada(5));

        QSignalSpy clique(&g, &cExibeMiniaturas::Clique);
        QSignalSpy direito(&g, &cExibeMiniaturas::CliqueDireito);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.RetanguloNaTela(2).center());
        QCOMPARE(g.ItemSelecionado(), pasta + QStringLiteral("/f1.jpg"));
        QCOMPARE(clique.count(), 1);
        QCOMPARE(clique[0][1].toInt(), 2);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(3, 3)); // between cells
        QCOMPARE(g.IndiceSelecionado(), 2);
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, g.RetanguloNaTela(6).center());
        QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, g.RetanguloNaTela(6).center());
        QCOMPARE(direito.count(), 1);
        QCOMPARE(g.IndiceSelecionado(), 6);

        g.MoveScroll(-1000);
        QCOMPARE(g.PosicaoScroll(), 0);
        QWheelEvent roda(QPointF(50, 50), g.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120),
                         Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g.viewport(), &roda);
        QCOMPARE(g.PosicaoScroll(), 30);
        g.MoveScroll(100000);
        QVERIFY(g.PosicaoScroll() > 30);
        QVERIFY(g.PosicaoScroll() < 100000);
    }

    // "Escolher": a double click chooses and closes at once. "Exibir": it closes 200 ms later.
    // "&Cancelar" forgets the choice. The menu offers what the mode allows.
    void modosDaJanela() {
        QTemporaryDir dir;
        Pasta(dir, 3);
        DialogosTeste d;
        FrmBrowseImages escolher(dir.path(), d);
        escolher.modo(true);
        escolher.show();
        QCOMPARE(escolher.Grade().Quantidade(), 3);
        QTest::mouseDClick(escolher.Grade().viewport(), Qt::LeftButton, {},
                           escolher.Grade().RetanguloNaTela(3).center());
        QVERIFY(!escolher.isVisible());
        QCOMPARE(escolher.result(), int(QDialog::Accepted));
        QCOMPARE(escolher.ImagemEscolhida(), dir.path() + QStringLiteral("/Imagens/f3.jpg"));
        auto visiveis = [](QMenu* m) {
            QStringList l;
            for (QAction* a : m->actions())
                if (a->isVisible() && !a->isSeparator()) l << a->text();
            return l;
        };
        QCOMPARE(visiveis(escolher.MontaMenu()),
                 (QStringList{"Escolher esta imagem", "Visualizar", "Excluir"}));

        FrmBrowseImages exibir(dir.path(), d);
        exibir.modo(false);
        QCOMPARE(visiveis(exibir.MontaMenu()),
                 (QStringList{"Exibir esta imagem no projetor", "Visualizar", "Excluir"}));
        exibir.show();
        QTest::mouseDClick(exibir.Grade().viewport(), Qt::LeftButton, {},
                           exibir.Grade().RetanguloNaTela(1).center());
        QVERIFY(exibir.isVisible());
        QTRY_VERIFY(!exibir.isVisible());
        QCOMPARE(exibir.ImagemEscolhida(), dir.path() + QStringLiteral("/Imagens/f1.jpg"));

        exibir.show();
        QTest::mouseClick(exibir.Grade().viewport(), Qt::LeftButton, {},
                          exibir.Grade().RetanguloNaTela(2).center());
        QCOMPARE(exibir.ImagemEscolhida(), dir.path() + QStringLiteral("/Imagens/f2.jpg"));
        Clica(exibir, QStringLiteral("Command2"));
        QCOMPARE(exibir.ImagemEscolhida(), QString());
    }

    // "Excluir" takes the picture out of the folder (to the trash) and the grid with it; its
    // thumbnail stays. "Visualizar" of a missing file says so.
    void excluirEVisualizar() {
        QTemporaryDir dir;
        const QString pasta = Pasta(dir, 3);
        DialogosTeste d;
        FrmBrowseImages g(dir.path(), d);
        g.show();
        g.AgeNoComando(QStringLiteral("Excluir"), pasta + QStringLiteral("/f2.jpg"), 2);
        QVERIFY(!QFile::exists(pasta + QStringLiteral("/f2.jpg")));
        QVERIFY(QFile::exists(pasta + QStringLiteral("/Mini/f2.jpg")));
        QCOMPARE(g.Grade().Quantidade(), 2);
        QSignalSpy visualizada(&g, &FrmBrowseImages::visualizada);
        g.AgeNoComando(QStringLiteral("Visualizar"), pasta + QStringLiteral("/f1.jpg"), 1);
        QVERIFY(g.VisualizandoAgora());
        // The picture is decoded in the background and then shown.
        QVERIFY(visualizada.wait(10000));
        QCOMPARE(visualizada.first().first().toString(), pasta + QStringLiteral("/f1.jpg"));
        Clica(g, QStringLiteral("Fechar")); // hides the preview, the window stays
        QVERIFY(!g.VisualizandoAgora());
        QVERIFY(g.isVisible());
        g.AgeNoComando(QStringLiteral("Visualizar"), pasta + QStringLiteral("/f2.jpg"), 2);
        QCOMPARE(d.mensagens, QStringList{kMensagemArquivoNaoEncontrado});
    }

    // Adding: copied with a thumbnail; a name already there is asked about (No skips, Yes
    // replaces); a file from the pictures folder itself stops the adding with the message; a
    // GIF is copied but not listed.
    void adicionar() {
        QTemporaryDir dir, fora;
        const QString pasta = Pasta(dir, 2);
        Figura(fora.path() + QStringLiteral("/novo.jpg"));
        Figura(fora.path() + QStringLiteral("/f1.jpg"), QSize(30, 30));
        {
            QFile gif(fora.path() + QStringLiteral("/anima.gif")); // 1 x 1, white
            QVERIFY(gif.open(QIODevice::WriteOnly));
            gif.write(QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000"
                                          "002c00000000010001000002024401003b"));
        }
        DialogosTeste d;
        FrmBrowseImages g(dir.path(), d);
        g.show();
        d.listasDeArquivos << QStringList{fora.path() + QStringLiteral("/novo.jpg"),
                                          fora.path() + QStringLiteral("/f1.jpg"),
                                          fora.path() + QStringLiteral("/anima.gif")};
        d.respostas << false;
        g.AdicionaImagens();
        QVERIFY(QFile::exists(pasta + QStringLiteral("/novo.jpg")));
        QCOMPARE(QImageReader(pasta + QStringLiteral("/Mini/novo.jpg")).size(), QSize(160, 120));
        QCOMPARE(d.perguntas, QStringList{PerguntaSobregravar(QStringLiteral("f1.jpg"))});
        QCOMPARE(QImageReader(pasta + QStringLiteral("/f1.jpg")).size(), QSize(64, 48)); // kept
        QVERIFY(QFile::exists(pasta + QStringLiteral("/anima.gif")));
        QVERIFY(QFile::exists(pasta + QStringLiteral("/Mini/anima.gif")));
        QCOMPARE(g.Grade().Quantidade(), 3); // the GIF is not listed

        d.listasDeArquivos << QStringList{fora.path() + QStringLiteral("/f1.jpg")};
        d.respostas << true;
        g.AdicionaImagens();
        QCOMPARE(QImageReader(pasta + QStringLiteral("/f1.jpg")).size(), QSize(30, 30));

        Figura(fora.path() + QStringLiteral("/outro.jpg"));
        d.listasDeArquivos << QStringList{pasta + QStringLiteral("/f2.jpg"),
                                          fora.path() + QStringLiteral("/outro.jpg")};
        g.AdicionaImagens();
        QCOMPARE(d.mensagens, QStringList{kMensagemArquivoJaIncluido});
        QVERIFY(!QFile::exists(pasta + QStringLiteral("/outro.jpg")));
    }

    // The file dialog opens in the user's pictures folder, or in the program folder on a
    // system without one.
    void adicionarComecaNasImagensDoUsuario() {
        QTemporaryDir dir, casa;
        const QByteArray home = qgetenv("HOME"), xdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/.config")).toUtf8());
        QDir().mkpath(casa.path() + QStringLiteral("/Pictures"));
        DialogosTeste d;
        FrmBrowseImages g(dir.path(), d);
        g.AdicionaImagens();
        QDir(casa.path() + QStringLiteral("/Pictures")).removeRecursively();
        g.AdicionaImagens();
        qputenv("HOME", home);
        if (xdg.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", xdg);
        QCOMPARE(d.pastasIniciais,
                 (QStringList{casa.path() + QStringLiteral("/Pictures/"), dir.path()}));
    }
};

QTEST_MAIN(TstGaleria)
#include "tst_galeria.moc"
