#include "app/estado_programa.h"
#include "bancada_comum.h"
#include "dialogos_teste.h"
#include "filho.h"
#include "projection/FrmQuelvana.h"
#include "settings/ajustes.h"
#include "sorteio_teste.h"
#include "temas_teste.h"
#include "themes/ColunaTemas.h"
#include "themes/modelo_temas.h"
#include "themes/rotacao.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace quelvana;

namespace {
struct Bancada : AjustesTemporarios {
    EstadoPrograma estado;
    DialogosTeste dialogos;
    FonteAleatoriaRoteiro sorte;
    FrmQuelvana projecao{&estado};
    FundosManuais fundos;
    AdiamentoManual* pausa = new AdiamentoManual; // the model's
    ModeloTemas modelo{ajustes,
                       dir.path(),
                       estado,
                       sorte,
                       [this] { return projecao.TamanhoDoFundo(); },
                       std::unique_ptr<Adiamento>(pausa),
                       fundos.Executor()};
    ColunaTemas coluna{modelo, estado.CargaConcluida, dialogos};

    explicit Bancada(QList<int> sorteios = {5}) : sorte(std::move(sorteios)) {
        QObject::connect(&modelo, &ModeloTemas::mostraTema, &projecao, &FrmQuelvana::SetTema);
        QObject::connect(&modelo, &ModeloTemas::mostraFundo, &projecao, &FrmQuelvana::SetFundoTema);
        estado.PastaPrograma = dir.path();
        QDir(dir.path()).mkpath(QStringLiteral("Imagens"));
        QImage img(32, 18, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        for (int i = 0; i < 16; ++i)
            img.save(dir.path() + QStringLiteral("/Imagens/%1.jpg").arg(i));
        projecao.resize(640, 360);
        coluna.carregaObjetos(16);
        modelo.Carrega({QStringLiteral("Arial")});
        estado.CargaConcluida = true;
        modelo.Aplica(1);
        Espera();
    }
    ~Bancada() { fundos.Abandona(); }
    // Lets every picture asked for be prepared, and a theme waiting for its picture applied.
    void Espera() {
        fundos.ConcluiTudo();
        QCOMPARE(modelo.EsperandoFigura(), -1);
    }
    void SoHabilitados(QList<int> temas) {
        for (int i = 0; i < 16; ++i)
            modelo.Habilita(i, temas.contains(i));
    }
    QCheckBox* Chave(int i) { return Filho<QCheckBox>(coluna, QStringLiteral("ChkIM%1").arg(i)); }
    QWidget* Tile(int i) { return Filho(coluna, QStringLiteral("PicImgFundo%1").arg(i)); }
    // Tile i's picture, which takes the clicks.
    QWidget* Fundo(int i) { return Filho(coluna, QStringLiteral("ImgFundo%1").arg(i)); }
    // The operator unticks tile i's switch.
    void Desmarca(int i) {
        if (Chave(i)->isChecked()) Chave(i)->click();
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
            b.modelo.EscolheInicial();
            QCOMPARE(b.estado.TemaAtual, 1);
            QCOMPARE(b.estado.ProximoTema, 1);
        }
        {
            Bancada b({60, 7}); // not below 50: a draw, 7
            b.modelo.EscolheInicial();
            QCOMPARE(b.estado.TemaAtual, 7);
            QCOMPARE(b.estado.ProximoTema, 7);
            QWidget* marca = Filho(b.coluna, QStringLiteral("PicTemaAtual"));
            QVERIFY(marca->isVisibleTo(&b.coluna));
            QCOMPARE(marca->geometry().center(), b.Tile(7)->geometry().center());
        }
    }

