// Start-up of one run: asset search path, writable folder and log, sound, stage, application.
#include "runtime.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app_factory.h"
#include "lantern/application.h"
#include "lantern/audio.h"
#include "lantern/files.h"
#include "lantern/log.h"
#include "lantern/random.h"
#include "lantern/stage.h"
#include "lantern/store.h"

namespace host {

Runtime::Runtime(const Options& options) : options_(options) {}

Runtime::~Runtime() {
    app_.reset();
    stage_.reset();
}

lantern::SoundEngine& Runtime::sound() { return lantern::SoundEngine::shared(); }

namespace {

// The generated tree's folders every run reads from (the rest is checked as it is used).
constexpr const char* kRequiredAssetFolders[] = {"tpack", "tpack_scaled", "internal", "sfx", "fonts"};

std::string assetTreeProblem(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return "the asset folder " + dir + " does not exist";
    for (const char* sub : kRequiredAssetFolders) {
        if (!std::filesystem::is_directory(std::filesystem::path(dir) / sub, ec)) {
            return "the asset folder " + dir + " has no " + sub + "/ (build the game, or pass --assets DIR)";
        }
    }
    return {};
}

}  // namespace

void Runtime::fail(const std::string& message) {
    if (!failure_.empty()) return;
    failure_ = message;
    std::fprintf(stderr, "tarvo-klinik: %s\n", message.c_str());
    lantern::logLine("host", "stopping: " + message);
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

    stage_ = std::make_unique<lantern::Stage>(
        lantern::Size(float(options_.screenWidth), float(options_.screenHeight)));
    stage_->makeCurrent();

    lantern::SoundEngine::setShared(std::move(sound));
    hooks_.readInt = [](const std::string& key) { return lantern::Store::shared().getInt(key, 0); };
    hooks_.readBool = [](const std::string& key) { return lantern::Store::shared().getBool(key, false); };
    hooks_.videoResult = [](bool success) {
        lantern::logLine("host", std::string("rewarded video: ") + (success ? "success" : "cancel"));
    };

    app_ = createApplication(*this);
    if (!app_ || !app_->didFinishLaunching()) {
        fail("the game did not start");
        return false;
    }
    return failure_.empty();
}

void Runtime::frame(float dt) {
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
    keyTilt_.releaseAll();
    app_->didEnterBackground();
}

void Runtime::enterForeground() { app_->willEnterForeground(); }

std::string Runtime::sceneName() const {
    lantern::Node* main = stage_ ? stage_->mainLayer() : nullptr;
    return main ? main->typeName() : std::string();
}

}  // namespace host
