#include "filho.h"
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
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == cor.rgb();
    return n;
}
TemaVisual Tema(CorRef cor, bool sombra, bool borda, CorRef corBorda = Rgb(0, 0, 0),
                CorRef corSombra = Rgb(255, 0, 0)) {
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
    DesenhaComposto(img,
                    {texto, QStringLiteral("DejaVu Sans"), 60, true, true,
                     QRect(QPoint(0, 20), QPoint(400, 200))},
                    CoresDoTema(tema));
    return img;
}
// A 320 x 200 projection window on a plain background with a theme.
struct Janela {
    EstadoProjecao e;
    FrmQuelvana f{&e};
    Janela(QColor fundo, const TemaVisual& tema) {
        f.resize(320, 200);
        f.show();
        f.Maximiza(); // no manual-placement bar over the picture
        f.resize(320, 200);
        f.SetFundoTema({false, {}, fundo});
        f.SetTema(tema);
    }
    // What the audience sees now.
    QImage Tela() { return f.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    void Projeta(const QString& texto, double tamanho = 40, QPointF pos = {0, 0},
                 bool rapido = false) {
        BlocoTexto b(QStringLiteral("Label1"));
        b.SetFonte(QStringLiteral("DejaVu Sans"), tamanho, true);
        b.SetCaption(texto);
        b.Move(pos.x(), pos.y());
        f.Mostra(TelaDoTexto(b, rapido ? Esmaecimento::Nenhum : Esmaecimento::DoTema));
    }
};
} // namespace

