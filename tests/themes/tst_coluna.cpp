#include "app/estado_programa.h"
#include "dialogos_teste.h"
#include "projection/FrmQuelvana.h"
#include "settings/ajustes.h"
#include "sorteio_teste.h"
#include "themes/ColunaTemas.h"
#include "themes/rotacao.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quelvana;

namespace {
struct Bancada {
    QTemporaryDir dir;
    EstadoPrograma estado;
    clsRegistryAccess registro{dir.path() + QStringLiteral("/r.reg")};
    ArquivoConfig config{dir.path()};
    Ajustes ajustes{registro, config};
    DialogosTeste dialogos;
    FonteAleatoriaRoteiro sorte;
    FrmQuelvana projecao{&estado};
    ColunaTemas coluna{ajustes,  dir.path(), estado, estado.CargaConcluida,
                       projecao, dialogos,   sorte};

    explicit Bancada(QList<int> sorteios = {5}) : sorte(std::move(sorteios)) {
        estado.PastaPrograma = dir.path();
        QDir(dir.path()).mkpath(QStringLiteral("Imagens"));
        QImage img(32, 18, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        for (int i = 0; i < 16; ++i)
            img.save(dir.path() + QStringLiteral("/Imagens/%1.jpg").arg(i));
        projecao.resize(640, 360);
        coluna.carregaObjetos(16);
        coluna.LoadTemas({QStringLiteral("Arial")});
        estado.CargaConcluida = true;
        coluna.aplicaTema(1);
        Espera();
    }
    // Lets a theme waiting for its picture (prepared off the thread) be applied.
    void Espera() {
        QElapsedTimer t;
        t.start();
        while (coluna.TemaEsperandoFigura() != -1 && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCOMPARE(coluna.TemaEsperandoFigura(), -1);
    }
    void SoHabilitados(QList<int> temas) {
        for (int i = 0; i < 16; ++i)
            coluna.ChkIM[i]->setChecked(temas.contains(i));
    }
};
} // namespace

class TstColuna : public QObject {
    Q_OBJECT
private slots:
    void sorteio() {
        FonteAleatoriaRoteiro f({4, 9, 2});
        auto so = [](QList<int> h) { return [h](int i) { return h.contains(i); }; };
        QCOMPARE(SorteiaTema(-1, so({9}), f).tema, 9);   // 4 is off, 9 is on
        QCOMPARE(SorteiaTema(6, so({6}), f).tema, 6);    // the chosen next theme
        const Sorteio nada = SorteiaTema(-1, so({}), f); // 300 draws and nothing: theme 1
        QCOMPARE(nada.tema, 1);
        QVERIFY(nada.habilitaUm);
        FonteAleatoriaRoteiro g({3});
        QCOMPARE(SorteiaFundo(so({3}), g).tema, 3);
        QCOMPARE(SorteiaFundo(so({12}), g).tema, 1); // only 0..7 take part
    }

    void inicio() {
        {
            Bancada b({10}); // SorteiaPorcento(50): 10 < 50, theme 1
            b.coluna.EscolheTemaInicial();
            QCOMPARE(b.estado.TemaAtual, 1);
            QCOMPARE(b.estado.ProximoTema, 1);
        }
        {
            Bancada b({60, 7}); // not below 50: a draw, 7
            b.coluna.EscolheTemaInicial();
            QCOMPARE(b.estado.TemaAtual, 7);
            QCOMPARE(b.estado.ProximoTema, 7);
            QVERIFY(b.coluna.PicTemaAtual->isVisibleTo(&b.coluna));
            QCOMPARE(b.coluna.PicTemaAtual->geometry().center(),
                     b.coluna.PicImgFundo[7]->geometry().center());
        }
    }