    // The next song's theme is drawn with this song's, and its picture prepared once this
    // song is up (not while it is being opened): the next song shows it without stretching
    // the picture on this thread.
    void temaSeguintePreparado() {
        Bancada b({9, 12, 5, 9});
        b.SoHabilitados({9, 12, 5});
        b.estado.ProximoTema = -1;
        QCOMPARE(b.modelo.TemaPrevistoDaNovaMusica(), -1); // nothing drawn ahead yet
        QCOMPARE(b.modelo.TemaParaNovaMusica(), 9);
        b.modelo.MostraDaMusica(9);
        b.fundos.ConcluiTudo(); // this song's own picture
        QVERIFY(b.pausa->Pendente());
        QCOMPARE(b.fundos.Pendentes(), 0); // nothing for the next song yet
        b.pausa->Dispara();
        QCOMPARE(b.fundos.Pendentes(), 1);
        b.fundos.ConcluiTudo();
        // Foreseen (the song selected is fitted in it ahead), and the draw keeps to it.
        QCOMPARE(b.modelo.TemaPrevistoDaNovaMusica(), 12);
        QCOMPARE(b.modelo.TemaPrevistoDaNovaMusica(), 12);
        QCOMPARE(b.modelo.TemaParaNovaMusica(), 12); // drawn ahead with the song before
        b.modelo.MostraDaMusica(12);
        QCOMPARE(b.fundos.Pendentes(), 0); // ready: nothing asked for, nothing waited for
        QCOMPARE(b.modelo.EsperandoFundo(), -1);
        QCOMPARE(b.estado.TemaAtual, 12);
        QCOMPARE(b.projecao.Fundo().esticada.size(), b.projecao.TamanhoDoFundo());
        // The one drawn ahead (5) switched off in the meantime: drawn again.
        b.SoHabilitados({9});
        QCOMPARE(b.modelo.TemaPrevistoDaNovaMusica(), -1); // to be drawn again
        QCOMPARE(b.modelo.TemaParaNovaMusica(), 9);
        // The operator's choice for the next song, and a fixed theme, are known at once.
        b.SoHabilitados({9, 12, 5});
        b.estado.ProximoTema = 5;
        QCOMPARE(b.modelo.TemaPrevistoDaNovaMusica(), 5);
        QCOMPARE(b.modelo.TemaParaNovaMusica(), 5);
        b.estado.TemaFixo = 12;
        QCOMPARE(b.modelo.TemaPrevistoDaNovaMusica(), -1);
        QCOMPARE(b.modelo.TemaParaNovaMusica(), -1);
    }

    // Closing while a theme waits for its picture (and tiles are still being dressed) neither
    // hangs nor applies anything afterwards.
    void fechaEsperandoFigura() {
        auto b = std::make_unique<Bancada>();
        b->modelo.Aplica(7);
        QCOMPARE(b->modelo.EsperandoFigura(), 7);
        b->modelo.Carrega({QStringLiteral("Arial")});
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
        QVERIFY(azul.save(b.modelo.Tema(9).ArquivoImagem));
        QSignalSpy aplicados(&b.modelo, &ModeloTemas::temaAplicado);
        const qint64 antes = b.projecao.Fundo().figura.cacheKey();
        for (int i : {7, 8, 9})
            b.modelo.Aplica(i, true);
        QCOMPARE(b.modelo.EsperandoFigura(), 9);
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
        b.modelo.Aplica(3);
        QCOMPARE(b.modelo.EsperandoFigura(), 3);
        b.modelo.MostraDaMusica(5);
        QCOMPARE(b.modelo.EsperandoFigura(), -1);
        b.fundos.ConcluiTudo();
        QCOMPARE(b.estado.TemaAtual, 5);
        QCOMPARE(aplicados.count(), 1);
    }

