// Pictures from outside the game (downloads) decoded on a worker thread within a pixel cap, and
// handed back one at a time on the caller's (main) thread, so no frame decodes one nor takes in
// more than one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "lantern/image.h"

namespace lantern {

class WorkerPool;

class PictureDecoder {
public:
    struct Limits {
        uint64_t maxBytes = 0;   // the file is refused unread above this
        uint64_t maxPixels = 0;  // width x height as the header declares it, checked before decoding
    };
    struct Result {
        std::string key;
        Image image;      // empty: refused or broken, see why
        std::string why;  // for the log
    };

    explicit PictureDecoder(Limits limits);
    // Pictures not started are dropped; one being decoded finishes first.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Reads and decodes the file on the worker; results come back in the order they were asked.
    void decode(const std::string& key, const std::string& path);
    // The oldest finished result, or nothing yet.
    std::optional<Result> take();
    // Asked for and not taken yet.
    size_t outstanding() const;
    // For tests and benchmarks: until every result asked for is finished (at most seconds).
    bool waitFinished(double seconds) const;

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;
    std::unique_ptr<WorkerPool> workers_;  // ends (joined) before shared_
};

}  // namespace lantern