    // The next song's theme is drawn with this song's and its picture prepared once this song
    // is up: the next song shows it without stretching the picture on this thread.
    void temaSeguintePreparado() {
        Bancada b({9, 12, 5, 9});
        b.SoHabilitados({9, 12, 5});
        b.estado.ProximoTema = -1;
        QCOMPARE(b.coluna.TemaParaNovaMusica(), 9);
        b.coluna.MostraTemaDaMusica(9);
        // Prepared once the song is up (not while it is being opened).
        QTest::qWait(1000);
        QCOMPARE(b.coluna.TemaParaNovaMusica(), 12); // drawn ahead with the song before
        b.coluna.MostraTemaDaMusica(12);
        QCOMPARE(b.estado.TemaAtual, 12);
        QCOMPARE(b.projecao.Fundo().esticada.size(), b.projecao.TamanhoDoFundo());
        // The one drawn ahead (5) switched off in the meantime: drawn again.
        b.coluna.ChkIM[5]->setChecked(false);
        b.SoHabilitados({9});
        QCOMPARE(b.coluna.TemaParaNovaMusica(), 9);
    }

    // Closing while a theme waits for its picture (and tiles are still being dressed) neither
    // hangs nor applies anything afterwards.
    void fechaEsperandoFigura() {
        auto b = std::make_unique<Bancada>();
        b->coluna.aplicaTema(7);
        QCOMPARE(b->coluna.TemaEsperandoFigura(), 7);
        b->coluna.LoadTemas({QStringLiteral("Arial")});
        b.reset();
        QCoreApplication::processEvents();
    }

    // A theme whose picture is still being prepared: the projection keeps its frame and the
    // theme stays as it was until the picture is ready, then it is applied whole, once. Clicks
    // faster than the pictures: the last one wins. A projection resized meanwhile gets the
    // picture at its new size.
    void temaEsperaAFigura() {
        Bancada b;
        QImage azul(64, 36, QImage::Format_RGB32);
        azul.fill(Qt::blue);
        QVERIFY(azul.save(b.coluna.Temas[9].ArquivoImagem));
        QSignalSpy aplicados(&b.coluna, &ColunaTemas::temaAplicado);
        const qint64 antes = b.projecao.Fundo().figura.cacheKey();
        for (int i : {7, 8, 9})
            b.coluna.aplicaTema(i, true);
        QCOMPARE(b.coluna.TemaEsperandoFigura(), 9);
        QCOMPARE(b.estado.TemaAtual, 1);
        QCOMPARE(b.projecao.Fundo().figura.cacheKey(), antes);
        QCOMPARE(aplicados.count(), 0);
        b.projecao.resize(800, 450);
        b.Espera();
        QCOMPARE(aplicados.count(), 1);
        QCOMPARE(aplicados.first().first().toInt(), 9);
        QCOMPARE(b.estado.TemaAtual, 9);
        QCOMPARE(b.estado.ProximoTema, 9);
        QCOMPARE(b.projecao.Fundo().esticada.size(), b.projecao.TamanhoDoFundo());
        const QRgb px = b.projecao.Fundo().esticada.pixel(10, 10); // a JPEG: nearly blue
        QVERIFY(qBlue(px) > 240 && qRed(px) < 16 && qGreen(px) < 16);
        // A song opened while a theme waits: the song's theme wins, the waiting one is dropped.
        b.coluna.aplicaTema(3);
        QCOMPARE(b.coluna.TemaEsperandoFigura(), 3);
        b.coluna.MostraTemaDaMusica(5);
        QCOMPARE(b.coluna.TemaEsperandoFigura(), -1);
        QTest::qWait(100);
        QCOMPARE(b.estado.TemaAtual, 5);
        QCOMPARE(aplicados.count(), 1);
    }

