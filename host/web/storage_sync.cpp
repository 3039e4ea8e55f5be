// IndexedDB syncs of the data folder (FS.syncfs of the mounted IDBFS), one at a time.
#include "storage_sync.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "core/SaveNotice.h"
#include "lantern/log.h"
#include "persist/ZuvoUserData.h"

// clang-format off
EM_JS(void, tk_storage_sync_start, (), {
    FS.syncfs(false, (error) => {
        if (error) console.warn("tarvo-klinik: the browser's storage refused the save", error);
        _tk_storage_sync_done(error ? 0 : 1);
    });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void tk_storage_sync_done(int ok) {
    host::web::StorageSync::shared().finished(ok != 0);
}

// For the page and its tests: 1 when no sync is running or waiting.
extern "C" EMSCRIPTEN_KEEPALIVE int tk_storage_idle() { return host::web::StorageSync::shared().idle() ? 1 : 0; }

namespace host::web {

StorageSync& StorageSync::shared() {
    static StorageSync sync;
    return sync;
}

void StorageSync::sync(std::function<void(bool)> done) {
    ++wanted_;
    if (done) waiting_.push_back({wanted_, std::move(done)});
    if (!running_) start();
}

void StorageSync::start() {
    running_ = true;
    started_ = wanted_;
    tk_storage_sync_start();
}

void StorageSync::finished(bool ok) {
    running_ = false;
    finished_ = started_;
    if (!ok) lantern::logLine("web", "the browser's storage did not take the saved progress");
    // Those covered by this sync hear now; later ones wait for the next.
    std::vector<Waiting> told;
    std::vector<Waiting> later;
    for (auto& w : waiting_) (w.generation <= finished_ ? told : later).push_back(std::move(w));
    waiting_ = std::move(later);
    if (wanted_ > finished_) start();
    for (auto& w : told) w.done(ok);
}

void reportSavesAfterSync() {
    ZuvoUserData::setSaveListener([](const std::string& key, bool saved) {
        if (!saved) {
            SaveNotice::saveResult(key, false);
            return;
        }
        StorageSync::shared().sync([key](bool stored) { SaveNotice::saveResult(key, stored); });
    });
}

}  // namespace host::web
