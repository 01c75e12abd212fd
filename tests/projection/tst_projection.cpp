#include "dialogos_teste.h"
#include "app/estado_programa.h"
#include "projection/FrmQuelvana.h"
#include "projection/SaidaProjecao.h"
#include "projection/medida_texto.h"
#include "projection/posicionamento.h"
#include "projection/figura.h"
#include "settings/ajustes.h"

#include <QPainter>

#include <tuple>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvana;

Q_DECLARE_METATYPE(QList<QRect>)

namespace {
// The bounding box of every pixel that is not the background colour.
QRect Tinta(const QImage& img, QRgb fundo) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != fundo) r = r.united(QRect(x, y, 1, 1));
    return r;
}
} // namespace

// A projection window with its output controller, settings in a temporary folder and scripted
// message boxes.
struct Bancada {
    FrmQuelvana f;
    EstadoPrograma estado;
    clsRegistryAccess r;
    ArquivoConfig c;
    Ajustes a;
    DialogosTeste d;
    SaidaProjecao s;
    explicit Bancada(const QString& pasta)
        : r(pasta + QStringLiteral("/r.reg")), c(pasta), a(r, c), s(f, estado, a, d) {}
    // References to the parts, for structured bindings.
    auto Partes() { return std::tie(f, estado, a, d, s); }
};

