#include "app/estado_programa.h"
#include "projection/FrmQuelvana.h"
#include "projection/desenho.h"
#include "projection/medida_texto.h"

#include <QTest>

using namespace quelvana;

namespace {
const QColor kFundo(0, 0, 160);

QRect Tinta(const QImage& img, QColor fundo = kFundo) {
    QRect r;
    const QRgb f = fundo.rgb();
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* linha = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (linha[x] != f) r = r.united(QRect(x, y, 1, 1));
    }
    return r;
}
int Conta(const QImage& img, QColor cor) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == cor.rgb();
    return n;
}
TemaVisual Tema(CorRef cor, bool sombra, bool borda, CorRef corBorda = Rgb(0, 0, 0), CorRef corSombra = Rgb(255, 0, 0)) {
    TemaVisual t;
    t.FontCor = cor;
    t.FontSombra = sombra;
    t.FontBorda = borda;
    t.FontCorBorda = corBorda;
    t.FontCorSombra = corSombra;
    return t;
}
QImage Desenha(const TemaVisual& tema, const QString& texto = QStringLiteral("HI")) {
    QImage img = NovoQuadro({400, 200}, kFundo);
    DesenhaComposto(img, {texto, QStringLiteral("DejaVu Sans"), 60, true, true, QRect(QPoint(0, 20), QPoint(400, 200))},
                    CoresDoTema(tema));
    return img;
}
// A 320 x 200 projection window on a plain background with a theme.
struct Janela {
    EstadoPrograma e;
    FrmQuelvana f{&e};
    Janela(QColor fundo, const TemaVisual& tema) {
        e.VersaoWindows = QStringLiteral("6.1");
        f.resize(320, 200);
        f.show();
        f.SetFundoTema({false, {}, fundo});
        f.SetTema(tema);
    }
};
} // namespace

class TstDesenho : public QObject {
    Q_OBJECT
private slots:
    // Where shadow and outline land, measured against the text drawn alone.
    void deslocamentos_data() {
        QTest::addColumn<int>("cor");
        QTest::addColumn<bool>("sombra");
        QTest::addColumn<bool>("borda");
        QTest::addColumn<QMargins>("cresce"); // left, top, right, bottom growth of the ink
        QTest::newRow("white, outline and shadow") << Rgb(255, 255, 255) << true << true << QMargins(1, 1, 4, 5);
        QTest::newRow("black, outline and shadow") << Rgb(0, 0, 0) << true << true << QMargins(1, 1, 3, 4);
        QTest::newRow("white, shadow only") << Rgb(255, 255, 255) << true << false << QMargins(0, 0, 3, 2);
        QTest::newRow("black, shadow only") << Rgb(0, 0, 0) << true << false << QMargins(0, 0, 2, 1);
        QTest::newRow("white, outline only") << Rgb(255, 255, 255) << false << true << QMargins(1, 1, 1, 1);
    }
    void deslocamentos() {
        QFETCH(int, cor);
        QFETCH(bool, sombra);
        QFETCH(bool, borda);
        QFETCH(QMargins, cresce);
        const QRect so = Tinta(Desenha(Tema(cor, false, false)));
        const QRect com = Tinta(Desenha(Tema(cor, sombra, borda, Rgb(0, 255, 0))));
        QVERIFY(!so.isEmpty());
        QCOMPARE(com, so.marginsAdded(cresce));
    }

    void cores() {
        // Black text is drawn near-black, and a white outline then turns light grey.
        const QImage preto = Desenha(Tema(Rgb(0, 0, 0), false, true, Rgb(255, 255, 255)));
        QVERIFY(Conta(preto, QColor(20, 20, 20)) > 100);
        QCOMPARE(Conta(preto, QColor(0, 0, 0)), 0);
        QVERIFY(Conta(preto, QColor(220, 220, 220)) > 10);
        QCOMPARE(Conta(preto, QColor(255, 255, 255)), 0);
        // Other colours are used as they are.
        const QImage branco = Desenha(Tema(Rgb(255, 255, 255), true, true, Rgb(255, 255, 0), Rgb(0, 255, 0)));
        QVERIFY(Conta(branco, Qt::white) > 100);
        QVERIFY(Conta(branco, Qt::yellow) > 10);
        QVERIFY(Conta(branco, Qt::green) > 10);
        // The text is on top of its outline and shadow: the middle of a stroke is text colour.
        const QRect so = Tinta(Desenha(Tema(Rgb(255, 255, 255), false, false)));
        const QImage i = Desenha(Tema(Rgb(255, 255, 255), true, true, Rgb(255, 255, 0), Rgb(0, 255, 0)), QStringLiteral("I"));
        const QRect t = Tinta(Desenha(Tema(Rgb(255, 255, 255), false, false), QStringLiteral("I")));
        QCOMPARE(i.pixelColor(t.center()), QColor(Qt::white));
        QVERIFY(!so.isEmpty());
    }

