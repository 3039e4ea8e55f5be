// The file layer's fault hook (empty unless a test installs one).
#include "io/fault_injection.h"

#include <cerrno>

namespace lantern::io {
namespace {

FaultHook& hook() {
    static FaultHook h;
    return h;
}

}  // namespace

void setFaultHook(FaultHook h) { hook() = std::move(h); }

int injectedFault(FileStep step, const std::string& path) {
    if (!hook()) return 0;
    int e = hook()(step, path);
    if (e) errno = e;
    return e;
}

}  // namespace lantern::io
