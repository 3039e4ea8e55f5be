// The transfers of lantern::Downloads on one libcurl multi handle, moved on by the stage's
// per-frame call; completions are handed out from poll(), so they arrive on the main thread.
#include "lantern/downloads.h"

#include <chrono>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "io/transfer_body.h"
#include "lantern/log.h"
#include "lantern/stage.h"
#include "net/curl_library.h"

namespace lantern {
namespace {

// Runs HTTP downloads on one libcurl multi handle that is made when the first transfer is asked
// for. A started transfer waits in a map under its id while libcurl feeds its body; poll() moves
// the transfers on, turns ended ones into results and then runs their callbacks. A transfer that
// cannot start takes the same way out through a second list, so its callback also waits for a
// poll. The polling is scheduled on the current stage while there is work; without a stage the
// caller has to drive poll() or waitIdle().
constexpr const char* kPollKey = "lantern.downloads";
constexpr const char* kProtocols = "http,https";

// Only called once a transfer has started, that is once libcurl is loaded.
const net::CurlLibrary& curl() { return *net::curlLibrary(); }

}  // namespace

struct Downloads::Impl {
    // Lives on the heap because libcurl holds raw pointers to it and to its error buffer; moving
    // the unique_ptr into the map leaves that address unchanged.
    struct Transfer {
        Transfer(Id id, Done done, std::unique_ptr<io::TransferBody> body)
            : id(id), done(std::move(done)), body(std::move(body)) {}
        Id id = 0;
        CURL* easy = nullptr;
        Done done;
        std::unique_ptr<io::TransferBody> body;
        char error[CURL_ERROR_SIZE] = {};
    };
    struct Finished {
        Done done;
        TransferResult result;
    };

    CURLM* multi = nullptr;
    // Ids start at 1, since 0 is what download() returns when the start failed.
    Id next = 1;
    std::map<Id, std::unique_ptr<Transfer>> transfers;
    std::vector<Finished> failedToStart;  // handed out at the next poll, like any completion

    static size_t write(char* data, size_t size, size_t count, void* user) {
        const size_t n = size * count;
        return static_cast<Transfer*>(user)->body->append(data, n) ? n : 0;  // 0 aborts the transfer
    }

