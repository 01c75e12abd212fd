#pragma once
// Work done off the user-interface thread (decoding pictures, preparing backgrounds): it runs on
// the shared thread pool at the lowest scheduling priority, so that on a busy two-core computer
// the operator's keys and the projection always come first and the background waits.
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>
#include <utility>

namespace quelvana {

// Lowers the calling thread's priority to the least (nice 19 on Linux; never back up, so only
// for pool threads that do background work alone). The application's own thread is never
// lowered: a task it waits for before a pool thread took it runs there (Qt steals it), and
// that thread, with every thread it starts later, would stay at the lowest priority for good.
void PrioridadeDeFundo();

template <typename F> auto EmSegundoPlano(F&& tarefa) {
    return QtConcurrent::run([tarefa = std::forward<F>(tarefa)]() mutable {
        PrioridadeDeFundo();
        return tarefa();
    });
}
// The same on a pool of its own: a long job that must not hold the shared pool's threads.
template <typename F> auto EmSegundoPlano(QThreadPool* pool, F&& tarefa) {
    return QtConcurrent::run(pool, [tarefa = std::forward<F>(tarefa)]() mutable {
        PrioridadeDeFundo();
        return tarefa();
    });
}

// Hands the result of `futuro` to `depois` on `dono`'s thread once it is in. It comes back
// through a watcher `dono` owns: the watcher goes with `dono`, so `depois` never runs once `dono`
// is gone, and the worker never touches `dono` (a continuation given a context object races
// with that object's deletion). A future cancelled or ended by an exception calls nothing.
// `depois` takes the result (nothing for a QFuture<void>).
template <typename T, typename F> void QuandoPronto(QObject* dono, QFuture<T> futuro, F&& depois) {
    auto* vigia = new QFutureWatcher<T>(dono);
    QObject::connect(vigia, &QFutureWatcherBase::finished, vigia,
                     [vigia, depois = std::forward<F>(depois)]() mutable {
                         vigia->deleteLater();
                         const QFuture<T> f = vigia->future();
                         if (f.isCanceled()) return;
                         if constexpr (std::is_void_v<T>)
                             depois();
                         else if (f.resultCount() > 0)
                             depois(f.result());
                     });
    vigia->setFuture(std::move(futuro));
}

} // namespace quelvana
