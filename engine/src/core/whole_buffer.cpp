// The storage is reserved first (a fresh mapping: every large block is mapped, see
// returnLargeBuffersToSystem), the huge pages asked for over its aligned inside, its pages made in
// one call, then zeroed by resize.
#include "core/whole_buffer.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace lantern {

void resizeWholeBuffer(std::vector<uint8_t>& buffer, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    if (buffer.empty() && bytes >= 2 * kHugePage) {
        buffer.reserve(bytes);
        const auto start = reinterpret_cast<uintptr_t>(buffer.data());
        const uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
        const uintptr_t to = (start + bytes) & ~(kHugePage - 1);
        // Only advice: where the system says no, the pages are the usual ones.
        if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#if defined(MADV_POPULATE_WRITE)
        // The whole buffer's pages made at once, not one fault at a time (Linux 5.14 on).
        const uintptr_t page = start & ~uintptr_t(4095);
        ::madvise(reinterpret_cast<void*>(page), start + bytes - page, MADV_POPULATE_WRITE);
#endif
    }
#endif
    buffer.resize(bytes);
}

}  // namespace lantern