    // A song's theme whose picture is not prepared yet is shown at once without it (its
    // typeface and colours); the picture follows when ready, unless another theme came first.
    void temaDaMusicaNaoEsperaAFigura() {
        Bancada b;
        QSignalSpy chegou(&b.modelo, &ModeloTemas::fundoChegou);
        QImage vermelho(64, 36, QImage::Format_RGB32);
        vermelho.fill(Qt::red);
        QVERIFY(vermelho.save(b.modelo.Tema(10).ArquivoImagem));
        TemaVisual serifa = b.modelo.Tema(10);
        serifa.FontName = QStringLiteral("DejaVu Serif");
        b.modelo.AlteraTema(10, serifa);
        const qint64 antes = b.projecao.Fundo().figura.cacheKey();
        b.modelo.MostraDaMusica(10);
        QCOMPARE(b.estado.TemaAtual, 10);
        QCOMPARE(b.modelo.EsperandoFundo(), 10);
        QCOMPARE(b.projecao.Tema().FontName, QStringLiteral("DejaVu Serif"));
        QCOMPARE(b.projecao.Fundo().figura.cacheKey(), antes);
        b.fundos.ConcluiTudo();
        QCOMPARE(b.modelo.EsperandoFundo(), -1);
        QCOMPARE(chegou.count(), 1);
        QVERIFY(b.projecao.Fundo().imagem);
        const QRgb px = b.projecao.Fundo().esticada.pixel(10, 10);
        QVERIFY(qRed(px) > 240 && qGreen(px) < 16 && qBlue(px) < 16);

        QImage azul(64, 36, QImage::Format_RGB32);
        azul.fill(Qt::blue);
        QVERIFY(azul.save(b.modelo.Tema(11).ArquivoImagem));
        b.modelo.MostraDaMusica(11);
        QCOMPARE(b.modelo.EsperandoFundo(), 11);
        b.modelo.MostraDaMusica(10); // prepared: shown whole at once
        QCOMPARE(b.modelo.EsperandoFundo(), -1);
        b.fundos.ConcluiTudo(); // theme 11's picture arrives late: nothing changes
        QCOMPARE(b.estado.TemaAtual, 10);
        QCOMPARE(chegou.count(), 1);
        QCOMPARE(qRed(b.projecao.Fundo().esticada.pixel(10, 10)), qRed(px));
    }

    // A single click with the mouse marks the next theme and says so for a while; a new song
    // takes it, the one after draws again.
    void cliqueUnicoEscolheOProximo() {
        Bancada b({2, 2, 2});
        b.coluna.show();
        QTest::mouseClick(b.Tile(6), Qt::LeftButton);
        QCOMPARE(b.estado.ProximoTema, 6);
        QCOMPARE(b.estado.TemaAtual, 1);
        auto* aviso = Filho<QLabel>(b.coluna, QStringLiteral("PicAvisoProximo"));
        QVERIFY(aviso->isVisibleTo(&b.coluna));
        QCOMPARE(aviso->text(), QStringLiteral("Próximo tema definido"));
        QVERIFY(Filho(b.coluna, QStringLiteral("PicTemaAtivado"))->isVisibleTo(&b.coluna));
        QVERIFY(b.coluna.findChild<QTimer*>(QStringLiteral("TimerProximoTema"))->isActive());
        Dispara(b.coluna, QStringLiteral("TimerProximoTema"));
        QVERIFY(!aviso->isVisibleTo(&b.coluna));
        b.modelo.TrocaTema(); // a new song
        QCOMPARE(b.estado.TemaAtual, 6);
        QCOMPARE(b.estado.ProximoTema, -1);
        QVERIFY(!Filho(b.coluna, QStringLiteral("PicTemaAtivado"))->isVisibleTo(&b.coluna));
        b.modelo.TrocaTema(); // the next one draws again
        QCOMPARE(b.estado.TemaAtual, 2);
    }

    void cliqueDuploNoMesmo() {
        Bancada b;
        QTest::mouseClick(b.Fundo(6), Qt::LeftButton);
        QTest::mouseClick(b.Fundo(6), Qt::LeftButton);
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 6);
        QCOMPARE(b.estado.ProximoTema, 6);
        QVERIFY(!Filho(b.coluna, QStringLiteral("PicTemaAtivado"))->isVisibleTo(&b.coluna));
        QCOMPARE(Filho(b.coluna, QStringLiteral("PicTemaAtual"))->geometry().center(),
                 b.Tile(6)->geometry().center());
    }

