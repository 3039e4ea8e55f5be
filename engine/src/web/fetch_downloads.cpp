// lantern::Downloads in a browser: each transfer is a fetch() of the page, its body streamed in
// chunks into memory or into "NAME.part" in the virtual file system, which is renamed only when
// whole and accepted. The browser's callbacks only record what happened; completions are handed
// out from poll(), the stage's per-frame call, like the libcurl build's.
//
// What the browser decides for itself: redirects (it follows up to 20, and only to http and
// https), and which servers answer at all (a server of another origin must allow the page by
// CORS). The time limits and the body cap are ours: a connect timer until the answer's headers
// arrive, a total timer, and the cap counted over the chunks as they come.
#include <emscripten.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "io/transfer_body.h"
#include "lantern/downloads.h"
#include "lantern/log.h"
#include "lantern/stage.h"

namespace {

constexpr const char* kPollKey = "lantern.downloads";

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The browser's callbacks reach the shared Downloads through these (set while it lives).
std::function<bool(uint64_t id, const char* data, size_t n)> gChunk;
std::function<void(uint64_t id, long status, const std::string& error)> gDone;

}  // namespace

// clang-format off
EM_JS(void, tk_fetch_start, (double id, const char* address, double connectMs, double totalMs), {
    const url = UTF8ToString(address);
    const control = new AbortController();
    let why = "";
    const stop = (reason) => { if (!why) why = reason; control.abort(); };
    const connect = setTimeout(() => stop("no answer within " + connectMs + " ms"), connectMs);
    const total = setTimeout(() => stop("not finished within " + totalMs + " ms"), totalMs);
    Module.tkFetches = Module.tkFetches || {};
    Module.tkFetches[id] = control;
    const finish = (status, error) => {
        clearTimeout(connect);
        clearTimeout(total);
        if (!Module.tkFetches[id]) return;  // cancelled
        delete Module.tkFetches[id];
        const text = stringToNewUTF8(error);
        _tk_fetch_done(id, status, text);
        _free(text);
    };
    fetch(url, {signal: control.signal, redirect: "follow", credentials: "omit", cache: "no-store"})
        .then(async (answer) => {
            clearTimeout(connect);
            const reader = answer.body ? answer.body.getReader() : null;
            while (reader) {
                const part = await reader.read();
                if (part.done) break;
                const bytes = part.value;
                const at = _malloc(bytes.length);
                HEAPU8.set(bytes, at);
                const taken = _tk_fetch_chunk(id, at, bytes.length);
                _free(at);
                if (!taken) { stop("refused"); finish(answer.status, why); return; }
            }
            finish(answer.status, "");
        })
        .catch((e) => finish(0, why || String(e && e.message ? e.message : e)));
});

EM_JS(void, tk_fetch_cancel, (double id), {
    const control = Module.tkFetches && Module.tkFetches[id];
    if (!control) return;
    delete Module.tkFetches[id];
    control.abort();
});
// clang-format on

namespace lantern {

struct Downloads::Impl {
    struct Transfer {
        Done done;
        std::unique_ptr<io::TransferBody> body;
    };
    struct Finished {
        Done done;
        TransferResult result;
    };

    Id next = 1;
    std::map<Id, std::unique_ptr<Transfer>> transfers;
    std::vector<Finished> finished;  // handed out at the next poll

    bool chunk(Id id, const char* data, size_t n) {
        auto it = transfers.find(id);
        return it != transfers.end() && it->second->body->append(data, n);
    }

    void done(Id id, long status, const std::string& browserError) {
        auto it = transfers.find(id);
        if (it == transfers.end()) return;
        Transfer& t = *it->second;
        TransferResult r = t.body->finish(status, browserError);
        finished.push_back({std::move(t.done), std::move(r)});
        transfers.erase(it);
    }
};

}  // namespace lantern

extern "C" {

EMSCRIPTEN_KEEPALIVE int tk_fetch_chunk(double id, const char* data, int n) {
    return gChunk && n >= 0 && gChunk(uint64_t(id), data, size_t(n)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tk_fetch_done(double id, int status, const char* error) {
    if (gDone) gDone(uint64_t(id), status, error ? error : "");
}

}  // extern "C"

namespace lantern {

Downloads& Downloads::shared() {
    static Downloads downloads;
    return downloads;
}

Downloads::Downloads() : impl_(std::make_unique<Impl>()) {
    Impl* impl = impl_.get();
    gChunk = [impl](uint64_t id, const char* data, size_t n) { return impl->chunk(id, data, n); };
    gDone = [impl](uint64_t id, long status, const std::string& error) { impl->done(id, status, error); };
}

Downloads::~Downloads() {
    for (auto& [id, t] : impl_->transfers) tk_fetch_cancel(double(id));
    impl_->transfers.clear();
    gChunk = nullptr;
    gDone = nullptr;
}

Downloads::Id Downloads::get(const std::string& url, const TransferLimits& limits, Done done) {
    return download(url, {}, limits, std::move(done), {});
}

Downloads::Id Downloads::download(const std::string& url, const std::string& path, const TransferLimits& limits,
                                  Done done, Accept accept) {
    ++started_;
    if (Stage* stage = Stage::current(); stage && !stage->isScheduled(kPollKey)) {
        stage->schedule([this](float) { poll(); }, kPollKey);
    }
    auto t = std::make_unique<Impl::Transfer>(Impl::Transfer{
        std::move(done), std::make_unique<io::TransferBody>(url, path, limits.maxBytes, std::move(accept))});
    auto failNow = [&](const std::string& why) {
        logLine("net", url + ": " + why);
        TransferResult r;
        r.error = why;
        impl_->finished.push_back({std::move(t->done), r});
        return Id(0);
    };
    if (!startsWith(url, "http://") && !startsWith(url, "https://")) return failNow("only http and https are spoken");
    if (std::string why; !t->body->open(why)) return failNow(why);
    const Id id = impl_->next++;
    impl_->transfers.emplace(id, std::move(t));
    tk_fetch_start(double(id), url.c_str(), double(limits.connectTimeoutMs), double(limits.totalTimeoutMs));
    return id;
}

void Downloads::cancel(Id id) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return;
    tk_fetch_cancel(double(id));
    impl_->transfers.erase(it);
}

bool Downloads::isActive(Id id) const { return impl_->transfers.count(id) != 0; }
size_t Downloads::activeCount() const { return impl_->transfers.size(); }

void Downloads::poll() {
    std::vector<Impl::Finished> finished = std::move(impl_->finished);
    impl_->finished.clear();
    if (impl_->transfers.empty() && impl_->finished.empty()) {
        if (Stage* stage = Stage::current()) stage->unschedule(kPollKey);
    }
    // Callbacks last: they may start or cancel transfers.
    for (auto& f : finished) {
        if (f.done) f.done(f.result);
    }
}

// The page's one thread cannot wait for the network: what has arrived is delivered.
bool Downloads::waitIdle(double /*realSeconds*/) {
    poll();
    return impl_->transfers.empty() && impl_->finished.empty();
}

}  // namespace lantern
