// The gallery: one thumbnail of a 4000 x 3000 photo; the first screen of a folder of 1,000
// pictures (from loading the grid to every cell on screen drawn with its thumbnail); one scroll
// step of the grid (100 pixels, drawn); reading a 500 KB result page of the web image search (both
// formats) and a reply of the maker's picture service.
#include "gallery/cExibeMiniaturas.h"
#include "gallery/miniaturas.h"
#include "gallery/imagens_web.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QUrl>

#include "principal.h"

using namespace quelvana;

namespace {
// Red follows x, green follows y and blue is the low byte of x ^ y, so neighbouring pixels differ
// and the JPEG has real detail to encode. In a 160 x 120 image the pixel (80, 60) gets 127, 127
// and 108.
QImage Foto(QSize t) {
    QImage img(t, QImage::Format_RGB32);
    for (int y = 0; y < t.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < t.width(); ++x)
            linha[x] = qRgb((x * 255) / t.width(), (y * 255) / t.height(), (x ^ y) & 0xFF);
    }
    return img;
}
// A pictures folder of n photos with their thumbnails.
struct PastaDeFiguras {
    // Must stay declared before pasta, whose initializer reads dir.path(). The folder is deleted
    // with this struct, so the struct has to outlive any grid that shows it.
    QTemporaryDir dir;
    QString pasta = dir.path() + QStringLiteral("/Imagens");
    // n counts modelo.jpg itself: 1000 gives the model plus f1 to f999. With n of 0 or 1 the model
    // is still written.
    explicit PastaDeFiguras(int n) {
        QDir().mkpath(pasta + QStringLiteral("/Mini"));
        // Both sizes are encoded once and then copied under new names, which spares a JPEG
        // encoding for every picture. A thumbnail carries the same file name as its photo, inside
        // Mini.
        const QImage foto = Foto(QSize(1024, 768));
        const QImage mini = Foto(QSize(160, 120));
        foto.save(pasta + QStringLiteral("/modelo.jpg"), "JPEG", 80);
        mini.save(pasta + QStringLiteral("/Mini/modelo.jpg"), "JPEG", 50);
        for (int i = 1; i < n; ++i) {
            QFile::copy(pasta + QStringLiteral("/modelo.jpg"),
                        pasta + QStringLiteral("/f%1.jpg").arg(i));
            QFile::copy(pasta + QStringLiteral("/Mini/modelo.jpg"),
                        pasta + QStringLiteral("/Mini/f%1.jpg").arg(i));
        }
    }
};
// Cells count from 1. Only those among the first 30 whose top lies above the viewport's bottom
// edge have to be loaded; one that is merely cut by the edge counts too. An empty grid answers
// true at once.
bool PrimeiraTelaLida(const cExibeMiniaturas& g) {
    for (int k = 1; k <= std::min(g.Quantidade(), 30); ++k)
        if (g.RetanguloNaTela(k).top() < g.viewport()->height() && !g.Carregada(k)) return false;
    return true;
}
} // namespace

static void BM_MiniaturaDeFoto4000x3000(benchmark::State& state) {
    QTemporaryDir dir;
    Foto(QSize(4000, 3000)).save(dir.path() + QStringLiteral("/foto.jpg"), "JPEG", 90);
    for (auto _ : state)
        benchmark::DoNotOptimize(CriaMiniatura(dir.path(), QStringLiteral("foto.jpg"), true));
}
BENCHMARK(BM_MiniaturaDeFoto4000x3000)->Unit(benchmark::kMillisecond);

