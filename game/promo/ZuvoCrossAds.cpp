// The feed's download, parsing, pictures and reports. The feed and the pictures come from a
// server we do not control: sizes are bounded, names checked before they touch a path, and a
// picture is kept only when it decodes within its pixel cap (off the main thread).
#include "promo/ZuvoCrossAds.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "core/GlobalVar.h"
#include "lantern/downloads.h"
#include "lantern/files.h"
#include "lantern/log.h"
#include "lantern/picture_decoder.h"
#include "lantern/renderer.h"
#include "lantern/sprite.h"
#include "lantern/stage.h"

// Fetches a JSON feed of promoted units, downloads one picture per unit, and keeps the decoded
// textures by unit name for the sprites that show them. Control runs through callbacks:
// initWithPackageName() starts downloadAds(), whose completion runs parseAds(), which calls
// downloadImage(); that completion calls decodePicture(), and a stage timer then runs
// takePicture(). All state is static, so there is one feed at a time, and feed and pictures share
// the same transfer slots. setServer() must come before initWithPackageName(), which builds the
// request address once and stops when the server is empty.
std::string ZuvoCrossAds::_packageName;
std::string ZuvoCrossAds::_platform;
std::string ZuvoCrossAds::_requestURL;
std::string ZuvoCrossAds::_jsonData;
std::vector<AdsStruct> ZuvoCrossAds::adsVector;
std::array<uint64_t, ZuvoCrossAds::kSlots> ZuvoCrossAds::_downloader{};
std::array<bool, ZuvoCrossAds::kSlots> ZuvoCrossAds::_isDownloading{};
bool ZuvoCrossAds::_isFailedDownload = false;
std::string ZuvoCrossAds::_server;
long ZuvoCrossAds::_connectTimeoutMs = lantern::TransferLimits{}.connectTimeoutMs;
long ZuvoCrossAds::_totalTimeoutMs = lantern::TransferLimits{}.totalTimeoutMs;
std::unique_ptr<lantern::PictureDecoder> ZuvoCrossAds::_decoder;
std::vector<std::pair<std::string, std::shared_ptr<lantern::Texture>>> ZuvoCrossAds::_pictures;

namespace {

std::string internalFolder() { return lantern::files::writablePath() + "internal/"; }

// The slot's flag is cleared by the completion of the transfer started in it, not by an older
// one that was cancelled when the slot was reused.
int takeSlot() {
    const int i = ZuvoCrossAds::getIdleDownloader();
    // release() zeroes the id when a transfer completes, so an id found here belongs to a transfer
    // still under way. That happens when all 25 slots are busy and getIdleDownloader() falls back
    // to slot 0: a 26th concurrent transfer replaces the one there.
    if (ZuvoCrossAds::_downloader[size_t(i)] != 0)
        lantern::Downloads::shared().cancel(ZuvoCrossAds::_downloader[size_t(i)]);
    ZuvoCrossAds::_downloader[size_t(i)] = 0;
    lantern::files::makeDirectories(internalFolder());
    return i;
}

void release(int slot) {
    ZuvoCrossAds::_isDownloading[size_t(slot)] = false;
    ZuvoCrossAds::_downloader[size_t(slot)] = 0;
}

}  // namespace

// The timeouts are read when a transfer starts, so setTimeouts() affects later transfers, not
// those already running.
lantern::TransferLimits ZuvoCrossAds::limits(uint64_t maxBytes) {
    lantern::TransferLimits l;
    l.maxBytes = maxBytes;
    l.connectTimeoutMs = _connectTimeoutMs;
    l.totalTimeoutMs = _totalTimeoutMs;
    return l;
}

void ZuvoCrossAds::setTimeouts(long connectMs, long totalMs) {
    _connectTimeoutMs = connectMs;
    _totalTimeoutMs = totalMs;
}

void ZuvoCrossAds::setServer(const std::string& base) {
    // Each request path begins with '/', so trailing slashes are stripped to join with exactly
    // one. A base made only of slashes ends up empty, which counts as no server.
    _server = base;
    while (!_server.empty() && _server.back() == '/') _server.pop_back();
}

// The server address and the timeouts survive, so initWithPackageName() can follow directly.
// Everything else goes, including decodes still under way, which are dropped with the decoder.
void ZuvoCrossAds::reset() {
    for (uint64_t id : _downloader) {
        if (id) lantern::Downloads::shared().cancel(id);
    }
    if (lantern::Stage* stage = lantern::Stage::current()) {
        stage->unschedule(kRetryKey);
        stage->unschedule(kPicturesKey);
    }
    _decoder.reset();
    _pictures.clear();
    _packageName.clear();
    _platform.clear();
    _requestURL.clear();
    _jsonData.clear();
    adsVector.clear();
    _downloader.fill(0);
    _isDownloading.fill(false);
    _isFailedDownload = false;
}

