#pragma once
// The main of every benchmark program: an offscreen application of the given class (fonts need
// a GUI application, widgets a QApplication), then Google Benchmark.
#include <QtGlobal>

#include <benchmark/benchmark.h>

#define QUELVANA_BENCH_MAIN(Aplicacao)                                                              \
    int main(int argc, char** argv) {                                                               \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                    \
        Aplicacao app(argc, argv);                                                                  \
        benchmark::Initialize(&argc, argv);                                                         \
        benchmark::RunSpecifiedBenchmarks();                                                        \
        return 0;                                                                                   \
    }
