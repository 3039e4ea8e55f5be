// Which backend draws the window: the rule over the facts it reads, and those facts read from a
// device folder, without a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend_choice.h"

namespace lantern::platform {
namespace {

// Tests the choice between accelerated and software drawing in two separate steps. chooseBackend
// is given hand-written BackendFacts, and both its backend and a piece of its reason text are
// compared with a table. readBackendFacts is pointed at a temporary folder that stands in for the
// device folder and is rebuilt for each row. Neither test feeds the other, so a failure shows
// which step changed.
constexpr auto kAuto = WindowBackend::Auto;
constexpr auto kGl = WindowBackend::Accelerated;
constexpr auto kSoft = WindowBackend::Software;

TEST(WindowBackendChoice, SoftwareWhereGlWouldBeEmulated) {
    struct Case {
        const char* what;
        WindowBackend asked;
        BackendFacts facts;
        WindowBackend chosen;
        const char* reason;  // a part of the logged reason
    };
    // The facts in braces are: Linux desktop, GPU device, LIBGL_ALWAYS_SOFTWARE,
    // SDL_RENDER_DRIVER. The rows fix a precedence: an explicit request beats every fact, a named
    // SDL driver beats the device check, and off Linux LIBGL_ALWAYS_SOFTWARE has no say, so
    // {false, false, "1", ""} still gives the accelerated backend.
    const Case cases[] = {
        {"a GPU device", kAuto, {true, true, "", ""}, kGl, "GPU device"},
        {"no GPU device", kAuto, {true, false, "", ""}, kSoft, "no GPU device"},
        {"software GL asked for", kAuto, {true, true, "1", ""}, kSoft, "LIBGL_ALWAYS_SOFTWARE=1"},
        {"software GL as a word", kAuto, {true, true, "true", ""}, kSoft, "LIBGL_ALWAYS_SOFTWARE=true"},
        {"software GL turned off", kAuto, {true, true, "0", ""}, kGl, "GPU device"},
        {"software GL turned off, no GPU", kAuto, {true, false, "false", ""}, kSoft, "no GPU device"},
        {"SDL's software driver asked for", kAuto, {true, true, "", "software"}, kSoft, "SDL_RENDER_DRIVER=software"},
        {"a GL driver asked for without a GPU", kAuto, {true, false, "", "opengl"}, kGl, "SDL_RENDER_DRIVER=opengl"},
        {"not Linux: the system's driver", kAuto, {false, false, "1", ""}, kGl, "system"},
        {"not Linux, SDL's software driver", kAuto, {false, false, "", "software"}, kSoft, "SDL_RENDER_DRIVER"},
        {"accelerated asked for", kGl, {true, false, "1", "software"}, kGl, "asked"},
        {"software asked for", kSoft, {true, true, "", "opengl"}, kSoft, "asked"},
    };
    for (const auto& c : cases) {
        const BackendChoice choice = chooseBackend(c.asked, c.facts);
        EXPECT_EQ(choice.backend, c.chosen) << c.what;
        EXPECT_NE(choice.reason.find(c.reason), std::string::npos) << c.what << ": " << choice.reason;
    }
}

TEST(WindowBackendChoice, GpuDevicesAreFoundByTheirNodes) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("tk-dev-" + std::to_string(getpid()));
    struct Case {
        std::vector<std::string> nodes;
        bool gpu;
    };
    // A name ending in a slash becomes a folder, any other a file. An empty dri folder is not a
    // GPU, and neither is nvidia0 without nvidiactl.
    const Case cases[] = {
        {{}, false},           {{"dri/"}, false},     {{"dri/by-path/"}, false},    {{"dri/renderD128"}, true},
        {{"dri/card0"}, true}, {{"nvidiactl"}, true}, {{"nvidia0", "dri/"}, false},
    };
    for (const auto& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root);
        std::string listed;
        for (const auto& node : c.nodes) {
            listed += node + " ";
            // The parent folder has to exist first, because ofstream creates files but not
            // folders.
            fs::create_directories(node.back() == '/' ? root / node : (root / node).parent_path());
            if (node.back() != '/') std::ofstream(root / node).put('\0');
        }
        EXPECT_EQ(readBackendFacts(root.string()).gpuDevice, c.gpu) << listed;
        EXPECT_TRUE(readBackendFacts(root.string()).linuxDesktop);
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace lantern::platform
