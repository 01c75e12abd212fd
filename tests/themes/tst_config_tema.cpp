// The theme dialog: its sample, its swatches, and what "&OK" and "&Cancelar" leave behind in the
// theme model, the settings and the projection.
#include "app/estado_programa.h"
#include "bancada_comum.h"
#include "dialogos_teste.h"
#include "filho.h"
#include "projection/FrmQuelvana.h"
#include "projection/desenho.h"
#include "projection/medida_texto.h"
#include "settings/ajustes.h"
#include "sorteio_teste.h"
#include "temas_teste.h"
#include "themes/AmostraCor.h"
#include "themes/FrmConfigTema.h"
#include "themes/modelo_temas.h"
#include "themes/previa_tema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QThreadPool>

using namespace quelvana;

namespace {
struct Bancada : AjustesTemporarios {
    EstadoPrograma estado;
    DialogosTeste dialogos;
    FonteAleatoriaRoteiro sorte{{5}};
    FundosManuais fundos;
    ModeloTemas modelo{ajustes,
                       dir.path(),
                       estado,
                       sorte,
                       [] { return QSize(640, 360); },
                       std::make_unique<AdiamentoManual>(),
                       fundos.Executor()};
    QStringList escolhas; // what "Trocar Imagem" answers, in order

    Bancada() {
        estado.PastaPrograma = dir.path();
        QDir(dir.path()).mkpath(QStringLiteral("Imagens"));
        for (int i = 0; i < 16; ++i)
            Figura(dir.path() + QStringLiteral("/Imagens/%1.jpg").arg(i), Qt::darkGreen);
        modelo.Carrega({QStringLiteral("Arial"), QStringLiteral("DejaVu Serif")});
        estado.TemaAtual = 0;
    }
    static void Figura(const QString& caminho, QColor cor) {
        QImage img(64, 36, QImage::Format_RGB32);
        img.fill(cor);
        img.save(caminho);
    }
    std::unique_ptr<FrmConfigTema> Abre(int i) {
        auto d = std::make_unique<FrmConfigTema>(
            modelo, i, QSize(1920, 1080), dialogos,
            [this](const std::function<void(const QString&)>& escolhida) {
                escolhida(escolhas.isEmpty() ? QString() : escolhas.takeFirst());
            });
        d->show();
        return d;
    }
    TemaVisual Relido(int i) {
        return LeTema(i, ajustes, dir.path(),
                      {QStringLiteral("Arial"), QStringLiteral("DejaVu Serif")});
    }
};

// Presses a swatch at a point of its palette, drags to another and releases there.
void ArrastaNaPaleta(AmostraCor* a, QPoint de, QPoint para) {
    QTest::mousePress(a, Qt::LeftButton, {}, de);
    QVERIFY(a->Aberta());
    QMouseEvent mover(QEvent::MouseMove, QPointF(para), a->mapToGlobal(QPointF(para)), Qt::NoButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(a, &mover);
    QTest::mouseRelease(a, Qt::LeftButton, {}, para);
    QVERIFY(!a->Aberta());
    QCOMPARE(a->size(), QSize(AmostraCor::kLado, AmostraCor::kLado));
}

int Conta(const QImage& img, QRgb cor) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == cor;
    return n;
}
} // namespace