    void alinhamentoEQuebra() {
        // Centred: each line centred in the rectangle.
        const QRect c = Tinta(Desenha(Tema(Rgb(255, 255, 255), false, false), QStringLiteral("I")));
        QVERIFY(qAbs(c.center().x() - 200) <= 2);
        // Left-aligned: starts at the rectangle's left and wraps a long line at a word.
        QImage img = NovoQuadro({400, 400}, kFundo);
        DesenhaComposto(img, {QStringLiteral("palavra palavra palavra"), QStringLiteral("DejaVu Sans"), 30, true, false,
                              QRect(QPoint(50, 10), QPoint(400, 400))},
                        CoresDoTema(Tema(Rgb(255, 255, 255), false, false)));
        const QRect e = Tinta(img);
        QVERIFY(e.left() >= 50 && e.left() <= 56);
        QVERIFY(e.right() < 400);
        QVERIFY(e.height() > 2 * AlturaDaLinha(QStringLiteral("DejaVu Sans"), 30, true) - 20);
        QCOMPARE(LinhasParaDesenho(QStringLiteral("a b"), QStringLiteral("DejaVu Sans"), 30, true, false, 1).size(), 2);
    }

    void mistura() {
        QImage destino = NovoQuadro({4, 4}, Qt::black);
        Mistura(destino, NovoQuadro({4, 4}, Qt::white), 40);
        QVERIFY(qAbs(qRed(destino.pixel(1, 1)) - 40) <= 1);
    }

    // The window: the plain path, the fade, the fallback to printing.
    void caminhoSimplesNaoDesenha() {
        TemaVisual t = Tema(Rgb(255, 255, 255), false, false);
        t.Efeito = false;
        Janela j(kFundo, t);
        FrmQuelvana& f = j.f;
        f.Label1.SetCaption(QStringLiteral("Santo"));
        f.Exibir1(f.Label1, false);
        QVERIFY(f.Label1.Visible());
        QVERIFY(f.PicLabel->isVisible());
        QVERIFY(!f.FadeAnswerPictureBox->isVisible());
        QVERIFY(Tinta(f.FadeAnswerPictureBox->Figura()).isEmpty());
        QCOMPARE(f.Label1.ForeColor(), QColor(Qt::white));
    }

    void esmaecimento() {
        Janela j(Qt::black, Tema(Rgb(255, 255, 255), false, true));
        FrmQuelvana& f = j.f;
        f.Label1.SetFonte(QStringLiteral("DejaVu Sans"), 40, true);
        f.Label1.SetCaption(QStringLiteral("█"));
        f.Exibir1(f.Label1, false);
        QVERIFY(f.FadeEmCurso());
        QVERIFY(f.Picture2->isVisible());
        QVERIFY(!f.FadeAnswerPictureBox->isVisible());
        const QImage final = f.FadeAnswerPictureBox->Figura();
        const QPoint meio = Tinta(final, Qt::black).center();
        QCOMPARE(qRed(f.Picture2->Figura().pixel(meio)), 0);
        // Four blends at 40, 80, 120 and 160, each over the previous one.
        double esperado = 0;
        for (int nivel : {40, 80, 120, 160}) {
            f.TimerAlfaIn_Timer();
            esperado = 255 * nivel / 255.0 + esperado * (1 - nivel / 255.0);
            QCOMPARE(f.NivelFade(), nivel);
            QVERIFY2(qAbs(qRed(f.Picture2->Figura().pixel(meio)) - esperado) <= 2, qPrintable(QString::number(esperado)));
        }
        QVERIFY(qAbs(esperado / 255.0 - 0.886) < 0.01);
        f.TimerAlfaIn_Timer(); // the fifth tick shows the finished picture
        QVERIFY(!f.FadeEmCurso());
        QCOMPARE(f.NivelFade(), 255);
        QVERIFY(f.FadeAnswerPictureBox->isVisible());
        QCOMPARE(f.FadeAnswerPictureBox->Figura(), final);
    }

