// The picture decoder: one worker thread of its own (results keep their order) and the state
// it shares with the caller behind a lock; the worker ends before that state does.
#include "lantern/picture_decoder.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "core/worker_pool.h"
#include "lantern/files.h"
#include "render/image_header.h"

namespace lantern {

// Decodes picture files on a worker thread and hands the results back in the order they were asked
// for. decode counts a request and posts a job; the job runs decodeFile without the lock, then
// takes it to queue the result for take. The mutex guards finished and outstanding, while limits
// is set before the first job and only read afterwards. outstanding counts requests not yet taken,
// including those already finished.
struct PictureDecoder::Shared {
    Limits limits;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<Result> finished;
    size_t outstanding = 0;
};

namespace {

PictureDecoder::Result decodeFile(const PictureDecoder::Limits& limits, std::string key, const std::string& path) {
    // A result starts with no picture and no reason; each failure fills in why, and success leaves
    // it empty.
    PictureDecoder::Result r{std::move(key), {}, {}};
    auto bytes = files::readAll(path, limits.maxBytes);
    if (!bytes) {
        r.why = "cannot be read within " + std::to_string(limits.maxBytes) + " bytes";
        return r;
    }
    auto declared = declaredImageSize(*bytes);
    if (!declared) {
        r.why = "not a PNG or JPEG picture";
        return r;
    }
    // Checked from the declared size before decoding, so a small file cannot demand a huge
    // picture. The product is 64-bit: 65536 x 65536 is 4294967296, which would wrap to 0 in 32
    // bits.
    if (uint64_t(declared->width) * declared->height > limits.maxPixels) {
        r.why = "declares " + std::to_string(declared->width) + "x" + std::to_string(declared->height) +
                " pixels, more than " + std::to_string(limits.maxPixels);
        return r;
    }
    r.image = decodeImage(*bytes, path);
    if (r.image.empty()) r.why = "does not decode";
    return r;
}

}  // namespace

PictureDecoder::PictureDecoder(Limits limits)
    : shared_(std::make_unique<Shared>()), workers_(std::make_unique<WorkerPool>(1)) {
    shared_->limits = limits;
}

// Jobs hold a bare pointer to Shared, so the pool must go while shared_ still exists.
PictureDecoder::~PictureDecoder() { workers_.reset(); }

void PictureDecoder::decode(const std::string& key, const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        // Counted before posting, so waitFinished cannot miss a job that has not started.
        ++shared_->outstanding;
    }
    Shared* shared = shared_.get();
    workers_->post([shared, key, path] {
        Result r = decodeFile(shared->limits, key, path);
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->finished.push_back(std::move(r));
        shared->changed.notify_all();
    });
}

std::optional<PictureDecoder::Result> PictureDecoder::take() {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->finished.empty()) return std::nullopt;
    Result r = std::move(shared_->finished.front());
    shared_->finished.pop_front();
    --shared_->outstanding;
    return r;
}

size_t PictureDecoder::outstanding() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->outstanding;
}

bool PictureDecoder::waitFinished(double seconds) const {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    // Returns false on timeout. With 3 requests and 1 taken, it waits until finished holds 2; with
    // none outstanding it returns true at once.
    return shared_->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                     [&] { return shared_->finished.size() == shared_->outstanding; });
}

}  // namespace lantern
