// The desktop program: parses the command line and runs the game in a window or headless.
#include <cstdio>
#include <string>

#include "options.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = host::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tarvo-klinik: %s\n%s", error.c_str(), host::usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(host::usageText(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("tarvo-klinik %s\n", TK_VERSION);
        return 0;
    }
    std::fprintf(stderr, "tarvo-klinik: the game is not wired up yet\n");
    return 1;
}
