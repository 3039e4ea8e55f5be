// The large-block setting takes effect: a freed atlas-sized buffer goes back to the system.
#include "lantern/memory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TK_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TK_OWN_ALLOCATOR 1
#endif

// Whether a 4 MiB block is mapped depends on what the heap already holds free (a chunk left by
// earlier tests serves it from the heap), so the check runs in a freshly started copy of this
// program ("threadsafe" death tests re-execute it), alone whatever ran or runs beside it.
TEST(Memory, LargeBuffersAreMappedEvenAfterALargerOneWasFreed) {
#if !defined(__GLIBC__) || defined(TK_OWN_ALLOCATOR)
    GTEST_SKIP() << "not glibc's allocator";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            lantern::returnLargeBuffersToSystem();
            // Freeing a mapped 8 MiB block would raise glibc's sliding threshold past the next 4 MiB one.
            void* volatile big = std::malloc(8u << 20);
            std::free(big);
            const size_t mappedBefore = mallinfo2().hblkhd;
            void* volatile atlas = std::malloc(4u << 20);
            const size_t mappedAfter = mallinfo2().hblkhd;
            std::free(atlas);
            std::exit(mappedAfter >= mappedBefore + (4u << 20) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}