    // Releases the handle; the body (and an unfinished temporary) goes with the entry.
    void release(Transfer& t) {
        // A null handle means it was not made or is already released, so a second call does
        // nothing.
        if (!t.easy) return;
        // The easy handle must leave the multi handle before it is cleaned up.
        curl().multi_remove_handle(multi, t.easy);
        curl().easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    // Reads the status and error text first, because release() destroys the handle they come from.
    // An HTTP error is no transport error here: a 404 answer arrives as CURLE_OK, so the body gets
    // status 404 and an empty text. Without any response the status stays 0.
    TransferResult finish(Transfer& t, CURLcode code) {
        long status = 0;
        curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        const std::string transportError =
            code == CURLE_OK ? std::string() : std::string(t.error[0] ? t.error : curl().easy_strerror(code));
        release(t);
        return t.body->finish(status, transportError);
    }
};

Downloads& Downloads::shared() {
    static Downloads downloads;
    return downloads;
}

Downloads::Downloads() : impl_(std::make_unique<Impl>()) {}

// Drops unfinished transfers without calling their callbacks. Easy handles go first, then the
// multi handle, then libcurl's global state.
Downloads::~Downloads() {
    for (auto& [id, t] : impl_->transfers) impl_->release(*t);
    impl_->transfers.clear();
    if (impl_->multi) {
        curl().multi_cleanup(impl_->multi);
        curl().global_cleanup();
    }
}

Downloads::Id Downloads::get(const std::string& url, const TransferLimits& limits, Done done) {
    return download(url, {}, limits, std::move(done), {});
}

Downloads::Id Downloads::download(const std::string& url, const std::string& path, const TransferLimits& limits,
                                  Done done, Accept accept) {
    ++started_;
    // libcurl is loaded and starts with the first transfer: a run that asks for nothing loads
    // and opens nothing (the multi handle holds a socket pair of its own).
    if (!impl_->multi && net::curlLibrary()) {
        curl().global_init(CURL_GLOBAL_DEFAULT);
        impl_->multi = curl().multi_init();
    }
    auto t = std::make_unique<Impl::Transfer>(
        impl_->next++, std::move(done),
        std::make_unique<io::TransferBody>(url, path, limits.maxBytes, std::move(accept)));
    // Poll from the frame loop while anything is under way.
    if (Stage* stage = Stage::current(); stage && !stage->isScheduled(kPollKey)) {
        // The key check keeps one poll per frame however many transfers are started.
        stage->schedule([this](float) { poll(); }, kPollKey);
    }
    // Queues the callback instead of calling it, so the caller has its return value before the
    // callback runs. The rest of the entry is destroyed when download() returns.
    auto failNow = [&](const std::string& why) {
        logLine("net", url + ": " + why);
        TransferResult r;
        r.error = why;
        impl_->failedToStart.push_back({std::move(t->done), r});
        return Id(0);
    };
    if (!impl_->multi) return failNow("no network library (libcurl)");
    if (std::string why; !t->body->open(why)) return failNow(why);
    t->easy = curl().easy_init();
    if (!t->easy) return failNow("no transfer handle");
    CURL* e = t->easy;
    // libcurl copies string options, so url may go away after this call; the write target, error
    // buffer and private pointer are kept as plain pointers.
    curl().easy_setopt(e, CURLOPT_URL, url.c_str());
    curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(e, CURLOPT_USERAGENT, "tarvo-klinik");
    curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::write);
    curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl().easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl().multi_add_handle(impl_->multi, e) != CURLM_OK) {
        // Cleaned up directly rather than through release(), as the handle did not join the multi
        // handle.
        curl().easy_cleanup(e);
        t->easy = nullptr;
        return failNow("cannot start the transfer");
    }
    // Copied before the move, which leaves t null.
    const Id id = t->id;
    impl_->transfers.emplace(id, std::move(t));
    return id;
}

// The callback of a cancelled transfer is not called. An id that is unknown, 0 or already finished
// is ignored.
void Downloads::cancel(Id id) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return;
    impl_->release(*it->second);
    impl_->transfers.erase(it);
}

bool Downloads::isActive(Id id) const { return impl_->transfers.count(id) != 0; }
size_t Downloads::activeCount() const { return impl_->transfers.size(); }

void Downloads::poll() {
    std::vector<Impl::Finished> finished = std::move(impl_->failedToStart);
    impl_->failedToStart.clear();
    int running = 0;
    // A non-empty map implies a multi handle, because download() gives up before adding an entry
    // when there is none.
    if (!impl_->transfers.empty()) curl().multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = impl_->multi ? curl().multi_info_read(impl_->multi, &left) : nullptr) {
        if (msg->msg != CURLMSG_DONE) continue;
        Impl::Transfer* t = nullptr;
        curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        // Copied out because finish() removes the easy handle, and the message is invalid after
        // that.
        const CURLcode code = msg->data.result;
        TransferResult r = impl_->finish(*t, code);
        finished.push_back({std::move(t->done), std::move(r)});
        impl_->transfers.erase(t->id);
    }
    if (impl_->transfers.empty() && impl_->failedToStart.empty()) {
        if (Stage* stage = Stage::current()) stage->unschedule(kPollKey);
    }
    // Callbacks last: they may start or cancel transfers.
    for (auto& f : finished) {
        // The transfer's entry is already erased here, so cancelling it from another callback of
        // the same poll comes too late to stop this one.
        if (f.done) f.done(f.result);
    }
}

// Polls at least once, even for zero seconds, and runs callbacks on the calling thread. The time
// is checked between waits of up to 20 ms, so it can overrun slightly.
bool Downloads::waitIdle(double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    for (;;) {
        poll();
        if (impl_->transfers.empty() && impl_->failedToStart.empty()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        if (impl_->multi) curl().multi_poll(impl_->multi, nullptr, 0, 20, nullptr);
    }
}

}  // namespace lantern
