#include "segundo_plano.h"

#include <QCoreApplication>
#include <QThread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quelvana {

void PrioridadeDeFundo() {
    // On Linux a thread has a nice value of its own; a pool thread keeps it for later tasks,
    // which are background work too.
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    // The application's own thread: the one of its event loop, and the process's first (its id
    // is the process's).
    const QCoreApplication* app = QCoreApplication::instance();
    if (tid == static_cast<id_t>(::getpid()) || (app && app->thread() == QThread::currentThread()))
        return;
    if (::getpriority(PRIO_PROCESS, tid) < 19) ::setpriority(PRIO_PROCESS, tid, 19);
}

} // namespace quelvana