void ZuvoCrossAds::initWithPackageName(const std::string& package) {
    _packageName = package;
    _platform = "android";
    if (_server.empty()) {
        lantern::logLine("main", "cross-promotion: no server set, no promotion");
        return;
    }
    _requestURL = _server + "/cross/v2/ads_request/" + _packageName + "/" + _platform;
    // The timer repeats every 25 seconds (25 * 1000 ms, turned back into seconds by the scheduler)
    // and keeps running after a success; retryDownload() returns at once unless a feed transfer
    // has failed.
    downloadFailScheduler(&ZuvoCrossAds::retryDownload, int(kRetrySeconds * 1000));
    downloadAds();
}

void ZuvoCrossAds::downloadAds() {
    if (_requestURL.empty()) return;
    const int i = takeSlot();
    const std::string path = lantern::files::writablePath() + kFeedFile;
    _isDownloading[size_t(i)] = true;
    _downloader[size_t(i)] = lantern::Downloads::shared().download(
        _requestURL, path, limits(kMaxFeedBytes), [i, path](const lantern::TransferResult& r) {
            // The slot is freed before parsing because parseAds() starts the picture transfers,
            // which may need this slot too.
            release(i);
            if (!r.ok) {
                // Only the flag is set here; the next timer tick starts the new attempt, so a
                // server that is down is not asked again immediately. Picture transfers never set
                // it.
                _isFailedDownload = true;
                return;
            }
            auto text = lantern::files::readText(path, kMaxFeedBytes);
            // An unreadable file becomes an empty text, which parseAds() rejects as a parse error,
            // leaving the list as it was.
            _jsonData = text ? *text : std::string();
            parseAds();
        });
}

void ZuvoCrossAds::retryDownload() {
    if (!_isFailedDownload) return;
    // Cleared before the new attempt, so that a failure of that attempt can set it again for the
    // next tick.
    _isFailedDownload = false;
    downloadAds();
}

// On the stage's timers, so the calls come on the main thread between frames.
void ZuvoCrossAds::downloadFailScheduler(void (*callback)(), int milliseconds) {
    lantern::Stage* stage = lantern::Stage::current();
    // A second call while the timer exists changes nothing: the first callback and interval stay.
    // Without a stage there is no timer, and a failed feed is not retried.
    if (!stage || stage->isScheduled(kRetryKey)) return;
    stage->schedule([callback](float) { callback(); }, kRetryKey, float(milliseconds) / 1000.0f);
}

void ZuvoCrossAds::parseAds() {
    rapidjson::Document doc;
    // Iterative: the nesting depth of a hostile document cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(_jsonData.c_str(), _jsonData.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        lantern::logLine("main", "cross-promotion: the feed is not a JSON object; list kept");
        return;
    }
    const rapidjson::Value& root = doc;
    auto ads = root.FindMember("ads");
    if (ads == root.MemberEnd() || !ads->value.IsArray()) {
        lantern::logLine("main", "cross-promotion: the feed has no \"ads\" array; list kept");
        return;
    }
    // Entries are appended to adsVector, which only reset() empties. A missing or wrongly typed
    // field keeps its default and the entry is still added; an id written as 7.0 or too large for
    // an int, for example, stays 0.
    for (const auto& element : ads->value.GetArray()) {
        if (!element.IsObject()) continue;
        AdsStruct entry;
        auto id = element.FindMember("id_unit");
        if (id != element.MemberEnd() && id->value.IsInt()) entry.id = id->value.GetInt();
        auto name = element.FindMember("name_unit");
        if (name != element.MemberEnd() && name->value.IsString()) entry.name = name->value.GetString();
        auto url = element.FindMember("url_image");
        if (url != element.MemberEnd() && url->value.IsString()) {
            // The name must be read before this point because it becomes the picture's file name
            // and key. An entry without a name passes an empty one, which picturePath() refuses.
            entry.url = url->value.GetString();
            downloadImage(entry.name, entry.url);
        }
        adsVector.push_back(entry);
    }
}

void ZuvoCrossAds::downloadImage(const std::string& name, const std::string& url) {
    const std::string path = picturePath(name);
    if (path.empty()) {
        lantern::logLine("main", "cross-promotion: unit name refused for a file name (" + std::to_string(name.size()) +
                                     " characters); no picture");
        return;
    }
    const int i = takeSlot();
    _isDownloading[size_t(i)] = true;
    _downloader[size_t(i)] = lantern::Downloads::shared().download(url, path, limits(kMaxPictureBytes),
                                                                   [i, name, path](const lantern::TransferResult& r) {
                                                                       release(i);
                                                                       if (r.ok) decodePicture(name, path);
                                                                   });
}