    void fixarEDesfixar() {
        Bancada b({2});
        b.coluna.AgeNoComando(3, ComandoTema::FixarTema);
        b.Espera();
        QCOMPARE(b.estado.TemaFixo, 3);
        QCOMPARE(b.estado.TemaAtual, 3);
        // A fixed theme wins over every request, and a new song keeps it.
        b.estado.ProximoTema = 8;
        b.modelo.Aplica(5);
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 3);
        b.estado.ProximoTema = 8;
        b.modelo.TrocaTema();
        QCOMPARE(b.estado.TemaAtual, 3);
        QCOMPARE(b.estado.ProximoTema, 8);
        // A double click elsewhere ends it.
        DuploClique(b.Fundo(9));
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 9);
        QCOMPARE(b.estado.TemaFixo, -1);
        // "Fixar" twice unfixes.
        b.coluna.AgeNoComando(9, ComandoTema::FixarTema);
        b.coluna.AgeNoComando(9, ComandoTema::FixarTema);
        QCOMPARE(b.estado.TemaFixo, -1);
    }

    void desligarTemas() {
        Bancada b({4});
        b.SoHabilitados({3, 15});
        QVERIFY(!b.Chave(4)->isChecked()); // the switches follow the model
        b.Desmarca(3);
        b.Espera();
        QVERIFY(b.dialogos.mensagens.isEmpty());
        QVERIFY(!b.modelo.Habilitado(3));
        QVERIFY(b.Chave(15)->isChecked());
        b.Desmarca(15); // the last one stays on, with a word to the operator
        b.Espera();
        QCOMPARE(b.dialogos.mensagens, QStringList{kMensagemUmTemaAtivo});
        QVERIFY(b.Chave(15)->isChecked());
        QVERIFY(b.modelo.Habilitado(15));
    }

    void desligarOAtual() {
        Bancada b({9, 4}); // QuelvanaFundo draws 0..7: the 9 is clamped to 7, then 4
        b.SoHabilitados({1, 4, 10});
        b.modelo.Aplica(10);
        b.Espera();
        b.Desmarca(10);
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 4);
        // With a next theme chosen, that one is applied instead.
        QTest::mouseClick(b.Fundo(1), Qt::LeftButton);
        b.Desmarca(4);
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 1);
    }

    void desligarOProximo() {
        Bancada b;
        QTest::mouseClick(b.Fundo(6), Qt::LeftButton);
        b.Desmarca(6);
        b.Espera();
        QCOMPARE(b.estado.ProximoTema, -1);
        QVERIFY(!Filho(b.coluna, QStringLiteral("PicTemaAtivado"))->isVisibleTo(&b.coluna));
    }

    void cliquesAntesDoFimDoInicio() {
        Bancada b;
        b.estado.CargaConcluida = false;
        QTest::mouseClick(b.Fundo(6), Qt::LeftButton);
        DuploClique(b.Fundo(7));
        b.Espera();
        QCOMPARE(b.estado.ProximoTema, -1);
        QCOMPARE(b.estado.TemaAtual, 1);
    }

    void menu() {
        Bancada b;
        b.estado.TemaFixo = 5;
        b.modelo.Habilita(5, false);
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
        auto escolhe = [](ComandoTema c) {
            return [c](QMenu& menu) {
                for (QAction* a : menu.actions())
                    if (a->data().toInt() == static_cast<int>(c)) emit menu.triggered(a);
            };
        };
        b.coluna.SetExecutaMenu(escolhe(ComandoTema::UsarImagem));
        b.coluna.MenuPopup(12, false);
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 12);
        b.coluna.SetExecutaMenu([](QMenu&) {});
        b.coluna.MenuPopup(3, false);
        b.Espera();
        QCOMPARE(b.estado.TemaAtual, 12);
        // "Ativado" switches the theme on and off; "Configurar Tema" asks for the dialog.
        b.coluna.SetExecutaMenu(escolhe(ComandoTema::StatusAtivar));
        b.coluna.MenuPopup(5, true);
        QVERIFY(b.modelo.Habilitado(5));
        QVERIFY(b.Chave(5)->isChecked());
        b.coluna.MenuPopup(5, true);
        QVERIFY(!b.Chave(5)->isChecked());
        QSignalSpy configurar(&b.coluna, &ColunaTemas::configurar);
        b.coluna.SetExecutaMenu(escolhe(ComandoTema::Configurar));
        b.coluna.MenuPopup(7, true);
        QCOMPARE(configurar.count(), 1);
        QCOMPARE(configurar.first().first().toInt(), 7);
    }

    // A picture theme whose picture is gone becomes a colour theme on a background its text
    // can be read on: black text (theme 13) gets white, white text (theme 9) black.
    void figuraQueSumiu() {
        Bancada b;
        QSignalSpy aplicados(&b.modelo, &ModeloTemas::temaAplicado);
        for (int i : {9, 13}) {
            QFile::remove(b.dir.path() + QStringLiteral("/Imagens/%1.jpg").arg(i));
            b.modelo.Aplica(i);
            b.Espera();
            QCOMPARE(b.modelo.Tema(i).Tipo, QStringLiteral("CorDeFundo"));
            QVERIFY(!b.projecao.Fundo().imagem);
            QVERIFY(!Filho(b.coluna, QStringLiteral("ImgFundo%1").arg(i))->isVisibleTo(&b.coluna));
            const QColor fundo = b.projecao.Fundo().cor;
            QVERIFY(Contraste(b.modelo.Tema(i).FontCor,
                              Rgb(fundo.red(), fundo.green(), fundo.blue())) >= 4.5);
        }
        QCOMPARE(b.projecao.Fundo().cor, QColor(Qt::white));
        QCOMPARE(aplicados.count(), 2);
        QCOMPARE(aplicados.last().first().toInt(), 13);
    }

    void importaFigura() {
        Bancada b;
        const QString dentro = b.dir.path() + QStringLiteral("/Imagens/3.jpg");
        QVERIFY(b.modelo.ImportaFigura(4, dentro));
        QCOMPARE(b.ajustes.CampoTema(QStringLiteral("img"), 4, {}), dentro);
        QTemporaryDir fora;
        QFile::copy(dentro, fora.path() + QStringLiteral("/nova foto.jpg"));
        QVERIFY(b.modelo.ImportaFigura(5, fora.path() + QStringLiteral("/nova foto.jpg")));
        const QString copia = b.dir.path() + QStringLiteral("/Imagens/nova foto.jpg");
        QVERIFY(QFile::exists(copia));
        QCOMPARE(b.modelo.Tema(5).ArquivoImagem, copia);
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
        QVERIFY(b.modelo.ImportaFigura(6, fora.path() + QStringLiteral("/1.jpg")));
        QCOMPARE(b.modelo.Tema(6).ArquivoImagem,
                 b.dir.path() + QStringLiteral("/Imagens/1 (2).jpg"));
        QVERIFY(f1.open(QIODevice::ReadOnly));
        QCOMPARE(f1.readAll(), antes);
        f1.close();
        // A copy that fails changes nothing: the theme keeps its picture, the setting its path.
        QVERIFY(!b.modelo.ImportaFigura(6, fora.path() + QStringLiteral("/sumiu.jpg")));
        QCOMPARE(b.modelo.Tema(6).ArquivoImagem,
                 b.dir.path() + QStringLiteral("/Imagens/1 (2).jpg"));
        QCOMPARE(b.ajustes.CampoTema(QStringLiteral("img"), 6, {}),
                 b.dir.path() + QStringLiteral("/Imagens/1 (2).jpg"));
        QVERIFY(!QFile::exists(b.dir.path() + QStringLiteral("/Imagens/sumiu.jpg")));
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
