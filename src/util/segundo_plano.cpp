#include "segundo_plano.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quelvana {

void PrioridadeDeFundo() {
    // On Linux a thread has a nice value of its own; a pool thread keeps it for later tasks,
    // which are background work too.
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    if (::getpriority(PRIO_PROCESS, tid) < 19) ::setpriority(PRIO_PROCESS, tid, 19);
}

} // namespace quelvana
