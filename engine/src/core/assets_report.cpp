// Registry of assets that were requested but missing.
#include "lantern/assets_report.h"

#include <mutex>

#include "lantern/log.h"

namespace lantern {
namespace {

std::mutex reportMutex;
// A function-local static is built on first use, so assets can be reported even during static
// initialization.
std::vector<MissingAsset>& registry() {
    static std::vector<MissingAsset> list;
    return list;
}

}  // namespace

void reportMissingAsset(const std::string& kind, const std::string& name) {
    std::lock_guard lock(reportMutex);
    for (const auto& m : registry()) {
        // A repeated miss ends here, giving one entry and one log line per kind and name until
        // clearMissingAssets() empties the list.
        if (m.kind == kind && m.name == name) return;
    }
    registry().push_back({kind, name});
    logLine("assets", "missing " + kind + ": " + name);
}

const std::vector<MissingAsset>& missingAssets() { return registry(); }

void clearMissingAssets() {
    std::lock_guard lock(reportMutex);
    registry().clear();
}

}  // namespace lantern
