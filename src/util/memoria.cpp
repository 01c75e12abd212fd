/*
 * Asks glibc to trim its heaps; elsewhere the call does nothing.
 */
#include "memoria.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quelvana {

void DevolveMemoriaLivre() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace quelvana
