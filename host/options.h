// Command-line options of the desktop program.
#pragma once

#include <optional>
#include <string>

namespace host {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string script;  // file, or "-" for standard input; empty: no script
    std::optional<unsigned> seed;
    int screenWidth = 1024;
    int screenHeight = 768;
    bool fullscreen = false;
    bool lowDevice = false;
    bool offline = false;
    bool noVideo = false;  // internet, but no rewarded video ready
    std::string dataDir;     // empty: the platform default
    std::string assetsDir;   // empty: the build's asset tree
    std::string promoServer;
    std::string storeUrl;  // the store page's server (else $TARVO_STORE_URL); none: offline
    std::string moreUrl;   // the app list's server (else $TARVO_MORE_URL); none: offline
    bool noLinks = false;  // kiosk use: nothing opens outside the game
    bool demo = false;  // the engine demo screens instead of the game (driver self-tests)
};

// Parses argv; on a bad argument returns nullopt and fills error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();

}  // namespace host
