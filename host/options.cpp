// Command-line parsing for the desktop program.
#include "options.h"

#include <charconv>
#include <cstring>

#include "lantern/files.h"
#include "lantern/store.h"

namespace host {
namespace {

// One frame (a screenshot, the software surface) is width x height x 4 bytes: 8K UHD (130 MB)
// is the largest screen that makes sense.
constexpr unsigned kMinScreenSide = 64;
constexpr unsigned kMaxScreenWidth = 7680;
constexpr unsigned kMaxScreenHeight = 4320;
constexpr unsigned kMaxScreenAspect = 3;

bool parseUnsigned(const std::string& text, unsigned& out) {
    auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool parseScreen(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned uw = 0, uh = 0;
    if (!parseUnsigned(text.substr(0, x), uw) || !parseUnsigned(text.substr(x + 1), uh)) return false;
    if (uw < kMinScreenSide || uh < kMinScreenSide || uw > kMaxScreenWidth || uh > kMaxScreenHeight) return false;
    // A landscape game: from square to a little past the widest phones (21:9).
    if (uw < uh || uw > uh * kMaxScreenAspect) return false;
    w = int(uw);
    h = int(uh);
    return true;
}

}  // namespace

const char* usageText() {
    return "Usage: tarvo-klinik [options]\n"
           "  --help                 this text\n"
           "  --version              the program's version\n"
           "  --headless             run off-screen (no window, silent sound)\n"
           "  --script FILE|-        run a test script (with --headless); - reads standard input\n"
           "  --seed N               seed of the shared random generator\n"
           "  --screen WxH           screen size in pixels (default 1024x768)\n"
           "  --fullscreen           start in fullscreen (F11 toggles)\n"
           "  --window               start in a window (also with --fullscreen or --kiosk)\n"
           "  --renderer auto|gl|software\n"
           "                         what draws the window: gl = SDL's accelerated renderer, software = the\n"
           "                         game's own software renderer copied into the window; auto (default)\n"
           "                         takes software where GL would only be emulated (no GPU device)\n"
           "  --low-device           behave as a low-end device (half-resolution art)\n"
           "  --offline              no internet, no rewarded video\n"
           "  --no-video             internet, but no rewarded video ready\n"
           "  --data-dir DIR         folder for saved progress and logs\n"
           "  --assets DIR           the generated asset tree\n"
           "  --promo-server URL     cross-promotion server (none: no promotion, no request)\n"
           "  --store-url URL        server of the store page (else $TARVO_STORE_URL; none: offline)\n"
           "  --more-url URL         server of the more-apps page (else $TARVO_MORE_URL; none: offline)\n"
           "  --no-links             kiosk use: no link, mail or page leaves the game\n"
           "  --demo                 the engine demo screens instead of the game\n"
           "  --verbose              every log line on stderr (else warnings and errors only, or the level\n"
           "                         in $LANTERN_LOG: debug, info, warning or error)\n"
           "Family settings:\n"
           "  --lang id|en           play in Indonesian or English; stored as the parents' switch does, and\n"
           "                         a first start then skips the language choice\n"
           "  --mute                 no sound at all for this run\n"
           "  --no-music             no music for this run (voices and effects still play)\n"
           "  --kiosk                fullscreen and locked to the game: closing the window or a key chord\n"
           "                         such as Alt+F4 does nothing, the exit dialog's exit and every road\n"
           "                         out ask the grown-up check first; Esc still walks back in the game\n"
           "  --reset-progress       clear the saved progress (stars, the day's patients, the language,\n"
           "                         the music switch) after asking y/N on the terminal\n"
           "  --yes                  with --reset-progress: clear without asking\n"
           "Keys in a window: mouse = touch, Esc or Backspace = back, arrow keys tilt the device\n"
           "(0.1 g when pressed, growing to 1 g after a second held, level again on release).\n"
           "Script commands (one a line, # comments): wait S, until-scene NAME [S], expect-scene NAME,\n"
           "tap X Y, tap-image IMAGE [N], down/move/up X Y, drag X1 Y1 X2 Y2 [S], drag-image IMAGE X Y [S],\n"
           "back, tilt AX AY [S], key Up|Down|Left|Right|Back down|up (the window's keys: a held arrow\n"
           "tilts as above), background, foreground, video success|cancel,\n"
           "expect-image IMAGE visible|hidden|absent, expect-int KEY V, expect-bool KEY true|false,\n"
           "expect-sound NAME|none, expect-music NAME|none, until-exit [S], screenshot FILE.png, dump [FILE],\n"
           "tap-name NAME [N], tap-random N, expect-name NAME visible|hidden|absent,\n"
           "expect-text TEXT visible|hidden|absent (a label showing exactly TEXT), grown-up right|wrong|cancel,\n"
           "expect-opened ADDRESS|nothing, web loaded|failed, web-link ADDRESS,\n"
           "expect-web visible|hidden|absent [ADDRESS], net-settle [S] (up to S real seconds, default 10, for\n"
           "the downloads under way to end; no game time passes), expect-no-missing-assets (no image,\n"
           "sound or font asked for so far was missing).\n"
           "Every link, mail or outside page first asks a grown-up: three numbers in words, tapped in\n"
           "order on a keypad.\n";
}

std::optional<lantern::WindowBackend> parseRenderer(const std::string& word) {
    if (word == "auto") return lantern::WindowBackend::Auto;
    if (word == "gl") return lantern::WindowBackend::Accelerated;
    if (word == "software") return lantern::WindowBackend::Software;
    return std::nullopt;
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (arg == "--headless") o.headless = true;
        else if (arg == "--fullscreen") o.fullscreen = true;
        else if (arg == "--low-device") o.lowDevice = true;
        else if (arg == "--offline") o.offline = true;
        else if (arg == "--no-video") o.noVideo = true;
        else if (arg == "--demo") o.demo = true;
        else if (arg == "--verbose") o.verbose = true;
        else if (arg == "--no-links") o.noLinks = true;
        else if (arg == "--mute") o.mute = true;
        else if (arg == "--no-music") o.noMusic = true;
        else if (arg == "--kiosk") o.kiosk = true;
        else if (arg == "--window") o.window = true;
        else if (arg == "--reset-progress") o.resetProgress = true;
        else if (arg == "--yes") o.yes = true;
        else if (arg == "--store-url") {
            if (!value(o.storeUrl)) return std::nullopt;
        } else if (arg == "--more-url") {
            if (!value(o.moreUrl)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (arg == "--promo-server") {
            if (!value(o.promoServer)) return std::nullopt;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            unsigned s = 0;
            if (!parseUnsigned(v, s)) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
            o.seed = s;
        } else if (arg == "--screen") {
            if (!value(v)) return std::nullopt;
            if (!parseScreen(v, o.screenWidth, o.screenHeight)) {
                error =
                    "--screen takes WxH from 64x64 to 7680x4320, no taller than wide and at most 3 times as wide, "
                    "e.g. 1920x1080";
                return std::nullopt;
            }
        } else if (arg == "--renderer") {
            if (!value(v)) return std::nullopt;
            auto renderer = parseRenderer(v);
            if (!renderer) {
                error = "--renderer takes auto, gl or software";
                return std::nullopt;
            }
            o.renderer = *renderer;
        } else if (arg == "--lang") {
            if (!value(v)) return std::nullopt;
            if (v != "id" && v != "en") {
                error = "--lang takes id (Indonesian) or en (English)";
                return std::nullopt;
            }
            o.language = v == "id" ? 0 : 1;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (!o.script.empty() && !o.headless) o.headless = true;  // scripts always run off-screen
    if (o.yes && !o.resetProgress) {
        error = "--yes only goes with --reset-progress";
        return std::nullopt;
    }
    return o;
}

std::string progressFile(const Options& options) {
    std::string dir = options.dataDir.empty() ? lantern::files::defaultWritablePath() : options.dataDir;
    if (dir.back() != '/') dir += '/';
    return dir + lantern::Store::kFileName;
}

}  // namespace host
