// Start-up of one run: asset search path, writable folder and log, sound, stage, application.
#include "runtime.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "app/HostBridge.h"
#include "lantern/application.h"
#include "lantern/assets_report.h"
#include "lantern/audio.h"
#include "lantern/display.h"
#include "lantern/files.h"
#include "lantern/font.h"
#include "lantern/frame_cache.h"
#include "lantern/log.h"
#include "lantern/random.h"
#include "lantern/stage.h"
#include "lantern/store.h"
#include "lantern/texture_cache.h"
#include "persist/GameStore.h"
#include "sound_filter.h"

namespace host {

// Brings up one run and takes it down again. The constructor only keeps the options and the
// factory; start() does the work in a fixed order, each step leaning on the ones before: asset
// tree, writable folder, log, stage, sound, store, then the application. frame() and the key calls
// use the stage without checking for it, so they belong after a start() that returned true. The
// destructor undoes the process-wide settings, because the stage, store, sound engine and caches
// are reached through shared state.
Runtime::Runtime(const Options& options, ApplicationFactory makeApplication)
    : options_(options), makeApplication_(std::move(makeApplication)) {}

Runtime::~Runtime() {
    // The application goes first, while the stage, the store and the sound engine it was launched
    // on still exist.
    app_.reset();
    stage_.reset();
    HostBridge::install(nullptr);
    // Detached before store_ is destroyed, so GameStore is not left pointing at a dead store.
    GameStore::use(nullptr);
    store_.reset();
    // Pictures and fonts loaded for this run (from its asset folder, at its content scale).
    lantern::FrameCache::shared().clear();
    lantern::TextureCache::shared().clear();
    lantern::clearFontCache();
    lantern::clearMissingAssets();
    lantern::setContentScaleFactor(1);
    lantern::SoundEngine::setShared(lantern::createRecordingSoundEngine());
    lantern::setLogFile("");
}

lantern::SoundEngine& Runtime::sound() { return device_ ? *device_ : lantern::SoundEngine::shared(); }

namespace {

// The generated tree's folders every run reads from (the rest is checked as it is used).
constexpr const char* kRequiredAssetFolders[] = {"tpack", "tpack_scaled", "internal", "sfx", "fonts"};

// Returns an empty string when the tree is usable, otherwise the first problem found: a tree with
// tpack but neither internal nor sfx is reported for internal alone. The error_code overloads turn
// a file system error into "not a directory" instead of an exception.
std::string assetTreeProblem(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        return "the asset folder " + dir + " does not exist (build or reinstall the game, or pass --assets DIR)";
    }
    for (const char* sub : kRequiredAssetFolders) {
        if (!std::filesystem::is_directory(std::filesystem::path(dir) / sub, ec)) {
            return "the asset folder " + dir + " has no " + sub + "/ (build the game, or pass --assets DIR)";
        }
    }
    return {};
}

}  // namespace

void Runtime::fail(const std::string& message) {
    // Later failures are usually consequences. If the application calls fail() while launching,
    // start()'s own "the game did not start" is dropped and the real reason stays.
    if (!failure_.empty()) return;
    failure_ = message;
    std::fprintf(stderr, "tarvo-klinik: %s\n", message.c_str());
    lantern::logLine("host", "stopping: " + message);
    // There is no stage yet when the asset or data folder is refused; start()'s false result ends
    // the run then.
    if (stage_) stage_->requestExit();
}

bool Runtime::start(std::unique_ptr<lantern::SoundEngine> sound) {
    namespace files = lantern::files;
    const std::string assets = options_.assetsDir.empty() ? std::string(TK_DEFAULT_ASSETS) : options_.assetsDir;
    if (std::string problem = assetTreeProblem(assets); !problem.empty()) {
        fail(problem);
        return false;
    }
    files::setSearchPaths({assets});
    if (!options_.dataDir.empty()) files::setWritablePath(options_.dataDir);
    if (std::string why; !files::writableFolderUsable(why)) {
        fail(why + " (pass --data-dir DIR)");
        return false;
    }
    lantern::setLogFile(files::writablePath() + "log.txt");
    lantern::random::seed(options_.seed.value_or(0));

    stage_ = std::make_unique<lantern::Stage>(lantern::Size(float(options_.screenWidth), float(options_.screenHeight)));
    stage_->makeCurrent();

    // Taken before the move below, which leaves sound null.
    device_ = sound.get();
    lantern::SoundEngine::setShared(filterSound(std::move(sound), {options_.mute, options_.noMusic}));
    // The run's own store in its writable folder (the engine's shared one opens only once).
    store_ = std::make_unique<lantern::Store>(files::writablePath() + lantern::Store::kFileName);
    // Must precede the application, so that what it reads while launching comes from this run's
    // store.
    GameStore::use(store_.get());
    hooks_.readInt = [](const std::string& key) { return GameStore::get().getInt(key, 0); };
    hooks_.readBool = [](const std::string& key) { return GameStore::get().getBool(key, false); };
    hooks_.videoResult = [](bool success) {
        lantern::logLine(lantern::LogLevel::Info, "host",
                         std::string("rewarded video: ") + (success ? "success" : "cancel"));
    };

    app_ = makeApplication_(*this);
    if (!app_ || !app_->didFinishLaunching()) {
        fail("the game did not start");
        return false;
    }
    // The application may have launched and still called fail() on the way; that counts as a
    // failed start too.
    return failure_.empty();
}

void Runtime::frame(float dt) {
    // Sent before the stage advances, so this frame already sees the tilt. With no sample nothing
    // is sent.
    if (auto tilt = keyTilt_.sample(dt)) stage_->acceleration(tilt->x, tilt->y, 0);
    stage_->frame(dt);
    lantern::SoundEngine::shared().update();
}

void Runtime::keyDown(int code) {
    if (lantern::KeyTilt::isArrow(code)) keyTilt_.press(code);
    else stage_->keyDown(code);
}

void Runtime::keyUp(int code) {
    if (lantern::KeyTilt::isArrow(code)) keyTilt_.release(code);
    else stage_->keyUp(code);
}

bool Runtime::exitRequested() const { return stage_ && stage_->exitRequested(); }

// Not deduplicated: the application itself must cope with two background calls in a row.
void Runtime::enterBackground() {
    // The key-up of a held arrow may never arrive once the window is in the background, and the
    // tilt would go on.
    keyTilt_.releaseAll();
    app_->didEnterBackground();
}

void Runtime::enterForeground() { app_->willEnterForeground(); }

std::string Runtime::sceneName() const {
    lantern::Node* main = stage_ ? stage_->mainLayer() : nullptr;
    return main ? main->typeName() : std::string();
}

}  // namespace host
