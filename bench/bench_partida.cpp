// The start-up with a library of 0 or 10,000 synthetic songs: from building the operator window
// to its first painting (offscreen), and the memory the program's allocations hold once the
// library has been read into memory in the background slices that follow. The same start timed
// from outside on a real display, with the process start and the window system included, is
// scripts/medir-partida.sh.
#include "app/FrmMonitor.h"
#include "app/Programa.h"
#include "app/estado_programa.h"
#include "app/pasta_programa.h"
#include "biblioteca_sintetica.h"
#include "library/busca.h"
#include "sem_dialogos.h"
#include "settings/ajustes.h"
#include "util/sorteio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include "principal.h"

using namespace quelvana;

namespace {
// The program folder: the sample data and N songs.
struct Pasta {
    QTemporaryDir dir;
    QString programa;
    explicit Pasta(int n) : programa(dir.path() + QStringLiteral("/programa")) {
        if (!PreparaPastaPrograma(programa, QStringLiteral(QUELVANA_DADOS_FONTE)))
            qFatal("The benchmark could not prepare its program folder");
        if (n > 0) GeraBiblioteca(programa + QStringLiteral("/Musicas"), n);
    }
};
qint64 BytesAlocados() {
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}
} // namespace

static void BM_Partida(benchmark::State& state) {
    Pasta pasta(int(state.range(0)));
    double heapMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EstadoPrograma estado;
        estado.PastaPrograma = pasta.programa;
        clsRegistryAccess registro(pasta.dir.path() + QStringLiteral("/r.reg"), [] { return 96; });
        ArquivoConfig config(pasta.programa);
        Ajustes ajustes(registro, config);
        SemDialogos dialogos;
        FonteAleatoriaRelogio sorteio;
        const qint64 antes = BytesAlocados();
        state.ResumeTiming();
        {
            Programa programa(estado, ajustes, dialogos, sorteio);
            FrmMonitor& monitor = programa.Janela();
            programa.Inicia();
            monitor.show();
            monitor.repaint();
            state.PauseTiming();
            // The background slices read the library; then the search delay is measured.
            QElapsedTimer t;
            t.start();
            const auto* aquecimento = monitor.findChild<QTimer*>(QStringLiteral("aquecimento"));
            while (aquecimento && aquecimento->isActive() && t.elapsed() < 20000)
                QCoreApplication::processEvents();
            heapMB = double(BytesAlocados() - antes) / 1048576.0;
            state.counters["aquecerMs"] = double(t.elapsed());
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["heapMB"] = heapMB;
}
BENCHMARK(BM_Partida)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

QUELVANA_BENCH_MAIN(QApplication)
