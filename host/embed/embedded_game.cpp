// The embedded game: start-up through the desktop's Runtime with the host's bridge, input in
// output pixels through the letterbox, frames drawn by the software renderer on request.
#include "embedded_game.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "app/AppDelegate.h"
#include "app/MakerSettings.h"
#include "app/ZuvoVideoAds.h"
#include "c_host_bridge.h"
#include "host_limits.h"
#include "lantern/audio.h"
#include "lantern/log.h"
#include "lantern/stage.h"
#include "promo/ZuvoCrossAds.h"
#include "saved_values.h"

namespace host::embed {
namespace {

constexpr const char* kTag = "embed";
// The design area's shape: a narrower output (a portrait one) shows it whole, letterboxed.
constexpr int kDesignWidth = 1024, kDesignHeight = 768;

// The desktop's caps, whatever the output's orientation.
bool usableSize(int width, int height) {
    // The upper bounds also keep products such as width * 4 in draw well inside an int.
    return width > 0 && height > 0 && width <= kMaxScreenWidth && height <= kMaxScreenHeight;
}

// Null and "" become the same empty string, so callers need one test. Building a std::string
// straight from null would be undefined.
std::string text(const char* s) { return s ? s : ""; }

// The game's application with the host's answers; the web pages have no server and show as
// offline, the cross-promotion feed asks the configured server (none: no promotion).
Runtime::ApplicationFactory applicationFor(const tk_config& config) {
    // The table and the server name are copied here and captured by value, so the factory does not
    // depend on the host keeping its config alive. Without a host the table is all null pointers.
    const tk_host table = config.host ? *config.host : tk_host{};
    const std::string promoServer = text(config.promo_server);
    return [table, promoServer](Runtime& runtime) -> std::unique_ptr<lantern::Application> {
        // The bridge, settings, ad server and saved values are put in place before the AppDelegate
        // is built. The callback holds the runtime by reference, so it must not be called once
        // that runtime is gone.
        HostBridge::install(
            std::make_unique<CHostBridge>(table, [&runtime](const std::string& message) { runtime.fail(message); }));
        // The settings are shared in the process, so a fresh set keeps those of an earlier game
        // from carrying over.
        MakerSettings::current() = MakerSettings{};
        ZuvoCrossAds::setServer(promoServer);
        readSavedValuesFromDisk(runtime.hooks());
        return std::make_unique<AppDelegate>();
    };
}

// Expects a size that start has already checked. A 1080x1920 output is narrower than 4:3, so its
// logical height becomes 1080 * 768 / 1024 = 810; 1920x1080 is kept as it is. A width of 1 would
// round down to a height of 0, hence the minimum of 1.
Options optionsFor(const tk_config& config) {
    Options o;
    o.dataDir = text(config.data_dir);
    o.assetsDir = text(config.assets_dir);
    o.screenWidth = config.screen_width;
    o.screenHeight = config.screen_height;
    // Narrower than the design area (portrait included): the logical screen is the design area's
    // own shape, letterboxed into the output, instead of a screen that crops it.
    if (int64_t(o.screenWidth) * kDesignHeight < int64_t(o.screenHeight) * kDesignWidth)
        o.screenHeight = std::max(1, int(int64_t(o.screenWidth) * kDesignHeight / kDesignWidth));
    o.seed = config.seed;
    return o;
}

}  // namespace

EmbeddedGame::EmbeddedGame(const Options& options, const tk_config& config)
    : runtime_(options, applicationFor(config)) {}

std::unique_ptr<EmbeddedGame> EmbeddedGame::start(const tk_config& config, std::string& why) {
    if (text(config.data_dir).empty() || text(config.assets_dir).empty()) {
        why = "both the data folder and the asset folder are needed";
        return nullptr;
    }
    if (!usableSize(config.screen_width, config.screen_height)) {
        why = "the screen size " + std::to_string(config.screen_width) + "x" + std::to_string(config.screen_height) +
              " is not usable (1x1 to " + std::to_string(kMaxScreenWidth) + "x" + std::to_string(kMaxScreenHeight) +
              " pixels)";
        return nullptr;
    }
    std::unique_ptr<EmbeddedGame> game(new EmbeddedGame(optionsFor(config), config));
    if (!game->runtime_.start(lantern::createRecordingSoundEngine())) {
        // The reason is copied out before the return destroys the game and its runtime with it.
        why = game->runtime_.failure().empty() ? "the game did not start" : game->runtime_.failure();
        return nullptr;
    }
    // Read only after the start, when the stage exists, and before setOutputSize, which fits the
    // box around it. Later output sizes change box_ but not logical_.
    game->logical_ = game->runtime_.stage().visibleSize();
    // Gets the real output size, not the height optionsFor may have reduced, so the bars are
    // counted in.
    game->setOutputSize(config.screen_width, config.screen_height);
    return game;
}

void EmbeddedGame::setOutputSize(int width, int height) {
    // A refused size leaves the previous box in place, so touches go on mapping as before.
    if (!usableSize(width, height)) {
        lantern::logLine(kTag, "output size " + std::to_string(width) + "x" + std::to_string(height) + " ignored");
        return;
    }
    box_ = lantern::platform::fitLetterbox(logical_, float(width), float(height));
}

void EmbeddedGame::touch(int phase, float x, float y) {
    lantern::Stage& stage = runtime_.stage();
    // Uses the box of the last accepted setOutputSize, not the size last given to draw, so the
    // host must report a new size for touches to match the picture.
    const lantern::Vec2 at = lantern::platform::windowToLogical(box_, logical_, {x, y});
    switch (phase) {
        case TK_TOUCH_DOWN:
            if (touching_ || !lantern::platform::onPicture(logical_, at)) return;  // one finger; not on a bar
            touching_ = true;
            stage.touchDown(at);
            return;
        // Moves and ups count only after an accepted down, so a touch that began on a bar stays
        // ignored to its end. An accepted one may leave the picture and still gets its up.
        case TK_TOUCH_MOVE:
            if (touching_) stage.touchMove(at);
            return;
        case TK_TOUCH_UP:
            if (touching_) stage.touchUp(at);
            touching_ = false;
            return;
        case TK_TOUCH_CANCEL:
            if (touching_) stage.touchCancel();
            touching_ = false;
            return;
        default: lantern::logLine(kTag, "unknown touch phase " + std::to_string(phase) + " ignored");
    }
}

void EmbeddedGame::key(int code, bool down) {
    if (down) runtime_.keyDown(code);
    else runtime_.keyUp(code);
}

void EmbeddedGame::acceleration(double x, double y, double z) {
    // One bad component drops the whole sample.
    if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) runtime_.stage().acceleration(x, y, z);
}

