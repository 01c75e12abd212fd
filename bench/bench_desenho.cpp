// One composite frame (picture background, six lines of 80 pt bold text with outline and
// shadow) and one fade blend, both at 1920x1080.
#include "projection/desenho.h"
#include "projection/figura.h"
#include "projection/medida_texto.h"
#include "themes/previa_tema.h"
#include "themes/tema.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include "principal.h"

using namespace quelvana;

namespace {
QImage Fundo() {
    QImage f = CarregaFigura(QStringLiteral(QUELVANA_DADOS_FONTE "/Imagens/0.jpg"));
    QImage q = NovoQuadro({1920, 1080});
    QPainter p(&q);
    if (!f.isNull()) p.drawImage(q.rect(), f);
    return q;
}
const QString kEstrofe =
    QStringLiteral("Por tudo o que fizeste\r\nPelo pão da mesa\r\nPelas mãos que me ergueram\r\n"
                   "Pelo ombro amigo\r\nPelo choro que virou\r\nSorriso ao amanhecer");
} // namespace

static void BM_QuadroComposto(benchmark::State& state) {
    const QImage fundo = Fundo();
    TemaVisual tema; // white text, black outline and shadow
    const CoresDesenho cores = CoresDoTema(tema);
    TextoDesenho t{kEstrofe, QStringLiteral("Liberation Sans"), 80, true,
                   true,     QRect(0, 60, 1920, 1080)};
    for (auto _ : state) {
        QImage quadro = fundo;
        quadro.detach();
        DesenhaComposto(quadro, t, cores);
        benchmark::DoNotOptimize(quadro.constBits());
    }
}
BENCHMARK(BM_QuadroComposto)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The first frame at a size never drawn before (every glyph rasterised once).
static void BM_QuadroCompostoTamanhoNovo(benchmark::State& state) {
    const QImage fundo = Fundo();
    const CoresDesenho cores = CoresDoTema(TemaVisual{});
    double tamanho = 70;
    for (auto _ : state) {
        tamanho += 0.25;
        TextoDesenho t{kEstrofe, QStringLiteral("Liberation Sans"), tamanho, true,
                       true,     QRect(0, 60, 1920, 1080)};
        QImage quadro = fundo;
        quadro.detach();
        DesenhaComposto(quadro, t, cores);
        benchmark::DoNotOptimize(quadro.constBits());
    }
}
BENCHMARK(BM_QuadroCompostoTamanhoNovo)->Unit(benchmark::kMillisecond)->Iterations(40);

static void BM_Mistura(benchmark::State& state) {
    QImage destino = Fundo();
    const QImage origem = NovoQuadro({1920, 1080}, Qt::white);
    for (auto _ : state) {
        Mistura(destino, origem, 40);
        benchmark::DoNotOptimize(destino.constBits());
    }
}
BENCHMARK(BM_Mistura)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One step of a colour drag in the theme dialog: the sample («Deus é Fiel» on a picture, with
// outline and shadow, shrunk to fit) drawn again at the dialog's preview size for a 1920x1080
// projection, and handed to the label as a pixmap.
static void BM_PreviaDoTema(benchmark::State& state) {
    const QImage figura =
        CarregaFigura(QStringLiteral(QUELVANA_DADOS_FONTE "/Imagens/3.jpg"), QSize(572, 322));
    TemaVisual tema;
    tema.Tipo = QStringLiteral("Imagem");
    tema.FontName = QStringLiteral("PT Sans");
    const QSize tamanho = GeometriaDaPrevia(QSize(318, 300), QSize(1920, 1080)).size();
    int passo = 0;
    for (auto _ : state) {
        tema.FontCor = Rgb(passo % 256, 255 - passo % 256, 80);
        ++passo;
        const QImage p = DesenhaPrevia(tamanho, tema, figura);
        benchmark::DoNotOptimize(QPixmap::fromImage(p).cacheKey());
    }
}
BENCHMARK(BM_PreviaDoTema)->Unit(benchmark::kMillisecond);

QUELVANA_BENCH_MAIN(QGuiApplication)
