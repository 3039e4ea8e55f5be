// Command-line options of the desktop program.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "lantern/window.h"

namespace host {

struct Options {
    bool help = false;
    bool helpScript = false;  // --help-script: the driver's script language
    bool version = false;
    bool headless = false;
    std::string script;  // file, or "-" for standard input; empty: no script
    std::optional<unsigned> seed;
    int screenWidth = 1024;
    int screenHeight = 768;
    bool screenGiven = false;  // --screen was on the command line (a fullscreen run keeps it)
    bool fullscreen = false;
    bool lowDevice = false;
    bool offline = false;
    bool noVideo = false;   // internet, but no rewarded video ready
    std::string dataDir;    // empty: the platform default
    std::string assetsDir;  // empty: the build's asset tree
    std::string promoServer;
    std::string storeUrl;   // the store page's server (else $TARVO_STORE_URL); none: offline
    std::string moreUrl;    // the app list's server (else $TARVO_MORE_URL); none: offline
    std::string linksFile;  // the maker's addresses (else $TARVO_LINKS, else the installed links.conf)
    bool noLinks = false;   // kiosk use: nothing opens outside the game
    bool verbose = false;   // every log line on stderr, debug ones too
    bool demo = false;      // the engine demo screens instead of the game (driver self-tests)
    // Family settings.
    std::optional<int> language;  // --lang: 0 Indonesian, 1 English, stored as the parents' switch does
    bool mute = false;            // no sound at all for this run
    bool noMusic = false;         // effects and voices, but no music, for this run
    bool kiosk = false;           // fullscreen, no window close, a grown-up check before leaving
    bool window = false;          // a window even with --fullscreen or --kiosk
    lantern::WindowBackend renderer = lantern::WindowBackend::Auto;  // --renderer auto|gl|software
    bool resetProgress = false;  // clear the saved progress after asking on the terminal
    bool yes = false;            // --reset-progress without asking (scripts)
    // Whether the window starts fullscreen.
    bool startsFullscreen() const { return (fullscreen || kiosk) && !window; }
};

// The backend --renderer names (auto, gl, software); nullopt for any other word.
std::optional<lantern::WindowBackend> parseRenderer(const std::string& word);

// Parses argv; on a bad argument returns nullopt and fills error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
// One option as --help and the manual page describe it.
struct OptionDoc {
    enum Group { Family, Window, Links, Testing };
    Group group;
    const char* names;  // "--lang id|en"
    const char* text;   // one paragraph, wrapped by whoever prints it
};
std::span<const OptionDoc> optionTable();
// The heading of a group of optionTable().
const char* optionGroupTitle(OptionDoc::Group group);
// The keys of a window and the grown-up check, as --help and the manual page tell them.
const char* keysText();
const char* grownUpText();

// --help: the options of optionTable() by group, wrapped to the terminal's usual width.
std::string usageText();
// Where the progress of this run is kept (the store file in the data folder).
std::string progressFile(const Options& options);

}  // namespace host