    // A song's theme whose picture is not prepared yet is shown at once without it (its
    // typeface and colours); the picture follows when ready, unless another theme came first.
    void temaDaMusicaNaoEsperaAFigura() {
        Bancada b;
        QImage vermelho(64, 36, QImage::Format_RGB32);
        vermelho.fill(Qt::red);
        QVERIFY(vermelho.save(b.coluna.Temas[10].ArquivoImagem));
        b.coluna.Temas[10].FontName = QStringLiteral("DejaVu Serif");
        const qint64 antes = b.projecao.Fundo().figura.cacheKey();
        b.coluna.MostraTemaDaMusica(10);
        QCOMPARE(b.estado.TemaAtual, 10);
        QCOMPARE(b.coluna.TemaEsperandoFundo(), 10);
        QCOMPARE(b.projecao.Tema().FontName, QStringLiteral("DejaVu Serif"));
        QCOMPARE(b.projecao.Fundo().figura.cacheKey(), antes);
        QTRY_COMPARE_WITH_TIMEOUT(b.coluna.TemaEsperandoFundo(), -1, 10000);
        QVERIFY(b.projecao.Fundo().imagem);
        const QRgb px = b.projecao.Fundo().esticada.pixel(10, 10);
        QVERIFY(qRed(px) > 240 && qGreen(px) < 16 && qBlue(px) < 16);

        QImage azul(64, 36, QImage::Format_RGB32);
        azul.fill(Qt::blue);
        QVERIFY(azul.save(b.coluna.Temas[11].ArquivoImagem));
        b.coluna.MostraTemaDaMusica(11);
        QCOMPARE(b.coluna.TemaEsperandoFundo(), 11);
        b.coluna.MostraTemaDaMusica(10); // prepared: shown whole at once
        QCOMPARE(b.coluna.TemaEsperandoFundo(), -1);
        QTest::qWait(300);
        QCOMPARE(b.estado.TemaAtual, 10);
        QCOMPARE(qRed(b.projecao.Fundo().esticada.pixel(10, 10)), qRed(px));
    }

    void cliqueUnicoEscolheOProximo() {
        Bancada b({2, 2, 2});
        b.coluna.ImgFundo_Click(6);
        QCOMPARE(b.estado.ProximoTema, 6);
        QCOMPARE(b.estado.TemaAtual, 1);
        QVERIFY(b.coluna.PicAvisoProximo->isVisibleTo(&b.coluna));
        QCOMPARE(b.coluna.PicAvisoProximo->text(), QStringLiteral("Proximo tema definido"));
        QVERIFY(b.coluna.TimerProximoTema->isActive());
        b.coluna.TrocaTema(); // a new song
        QCOMPARE(b.estado.TemaAtual, 6);
        QCOMPARE(b.estado.ProximoTema, -1);
        b.coluna.TrocaTema(); // the next one draws again
        QCOMPARE(b.estado.TemaAtual, 2);
    }

    void cliqueDuploNoMesmo() {
        Bancada b;
        b.coluna.ImgFundo_Click(6);
        b.coluna.ImgFundo_Click(6);
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 6);
        QCOMPARE(b.estado.ProximoTema, 6);
        QVERIFY(!b.coluna.PicTemaAtivado->isVisibleTo(&b.coluna));
    }

