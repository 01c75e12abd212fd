#pragma once
// Work done off the user-interface thread (decoding pictures, preparing backgrounds): it runs on
// the shared thread pool at the lowest scheduling priority, so that on a busy two-core computer
// the operator's keys and the projection always come first and the background waits.
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace quelvana {

// Lowers the calling thread's priority to the least (nice 19 on Linux; never back up, so only
// for pool threads that do background work alone).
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

} // namespace quelvana
