// The browser's persistent storage under the data folder: the virtual file system keeps files in
// memory, and a sync copies them into IndexedDB. A save counts as made only when a sync that
// started after it has finished.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace host::web {

class StorageSync {
public:
    static StorageSync& shared();

    // Starts a sync covering every file written so far (or queues one behind the sync under way);
    // done(true) once it has finished, done(false) when the browser refused it. Callbacks arrive
    // between frames, on the page's one thread.
    void sync(std::function<void(bool stored)> done = {});
    // No sync running nor waiting.
    bool idle() const { return !running_ && wanted_ == finished_; }
    // Called by the page when a sync ends.
    void finished(bool ok);

private:
    void start();

    struct Waiting {
        uint64_t generation;
        std::function<void(bool)> done;
    };
    uint64_t wanted_ = 0;    // syncs asked for
    uint64_t started_ = 0;   // the request the running sync covers
    uint64_t finished_ = 0;  // the request the last finished sync covered
    bool running_ = false;
    std::vector<Waiting> waiting_;
};

// The game's save reports go through the sync: a failed save is told at once, a made one only
// once the browser's storage has it (and a refused sync is told as a failed save).
void reportSavesAfterSync();

}  // namespace host::web
