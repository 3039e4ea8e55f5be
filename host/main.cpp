// The desktop program: parses the command line and runs the game in a window or headless.
#include <cstdio>
#include <iostream>
#include <string>

#include "driver.h"
#include "lantern/audio.h"
#include "lantern/memory.h"
#include "options.h"
#include "runtime.h"
#include "window_loop.h"

namespace {

// Headless without a script: the game runs on the virtual clock until it closes itself.
int runHeadless(host::Runtime& rt) {
    while (!rt.exitRequested()) rt.frame();
    return rt.failure().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    lantern::returnLargeBuffersToSystem();  // an unloaded pack's atlas leaves the process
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

    if (!options->headless) return host::runWindow(*options);

    host::Runtime rt(*options);
    if (!rt.start(lantern::createRecordingSoundEngine())) return 1;
    if (options->script.empty()) return runHeadless(rt);
    host::ScriptDriver driver(rt);
    return options->script == "-" ? driver.runStream(std::cin) : driver.runFile(options->script);
}