class TstDesenho : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pretends every screen has 96 DPI; these tests must see the screen's own DPI.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false); }

    // Where shadow and outline land, measured against the text drawn alone.
    void deslocamentos_data() {
        QTest::addColumn<int>("cor");
        QTest::addColumn<bool>("sombra");
        QTest::addColumn<bool>("borda");
        QTest::addColumn<QMargins>("cresce"); // left, top, right, bottom growth of the ink
        QTest::newRow("white, outline and shadow")
            << Rgb(255, 255, 255) << true << true << QMargins(1, 1, 4, 5);
        QTest::newRow("black, outline and shadow")
            << Rgb(0, 0, 0) << true << true << QMargins(1, 1, 3, 4);
        QTest::newRow("white, shadow only")
            << Rgb(255, 255, 255) << true << false << QMargins(0, 0, 3, 2);
        QTest::newRow("black, shadow only")
            << Rgb(0, 0, 0) << true << false << QMargins(0, 0, 2, 1);
        QTest::newRow("white, outline only")
            << Rgb(255, 255, 255) << false << true << QMargins(1, 1, 1, 1);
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
        const QImage branco =
            Desenha(Tema(Rgb(255, 255, 255), true, true, Rgb(255, 255, 0), Rgb(0, 255, 0)));
        QVERIFY(Conta(branco, Qt::white) > 100);
        QVERIFY(Conta(branco, Qt::yellow) > 10);
        QVERIFY(Conta(branco, Qt::green) > 10);
        // The text is on top of its outline and shadow: the middle of a stroke is text colour.
        const QRect so = Tinta(Desenha(Tema(Rgb(255, 255, 255), false, false)));
        const QImage i =
            Desenha(Tema(Rgb(255, 255, 255), true, true, Rgb(255, 255, 0), Rgb(0, 255, 0)),
                    QStringLiteral("I"));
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
        DesenhaComposto(img,
                        {QStringLiteral("palavra palavra palavra"), QStringLiteral("DejaVu Sans"),
                         30, true, false, QRect(QPoint(50, 10), QPoint(400, 400))},
                        CoresDoTema(Tema(Rgb(255, 255, 255), false, false)));
        const QRect e = Tinta(img);
        QVERIFY(e.left() >= 50 && e.left() <= 56);
        QVERIFY(e.right() < 400);
        QVERIFY(e.height() > 2 * AlturaDaLinha(QStringLiteral("DejaVu Sans"), 30, true) - 20);
        QCOMPARE(LinhasParaDesenho(QStringLiteral("a b"), QStringLiteral("DejaVu Sans"), 30, true,
                                   false, 1)
                     .size(),
                 2);
        // A fitted line keeps a space at its end: it neither wraps nor leaves a blank line
        // when only that space passes the right edge.
        const QString linha = QStringLiteral("Porque Deus amou o mundo ");
        const double visivel = MetricasDeMedida(QStringLiteral("DejaVu Sans"), 30, true)
                                   .horizontalAdvance(QStringLiteral("Porque Deus amou o mundo"));
        QCOMPARE(LinhasParaDesenho(linha + QStringLiteral("\r\n") + linha,
                                   QStringLiteral("DejaVu Sans"), 30, true, false, visivel + 1),
                 (QStringList{linha, linha}));
        const QStringList quebradas =
            LinhasParaDesenho(linha, QStringLiteral("DejaVu Sans"), 30, true, false, visivel / 2);
        QVERIFY(quebradas.size() >= 2);
        QVERIFY(!quebradas.contains(QString()));
    }

    // Drawing in many sizes keeps the glyphs' memory within its budget.
    void glifosDentroDoOrcamento() {
        QImage img = NovoQuadro({1920, 1080}, kFundo);
        const QString texto =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ÁÉÍÓÚÇÃÕ abcdefghijklmnopqrstuvwxyz");
        qsizetype maior = 0, antes = 0;
        bool esvaziou = false; // the budget was reached and the cache started over
        for (int tamanho = 60; tamanho < 220; tamanho += 4) {
            DesenhaComposto(
                img,
                {texto, QStringLiteral("DejaVu Sans"), double(tamanho), true, true, img.rect()},
                CoresDoTema(Tema(Rgb(255, 255, 255), true, true)));
            esvaziou = esvaziou || BytesEmCacheDeGlifos() < antes;
            antes = BytesEmCacheDeGlifos();
            maior = std::max(maior, antes);
        }
        QVERIFY(esvaziou);
        QVERIFY2(maior <= 24 * 1024 * 1024 + 512 * 1024, qPrintable(QString::number(maior)));
    }

    void mistura() {
        QImage destino = NovoQuadro({4, 4}, Qt::black);
        Mistura(destino, NovoQuadro({4, 4}, Qt::white), 40);
        QVERIFY(qAbs(qRed(destino.pixel(1, 1)) - 40) <= 1);
    }

    // The window: the plain path, the fade, the fallback to printing, seen as the audience does.
    void caminhoSimplesNaoDesenha() {
        TemaVisual t = Tema(Rgb(255, 255, 255), false, false);
        t.Efeito = false;
        Janela j(kFundo, t);
        j.Projeta(QStringLiteral("Santo"));
        QVERIFY(j.f.TextoVisivel());
        QVERIFY(!j.f.FadeEmCurso());
        QVERIFY(Conta(j.Tela(), Qt::white) > 50);
    }

    void esmaecimento() {
        Janela j(Qt::black, Tema(Rgb(255, 255, 255), false, true));
        FrmQuelvana& f = j.f;
        j.Projeta(QStringLiteral("█"));
        QVERIFY(f.FadeEmCurso());
        // The screen shows the background alone at first.
        QVERIFY(Tinta(j.Tela(), Qt::black).isEmpty());
        double esperado = 0;
        QPoint meio;
        // Four blends at 40, 80, 120 and 160, each over the previous one.
        for (int nivel : {40, 80, 120, 160}) {
            Dispara(f, QStringLiteral("TimerAlfaIn"));
            const QImage tela = j.Tela();
            if (meio.isNull()) meio = Tinta(tela, Qt::black).center();
            esperado = 255 * nivel / 255.0 + esperado * (1 - nivel / 255.0);
            QCOMPARE(f.NivelFade(), nivel);
            QVERIFY2(qAbs(qRed(tela.pixel(meio)) - esperado) <= 2,
                     qPrintable(QString::number(esperado)));
        }
        QVERIFY(qAbs(esperado / 255.0 - 0.886) < 0.01);
        Dispara(f, QStringLiteral("TimerAlfaIn")); // the fifth tick shows the finished picture
        QVERIFY(!f.FadeEmCurso());
        QCOMPARE(f.NivelFade(), 255);
        QCOMPARE(j.Tela().pixel(meio), qRgb(255, 255, 255));
    }

    void novoTextoDuranteOEsmaecimento() {
        Janela j(Qt::black, Tema(Rgb(255, 255, 255), false, true));
        FrmQuelvana& f = j.f;
        j.Projeta(QStringLiteral("A"));
        Dispara(f, QStringLiteral("TimerAlfaIn"));
        Dispara(f, QStringLiteral("TimerAlfaIn"));
        const QImage parcial = j.Tela();
        j.Projeta(QStringLiteral("B"));
        // Starts again from level 0, over what the screen showed.
        QCOMPARE(f.NivelFade(), 0);
        QVERIFY(f.FadeEmCurso());
        QCOMPARE(j.Tela(), parcial);
        // A look change never fades: the finished picture shows at once.
        j.Projeta(QStringLiteral("B"), 40, {}, true);
        const QImage tela = j.Tela();
        QCOMPARE(tela.pixel(Tinta(tela, Qt::black).center()), qRgb(255, 255, 255));
    }

    void textoGrandeNaoEsmaece() {
        Janela j(Qt::black, Tema(Rgb(255, 255, 255), false, true));
        j.Projeta(QStringLiteral("A"), 76);
        QVERIFY(!j.f.FadeEmCurso());
        j.Projeta(QStringLiteral("A"), 75);
        QVERIFY(j.f.FadeEmCurso());
    }

    void falhaPassaParaImpressao() {
        // Black text with a white outline: printing keeps the colours as the theme stores them.
        TemaVisual t = Tema(Rgb(0, 0, 0), false, true, Rgb(255, 255, 255));
        t.Efeito = false;
        Janela j(kFundo, t);
        FrmQuelvana& f = j.f;
        f.UsaDesenhista([](QImage&, const TextoDesenho&, const CoresDesenho&) { return false; });
        j.Projeta(QStringLiteral("Uma linha"), 30, {0, 0});
        // The window switched to printing by itself and the same text is printed; the operator's
        // choice in the shared state is left alone.
        QCOMPARE(f.ModoDeDesenho(), TipoRender::Print);
        QCOMPARE(j.e.ModoRender, TipoRender::Bitblt);
        QImage tela = j.Tela();
        const QRect tinta = Tinta(tela);
        QVERIFY(!tinta.isEmpty());
        // (Antialiased edges may hit the adjusted colours by chance, never whole strokes.)
        QVERIFY(Conta(tela, QColor(0, 0, 0)) > 20);
        QVERIFY(Conta(tela, QColor(255, 255, 255)) > 20);
        QVERIFY(Conta(tela, QColor(20, 20, 20)) + Conta(tela, QColor(220, 220, 220)) < 10);
        // One line in print mode is centred vertically, whatever its block's top.
        const double altura = AlturaDaLinha(QStringLiteral("DejaVu Sans"), 30, true);
        QVERIFY2(qAbs(tinta.center().y() - 100) < altura / 2,
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(tinta.top())
                                .arg(tinta.bottom())
                                .arg(tinta.left())
                                .arg(tinta.right())));
        // Later texts are printed too: two lines from the block's top.
        f.UsaDesenhista(DesenhaComposto);
        j.Projeta(QStringLiteral("Duas\r\nlinhas"), 30, {0, 10});
        QCOMPARE(f.ModoDeDesenho(), TipoRender::Print);
        tela = j.Tela();
        QVERIFY(qAbs(Tinta(tela).top() - 10) <= altura / 3);
        QVERIFY(Tinta(tela).bottom() > 10 + altura);
    }

    void modoRotuloFazCopias() {
        EstadoProjecao e;
        e.ModoRender = TipoRender::Label;
        FrmQuelvana f(&e);
        f.resize(320, 200);
        f.show();
        f.Maximiza();
        f.resize(320, 200);
        f.SetFundoTema({false, {}, kFundo});
        f.SetTema(Tema(Rgb(255, 255, 255), true, true, Rgb(255, 0, 0), Rgb(0, 255, 0)));
        BlocoTexto b(QStringLiteral("Label1"));
        b.SetFonte(QStringLiteral("DejaVu Sans"), 30, true);
        b.SetCaption(QStringLiteral("Texto"));
        b.SetAlignment(Alinhamento::Esquerda);
        b.Move(100, 50);
        f.Mostra(TelaDoTexto(b));
        const QImage tela = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The shadow copy lies (3, 4) from the text, the outline copies two pixels around it.
        QRect verde, branco, vermelho;
        for (int y = 0; y < tela.height(); ++y)
            for (int x = 0; x < tela.width(); ++x) {
                const QRgb p = tela.pixel(x, y);
                if (p == qRgb(0, 255, 0)) verde |= QRect(x, y, 1, 1);
                if (p == qRgb(255, 255, 255)) branco |= QRect(x, y, 1, 1);
                if (p == qRgb(255, 0, 0)) vermelho |= QRect(x, y, 1, 1);
            }
        QVERIFY(!verde.isEmpty() && !branco.isEmpty() && !vermelho.isEmpty());
        QVERIFY(qAbs(verde.bottom() - branco.bottom() - 4) <= 1);
        QVERIFY(qAbs(vermelho.left() - (branco.left() - 2)) <= 1);
    }
};

QTEST_MAIN(TstDesenho)
#include "tst_desenho.moc"
