#include "app/estado_programa.h"
#include "dialogos_teste.h"
#include "projection/Camada.h"
#include "projection/FrmQuelvana.h"
#include "projection/SaidaProjecao.h"
#include "projection/desenho.h"
#include "projection/figura.h"
#include "projection/medida_texto.h"
#include "projection/posicionamento.h"
#include "projection/quadro_reciclado.h"
#include "settings/ajustes.h"

#include <QBuffer>
#include <QPainter>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>

using namespace quelvana;

Q_DECLARE_METATYPE(QList<QRect>)

namespace {
// What the audience sees.
QImage Tela(FrmQuelvana& f) {
    return f.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
// The bounding box of every pixel that is not the background colour.
QRect Tinta(const QImage& img, QRgb fundo) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != fundo) r = r.united(QRect(x, y, 1, 1));
    return r;
}
// The CRC of a PNG chunk.
quint32 Crc32(const QByteArray& b) {
    quint32 c = 0xFFFFFFFF;
    for (const char ch : b) {
        c ^= uchar(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
    }
    return ~c;
}
QByteArray ParteDoPng(const QByteArray& tipo, const QByteArray& dados) {
    QByteArray r;
    const auto poe32 = [&r](quint32 v) {
        for (int k = 3; k >= 0; --k)
            r.append(char(v >> (8 * k)));
    };
    poe32(quint32(dados.size()));
    r += tipo + dados;
    poe32(Crc32(tipo + dados));
    return r;
}
QByteArray CabecalhoPng(int w, int h, int cor, bool entrelacado) {
    QByteArray ihdr;
    for (const int v : {w, h})
        for (int k = 3; k >= 0; --k)
            ihdr.append(char(v >> (8 * k)));
    for (const int v : {8, cor, 0, 0, entrelacado ? 1 : 0})
        ihdr.append(char(v));
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + ParteDoPng("IHDR", ihdr);
}
// A grey PNG of 8 bits, interlaced or not (Qt writes none interlaced).
QByteArray PngCinza(int w, int h, bool entrelacado) {
    QByteArray cru;
    const auto linhas = [&](int x0, int y0, int dx, int dy) {
        const int pw = (w - x0 + dx - 1) / dx, ph = (h - y0 + dy - 1) / dy;
        if (pw <= 0 || ph <= 0) return;
        const QByteArray linha = QByteArray(1, 0) + QByteArray(pw, char(0x80));
        for (int y = 0; y < ph; ++y)
            cru += linha;
    };
    if (entrelacado)
        for (const auto& [x0, y0, dx, dy] : {std::tuple{0, 0, 8, 8},
                                             {4, 0, 8, 8},
                                             {0, 4, 4, 8},
                                             {2, 0, 4, 4},
                                             {0, 2, 2, 4},
                                             {1, 0, 2, 2},
                                             {0, 1, 1, 2}})
            linhas(x0, y0, dx, dy);
    else
        linhas(0, 0, 1, 1);
    // qCompress gives the zlib stream after a length of its own.
    return CabecalhoPng(w, h, 0, entrelacado) + ParteDoPng("IDAT", qCompress(cru, 9).mid(4)) +
           ParteDoPng("IEND", {});
}
QByteArray Salva(const QImage& img, const char* formato) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, formato);
    return b;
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
    // Qt Test pretends every screen has 96 DPI; these tests must see the screen's own DPI.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false); }

    void posicionamento_data() {
        QTest::addColumn<QList<QRect>>("telas");
        QTest::addColumn<bool>("umaTela");
        QTest::addColumn<QPoint>("canto");
        QTest::addColumn<int>("alvo");
        const QRect oper(0, 0, 1280, 1024);
        QTest::newRow("one screen") << QList<QRect>{oper} << true << QPoint() << 0;
        QTest::newRow("projector right") << QList<QRect>{oper, {1280, 0, 1920, 1080}} << false
                                         << QPoint(3200 - 682, 1080 - 446) << 1;
        QTest::newRow("projector left") << QList<QRect>{oper, {-1920, 0, 1920, 1080}} << false
                                        << QPoint(-1920, 1080 - 446) << 1;
        QTest::newRow("projector above")
            << QList<QRect>{oper, {0, -768, 1024, 768}} << false << QPoint(0, -768) << 1;
        QTest::newRow("equal screens side by side")
            << QList<QRect>{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}} << false
            << QPoint(3840 - 682, 0) << 1;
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
        QTest::newRow("stanza") << QStringLiteral("Grande é o Senhor\r\ne mui digno\r\nde louvor")
                                << 40.5;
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
        DesenhaLinhas(p, texto, fonte, tamanho, true, true, 100, 50, m.largura);
        p.end();
        const QRect tinta = Tinta(img, qRgb(0, 0, 0));
        QVERIFY(!tinta.isEmpty());
        const QRectF caixa(100, 50, m.largura, m.altura);
        QVERIFY2(caixa.adjusted(-3, 0, 3, 0).contains(QRectF(tinta)),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(tinta.x())
                                .arg(tinta.y())
                                .arg(tinta.width())
                                .arg(tinta.height())));
        QVERIFY(tinta.width() > 0.85 * m.largura);
        // The composite drawing lays the text out as measured too, centred and left-aligned:
        // a left-aligned text in a rectangle exactly as wide as measured is not wrapped.
        for (bool centralizado : {true, false}) {
            QImage quadro = NovoQuadro({1200, 800}, Qt::black);
            const QRect r(QPoint(100, 50),
                          QPoint(100 + static_cast<int>(std::ceil(m.largura)) + 1, 800));
            QVERIFY(DesenhaComposto(quadro, {texto, fonte, tamanho, true, centralizado, r},
                                    CoresDoTema(TemaVisual{})));
            const QRect t = Tinta(quadro, qRgb(0, 0, 0));
            QCOMPARE(
                LinhasParaDesenho(texto, fonte, tamanho, true, centralizado, r.right() - r.left())
                    .size(),
                LinhasDoBloco(texto).size());
            QVERIFY2(caixa.adjusted(-4, -4, 8, 8).contains(QRectF(t)),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(t.x())
                                    .arg(t.y())
                                    .arg(t.width())
                                    .arg(t.height())));
        }
        // The operator window measures the same text in twips.
        const MedidaTexto t = MedeTexto(Superficie::Operador, texto, fonte, tamanho, true);
        QCOMPARE(t.largura, m.largura * 15);
        QCOMPARE(t.altura, m.altura * 15);
    }

    void medidaDeArial() {
        // Arial resolves to its metric twin: "Deus" at 132 pt bold is 430 pixels wide.
        const MedidaTexto m = MedeTexto(Superficie::Projecao, QStringLiteral("Deus"),
                                        QStringLiteral("Arial"), 132, true);
        QCOMPARE(qRound(m.largura), 430);
        const MedidaTexto duas = MedeTexto(Superficie::Projecao, QStringLiteral("Deus\r\nDeus"),
                                           QStringLiteral("Arial"), 132, true);
        QCOMPARE(duas.altura, 2 * m.altura);
    }

    void modosDeTela() {
        Bancada b(dir_.path());
        auto [f, estado, a, d, s] = b.Partes();
        f.resize(800, 600);
        f.show();
        f.Maximiza();
        f.resize(800, 600);
        f.SetFundoTema({false, {}, QColor(10, 20, 30)});
        TemaVisual simples;
        simples.FontSombra = simples.FontBorda = simples.Efeito = false;
        f.SetTema(simples);
        BlocoTexto t(QStringLiteral("Label1"));
        t.SetFonte(QStringLiteral("DejaVu Sans"), 40, true);
        t.SetCaption(QStringLiteral("Texto"));
        t.Move(300, 250);
        f.Mostra(TelaDoTexto(t));
        const QRgb fundo = qRgb(10, 20, 30);
        const QRect comTexto = Tinta(Tela(f), fundo);
        QVERIFY(!comTexto.isEmpty());

        s.AplicaModo(ModoDaTela::Preto, true);
        QCOMPARE(estado.ModoTela, ModoDaTela::Preto);
        QVERIFY(f.CoberturaVisivel());
        QVERIFY(Tinta(Tela(f), qRgb(0, 0, 0)).isEmpty());
        s.AplicaModo(ModoDaTela::Texto, true);
        QCOMPARE(estado.ModoTela, ModoDaTela::Texto);
        QVERIFY(!f.CoberturaVisivel());
        // The text under the cover is still there, not redrawn.
        QCOMPARE(Tinta(Tela(f), fundo), comTexto);

        s.AplicaModo(ModoDaTela::Fundo, false); // not activated: the mode stays
        QCOMPARE(estado.ModoTela, ModoDaTela::Texto);
        QVERIFY(Tinta(Tela(f), fundo).isEmpty()); // the theme's background alone

        QCOMPARE(s.AplicaModo(ModoDaTela::Padrao, false),
                 SaidaProjecao::ResultadoModo::EscolherPadrao);
        QCOMPARE(estado.ModoTela, ModoDaTela::Padrao);
        QVERIFY(Tinta(Tela(f), fundo).isEmpty());

        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString jpg = dir_.path() + QStringLiteral("/padrao.png");
        QVERIFY(img.save(jpg));
        QVERIFY(a.GravaPadraoDeFundo(jpg));
        QCOMPARE(s.AplicaModo(ModoDaTela::Padrao, true), SaidaProjecao::ResultadoModo::Feito);
        QTRY_COMPARE(Tela(f).pixel(400, 300), qRgb(255, 0, 0)); // decoded in the background
        s.AplicaModo(ModoDaTela::Texto, true);
        QVERIFY(!f.CoberturaVisivel());
        QCOMPARE(Tinta(Tela(f), fundo), comTexto);

        // A file that is no picture sends the operator to the chooser too.
        QFile txt(dir_.path() + QStringLiteral("/falsa.jpg"));
        QVERIFY(txt.open(QIODevice::WriteOnly));
        txt.write("isto não é uma imagem");
        txt.close();
        QVERIFY(a.GravaPadraoDeFundo(txt.fileName()));
        QCOMPARE(s.AplicaModo(ModoDaTela::Padrao, true),
                 SaidaProjecao::ResultadoModo::EscolherPadrao);
    }

    void fundoPintadoNasCamadas() {
        FrmQuelvana f;
        f.resize(320, 200);
        f.show();
        f.SetFundoTema({false, {}, QColor(10, 20, 30)});
        QCOMPARE(Tela(f).pixel(300, 190), qRgb(10, 20, 30));
        QImage azul(4, 4, QImage::Format_RGB32);
        azul.fill(Qt::blue);
        f.SetFundoTema({true, azul, QColor(10, 20, 30)});
        QCOMPARE(Tela(f).pixel(300, 190), qRgb(0, 0, 255));
        // A resize repaints the layers at the new size.
        f.resize(400, 300);
        QCOMPARE(Tela(f).size(), QSize(400, 300));
        QCOMPARE(Tela(f).pixel(390, 290), qRgb(0, 0, 255));
    }

    // Drawing into a layer's picture never touches the picture's other holders, and the
    // layer draws into the same buffer again at the next shared picture of its size.
    void camadaDesenhaNoProprioBuffer() {
        Camada c(QStringLiteral("c"), nullptr);
        const QSize t(1024, 300); // a megabyte and more: a frame
        auto cheia = [](QSize t, QColor cor) {
            QImage i(t, QImage::Format_RGB32);
            i.fill(cor);
            return i;
        };
        const QImage vermelho = cheia(t, Qt::red);
        c.SetFigura(vermelho);
        c.FiguraParaDesenho().fill(Qt::blue);
        QCOMPARE(vermelho.pixel(0, 0), qRgb(255, 0, 0));
        const uchar* buffer = c.Figura().constBits();

        // The layer keeps its buffer while it shows a shared picture, even when other frames
        // of its size (a background prepared meanwhile) took every recycled buffer.
        const QImage verde = cheia(t, Qt::green);
        c.SetFigura(verde);
        const QImage outras[] = {QuadroReciclado(t), QuadroReciclado(t), QuadroReciclado(t)};
        for (const QImage& o : outras)
            QVERIFY(o.constBits() != buffer);
        QImage& d = c.FiguraParaDesenho();
        QCOMPARE(d.constBits(), buffer);
        QCOMPARE(d.pixel(1023, 299), qRgb(0, 255, 0));
        d.fill(Qt::yellow);
        QCOMPARE(verde.pixel(1023, 299), qRgb(0, 255, 0));
        QCOMPARE(c.Figura().pixel(1023, 299), qRgb(255, 255, 0));

        // A small picture is copied as Qt copies it.
        const QImage branco = cheia({16, 4}, Qt::white);
        c.SetFigura(branco);
        c.FiguraParaDesenho().fill(Qt::black);
        QCOMPARE(branco.pixel(15, 3), qRgb(255, 255, 255));
        QCOMPARE(c.Figura().size(), QSize(16, 4));
        QCOMPARE(c.Figura().pixel(15, 3), qRgb(0, 0, 0));
    }

    // A frame let go lends its buffer to the next frame of its size; at most two are kept, and
    // not for long.
    void quadrosReciclados() {
        const QSize hd(1920, 1080);
        const uchar* buffer = nullptr;
        {
            QImage a = QuadroReciclado(hd);
            QCOMPARE(a.size(), hd);
            a.fill(Qt::red);
            QImage partilhada = a; // a second holder: writing to it copies, as for any picture
            partilhada.fill(Qt::blue);
            QCOMPARE(a.pixel(5, 5), qRgb(255, 0, 0));
            buffer = a.constBits();
        }
        QImage b = QuadroReciclado(hd);
        QCOMPARE(b.constBits(), buffer);
        b.fill(Qt::green);
        QCOMPARE(b.pixel(1919, 1079), qRgb(0, 255, 0));
        {
            QList<QImage> varios;
            for (int i = 0; i < 4; ++i)
                varios.append(QuadroReciclado(hd));
        }
        QCOMPARE(BytesReciclados(), qsizetype(2) * 1920 * 1080 * 4);
        // Buffers kept for a burst are freed once the program has been idle for a while.
        LiberaRecicladosParados(std::chrono::hours(1));
        QCOMPARE(BytesReciclados(), qsizetype(2) * 1920 * 1080 * 4);
        LiberaRecicladosParados(std::chrono::milliseconds(0));
        QCOMPARE(BytesReciclados(), qsizetype(0));
        // Another size is not served from a buffer of the wrong size.
        QImage c = QuadroReciclado(QSize(1280, 720));
        QCOMPARE(c.size(), QSize(1280, 720));
        QVERIFY(c.bytesPerLine() >= 1280 * 4);
    }

    void umaTelaAvisaENormaliza() {
        Bancada b(dir_.path());
        auto [f, estado, a, d, s] = b.Partes();
        s.PosicionarFrmQuelvana(); // the offscreen platform has one screen
        QCOMPARE(d.mensagens.size(), 1);
        // What to do on this system: its display settings, or xrandr; no other system's keys.
        QCOMPARE(d.mensagens.first(), SaidaProjecao::MensagemUmaTela());
        QVERIFY(d.mensagens.first().startsWith(
            QStringLiteral("O segundo monitor ou projetor não está ativado")));
        QVERIFY(d.mensagens.first().contains(QStringLiteral("configurações de tela")));
        QVERIFY(d.mensagens.first().contains(QStringLiteral("xrandr")));
        QVERIFY(!d.mensagens.first().contains(QStringLiteral("Windows")));
        QVERIFY(!f.Maximizado());
    }

    // Only a resolution the program draws badly is told, naming it, once a run; "Não mostrar
    // novamente" keeps it quiet for good.
    void avisoDeResolucao_data() {
        QTest::addColumn<QSize>("tela");
        QTest::addColumn<QString>("diz"); // "" for no advice
        QTest::newRow("1080p") << QSize(1920, 1080) << "";
        QTest::newRow("1600x900") << QSize(1600, 900) << "";
        QTest::newRow("WUXGA") << QSize(1920, 1200) << "";
        QTest::newRow("800x600") << QSize(800, 600) << "";
        QTest::newRow("1440p") << QSize(2560, 1440) << "2560 x 1440";
        QTest::newRow("4K") << QSize(3840, 2160) << "3840 x 2160";
        QTest::newRow("small") << QSize(640, 480) << "640 x 480";
    }
    void avisoDeResolucao() {
        QFETCH(QSize, tela);
        QFETCH(QString, diz);
        QCOMPARE(SaidaProjecao::MensagemResolucao(tela).contains(diz), true);
        QCOMPARE(SaidaProjecao::MensagemResolucao(tela).isEmpty(), diz.isEmpty());
        QTemporaryDir dir; // settings of its own: "Não mostrar novamente" is kept
        Bancada b(dir.path());
        auto [f, estado, a, d, s] = b.Partes();
        f.show();
        f.resize(tela);
        s.AvisoResolu(); // not maximised: nothing
        QVERIFY(d.perguntas.isEmpty() && d.mensagens.isEmpty());
        f.Maximiza();
        f.setGeometry(QRect(QPoint(0, 0), tela));
        // The test screen bounds the window: the sizes it cannot take are told by the text alone.
        if (QSize(int(f.ScaleWidth()), int(f.ScaleHeight())) != tela) return;
        d.escolhas = {0}; // OK
        s.AvisoResolu();
        s.AvisoResolu();
        QVERIFY(d.mensagens.isEmpty());
        if (diz.isEmpty()) {
            QVERIFY(d.perguntas.isEmpty());
            return;
        }
        QCOMPARE(d.perguntas.size(), 1);
        QVERIFY(d.perguntas.first().contains(diz));
        QVERIFY(a.AvisoResolucao());
        // Another run: "Não mostrar novamente", then no more.
        SaidaProjecao outra(f, estado, a, d);
        d.escolhas = {1};
        outra.AvisoResolu();
        QCOMPARE(d.perguntas.size(), 2);
        QVERIFY(!a.AvisoResolucao());
        SaidaProjecao terceira(f, estado, a, d);
        terceira.AvisoResolu();
        QCOMPARE(d.perguntas.size(), 2);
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

    // A sample a seventh of the projection's width draws the outline and the shadow at its own
    // scale: a fifth of the dark pixels at most beside the letters, where the projection's drawing
    // at the same letter size has a dark fringe (the text looked doubled).
    void amostraComContornoEmEscala() {
        TemaVisual tema;
        tema.FontName = QStringLiteral("DejaVu Sans");
        tema.FontBold = true;
        tema.FontCor = Rgb(255, 255, 255);
        tema.FontBorda = true;
        tema.FontSombra = true;
        TextoDesenho t;
        t.texto = QStringLiteral("Santo Senhor");
        t.fonte = tema.FontName;
        t.tamanho = 14;
        t.retangulo = QRect(0, 10, 260, 60);
        auto escuros = [&](double escala) {
            QImage img = NovoQuadro(QSize(260, 60), QColor(128, 128, 128));
            CoresDesenho c = CoresDoTema(tema);
            c.escala = escala;
            DesenhaComposto(img, t, c);
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += qGray(img.pixel(x, y)) < 60;
            return n;
        };
        const int projecao = escuros(1.0);
        const int amostra = escuros(260.0 / 1920);
        QVERIFY2(projecao > 200, qPrintable(QString::number(projecao)));
        QVERIFY2(amostra * 5 < projecao,
                 qPrintable(QStringLiteral("%1 / %2").arg(amostra).arg(projecao)));
    }

    // Each use has its own memory limit, checked from the header: a BMP needs the whole picture
    // at its depth, a JPEG or PNG only the size asked for, since they scale while decoding.
    void limiteDeMemoriaPorUso() {
        const QString d = dir_.path();
        QImage foto(1000, 800, QImage::Format_RGB32);
        foto.fill(Qt::darkGreen);
        QVERIFY(foto.save(d + QStringLiteral("/foto.bmp")));
        QVERIFY(foto.save(d + QStringLiteral("/foto.png")));
        QVERIFY(foto.save(d + QStringLiteral("/foto.jpg")));
        QImage funda(1000, 800, QImage::Format_RGBA64);
        funda.fill(Qt::blue);
        QVERIFY(funda.save(d + QStringLiteral("/funda.png"))); // 16 bits a channel
        constexpr qint64 kMB = 1 << 20;
        const struct {
            const char* arquivo;
            QSize maximo;
            qint64 memoria;
            bool lida;
        } casos[] = {
            {"/foto.bmp", {200, 160}, 4 * kMB, true},  // 3.05 MB whole
            {"/foto.bmp", {200, 160}, 3 * kMB, false}, // reduced, but decoded whole first
            {"/foto.png", {200, 160}, 1 * kMB, true},  // scales while decoding: 125 KB
            {"/foto.jpg", {200, 160}, 1 * kMB, true},
            {"/foto.jpg", {1000, 800}, 1 * kMB, false},  // asked whole
            {"/funda.png", {1000, 800}, 4 * kMB, false}, // 6.1 MB at 8 bytes a pixel
            {"/funda.png", {1000, 800}, 7 * kMB, true},
        };
        for (const auto& c : casos) {
            const QImage img = CarregaFigura(d + QLatin1String(c.arquivo), c.maximo, c.memoria);
            QVERIFY2(img.isNull() != c.lida, c.arquivo);
            if (c.lida)
                QVERIFY(img.width() <= c.maximo.width() && img.height() <= c.maximo.height());
        }
        QFile png(d + QStringLiteral("/funda.png"));
        QVERIFY(png.open(QIODevice::ReadOnly));
        const QByteArray bytes = png.readAll();
        QVERIFY(DecodificaFigura(bytes, {1000, 800}, 4 * kMB).isNull());
        QVERIFY(!DecodificaFigura(bytes, {1000, 800}).isNull());
    }

    // Only the formats a picture of the program can be are decoded, told by their first bytes
    // whatever the file's name: anything else (an XPM, an icon, a portable bitmap, a PNG that
    // turns into an XPM after its header) is refused before any decoder runs.
    void soFormatosDoPrograma_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("lida");
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        QTest::newRow("jpeg") << Salva(img, "JPG") << true;
        QTest::newRow("png") << Salva(img, "PNG") << true;
        QTest::newRow("bmp") << Salva(img, "BMP") << true;
        QTest::newRow("gif") << QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00"
                                           "\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                                           "D\x01\x00;",
                                           35)
                             << true;
        QTest::newRow("xpm") << Salva(img, "XPM") << false;
        QTest::newRow("ico") << Salva(img, "ICO") << false;
        QTest::newRow("ppm") << Salva(img, "PPM") << false;
        QTest::newRow("xbm") << Salva(img.convertToFormat(QImage::Format_Mono), "XBM") << false;
        QTest::newRow("png header, then an xpm")
            << CabecalhoPng(40, 30, 2, false) +
                   QByteArray("/* XPM */\nstatic char *f[] = {\n\"24000 24000 257 2\",\n")
            << false;
        QTest::newRow("xpm, then a png") << QByteArray("/* XPM */") + Salva(img, "PNG") << false;
        // A chunk announcing more than the bytes hold: the decoder would allocate 1.6 GB for
        // a picture of 300 bytes.
        const QByteArray png = Salva(img, "PNG");
        QTest::newRow("png with a chunk longer than the file")
            << png.left(png.size() - 12) + QByteArray("\x60\x00\x00\x25tEXtdate:create", 19)
            << false;
        QTest::newRow("png cut short") << png.left(png.size() / 2) << false;
    }
    void soFormatosDoPrograma() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, lida);
        QCOMPARE(DecodificaFigura(bytes, QSize(320, 240)).isNull(), !lida);
        // A file is told by its bytes, not by its name.
        const QString arquivo = dir_.path() + QStringLiteral("/figura.jpg");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        QCOMPARE(CarregaFigura(arquivo, QSize(320, 240)).isNull(), !lida);
    }

    // The limit holds for what the decoder really takes: a grey or interlaced PNG is decoded
    // whole and made 32 bits a pixel to be reduced (4000 x 4000: 16 + 61 MB), while an 8-bit
    // truecolour one is read straight at the asked size.
    void limiteDoQueODecodificadorAloca() {
        constexpr qint64 kMB = 1 << 20;
        QVERIFY(DecodificaFigura(PngCinza(4000, 4000, true), {320, 240}, 32 * kMB).isNull());
        QVERIFY(DecodificaFigura(PngCinza(4000, 4000, false), {320, 240}, 32 * kMB).isNull());
        QVERIFY(!DecodificaFigura(PngCinza(4000, 4000, true), {320, 240}, 96 * kMB).isNull());
        QImage cor(4000, 4000, QImage::Format_RGB32);
        cor.fill(Qt::darkRed);
        const QImage lida = DecodificaFigura(Salva(cor, "PNG"), {320, 240}, 32 * kMB);
        QCOMPARE(lida.size(), QSize(240, 240));
    }

    // The window, the background picture, the fade surfaces and the body text toggle the
    // window on a double click; the covers and the text layer's blank parts do not.
    void duploCliqueAlternaERecarrega() {
        EstadoProjecao e;
        FrmQuelvana f(&e);
        f.show();
        QSignalSpy recarga(&f, &FrmQuelvana::pedeRecarregarMusica);
        auto barra = [&] { return f.findChild<QWidget*>(QStringLiteral("Picture1"))->isVisible(); };
        auto duplo = [&](QPoint p) {
            QWidget* w = f.childAt(p);
            QTest::mouseDClick(w ? w : &f, Qt::LeftButton, {}, w ? w->mapFrom(&f, p) : p);
        };
        QVERIFY(!f.Maximizado());
        QVERIFY(barra());
        // Plain text at the centre: a double click beside it does nothing, on it toggles.
        TemaVisual simples;
        simples.FontSombra = simples.FontBorda = simples.Efeito = false;
        f.SetTema(simples);
        BlocoTexto t(QStringLiteral("Label1"));
        t.SetFonte(QStringLiteral("DejaVu Sans"), 30, true);
        t.SetCaption(QStringLiteral("Santo"));
        t.Move((f.width() - t.Width()) / 2, 200);
        f.Mostra(TelaDoTexto(t));
        duplo({20, f.height() - 20});
        QVERIFY(!f.Maximizado());
        QCOMPARE(recarga.count(), 0);
        duplo(QPointF(f.width() / 2.0, 200 + t.Height() / 2).toPoint());
        QVERIFY(f.Maximizado());
        QVERIFY(!barra());
        QCOMPARE(recarga.count(), 1);
        // A drawn frame: anywhere on it.
        f.SetTema(TemaVisual{});
        f.Mostra(TelaDoTexto(t, Esmaecimento::Nenhum));
        duplo({20, f.height() - 20});
        QVERIFY(!f.Maximizado());
        QVERIFY(barra());
        QCOMPARE(f.size(), FrmQuelvana::kTamanhoInicial);
        QCOMPARE(recarga.count(), 2);
        // The black cover swallows it.
        f.AplicaModoTela(ModoDaTela::Preto);
        duplo({20, f.height() - 20});
        QVERIFY(!f.Maximizado());
        f.AplicaModoTela(ModoDaTela::Texto);
        QTest::mouseClick(f.findChild<QWidget*>(QStringLiteral("Image4")), Qt::LeftButton);
        QVERIFY(f.Maximizado());
    }
};

QTEST_MAIN(TstProjection)
#include "tst_projection.moc"
