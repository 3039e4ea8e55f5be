// The allocator setting behind returnLargeBuffersToSystem (glibc; elsewhere nothing to do).
#include "lantern/memory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc; tested below

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lantern {

void returnLargeBuffersToSystem() {
#if defined(__GLIBC__)
    // A fixed threshold also turns off the sliding one: every block of 1 MiB or more is mapped.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace lantern
