// Searching a library of 10,000 synthetic songs: a lyrics fragment matching about 1 % of them
// (warm), the first search (cold: every file read), listing the whole library, and the memory the
// cache holds against the library's size on disk; AtrasoBusca on 1,000 songs.
#include "biblioteca_sintetica.h"
#include "library/busca.h"

#include <QApplication>
#include <QDirIterator>
#include <QListWidget>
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

static void BM_BuscaLetraQuente(benchmark::State& state) {
    CacheLetras cache;
    BuscaBiblioteca busca(DezMil().dir.path(), cache);
    cache.Aquece(busca.PastaMusicas());
    for (auto _ : state) {
        busca.EsqueceUltimaBusca();
        busca.TimerFind_Timer(QStringLiteral("relicário"));
        benchmark::DoNotOptimize(busca.Entradas());
    }
    state.counters["achadas"] = busca.Entradas().size();
    state.counters["cacheMB"] = cache.BytesEmMemoria() / 1048576.0;
    state.counters["discoMB"] = DezMil().BytesEmDisco() / 1048576.0;
}
BENCHMARK(BM_BuscaLetraQuente)->Unit(benchmark::kMillisecond);

static void BM_PrimeiraBuscaFria(benchmark::State& state) {
    for (auto _ : state) {
        CacheLetras cache;
        BuscaBiblioteca busca(DezMil().dir.path(), cache);
        busca.TimerFind_Timer(QStringLiteral("relicário"));
        benchmark::DoNotOptimize(busca.Entradas());
    }
}
BENCHMARK(BM_PrimeiraBuscaFria)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_ListarTudo(benchmark::State& state) {
    CacheLetras cache;
    BuscaBiblioteca busca(DezMil().dir.path(), cache);
    QListWidget lista;
    lista.setUniformItemSizes(true);
    busca.AoMudarLista([&] {
        lista.setUpdatesEnabled(false);
        lista.clear();
        lista.addItems(busca.Entradas());
        lista.setUpdatesEnabled(true);
    });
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