void ZuvoCrossAds::decodePicture(const std::string& name, const std::string& path) {
    if (!_decoder)
        _decoder = std::make_unique<lantern::PictureDecoder>(
            lantern::PictureDecoder::Limits{kMaxPictureBytes, kMaxPicturePixels});
    // The name travels with the job and comes back as done->key in takePicture(), which finds the
    // file and the texture by it.
    _decoder->decode(name, path);
    lantern::Stage* stage = lantern::Stage::current();
    // Scheduled without an interval, so it runs each frame. One timer serves all pictures in
    // progress; takePicture() removes it when none is left, and the next download schedules it
    // again.
    if (stage && !stage->isScheduled(kPicturesKey)) stage->schedule([](float) { takePicture(); }, kPicturesKey);
}

// Once a frame while pictures are on their way: at most one is taken in.
void ZuvoCrossAds::takePicture() {
    auto done = _decoder ? _decoder->take() : std::nullopt;
    if (done) {
        const std::string path = picturePath(done->key);
        auto at = std::find_if(_pictures.begin(), _pictures.end(), [&](const auto& p) { return p.first == done->key; });
        // An empty image means that decoding was refused or failed. An earlier texture of the same
        // name is dropped as well, since the new download went to the same path and its file is
        // now removed.
        if (done->image.empty()) {
            lantern::logLine("main", "cross-promotion: the picture of " + done->key + " " + done->why + "; not shown");
            lantern::files::removeFile(path);
            if (at != _pictures.end()) _pictures.erase(at);
        } else {
            auto texture = std::make_shared<lantern::Texture>(std::move(done->image), path);
            if (at != _pictures.end()) at->second = std::move(texture);  // a newer download of the same name
            else _pictures.emplace_back(done->key, std::move(texture));
        }
    }
    // Checked on frames that took nothing in as well, so the timer stops as soon as the decoder
    // has nothing outstanding.
    if (picturesPending() == 0)
        if (lantern::Stage* stage = lantern::Stage::current()) stage->unschedule(kPicturesKey);
}

size_t ZuvoCrossAds::picturesPending() { return _decoder ? _decoder->outstanding() : 0; }

bool ZuvoCrossAds::waitForDecodes(double seconds) { return !_decoder || _decoder->waitFinished(seconds); }

int ZuvoCrossAds::getIdleDownloader() {
    for (int i = 0; i < kSlots; ++i) {
        if (!_isDownloading[size_t(i)]) return i;
    }
    // With no free slot the answer is still 0, so the caller must expect slot 0 to be in use;
    // takeSlot() cancels the transfer there first.
    return 0;
}

bool ZuvoCrossAds::isSafeName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    // Explicit ranges keep the test independent of the locale and refuse every non-ASCII byte.
    // Dots and slashes fail too, so "snake_2" passes while "../x" does not, and the path built
    // from a name stays in its folder.
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string ZuvoCrossAds::picturePath(const std::string& name) {
    if (!isSafeName(name)) return {};
    return internalFolder() + "unit_" + name + "_ads.png";
}

namespace {

std::shared_ptr<lantern::Texture> pictureOf(const std::string& name) {
    for (const auto& [unit, texture] : ZuvoCrossAds::_pictures)
        if (unit == name) return texture;
    return nullptr;
}

}  // namespace

bool ZuvoCrossAds::isLoaded(const std::string& name) {
    return !_server.empty() && pictureOf(name) != nullptr;  // files of an earlier run promote nothing
}

// A unit without a picture gets a plain sprite, so iconButton() uses the result without a null
// check. Each call reports an impression, even with the plain sprite, so call it once per display.
std::shared_ptr<lantern::Sprite> ZuvoCrossAds::getSprite(const std::string& name) {
    std::shared_ptr<lantern::Sprite> sprite;
    if (auto texture = isLoaded(name) ? pictureOf(name) : nullptr)
        sprite = lantern::Sprite::createWithTexture(texture, picturePath(name));
    if (!sprite) sprite = lantern::Sprite::create();
    registerImpression(name);
    return sprite;
}

void ZuvoCrossAds::registerImpression(const std::string& name) {
    if (_server.empty()) return;
    const std::string url =
        _server + "/cross/v2/ads_view/" + std::to_string(getAdIdByName(name)) + "/" + _packageName + "/android";
    // The answer is ignored, and the transfer takes no slot, so reset() does not cancel it.
    lantern::Downloads::shared().get(url, limits(kMaxFeedBytes), [](const lantern::TransferResult&) {});
}

void ZuvoCrossAds::open(const std::string& name) {
    if (_server.empty()) return;
    GlobalVar::jniShowUrl(_server + "/cross/v2/ads_click/" + std::to_string(getAdIdByName(name)) + "/" + _packageName +
                          "/android");
}

int ZuvoCrossAds::getAdIdByName(const std::string& name) {
    int id = 0;
    for (const AdsStruct& ad : adsVector) {
        // The search goes on after a match, so the last entry wins: with ids 3 and then 8 under
        // one name, the result is 8. An unknown name gives 0, which then goes into the view or
        // click address.
        if (ad.name == name) id = ad.id;
    }
    return id;
}