    void novoTextoDuranteOEsmaecimento() {
        Janela j(Qt::black, Tema(Rgb(255, 255, 255), false, true));
        FrmQuelvana& f = j.f;
        f.Label1.SetFonte(QStringLiteral("DejaVu Sans"), 40, true);
        f.Label1.SetCaption(QStringLiteral("A"));
        f.Exibir1(f.Label1, false);
        f.TimerAlfaIn_Timer();
        f.TimerAlfaIn_Timer();
        const QImage parcial = f.Picture2->Figura();
        f.Label1.SetCaption(QStringLiteral("B"));
        f.Exibir1(f.Label1, false);
        // Starts again from level 0, over what the screen showed.
        QCOMPARE(f.NivelFade(), 0);
        QVERIFY(f.FadeEmCurso());
        QCOMPARE(f.Picture2->Figura(), parcial);
        // A look change never fades.
        f.Exibir1(f.Label1, true);
        QVERIFY(f.FadeAnswerPictureBox->isVisible());
    }

    void textoGrandeNaoEsmaece() {
        Janela j(Qt::black, Tema(Rgb(255, 255, 255), false, true));
        FrmQuelvana& f = j.f;
        f.Label1.SetCaption(QStringLiteral("A"));
        f.Label1.SetFontSize(76);
        f.Exibir1(f.Label1, false);
        QVERIFY(!f.FadeEmCurso());
        QVERIFY(f.FadeAnswerPictureBox->isVisible());
        f.Label1.SetFontSize(75);
        f.Exibir1(f.Label1, false);
        QVERIFY(f.FadeEmCurso());
    }

    void falhaPassaParaImpressao() {
        TemaVisual t = Tema(Rgb(255, 255, 255), true, true);
        t.Efeito = false;
        Janela j(kFundo, t);
        FrmQuelvana& f = j.f;
        EstadoPrograma& e = j.e;
        f.Label1.SetFonte(QStringLiteral("DejaVu Sans"), 30, true);
        f.Label1.SetCaption(QStringLiteral("Uma linha"));
        f.Label1.Move(0, 0);
        f.Exibir1(f.Label1, false);
        // The finished picture can no longer be drawn into: the same text is printed instead.
        f.FadeAnswerPictureBox->SetFigura(QImage());
        f.ExibeTextoNaTela2(f.UltimoTexto, QString());
        QCOMPARE(e.ModoRender, QStringLiteral("Print"));
        const QRect tinta = Tinta(f.FadeAnswerPictureBox->Figura());
        QVERIFY(!tinta.isEmpty());
        // One line in print mode is centred vertically, whatever its block's top.
        const double altura = AlturaDaLinha(QStringLiteral("DejaVu Sans"), 30, true);
        QCOMPARE(f.TMidT, qRound(100 - altura / 2));
        QVERIFY(qAbs(tinta.center().y() - 100) < altura / 2);
        // Later texts are printed too.
        f.Label1.SetCaption(QStringLiteral("Duas\r\nlinhas"));
        f.Label1.Move(0, 10);
        f.Projeta(f.Label1);
        QCOMPARE(f.TMidT, qRound(10 + altura));
    }

    void modoRotuloFazCopias() {
        EstadoPrograma e;
        e.ModoRender = QStringLiteral("Label");
        FrmQuelvana f(&e);
        f.SetTema(Tema(Rgb(255, 255, 255), true, true, Rgb(1, 2, 3), Rgb(4, 5, 6)));
        f.Label1.SetCaption(QStringLiteral("Texto"));
        f.Label1.Move(100, 50);
        f.Projeta(f.Label1);
        QVERIFY(f.LabelBorda[5] && f.LabelBorda[5]->Visible());
        QCOMPARE(QPointF(f.LabelBorda[5]->Left(), f.LabelBorda[5]->Top()), QPointF(103, 54));
        QCOMPARE(f.LabelBorda[5]->ForeColor(), QColor(4, 5, 6));
        QCOMPARE(QPointF(f.LabelBorda[1]->Left(), f.LabelBorda[1]->Top()), QPointF(102, 52));
        QCOMPARE(QPointF(f.LabelBorda[2]->Left(), f.LabelBorda[2]->Top()), QPointF(98, 48));
        QCOMPARE(f.LabelBorda[3]->ForeColor(), QColor(1, 2, 3));
        f.Someborda();
        for (int i = 1; i <= 5; ++i) QVERIFY(!f.LabelBorda[i]->Visible());
    }
};

QTEST_MAIN(TstDesenho)
#include "tst_desenho.moc"