// A result page as the search sends it: about 500 KB of markup and script with 20 pictures
// spread through it. Arg 0: the newer format; 1: the older one (addresses encoded twice).
static void BM_PaginaDeResultados(benchmark::State& state) {
    const bool antiga = state.range(0) == 1;
    // The older format passes through this twice, so the percent signs of the first pass are
    // encoded again: "://" becomes "%3A%2F%2F" and then "%253A%252F%252F".
    const auto codifica = [](const QString& s) {
        return QString::fromLatin1(QUrl::toPercentEncoding(s));
    };
    // The block goes before each of the 20 pictures and once more at the end: 21 x 24 KB is about
    // 504 KB.
    QString enchimento;
    while (enchimento.size() < 24 * 1024)
        enchimento += QStringLiteral("<div class=\"imgpt\" data-x=\"1\"><script>var a={b:1};"
                                     "</script><span>texto &amp; mais</span></div>\n");
    QString pagina = QStringLiteral("<html><head><title>paisagem</title></head><body>");
    for (int i = 1; i <= 20; ++i) {
        // The address already holds percent codes, which codifica encodes once more: %C3 becomes
        // %25C3. The call to arg fills only %1, since the other percent signs are followed by
        // letters.
        const QString url = QStringLiteral("https://fotos.example/p%C3%A1gina/%1.jpg").arg(i);
        const QString mini = QStringLiteral("https://tse.example/th?id=OIP.%1&w=160").arg(i);
        pagina += enchimento;
        // The older markup keeps the picture's address in the link and the thumbnail's in the src2
        // of an img; the newer one puts both in the link's m attribute, as murl and turl.
        pagina += antiga ? QStringLiteral("<a m=\"{imgurl:&quot;") + codifica(codifica(url)) +
                               QStringLiteral("&quot;,x}\" ><img src2=\"") +
                               codifica(codifica(mini)) + QStringLiteral("&w=1\"></a>")
                         : QStringLiteral("<a class=\"iusc\" m=\"{&quot;murl&quot;:&quot;") +
                               codifica(url) + QStringLiteral("&quot;,&quot;turl&quot;:&quot;") +
                               codifica(mini) + QStringLiteral("&quot;}\"></a>");
    }
    pagina += enchimento + QStringLiteral("</body></html>");
    state.counters["KB"] = double(pagina.size()) / 1024;
    for (auto _ : state) {
        ResultadosImagens r;
        benchmark::DoNotOptimize(getUrlImgsBing(pagina, r));
        // Keeps a reader that stops recognising the markup from passing as a fast one.
        if (r.Resultados.size() != 20) state.SkipWithError("not 20 pictures");
    }
}
BENCHMARK(BM_PaginaDeResultados)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_RespostaDoFabricante(benchmark::State& state) {
    // Sixteen addresses, numbered 0 to 15, each closed by "&", the last one included.
    QString resposta;
    for (int i = 0; i < 16; ++i)
        resposta += QStringLiteral("imgurl=https://fabricante.example/imgs/fundo_%1.jpg&").arg(i);
    for (auto _ : state) {
        ResultadosImagens r;
        benchmark::DoNotOptimize(CriaPagina(resposta, r));
    }
}
BENCHMARK(BM_RespostaDoFabricante)->Unit(benchmark::kMicrosecond);

static void BM_GaleriaPrimeiraTela1000(benchmark::State& state) {
    PastaDeFiguras figuras(1000);
    for (auto _ : state) {
        // A new grid for each pass, so that no pass starts with cells loaded by the one before.
        cExibeMiniaturas g;
        g.resize(792, 470);
        g.SetPath(figuras.pasta);
        g.show();
        g.carregaImagens();
        // The event loop runs in turns of about 1 ms until the visible cells are loaded. The 5
        // second limit keeps the benchmark from hanging if a cell never arrives.
        QElapsedTimer limite;
        limite.start();
        while (!PrimeiraTelaLida(g) && limite.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // grab() paints the viewport at once into a pixmap, which puts the drawing inside the
        // measured time.
        benchmark::DoNotOptimize(g.viewport()->grab().cacheKey());
        state.PauseTiming();
        g.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GaleriaPrimeiraTela1000)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_GaleriaPassoDeScroll(benchmark::State& state) {
    PastaDeFiguras figuras(1000);
    cExibeMiniaturas g;
    g.resize(792, 470);
    g.SetPath(figuras.pasta);
    g.show();
    g.carregaImagens();
    // Allocated once, outside the timing; the passes paint over it.
    QPixmap tela(g.viewport()->size());
    int sentido = 100;
    for (auto _ : state) {
        // The grid travels back and forth: down until the position passes 3000, then up until it
        // is 0 again. The direction is settled before the move, so a pass at position 0 steps
        // forward.
        if (g.PosicaoScroll() > 3000) sentido = -100;
        if (g.PosicaoScroll() == 0) sentido = 100;
        g.MoveScroll(sentido);
        g.viewport()->render(&tela);
        state.PauseTiming();
        QCoreApplication::processEvents(); // the readings the step asked for come in between
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GaleriaPassoDeScroll)->Unit(benchmark::kMillisecond);

// The grids are widgets, and Qt needs a QApplication before any widget is built.
QUELVANA_BENCH_MAIN(QApplication)