class TstConfigTema : public QObject {
    Q_OBJECT
private slots:
    void geometriaDaPrevia_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("projecao");
        QTest::addColumn<QRect>("previa");
        QTest::newRow("wide projection: 90 % of the width")
            << QSize(300, 300) << QSize(1920, 1080) << QRect(15, 74, 270, 152);
        QTest::newRow("tall projection: 90 % of the height")
            << QSize(300, 200) << QSize(1024, 1280) << QRect(78, 10, 144, 180);
    }
    void geometriaDaPrevia() {
        QFETCH(QSize, area);
        QFETCH(QSize, projecao);
        QFETCH(QRect, previa);
        QCOMPARE(GeometriaDaPrevia(area, projecao), previa);
    }

    // The sample shrinks until it is narrower than 70 % of the preview, not further.
    void tamanhoDaPrevia() {
        const QString longo = QStringLiteral("DEUS É FIEL EM TODO TEMPO");
        const double t = TamanhoDaPrevia(longo, QStringLiteral("DejaVu Sans"), true, 300);
        QVERIFY(t < 38);
        const QImage dpi = NovoQuadro(QSize(1, 1));
        auto largura = [&](double tam) {
            return QFontMetricsF(FonteBloco(QStringLiteral("DejaVu Sans"), tam, true, 96), &dpi)
                .horizontalAdvance(longo);
        };
        QVERIFY(largura(t) < 0.7 * 300);
        QVERIFY(largura(t + 1) >= 0.7 * 300);
        QCOMPARE(TamanhoDaPrevia(QStringLiteral("a"), QStringLiteral("DejaVu Sans"), true, 300),
                 38.0);
    }

    // Black text is drawn as RGB(20,20,20), never pure black; the sample sits on the colour.
    void textoPretoNaPrevia() {
        TemaVisual t;
        t.FontCor = Rgb(0, 0, 0);
        t.FontBorda = false;
        t.FontSombra = false;
        t.CordeFundo = Rgb(255, 255, 255);
        const QImage p = DesenhaPrevia(QSize(320, 180), t, {});
        QVERIFY(Conta(p, qRgb(20, 20, 20)) > 50);
        QCOMPARE(Conta(p, qRgb(0, 0, 0)), 0);
        QCOMPARE(p.pixel(2, 2), qRgb(255, 255, 255));
        // A background swatch held down paints the sample in its colour, picture or not.
        t.Tipo = QStringLiteral("Imagem");
        QImage figura(8, 8, QImage::Format_RGB32);
        figura.fill(Qt::red);
        QCOMPARE(DesenhaPrevia(QSize(320, 180), t, figura).pixel(2, 2), qRgb(255, 0, 0));
        QCOMPARE(DesenhaPrevia(QSize(320, 180), t, figura, QColor(Qt::blue)).pixel(2, 2),
                 qRgb(0, 0, 255));
    }

    void corDaPaleta() {
        const QImage& p = PaletaDeCores();
        QCOMPARE(CheckColor(p, -5, -3), QColor(p.pixel(0, 0)));
        QCOMPARE(CheckColor(p, 0, 0), QColor(Qt::white));
        QCOMPARE(CheckColor(p, p.width(), 10), QColor(Qt::black)); // beyond the right edge
        QCOMPARE(CheckColor(p, 10, p.height() + 40), QColor(Qt::black));
        QCOMPARE(CheckColor(p, 0, p.height() / 2), QColor(255, 0, 0)); // the pure first hue
    }

    // The whole round: text colour dragged on the palette, typeface chosen, outline off, "OK":
    // the theme in memory and in the settings, shown again since it is the current one.
    void okGuardaEReaplica() {
        Bancada b;
        QSignalSpy aplicado(&b.modelo, &ModeloTemas::temaAplicado);
        auto d = b.Abre(0);
        auto* cor = Filho<AmostraCor>(*d, "Picture2");
        const QPoint vermelho(0, PaletaDeCores().height() / 2);
        ArrastaNaPaleta(cor, QPoint(60, 10), vermelho);
        QCOMPARE(d->Copia().FontCor, Rgb(255, 0, 0));
        auto* fontes = Filho<QComboBox>(*d, "Combo1");
        const int serifa = fontes->findText(QStringLiteral("DejaVu Serif"));
        QVERIFY(serifa >= 0);
        // Listed in its own face, once.
        QCOMPARE(fontes->itemData(serifa, Qt::FontRole).value<QFont>().family(),
                 QStringLiteral("DejaVu Serif"));
        QStringList nomes;
        for (int k = 0; k < fontes->count(); ++k)
            nomes << fontes->itemText(k);
        QCOMPARE(nomes.filter(QStringLiteral("[")), QStringList());
        fontes->setCurrentIndex(serifa);
        emit fontes->textActivated(fontes->currentText());
        Filho<QCheckBox>(*d, "CheckContorno")->click();
        QVERIFY(!d->Copia().FontBorda);
        QVERIFY(Conta(d->Previa(), qRgb(255, 0, 0)) > 30); // the sample follows
        Filho<QPushButton>(*d, "Command2")->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const TemaVisual& t = b.modelo.Tema(0);
        QCOMPARE(t.FontCor, Rgb(255, 0, 0));
        QCOMPARE(t.FontName, QStringLiteral("DejaVu Serif"));
        QVERIFY(!t.FontBorda);
        const TemaVisual r = b.Relido(0);
        QCOMPARE(r.FontCor, t.FontCor);
        QCOMPARE(r.FontName, t.FontName);
        QCOMPARE(r.FontBorda, false);
        QCOMPARE(aplicado.count(), 1);
    }

    // "&Cancelar" and the close image keep everything; a theme not on screen changes its tile
    // (temaMudou) but not the projection; the fade alone is stored without showing anything.
    void cancelarEOutroTema() {
        Bancada b;
        const TemaVisual antes = b.modelo.Tema(3);
        auto d = b.Abre(3);
        Filho<QCheckBox>(*d, "CheckSombra")->click();
        Filho<QPushButton>(*d, "Command3")->click();
        QCOMPARE(b.modelo.Tema(3), antes);
        QCOMPARE(b.ajustes.CampoTema(QStringLiteral("FontSombra"), 3, QStringLiteral("x")),
                 QStringLiteral("x"));

        QSignalSpy aplicado(&b.modelo, &ModeloTemas::temaAplicado);
        QSignalSpy mudou(&b.modelo, &ModeloTemas::temaMudou);
        d = b.Abre(3);
        Filho<QCheckBox>(*d, "CheckSombra")->click();
        Filho<QPushButton>(*d, "Command2")->click();
        QCOMPARE(b.modelo.Tema(3).FontSombra, !antes.FontSombra);
        QVERIFY(mudou.contains({3}));
        QCOMPARE(aplicado.count(), 0);

        d = b.Abre(0);
        Filho<QCheckBox>(*d, "CheckEfeito")->click();
        Filho<QPushButton>(*d, "Command2")->click();
        QCOMPARE(b.Relido(0).Efeito, !TemasPadrao()[0].Efeito);
        QCOMPARE(aplicado.count(), 0);
    }

    // A picture from outside the pictures folder is copied there on "OK" and the theme keeps
    // the copy; nothing is copied before "OK".
    void figuraDeForaECopiada() {
        Bancada b;
        QTemporaryDir fora;
        // A name that looks like markup stays a name.
        const QString original = fora.path() + QStringLiteral("/<img src=x>culto.jpg");
        Bancada::Figura(original, Qt::yellow);
        b.escolhas << original;
        auto d = b.Abre(6);
        QSignalSpy lida(d.get(), &FrmConfigTema::figuraLida);
        Filho<QPushButton>(*d, "Command1")->click();
        QCOMPARE(Filho<QLineEdit>(*d, "Text1")->text(), QFileInfo(original).fileName());
        // The tip is the path as text, whatever it holds.
        QCOMPARE(
            QTextDocumentFragment::fromHtml(Filho<QLineEdit>(*d, "Text1")->toolTip()).toPlainText(),
            QDir::toNativeSeparators(original));
        // The picture is read in the background; the sample is drawn with it once it is in.
        QVERIFY(lida.wait(10000));
        QCOMPARE(d->Previa().pixel(2, 2), qRgb(255, 255, 0));
        QCOMPARE(QDir(b.dir.path() + QStringLiteral("/Imagens")).entryList(QDir::Files).size(), 16);
        Filho<QPushButton>(*d, "Command2")->click();
        const QString guardada = b.modelo.Tema(6).ArquivoImagem;
        QVERIFY(guardada.startsWith(b.dir.path() + QStringLiteral("/Imagens/")));
        QVERIFY(QFile::exists(guardada));
        QCOMPARE(b.Relido(6).ArquivoImagem, guardada);
    }

    // A stored picture that is gone: the message on opening, "OK" falls back to the colour; a
    // tick on "Usar imagem de fundo" then opens the chooser, and nothing chosen unticks it.
    void figuraSumida() {
        Bancada b;
        QFile::remove(b.dir.path() + QStringLiteral("/Imagens/7.jpg"));
        TemaVisual t = b.modelo.Tema(7);
        t.Tipo = QStringLiteral("Imagem");
        t.ArquivoImagem = b.dir.path() + QStringLiteral("/Imagens/7.jpg");
        b.modelo.AlteraTema(7, t);
        auto d = b.Abre(7);
        QCOMPARE(b.dialogos.mensagens, QStringList{kMensagemFundoNaoEncontrado});
        Filho<QPushButton>(*d, "Command2")->click();
        QCOMPARE(b.modelo.Tema(7).Tipo, QStringLiteral("CorDeFundo"));

        d = b.Abre(7);
        auto* usar = Filho<QCheckBox>(*d, "Check1");
        QVERIFY(!usar->isChecked());
        usar->click(); // the chooser answers nothing
        QVERIFY(!usar->isChecked());
        QCOMPARE(d->Copia().Tipo, QStringLiteral("CorDeFundo"));
    }

    // The background colour is taken on release; a right click takes a colour typed or picked
    // in the colour dialog.
    void corDeFundoEBotaoDireito() {
        Bancada b;
        auto d = b.Abre(0); // a colour theme
        auto* fundo = Filho<AmostraCor>(*d, "Picture6");
        const CorRef antes = d->Copia().CordeFundo;
        QTest::mousePress(fundo, Qt::LeftButton, {}, QPoint(0, PaletaDeCores().height() / 2));
        QCOMPARE(d->Copia().CordeFundo, antes);
        QCOMPARE(d->Previa().pixel(2, 2), qRgb(255, 0, 0));
        QTest::mouseRelease(fundo, Qt::LeftButton, {}, QPoint(0, PaletaDeCores().height() / 2));
        QCOMPARE(d->Copia().CordeFundo, Rgb(255, 0, 0));

        auto* sombra = Filho<AmostraCor>(*d, "PicSombra");
        sombra->UsaEscolhaDeCor([](const QColor&) { return QColor(1, 2, 3); });
        QTest::mousePress(sombra, Qt::RightButton);
        QCOMPARE(d->Copia().FontCorSombra, Rgb(1, 2, 3));
        sombra->UsaEscolhaDeCor([](const QColor&) { return QColor(); }); // cancelled
        QTest::mousePress(sombra, Qt::RightButton);
        QCOMPARE(d->Copia().FontCorSombra, Rgb(1, 2, 3));
    }

    // A picture from the gallery goes behind the text: a colour theme becomes a picture theme
    // for this run only, and the text is drawn again over it.
    void figuraAtrasDoTexto() {
        Bancada b;
        QSignalSpy fundo(&b.modelo, &ModeloTemas::mostraFundo);
        QSignalSpy chegou(&b.modelo, &ModeloTemas::fundoChegou);
        QVERIFY(!b.modelo.Tema(0).EhImagem());
        QVERIFY(!b.modelo.PoeFiguraAtras(b.dir.path() + QStringLiteral("/nada.jpg")));
        QVERIFY(b.modelo.PoeFiguraAtras(b.dir.path() + QStringLiteral("/Imagens/3.jpg")));
        QTRY_COMPARE(chegou.count(), 1);
        const auto f = fundo.last()[0].value<FundoTema>();
        QVERIFY(f.imagem);
        const QColor c = f.figura.pixelColor(2, 2); // the picture's dark green, as JPEG gives it
        QVERIFY(c.green() > 100 && c.red() < 20 && c.blue() < 20);
        QVERIFY(b.modelo.Tema(0).EhImagem());
        QCOMPARE(b.ajustes.CampoTema(QStringLiteral("Tipo"), 0, QStringLiteral("x")),
                 QStringLiteral("x"));
    }

    // A gallery picture behind text that would not read on it (dark on dark, light on light):
    // the text is drawn in the colour that reads, outlined; text that reads stays as it is;
    // the theme as stored keeps its colours.
    void figuraAtrasDoTextoLegivel_data() {
        QTest::addColumn<QColor>("figura");
        QTest::addColumn<int>("texto"); // the theme's text colour
        QTest::addColumn<int>(
            "esperado"); // the text colour drawn; -1: the theme is not shown again
        QTest::newRow("dark on dark")
            << QColor(20, 20, 30) << int(Rgb(30, 30, 60)) << int(Rgb(255, 255, 255));
        QTest::newRow("white on white")
            << QColor(250, 250, 245) << int(Rgb(255, 255, 255)) << int(Rgb(0, 0, 0));
        QTest::newRow("white on dark") << QColor(20, 20, 30) << int(Rgb(255, 255, 255)) << -1;
        QTest::newRow("dark on light") << QColor(240, 240, 230) << int(Rgb(20, 20, 20)) << -1;
    }
    void figuraAtrasDoTextoLegivel() {
        QFETCH(QColor, figura);
        QFETCH(int, texto);
        QFETCH(int, esperado);
        Bancada b;
        TemaVisual t = b.modelo.Tema(0);
        t.FontCor = texto;
        t.FontBorda = false;
        b.modelo.GravaTema(0, t, false);
        const QString arquivo = b.dir.path() + QStringLiteral("/galeria.jpg");
        Bancada::Figura(arquivo, figura);
        QSignalSpy tema(&b.modelo, &ModeloTemas::mostraTema);
        QSignalSpy chegou(&b.modelo, &ModeloTemas::fundoChegou);
        QVERIFY(b.modelo.PoeFiguraAtras(arquivo));
        QTRY_COMPARE(chegou.count(), 1);
        if (esperado < 0) {
            QCOMPARE(tema.count(), 0);
        } else {
            QCOMPARE(tema.count(), 1);
            const auto visto = tema.last()[0].value<TemaVisual>();
            QCOMPARE(visto.FontCor, CorRef(esperado));
            QVERIFY(visto.FontBorda);
            QVERIFY(Contraste(visto.FontCor, CorMedia(QImage(arquivo))) >= 4.5);
        }
        QCOMPARE(b.modelo.Tema(0).FontCor, CorRef(texto));
    }

    // A gallery picture still decoding when another theme goes on screen (a new song) stays
    // out: the new theme keeps its own background.
    void figuraAtrasaDemaisNaoEntra() {
        Bancada b;
        QSignalSpy fundo(&b.modelo, &ModeloTemas::mostraFundo);
        QVERIFY(b.modelo.PoeFiguraAtras(b.dir.path() + QStringLiteral("/Imagens/3.jpg")));
        b.modelo.AplicaAgora(1, false);
        const int depois = fundo.count();
        // The decoding ends and its report is delivered.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(fundo.count(), depois);
        QVERIFY(!b.modelo.Tema(0).EhImagem());
    }
};

QTEST_MAIN(TstConfigTema)
#include "tst_config_tema.moc"
