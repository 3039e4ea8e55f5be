// Command-line parsing for the desktop program.
#include "options.h"

#include <charconv>
#include <cstring>
#include <filesystem>

#include "host_limits.h"
#include "lantern/files.h"
#include "lantern/store.h"

namespace host {
namespace {

// Turns the command line into an Options value and builds the help text. parseOptions() walks the
// words through one chain of comparisons, using the small parsers for numbers, screen sizes and
// renderers, and checks combinations of options once the walk is over. usageText() prints the
// kOptions table group by group through appendWrapped(). The parser does not read that table, so a
// new option has to be added in both places.
constexpr unsigned kMinScreenSide = 64;
constexpr unsigned kMaxScreenAspect = 3;

// Accepts digits and nothing else: from_chars takes no leading space or sign here, "12a" stops
// short of end, and a number too large for unsigned reports an error. After "12a" out already
// holds 12, so its value counts for nothing when the result is false.
bool parseUnsigned(const std::string& text, unsigned& out) {
    auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Splits at the first x, so "1024x768" gives 1024 and 768, while "1024x768x2" fails on "768x2". w
// and h are written after the last check, so a refused text leaves them as they were.
bool parseScreen(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned uw = 0, uh = 0;
    if (!parseUnsigned(text.substr(0, x), uw) || !parseUnsigned(text.substr(x + 1), uh)) return false;
    // The bounds come before the ratio: with uh at most 4320, uh * kMaxScreenAspect cannot
    // overflow. At a height of 1080 the ratio then allows widths from 1080 to 3240.
    if (uw < kMinScreenSide || uh < kMinScreenSide || uw > unsigned(kMaxScreenWidth) || uh > unsigned(kMaxScreenHeight))
        return false;
    // A landscape game: from square to a little past the widest phones (21:9).
    if (uw < uh || uw > uh * kMaxScreenAspect) return false;
    w = int(uw);
    h = int(uh);
    return true;
}

// Within a group, rows are printed in the order they have here. Texts are wrapped when printed, so
// they hold no line breaks of their own.
constexpr OptionDoc kOptions[] = {
    {OptionDoc::Family, "--lang id|en",
     "play in Indonesian or English; stored as the parents' switch does, and a first start then skips the "
     "language choice"},
    {OptionDoc::Family, "--mute", "no sound at all for this run (the audio device is not opened)"},
    {OptionDoc::Family, "--no-music", "no music for this run (voices and effects still play)"},
    {OptionDoc::Family, "--kiosk",
     "fullscreen and locked to the game: closing the window or a key chord such as Alt+F4 does nothing, the "
     "exit dialog's exit and every road out ask the grown-up check first; Esc still walks back in the game"},
    {OptionDoc::Family, "--fullscreen", "start fullscreen, the game's screen the display's size (F11 toggles)"},
    {OptionDoc::Family, "--window", "start in a window (also with --fullscreen or --kiosk)"},
    {OptionDoc::Family, "--reset-progress",
     "clear the saved progress (stars, the day's patients, the language, the music switch) after asking y/N on "
     "the terminal"},
    {OptionDoc::Family, "--yes", "with --reset-progress: clear without asking"},
    {OptionDoc::Family, "--help", "this text"},
    {OptionDoc::Family, "--version", "the program's version"},
    {OptionDoc::Window, "--screen WxH",
     "the game's screen in pixels (default 1024x768; a window shows it at three quarters, 768x576; fullscreen "
     "takes the display's size unless --screen is given)"},
    {OptionDoc::Window, "--renderer auto|gl|software",
     "what draws the window: gl = SDL's accelerated renderer, software = the game's own software renderer "
     "copied into the window; auto (default) takes software where GL would only be emulated (no GPU device)"},
    {OptionDoc::Window, "--low-device", "behave as a low-end device (half-resolution art)"},
    {OptionDoc::Links, "--links FILE",
     "the maker's addresses (else $TARVO_LINKS, else the installed links.conf); an empty value hides its "
     "button"},
    {OptionDoc::Links, "--no-links", "kiosk use: no link, mail or page leaves the game"},
    {OptionDoc::Links, "--store-url URL",
     "server of the store page (else $TARVO_STORE_URL, else the links file's store-url; none: no store button)"},
    {OptionDoc::Links, "--more-url URL",
     "server of the more-apps page (else $TARVO_MORE_URL, else the links file's more-url; none: no MORE "
     "button)"},
    {OptionDoc::Links, "--promo-server URL", "cross-promotion server (none: no promotion, no request)"},
    {OptionDoc::Links, "--offline", "no internet, no rewarded video"},
    {OptionDoc::Links, "--no-video", "internet, but no rewarded video ready"},
    {OptionDoc::Testing, "--headless", "run off-screen (no window, silent sound)"},
    {OptionDoc::Testing, "--script FILE|-", "run a test script (with --headless); - reads standard input"},
    {OptionDoc::Testing, "--help-script", "the script language of --script"},
    {OptionDoc::Testing, "--seed N", "seed of the shared random generator"},
    {OptionDoc::Testing, "--data-dir DIR", "folder for saved progress and logs"},
    {OptionDoc::Testing, "--assets DIR", "the generated asset tree"},
    {OptionDoc::Testing, "--demo", "the engine demo screens instead of the game"},
    {OptionDoc::Testing, "--verbose",
     "every log line on stderr (else warnings and errors only, or the level in $LANTERN_LOG: debug, info, "
     "warning or error)"},
};

constexpr unsigned kUsageWidth = 100;
constexpr unsigned kUsageIndent = 25;

// Words of text on lines of at most kUsageWidth, each after indent spaces; the first line's
// indent is already written when first is set.
void appendWrapped(std::string& out, const std::string& text, unsigned indent, unsigned first) {
    // Counts the characters already on the line, so an indent written by the caller has to be
    // passed in as first or the line would run too wide.
    unsigned column = first;
    size_t at = 0;
    bool lineEmpty = true;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        // The 1 stands for the space before the word: at column 95 a word of 4 still fits, ending
        // at 100, and one of 5 goes to the next line. A word wider than a whole line is put on one
        // by itself and runs over.
        if (!lineEmpty && column + 1 + word.size() > kUsageWidth) {
            out += '\n' + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += unsigned(word.size());
        lineEmpty = false;
        // Steps over the space; after the last word this is size + 1, which ends the loop.
        at = end + 1;
    }
    out += '\n';
}

}  // namespace

std::span<const OptionDoc> optionTable() { return kOptions; }

const char* optionGroupTitle(OptionDoc::Group group) {
    switch (group) {
        case OptionDoc::Family: return "Family settings";
        case OptionDoc::Window: return "The window";
        case OptionDoc::Links: return "Links and pages";
        case OptionDoc::Testing: return "Testing";
    }
    return "";
}

const char* keysText() {
    return "Keys in a window: mouse = touch, Esc or Backspace = back, arrow keys tilt the device (0.1 g when "
           "pressed, growing to 1 g after a second held, level again on release), F11 fullscreen.";
}

const char* grownUpText() {
    return "Every link, mail or outside page first asks a grown-up: three numbers in words, tapped in order on "
           "a keypad.";
}

std::string usageText() {
    std::string out = "Usage: tarvo-klinik [options]\n";
    // This list sets the order of the sections. A group left out of it would have its options
    // missing from the help without any error.
    for (auto group : {OptionDoc::Family, OptionDoc::Window, OptionDoc::Links, OptionDoc::Testing}) {
        out += std::string(optionGroupTitle(group)) + ":\n";
        for (const OptionDoc& o : kOptions) {
            if (o.group != group) continue;
            std::string line = "  " + std::string(o.names);
            // At least one space must part the names from the text. "  --mute" is 8 wide and gets
            // 17 spaces; "  --renderer auto|gl|software" is 29 wide, so its text starts on the
            // next line.
            if (line.size() + 1 > kUsageIndent) {
                out += line + '\n' + std::string(kUsageIndent, ' ');
            } else {
                out += line + std::string(kUsageIndent - line.size(), ' ');
            }
            appendWrapped(out, o.text, kUsageIndent, kUsageIndent);
        }
    }
    appendWrapped(out, keysText(), 0, 0);
    appendWrapped(out, grownUpText(), 0, 0);
    return out;
}

std::optional<lantern::WindowBackend> parseRenderer(const std::string& word) {
    if (word == "auto") return lantern::WindowBackend::Auto;
    if (word == "gl") return lantern::WindowBackend::Accelerated;
    if (word == "software") return lantern::WindowBackend::Software;
    return std::nullopt;
}

// Stops at the first word it cannot accept, with error filled in and no options returned, so a
// caller never gets half a command line. When an option with a value is repeated, the last one
// wins.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next word and moves i onto it, so the loop does not read it again as an
        // option. The word is taken as it is, dash or not, which is what lets "--script -"
        // through.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        // Asking for help does not end the parse: "--help --foo" still fails on --foo.
        if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--help-script") o.helpScript = true;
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
        } else if (arg == "--links") {
            if (!value(o.linksFile)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            // A folder that does not exist yet is accepted; an empty name, or an existing path
            // that is no folder, is refused.
            if (std::error_code ec; o.dataDir.empty() || (std::filesystem::exists(o.dataDir, ec) &&
                                                          !std::filesystem::is_directory(o.dataDir, ec))) {
                error = "--data-dir takes a folder (\"" + o.dataDir + "\" is none)";
                return std::nullopt;
            }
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
            // Tells a 1024x768 that was asked for from the default of the same size, since the
            // help promises that fullscreen takes the display's size unless --screen is given.
            o.screenGiven = true;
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
            // Both words were checked above, so anything but id is en here. The numbers are the
            // same ones numberInWords() takes.
            o.language = v == "id" ? 0 : 1;
        } else {
            // Bare words end here too, as no option is positional: a script's name without
            // --script before it is an error.
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // Done after the loop, so it holds wherever --script stands. main() tests headless before it
    // looks at the script and would otherwise open a window.
    if (!o.script.empty() && !o.headless) o.headless = true;  // scripts always run off-screen
    // Also left until after the loop, so that --yes may come before --reset-progress.
    if (o.yes && !o.resetProgress) {
        error = "--yes only goes with --reset-progress";
        return std::nullopt;
    }
    return o;
}

std::string progressFile(const Options& options) {
    std::string dir = options.dataDir.empty() ? lantern::files::defaultWritablePath() : options.dataDir;
    // back() needs a path that is not empty, so the default path must never be "". The test avoids
    // a doubled slash: "/tmp/a" and "/tmp/a/" both become "/tmp/a/" before the file name is added.
    if (dir.back() != '/') dir += '/';
    return dir + lantern::Store::kFileName;
}

}  // namespace host