class TstProjection : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void posicionamento_data() {
        QTest::addColumn<QList<QRect>>("telas");
        QTest::addColumn<bool>("umaTela");
        QTest::addColumn<QPoint>("canto");
        QTest::addColumn<int>("alvo");
        const QRect oper(0, 0, 1280, 1024);
        QTest::newRow("one screen") << QList<QRect>{oper} << true << QPoint() << 0;
        QTest::newRow("projector right") << QList<QRect>{oper, {1280, 0, 1920, 1080}} << false << QPoint(3200 - 682, 1080 - 446) << 1;
        QTest::newRow("projector left") << QList<QRect>{oper, {-1920, 0, 1920, 1080}} << false << QPoint(-1920, 1080 - 446) << 1;
        QTest::newRow("projector above") << QList<QRect>{oper, {0, -768, 1024, 768}} << false << QPoint(0, -768) << 1;
        QTest::newRow("equal screens side by side") << QList<QRect>{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}} << false << QPoint(3840 - 682, 0) << 1;
    }
    void posicionamento() {
        QFETCH(QList<QRect>, telas);
        QFETCH(bool, umaTela);
        QFETCH(QPoint, canto);
        QFETCH(int, alvo);
        const Posicionamento p = CalculaPosicionamento(telas, 0, FrmQuelvana::kTamanhoInicial);
        QCOMPARE(p.umaTela, umaTela);
        QCOMPARE(p.telaAlvo, alvo);
        if (!umaTela) QCOMPARE(p.canto, canto);
    }

    // Drawn text lands inside the rectangle that measuring gives for it.
    void medidaEDesenhoConcordam_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("tamanho");
        QTest::newRow("one line") << QStringLiteral("Deus") << 132.0;
        QTest::newRow("stanza") << QStringLiteral("Grande é o Senhor\r\ne mui digno\r\nde louvor") << 40.5;
    }
    void medidaEDesenhoConcordam() {
        QFETCH(QString, texto);
        QFETCH(double, tamanho);
        const QString fonte = QStringLiteral("Liberation Sans");
        const MedidaTexto m = MedeTexto(Superficie::Projecao, texto, fonte, tamanho, true);
        QImage img(1200, 800, QImage::Format_RGB32);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        img.fill(Qt::black);
        QPainter p(&img);
        p.setPen(Qt::white);
        DesenhaLinhas(p, texto, fonte, tamanho, true, 2, 100, 50, m.largura);
        p.end();
        const QRect tinta = Tinta(img, qRgb(0, 0, 0));
        QVERIFY(!tinta.isEmpty());
        const QRectF caixa(100, 50, m.largura, m.altura);
        QVERIFY2(caixa.adjusted(-3, 0, 3, 0).contains(QRectF(tinta)), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(tinta.x()).arg(tinta.y()).arg(tinta.width()).arg(tinta.height())));
        QVERIFY(tinta.width() > 0.85 * m.largura);
        // The operator window measures the same text in twips.
        const MedidaTexto t = MedeTexto(Superficie::Operador, texto, fonte, tamanho, true);
        QCOMPARE(t.largura, m.largura * 15);
        QCOMPARE(t.altura, m.altura * 15);
    }

    void medidaDeArial() {
        // Arial resolves to its metric twin: "Deus" at 132 pt bold is 430 pixels wide.
        const MedidaTexto m = MedeTexto(Superficie::Projecao, QStringLiteral("Deus"), QStringLiteral("Arial"), 132, true);
        QCOMPARE(qRound(m.largura), 430);
        const MedidaTexto duas = MedeTexto(Superficie::Projecao, QStringLiteral("Deus\r\nDeus"), QStringLiteral("Arial"), 132, true);
        QCOMPARE(duas.altura, 2 * m.altura);
    }

    void modosDeTela() {
        Bancada b(dir_.path());
        auto [f, estado, a, d, s] = b.Partes();
        f.resize(800, 600);
        f.show();
        f.SetFundoTema({false, {}, QColor(10, 20, 30)});
        f.Label1.SetCaption(QStringLiteral("Texto"));
        f.MostraTextoSimples(f.Label1);

        s.AplicaModo(2, true);
        QCOMPARE(estado.ModoTela, 2);
        QVERIFY(f.PicApaga->isVisible());
        QCOMPARE(f.PicApaga->Cor(), QColor(Qt::black));
        QVERIFY(!f.Image3->isVisible());
        s.AplicaModo(1, true);
        QCOMPARE(estado.ModoTela, 1);
        QVERIFY(!f.PicApaga->isVisible());
        // The text under the cover is still there, not redrawn.
        QVERIFY(f.Label1.Visible());
        QCOMPARE(f.Label1.Caption(), QStringLiteral("Texto"));

        s.AplicaModo(0, false); // not activated: the mode stays
        QCOMPARE(estado.ModoTela, 1);
        QVERIFY(f.PicApaga->isVisible());
        QCOMPARE(f.PicApaga->Cor(), QColor(10, 20, 30));
        QVERIFY(!f.Image3->isVisible());

        QCOMPARE(s.AplicaModo(3, false), SaidaProjecao::ResultadoModo::EscolherPadrao);
        QCOMPARE(estado.ModoTela, 3);
        QVERIFY(!f.PicPadraodeFundo->isVisible());

        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString jpg = dir_.path() + QStringLiteral("/padrao.png");
        QVERIFY(img.save(jpg));
        QVERIFY(a.GravaPadraoDeFundo(jpg));
        QCOMPARE(s.AplicaModo(3, true), SaidaProjecao::ResultadoModo::Feito);
        QVERIFY(f.PicPadraodeFundo->isVisible());
        s.AplicaModo(1, true);
        QVERIFY(!f.PicPadraodeFundo->isVisible());
        QVERIFY(!f.PicApaga->isVisible());

        // A file that is no picture sends the operator to the chooser too.
        QFile txt(dir_.path() + QStringLiteral("/falsa.jpg"));
        QVERIFY(txt.open(QIODevice::WriteOnly));
        txt.write("isto não é uma imagem");
        txt.close();
        QVERIFY(a.GravaPadraoDeFundo(txt.fileName()));
        QCOMPARE(s.AplicaModo(3, true), SaidaProjecao::ResultadoModo::EscolherPadrao);
    }

    void fundoPintadoNasCamadas() {
        FrmQuelvana f;
        f.resize(320, 200);
        f.show();
        f.SetFundoTema({false, {}, QColor(10, 20, 30)});
        const QImage& cor = f.FadeAnswerPictureBox->Figura();
        QCOMPARE(cor.size(), f.PicLabel->size());
        QCOMPARE(cor.pixel(5, 5), qRgb(10, 20, 30));
        QCOMPARE(f.PicLabel->Cor(), QColor(10, 20, 30));
        QImage azul(4, 4, QImage::Format_RGB32);
        azul.fill(Qt::blue);
        f.SetFundoTema({true, azul, QColor(10, 20, 30)});
        QCOMPARE(f.FadeAnswerPictureBox->Figura().pixel(300, 190), qRgb(0, 0, 255));
        QCOMPARE(f.PicLabel->Figura().size(), QSize(4, 4));
        // A resize repaints the layers at the new size.
        f.resize(400, 300);
        QCOMPARE(f.FadeAnswerPictureBox->Figura().size(), QSize(400, 300));
    }

    void umaTelaAvisaENormaliza() {
        Bancada b(dir_.path());
        auto [f, estado, a, d, s] = b.Partes();
        estado.VersaoWindows = QStringLiteral("6.1");
        s.PosicionarFrmQuelvana(); // the offscreen platform has one screen
        QCOMPARE(d.mensagens.size(), 1);
        QCOMPARE(d.mensagens.first(),
                 QStringLiteral("O segundo monitor ou projetor não está ativado, ou a tela está  'duplicada', quando deveria estar 'Estendida'\r\n\r\n"
                                "Antes de clicar em 'OK',  pressione as teclas 'Windows+P' e na tela que aparecer clique em 'Estender'"));
        QVERIFY(!f.Maximizado());
        QVERIFY(SaidaProjecao::MensagemUmaTela(5.0).endsWith(
            QStringLiteral("'Monitor 2',\r\n\r\nEntão selecione a opção 'Estender a area de trabalho do Windows a este monitor'")));
        QVERIFY(SaidaProjecao::MensagemUmaTela(5.1).contains(QStringLiteral("Windows+P")));
    }

    void avisoDeResolucao() {
        Bancada b(dir_.path());
        auto [f, estado, a, d, s] = b.Partes();
        f.show();
        f.resize(1601, 900);
        s.AvisoResolu(); // not maximised: nothing
        QVERIFY(d.mensagens.isEmpty());
        f.Maximiza();
        f.setGeometry(0, 0, 1600, 900);
        s.AvisoResolu();
        QVERIFY(d.mensagens.isEmpty());
        f.setGeometry(0, 0, 1601, 900);
        s.AvisoResolu();
        s.AvisoResolu();
        QCOMPARE(d.mensagens, QStringList{SaidaProjecao::kMensagemResolucao});
    }

    void figurasRuins() {
        const QString d = dir_.path();
        QImage boa(64, 48, QImage::Format_RGB32);
        boa.fill(Qt::red);
        QVERIFY(boa.save(d + QStringLiteral("/boa.jpg")));
        QFile f(d + QStringLiteral("/boa.jpg"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QFile cortada(d + QStringLiteral("/cortada.jpg"));
        QVERIFY(cortada.open(QIODevice::WriteOnly));
        cortada.write(bytes.left(bytes.size() / 3));
        cortada.close();
        QFile texto(d + QStringLiteral("/texto.jpg"));
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.write("não sou uma figura\r\n");
        texto.close();
        QImage enorme(12000, 9000, QImage::Format_Mono);
        enorme.fill(1);
        QVERIFY(enorme.save(d + QStringLiteral("/enorme.png")));

        QCOMPARE(CarregaFigura(d + QStringLiteral("/boa.jpg")).size(), QSize(64, 48));
        CarregaFigura(d + QStringLiteral("/cortada.jpg")); // whatever it gives, it returns
        QVERIFY(CarregaFigura(d + QStringLiteral("/texto.jpg")).isNull());
        QVERIFY(CarregaFigura(d + QStringLiteral("/nao-existe.jpg")).isNull());
        const QImage grande = CarregaFigura(d + QStringLiteral("/enorme.png"), QSize(1920, 1080));
        QVERIFY(grande.isNull() || (grande.width() <= 1920 && grande.height() <= 1080));
    }

    void duploCliqueAlternaERecarrega() {
        FrmQuelvana f;
        f.show();
        QSignalSpy recarga(&f, &FrmQuelvana::pedeRecarregarMusica);
        QVERIFY(!f.Maximizado());
        QVERIFY(f.Picture1->isVisible());
        QTest::mouseDClick(f.PicLabel, Qt::LeftButton);
        QVERIFY(f.Maximizado());
        QVERIFY(!f.Picture1->isVisible());
        QCOMPARE(recarga.count(), 1);
        QTest::mouseDClick(f.FadeAnswerPictureBox->isVisible() ? static_cast<QWidget*>(f.FadeAnswerPictureBox) : &f, Qt::LeftButton);
        QVERIFY(!f.Maximizado());
        QVERIFY(f.Picture1->isVisible());
        QCOMPARE(f.size(), FrmQuelvana::kTamanhoInicial);
        QCOMPARE(recarga.count(), 2);
        QTest::mouseClick(f.Image4, Qt::LeftButton);
        QVERIFY(f.Maximizado());
    }
};

QTEST_MAIN(TstProjection)
#include "tst_projection.moc"
