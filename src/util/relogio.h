#pragma once
// The program's monotonic clock in milliseconds, for the things that measure time between
// events (quick stanza keys, the notices ticker); each takes it as a replaceable function so
// tests can give their own.
#include <QElapsedTimer>

namespace quelvana {

inline qint64 MilissegundosMonotonicos() {
    static const QElapsedTimer inicio = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return inicio.elapsed();
}

} // namespace quelvana
