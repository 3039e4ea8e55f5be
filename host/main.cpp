// The desktop program: parses the command line and runs the game in a window or headless.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "driver.h"
#include "lantern/audio.h"
#include "lantern/log.h"
#include "lantern/memory.h"
#include "options.h"
#include "reset_progress.h"
#include "runtime.h"
#include "script_help.h"
#include "window_loop.h"

namespace {

// An installed program keeps its assets at a fixed place beside it (TK_INSTALLED_ASSETS, relative
// to the program's folder); a program in the build folder reads the build's tree (the default).
std::string installedAssetTree() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path installed = (program.parent_path() / TK_INSTALLED_ASSETS).lexically_normal();
    return std::filesystem::is_directory(installed, ec) ? installed.string() : std::string();
}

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
        std::fprintf(stderr, "tarvo-klinik: %s\n%s", error.c_str(), host::usageText().c_str());
        return 2;
    }
    if (options->helpScript) {
        std::fputs(host::scriptHelpText().c_str(), stdout);
        return 0;
    }
    if (options->help) {
        std::fputs(host::usageText().c_str(), stdout);
        std::printf(
            "Progress (stars, the day's patients, the language, the music switch) is kept in\n  %s\n"
            "(--data-dir DIR moves it; --reset-progress clears it).\n",
            host::progressFile(*options).c_str());
        return 0;
    }
    if (options->verbose) lantern::setLogLevel(lantern::LogLevel::Debug);
    if (options->version) {
        std::printf("tarvo-klinik %s\n", TK_VERSION);
        return 0;
    }

    if (options->assetsDir.empty()) options->assetsDir = installedAssetTree();
    if (options->resetProgress) return host::resetProgress(*options, std::cin, isatty(STDIN_FILENO) == 1, std::cout);

    if (!options->headless) return host::runWindow(*options);

    host::Runtime rt(*options);
    if (!rt.start(lantern::createRecordingSoundEngine())) return 1;
    if (options->script.empty()) return runHeadless(rt);
    host::ScriptDriver driver(rt);
    return options->script == "-" ? driver.runStream(std::cin) : driver.runFile(options->script);
}
