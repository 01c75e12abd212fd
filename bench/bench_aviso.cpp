// The notices ticker at 1920x1080 with a 60-character notice: one step with the repaint it
// causes (the band only), and a stanza projected while the notice runs.
#include "notices/TickerAviso.h"
#include "projection/FrmQuelvana.h"
#include "settings/ajustes.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "principal.h"

using namespace quelvana;

namespace {
struct Palco {
    QTemporaryDir dir;
    clsRegistryAccess registro{dir.path() + QStringLiteral("/r.reg")};
    ArquivoConfig config{dir.path()};
    Ajustes ajustes{registro, config};
    EstadoProjecao estado;
    FrmQuelvana projecao{&estado};
    TickerAviso ticker{projecao, ajustes};
    qint64 agora = 0;
    QWidget* faixa = nullptr;
    Palco() {
        projecao.resize(1920, 1080);
        projecao.show();
        projecao.Maximiza();
        projecao.resize(1920, 1080);
        projecao.SetFundoTema({false, {}, QColor(20, 40, 90)});
        projecao.SetTema(TemaVisual{});
        ajustes.GravaAvisoVezes(20);
        ticker.UsaRelogio([this] { return agora; });
        ticker.Exibe(QStringLiteral("Culto de oração às 19h30, venha e traga a sua família!!"));
        faixa = projecao.findChild<QWidget*>(QStringLiteral("PicAviso"));
    }
};
} // namespace

// One frame of the ticker: the passes, the text placed, the band painted.
static void BM_PassoDoAviso(benchmark::State& state) {
    Palco p;
    // The band painted as the screen would (the offscreen platform shows nothing by itself).
    QImage tela(p.faixa->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        p.agora += 16;
        // One tick of the notice's timer, as if its interval had passed.
        QMetaObject::invokeMethod(p.ticker.findChild<QTimer*>(QStringLiteral("TimerAviso")),
                                  "timeout");
        p.faixa->render(&tela);
        if (!p.ticker.Ativo()) { // twenty passes done: start it again, untimed
            state.PauseTiming();
            p.ticker.Exibe(
                QStringLiteral("Culto de oração às 19h30, venha e traga a sua família!!"));
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PassoDoAviso)->Unit(benchmark::kMillisecond);

// A stanza drawn on the projection (outline, shadow) while the notice runs over it, and the
// same with no notice.
static void BM_EstrofeComAviso(benchmark::State& state) {
    Palco p;
    if (state.range(0) == 0) p.ticker.Cancela();
    BlocoTexto estrofe(QStringLiteral("Label1"));
    estrofe.SetFonte(QStringLiteral("Liberation Sans"), 80, true);
    estrofe.SetCaption(
        QStringLiteral("GRANDE É O SENHOR\r\nE MUI DIGNO DE LOUVOR\r\nNA CIDADE DO NOSSO DEUS"));
    estrofe.Move((1920 - estrofe.Width()) / 2, (1080 - estrofe.Height()) / 2);
    for (auto _ : state) {
        p.agora += 16;
        p.projecao.Mostra(TelaDoTexto(estrofe, Esmaecimento::Nenhum));
        // One tick of the notice's timer, as if its interval had passed.
        QMetaObject::invokeMethod(p.ticker.findChild<QTimer*>(QStringLiteral("TimerAviso")),
                                  "timeout");
        benchmark::DoNotOptimize(p.projecao.TextoProjetado().size());
    }
}
BENCHMARK(BM_EstrofeComAviso)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

QUELVANA_BENCH_MAIN(QApplication)
