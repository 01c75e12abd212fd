// Searching a library of 10,000 synthetic songs: a lyrics fragment matching about 1 % of them
// (warm), the first search (cold: every file read), listing the whole library, and the memory the
// cache holds against the library's size on disk; the same search and first search answered from
// the lyrics copy kept between runs; AtrasoBusca on 1,000 songs.
#include "biblioteca_sintetica.h"
#include "library/ListaDasMusicas.h"
#include "library/busca.h"
#include "library/copia_letras.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "principal.h"

using namespace quelvana;

namespace {
struct Biblioteca {
    QTemporaryDir dir;
    explicit Biblioteca(int n) { GeraBiblioteca(dir.path() + QStringLiteral("/Musicas"), n); }
    qint64 BytesEmDisco() const {
        qint64 t = 0;
        QDirIterator it(dir.path() + QStringLiteral("/Musicas"), QDir::Files);
        while (it.hasNext()) {
            it.next();
            t += it.fileInfo().size();
        }
        return t;
    }
};
Biblioteca& DezMil() {
    static Biblioteca b(10000);
    return b;
}
} // namespace

static void BM_PrimeiraBuscaFria(benchmark::State& state) {
    for (auto _ : state) {
        CacheLetras cache;
        BuscaBiblioteca busca(DezMil().dir.path(), cache);
        busca.BuscaMusicas(busca.PastaMusicas(), QStringLiteral("relicário"));
        benchmark::DoNotOptimize(busca.Entradas());
    }
}
BENCHMARK(BM_PrimeiraBuscaFria)->Unit(benchmark::kMillisecond)->Iterations(3);

// The copy written once by a warm-up, as the run before this one left it.
QString PastaDasCopias() {
    static QTemporaryDir copias;
    static const bool feita = [] {
        CacheLetras cache(copias.path());
        cache.Aquece(DezMil().dir.path() + QStringLiteral("/Musicas"));
        return true;
    }();
    Q_UNUSED(feita);
    return copias.path();
}

// The same search, warm: the lyrics on the heap, or read from the copy.
static void BM_BuscaLetraQuente(benchmark::State& state, bool daCopia) {
    CacheLetras cache(daCopia ? PastaDasCopias() : QString());
    BuscaBiblioteca busca(DezMil().dir.path(), cache);
    cache.Aquece(busca.PastaMusicas());
    for (auto _ : state) {
        busca.EsqueceUltimaBusca();
        busca.BuscaMusicas(busca.PastaMusicas(), QStringLiteral("relicário"));
        benchmark::DoNotOptimize(busca.Entradas());
    }
    state.counters["achadas"] = busca.Entradas().size();
    state.counters["memoriaMB"] = cache.BytesEmMemoria() / 1048576.0;
    state.counters["copiaMB"] = cache.BytesEmCopia() / 1048576.0;
    state.counters["discoMB"] = DezMil().BytesEmDisco() / 1048576.0;
}
BENCHMARK_CAPTURE(BM_BuscaLetraQuente, na_memoria, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuscaLetraQuente, da_copia, true)->Unit(benchmark::kMillisecond);

// A new run's first search: the copy opened, every song compared with its file.
static void BM_PrimeiraBuscaDaCopia(benchmark::State& state) {
    const QString copias = PastaDasCopias();
    for (auto _ : state) {
        CacheLetras cache(copias);
        BuscaBiblioteca busca(DezMil().dir.path(), cache);
        busca.BuscaMusicas(busca.PastaMusicas(), QStringLiteral("relicário"));
        benchmark::DoNotOptimize(busca.Entradas());
    }
}
BENCHMARK(BM_PrimeiraBuscaDaCopia)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening the copy (its index read and checked): on the start's path.
static void BM_AbreCopia(benchmark::State& state) {
    const QString pasta = DezMil().dir.path() + QStringLiteral("/Musicas");
    const QString arquivo = CopiaDeLetras::ArquivoDe(PastaDasCopias(), pasta);
    for (auto _ : state) {
        auto copia = CopiaDeLetras::Abre(arquivo, pasta);
        if (!copia) state.SkipWithError("no copy");
        benchmark::DoNotOptimize(copia);
    }
}
BENCHMARK(BM_AbreCopia)->Unit(benchmark::kMillisecond);

// Writing a new copy of the whole library (the end of a warm-up that found songs changed).
static void BM_GravaCopia(benchmark::State& state) {
    const QString pasta = DezMil().dir.path() + QStringLiteral("/Musicas");
    auto copia = CopiaDeLetras::Abre(CopiaDeLetras::ArquivoDe(PastaDasCopias(), pasta), pasta);
    QTemporaryDir destino;
    for (auto _ : state) {
        auto g =
            CopiaDeLetras::Gravador::Comeca(destino.path() + QStringLiteral("/c.copia"), pasta);
        for (int i = 0; g && i < copia->Quantas(); ++i) {
            CopiaDeLetras::Musica m;
            m.nome = QString::number(i);
            m.tamanho = copia->Tamanho(i);
            m.modificado = copia->Modificado(i);
            if (!copia->LeLetra(i, m.letra) || !g->Poe(m)) g.reset();
        }
        if (!g || !g->Termina()) state.SkipWithError("not written");
    }
    state.counters["porMusica"] =
        benchmark::Counter(copia->Quantas(), benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_GravaCopia)->Unit(benchmark::kMillisecond);

// A keystroke in the search field at 10,000 songs (warm): how long the user-interface thread is
// held before it is free again (the search goes to the worker), and, apart, how long until the
// results are in the list. Each key is a different text, so none refines the one before.
static void BM_TeclaNaBusca(benchmark::State& state) {
    CacheLetras cache;
    BuscaBiblioteca busca(DezMil().dir.path(), cache);
    cache.Aquece(busca.PastaMusicas());
    ListaDasMusicas lista;
    busca.AoMudarLista([&] { lista.Define(busca.Entradas()); });
    const QStringList teclas{QStringLiteral("relicário"), QStringLiteral("graça"),
                             QStringLiteral("luz do"), QStringLiteral("caminho")};
    qint64 ate = 0, n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        busca.TimerFind_Timer(teclas[int(n % teclas.size())]);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        while (busca.BuscaEmCurso())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        ate += t.nsecsElapsed();
        ++n;
    }
    state.counters["resultadosMs"] = double(ate) / double(std::max<qint64>(1, n)) / 1e6;
}
BENCHMARK(BM_TeclaNaBusca)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

static void BM_ListarTudo(benchmark::State& state) {
    CacheLetras cache;
    BuscaBiblioteca busca(DezMil().dir.path(), cache);
    ListaDasMusicas lista;
    busca.AoMudarLista([&] { lista.Define(busca.Entradas()); });
    for (auto _ : state)
        busca.ExibeTodas(false);
    state.counters["itens"] = lista.count();
}
BENCHMARK(BM_ListarTudo)->Unit(benchmark::kMillisecond);

static void BM_AtrasoBuscaMil(benchmark::State& state) {
    Biblioteca mil(1000);
    CacheLetras cache;
    BuscaBiblioteca busca(mil.dir.path(), cache);
    cache.Aquece(busca.PastaMusicas());
    for (auto _ : state)
        busca.ExibeTodas(true);
    state.counters["AtrasoBusca"] = busca.AtrasoBusca();
}
BENCHMARK(BM_AtrasoBuscaMil)->Unit(benchmark::kMillisecond)->Iterations(5);

QUELVANA_BENCH_MAIN(QApplication)
