// Reading a song (normalising pass included) and measuring text blocks.
#include "projection/medida_texto.h"
#include "songs/letra.h"
#include "util/arquivo_texto.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "principal.h"

using namespace quelvana;

namespace {
// Each line ends in CR LF, the last one included, so one more CR LF after a stanza leaves a blank
// line before the next.
QString Estrofe(int n) {
    QString s;
    for (int l = 0; l < 4; ++l)
        s +=
            QStringLiteral("Grande é o Senhor e mui digno de louvor %1 linha %2\r\n").arg(n).arg(l);
    return s;
}
} // namespace

static void BM_LeArquivoLetra(benchmark::State& state) {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/Musicas"));
    const QString arquivo = dir.path() + QStringLiteral("/Musicas/Canção.txt");
    QString texto;
    for (int i = 0; i < state.range(0); ++i)
        texto += Estrofe(i) + QStringLiteral("\r\n");
    for (auto _ : state) {
        // The song is written again before each read, off the clock, so every timed read starts
        // from the same Windows-1252 bytes whatever the last one left on disk.
        state.PauseTiming();
        if (!GravaTexto(arquivo, texto, Codificacao::Windows1252))
            qFatal("The benchmark could not write its song");
        state.ResumeTiming();
        benchmark::DoNotOptimize(LeArquivoLetra(arquivo, dir.path()));
    }
}
// The argument counts stanzas: 12 give 48 sung lines, 2000 give 8000.
BENCHMARK(BM_LeArquivoLetra)->Arg(12)->Arg(2000)->Unit(benchmark::kMillisecond);

static void BM_MedeTexto(benchmark::State& state) {
    const QString estrofe = Estrofe(1);
    double tamanho = 20;
    for (auto _ : state) {
        // The size changes on every pass, so no call repeats the one before: 21, 22 and on to 140,
        // then 20 again, a cycle of 121 sizes.
        tamanho = tamanho >= 140 ? 20 : tamanho + 1;
        benchmark::DoNotOptimize(MedeTexto(Superficie::Projecao, estrofe,
                                           QStringLiteral("Liberation Sans"), tamanho, true));
    }
}
BENCHMARK(BM_MedeTexto)->Unit(benchmark::kMicrosecond);

QUELVANA_BENCH_MAIN(QGuiApplication)
