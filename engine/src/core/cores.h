// How many cores this process may run on.
#pragma once

namespace lantern {

// The affinity mask where the system tells it (a run pinned to two cores gets 2), else the
// machine's core count; at least 1.
int availableCores();

// False in a build without threads (WebAssembly without shared memory): availableCores() is then
// 1 and the engine's workers run their jobs on the calling thread.
constexpr bool threadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

}  // namespace lantern