void EmbeddedGame::enterBackground() {
    // The finger's up may not arrive while the game is away. Cancelling first ends the touch for
    // the stage, and clearing the flag lets the next down through.
    if (touching_) runtime_.stage().touchCancel();
    touching_ = false;
    runtime_.enterBackground();
}

void EmbeddedGame::enterForeground() { runtime_.enterForeground(); }

void EmbeddedGame::frame(float dt) {
    if (!(dt >= 0)) dt = 0;  // NaN too
    // Must come after the test above, since std::min would hand a NaN back unchanged.
    dt = std::min(dt, float(kMaxFrameSeconds));
    // Delivered before the frame runs, so the game can act on the answer in that same frame.
    deliverVideoResult();
    runtime_.frame(dt);
}

void EmbeddedGame::postVideoResult(bool success) {
    std::lock_guard<std::mutex> lock(videoMutex_);
    videoResult_ = success;
}

void EmbeddedGame::deliverVideoResult() {
    std::optional<bool> result;
    {
        std::lock_guard<std::mutex> lock(videoMutex_);
        // The swap takes the answer and empties the slot in one locked step, so it is delivered
        // once. The callbacks run after the lock is released, so an answer posted meanwhile does
        // not block on them.
        result.swap(videoResult_);
    }
    if (!result) return;
    if (*result) ZuvoVideoAds::onVideoSuccess();
    else ZuvoVideoAds::onVideoCanceled();
}

bool EmbeddedGame::draw(uint8_t* rgba, int width, int height, int stride) {
    // The stride is in bytes and may exceed the row; the padding is left untouched.
    if (!rgba || !usableSize(width, height) || stride < width * 4) return false;
    const auto box = lantern::platform::fitLetterbox(logical_, float(width), float(height));
    // The renderer is kept between draws and rebuilt only when the scale changes. A new size that
    // only widens the bars reuses it.
    if (!renderer_ || rendererScale_ != box.scale) {
        renderer_ = lantern::createSoftwareRenderer(logical_, box.scale);
        rendererScale_ = box.scale;
    }
    runtime_.stage().draw(*renderer_);
    const lantern::Image picture = renderer_->readPixels();
    const int left = int(std::lround(box.x));
    const int top = int(std::lround(box.y));
    for (int row = 0; row < height; ++row) {
        uint8_t* out = rgba + size_t(row) * size_t(stride);
        // The whole row is blacked out first and the picture copied over it, so whatever it does
        // not cover is bar.
        std::memset(out, 0, size_t(width) * 4);
        for (int i = 3; i < width * 4; i += 4) out[i] = 255;  // opaque black bars
        // With top at 555, output row 0 gives -555 and stays black, while row 555 gives the
        // picture's row 0.
        const int src = row - top;
        if (src < 0 || src >= picture.height) continue;
        // Clips the columns to the buffer, as rounding can leave the picture slightly off its
        // edges. With left -1, width 1080 and a picture 1081 wide, from is 1 and to is 1081, so
        // 1080 pixels land at column 0.
        const int from = std::max(0, -left);
        const int to = std::min(picture.width, width - left);
        if (to <= from) continue;
        std::memcpy(out + size_t(left + from) * 4,
                    picture.pixels.data() + (size_t(src) * size_t(picture.width) + size_t(from)) * 4,
                    size_t(to - from) * 4);
    }
    return true;
}

int EmbeddedGame::savedInt(const std::string& key) {
    return runtime_.hooks().readInt ? runtime_.hooks().readInt(key) : 0;
}

}  // namespace host::embed
