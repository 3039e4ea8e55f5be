// Holds the installed host bridge.
#include "app/HostBridge.h"

namespace {

// Owns the one bridge, created on first use as the silent default, so current() works before any
// install().
std::unique_ptr<HostBridge>& slot() {
    static std::unique_ptr<HostBridge> bridge = std::make_unique<HostBridge>();
    return bridge;
}

}  // namespace

HostBridge& HostBridge::current() { return *slot(); }

void HostBridge::install(std::unique_ptr<HostBridge> bridge) {
    // Null brings the silent default back; references taken from current() die with the replaced
    // bridge.
    slot() = bridge ? std::move(bridge) : std::make_unique<HostBridge>();
}