    void fixarEDesfixar() {
        Bancada b({2});
        b.coluna.TemaDoMenu = 3;
        b.coluna.AgeNoComando(ComandoTema::FixarTema);
        b.Espera();
        QCOMPARE(b.estado.TemaFixo, 3);
        QCOMPARE(b.estado.TemaAtual, 3);
        // A fixed theme wins over every request, and a new song keeps it.
        b.estado.ProximoTema = 8;
        b.coluna.aplicaTema(5);
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 3);
        b.estado.ProximoTema = 8;
        b.coluna.TrocaTema();
        QCOMPARE(b.estado.TemaAtual, 3);
        QCOMPARE(b.estado.ProximoTema, 8);
        // A double click elsewhere ends it.
        b.coluna.ImgFundo_DblClick(9);
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 9);
        QCOMPARE(b.estado.TemaFixo, -1);
        // "Fixar" twice unfixes.
        b.coluna.TemaDoMenu = 9;
        b.coluna.AgeNoComando(ComandoTema::FixarTema);
        b.coluna.AgeNoComando(ComandoTema::FixarTema);
        QCOMPARE(b.estado.TemaFixo, -1);
    }

    void desligarTemas() {
        Bancada b({4});
        b.SoHabilitados({3, 15});
        b.coluna.ChkIM[3]->setChecked(false);
        b.coluna.ChkIM_Click(3);
        b.Espera();
        QVERIFY(b.dialogos.mensagens.isEmpty());
        QVERIFY(b.coluna.ChkIM[15]->isChecked());
        b.coluna.ChkIM[15]->setChecked(false);
        b.coluna.ChkIM_Click(15);
        b.Espera();
        QCOMPARE(b.dialogos.mensagens, QStringList{kMensagemUmTemaAtivo});
        QVERIFY(b.coluna.ChkIM[15]->isChecked());
    }

    void desligarOAtual() {
        Bancada b({9, 4}); // QuelvanaFundo draws 0..7: the 9 is clamped to 7, then 4
        b.SoHabilitados({1, 4, 10});
        b.coluna.aplicaTema(10);
        b.Espera();
        b.coluna.ChkIM[10]->setChecked(false);
        b.coluna.ChkIM_Click(10);
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 4);
        // With a next theme chosen, that one is applied instead.
        b.coluna.ImgFundo_Click(1);
        b.coluna.ChkIM[4]->setChecked(false);
        b.coluna.ChkIM_Click(4);
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 1);
    }

    void desligarOProximo() {
        Bancada b;
        b.coluna.ImgFundo_Click(6);
        b.coluna.ChkIM[6]->setChecked(false);
        b.coluna.ChkIM_Click(6);
        b.Espera();
        QCOMPARE(b.estado.ProximoTema, -1);
        QVERIFY(!b.coluna.PicTemaAtivado->isVisibleTo(&b.coluna));
    }

    void cliquesAntesDoFimDoInicio() {
        Bancada b;
        b.estado.CargaConcluida = false;
        b.coluna.ImgFundo_Click(6);
        b.coluna.ImgFundo_DblClick(7);
        b.Espera();
        QCOMPARE(b.estado.ProximoTema, -1);
        QCOMPARE(b.estado.TemaAtual, 1);
    }

    void menu() {
        Bancada b;
        b.estado.TemaFixo = 5;
        b.coluna.ChkIM[5]->setChecked(false);
        std::unique_ptr<QMenu> m(b.coluna.MontaMenu(5, true));
        auto acao = [&](const char* nome) {
            return m->findChild<QAction*>(QString::fromLatin1(nome));
        };
        QVERIFY(!acao("mnUsarImagem")->isVisible());
        QVERIFY(acao("mnFixarTema")->isChecked());
        QVERIFY(!acao("MntemaAtivado")->isChecked());
        QCOMPARE(acao("MnConfigurarTema")->text(), QStringLiteral("Configurar Tema"));
        // Opening and choosing an entry acts on its word; dismissing does nothing.
        b.estado.TemaFixo = -1;
        b.coluna.ExecutaMenu = [](QMenu& menu) {
            for (QAction* a : menu.actions())
                if (a->data().toInt() == static_cast<int>(ComandoTema::UsarImagem))
                    emit menu.triggered(a);
        };
        b.coluna.MenuPopup(12, false);
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 12);
        b.coluna.ExecutaMenu = [](QMenu&) {};
        b.coluna.MenuPopup(3, false);
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 12);
    }

    // A picture theme whose picture is gone becomes a colour theme on a background its text
    // can be read on: black text (theme 13) gets white, white text (theme 9) black.
    void figuraQueSumiu() {
        Bancada b;
        QSignalSpy aplicados(&b.coluna, &ColunaTemas::temaAplicado);
        for (int i : {9, 13}) {
            QFile::remove(b.dir.path() + QStringLiteral("/Imagens/%1.jpg").arg(i));
            b.coluna.aplicaTema(i);
            b.Espera();
            QCOMPARE(b.coluna.Temas[i].Tipo, QStringLiteral("CorDeFundo"));
            QVERIFY(!b.projecao.Fundo().imagem);
            QVERIFY(!b.coluna.ImgFundo[i]->isVisibleTo(&b.coluna));
            const QColor fundo = b.projecao.Fundo().cor;
            QVERIFY(Contraste(b.coluna.Temas[i].FontCor,
                              Rgb(fundo.red(), fundo.green(), fundo.blue())) >= 4.5);
        }
        QCOMPARE(b.projecao.Fundo().cor, QColor(Qt::white));
        QCOMPARE(aplicados.count(), 2);
        QCOMPARE(aplicados.last().first().toInt(), 13);
    }

    void importaFigura() {
        Bancada b;
        const QString dentro = b.dir.path() + QStringLiteral("/Imagens/3.jpg");
        b.coluna.ImportaArquivoDeImagem(4, dentro);
        QCOMPARE(b.ajustes.CampoTema(QStringLiteral("img"), 4, {}), dentro);
        QTemporaryDir fora;
        QFile::copy(dentro, fora.path() + QStringLiteral("/nova foto.jpg"));
        b.coluna.ImportaArquivoDeImagem(5, fora.path() + QStringLiteral("/nova foto.jpg"));
        const QString copia = b.dir.path() + QStringLiteral("/Imagens/nova foto.jpg");
        QVERIFY(QFile::exists(copia));
        QCOMPARE(b.coluna.Temas[5].ArquivoImagem, copia);
        QCOMPARE(b.ajustes.CampoTema(QStringLiteral("img"), 5, {}), copia);
        // A camera's "1.jpg" never replaces theme 1's picture: it gets a name of its own.
        const QString tema1 = b.dir.path() + QStringLiteral("/Imagens/1.jpg");
        QFile f1(tema1);
        QVERIFY(f1.open(QIODevice::ReadOnly));
        const QByteArray antes = f1.readAll();
        f1.close();
        QImage camera(8, 8, QImage::Format_RGB32);
        camera.fill(Qt::red);
        QVERIFY(camera.save(fora.path() + QStringLiteral("/1.jpg")));
        QVERIFY(b.coluna.ImportaArquivoDeImagem(6, fora.path() + QStringLiteral("/1.jpg")));
        QCOMPARE(b.coluna.Temas[6].ArquivoImagem,
                 b.dir.path() + QStringLiteral("/Imagens/1 (2).jpg"));
        QVERIFY(f1.open(QIODevice::ReadOnly));
        QCOMPARE(f1.readAll(), antes);
        f1.close();
        // A copy that fails changes nothing: the theme keeps its picture, the setting its path.
        QVERIFY(!b.coluna.ImportaArquivoDeImagem(6, fora.path() + QStringLiteral("/sumiu.jpg")));
        QCOMPARE(b.coluna.Temas[6].ArquivoImagem,
                 b.dir.path() + QStringLiteral("/Imagens/1 (2).jpg"));
        QCOMPARE(b.ajustes.CampoTema(QStringLiteral("img"), 6, {}),
                 b.dir.path() + QStringLiteral("/Imagens/1 (2).jpg"));
        QVERIFY(!QFile::exists(b.dir.path() + QStringLiteral("/Imagens/sumiu.jpg")));
        QCOMPARE(b.dialogos.mensagens.size(), 1);
    }

    void layoutDosTiles() {
        QCOMPARE(ColunaTemas::GeometriaTile(0), QRect(5, 5, 75, 52));
        QCOMPARE(ColunaTemas::GeometriaTile(1).left(), 89); // (75 + 1125 + 130) twips
        QCOMPARE(ColunaTemas::GeometriaTile(1).top(), 5);
        QCOMPARE(ColunaTemas::GeometriaTile(2).top(), 66); // (75 + 780 + 130) twips
        QCOMPARE(ColunaTemas::GeometriaTile(15).top(), ColunaTemas::GeometriaTile(14).top());
    }
};

QTEST_MAIN(TstColuna)
#include "tst_coluna.moc"
