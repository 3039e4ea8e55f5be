// The desktop program's command line: the window backend chosen by --renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options.h"

namespace {

using lantern::WindowBackend;

// Feeds argument lists to the host's option parser in the argc/argv form that main receives and
// looks at the window backend it picks, or at the error text when it refuses. The list is taken by
// value, so the program name can be put in front and the argv pointers stay valid until
// parseOptions returns.
std::optional<host::Options> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "tarvo-klinik");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return host::parseOptions(int(argv.size()), argv.data(), error);
}

TEST(HostOptions, RendererNamesTheWindowBackend) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        WindowBackend backend;
    };
    // Without the option the backend is Auto. Values are matched exactly, so "GL" is refused
    // although "gl" is accepted, and so is an option with no value after it.
    const Case cases[] = {
        {{}, true, WindowBackend::Auto},
        {{"--renderer", "auto"}, true, WindowBackend::Auto},
        {{"--renderer", "gl"}, true, WindowBackend::Accelerated},
        {{"--renderer", "software", "--fullscreen"}, true, WindowBackend::Software},
        {{"--renderer", "vulkan"}, false, WindowBackend::Auto},
        {{"--renderer", "GL"}, false, WindowBackend::Auto},
        {{"--renderer"}, false, WindowBackend::Auto},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto options = parse(c.args, error);
        const std::string what = c.args.empty() ? "(none)" : c.args.back();
        ASSERT_EQ(options.has_value(), c.ok) << what << ": " << error;
        if (c.ok) {
            EXPECT_EQ(options->renderer, c.backend) << what;
        } else {
            // A refusal has to name the option, so that the user can tell which argument was
            // wrong.
            EXPECT_NE(error.find("--renderer"), std::string::npos) << what << ": " << error;
        }
    }
}

TEST(HostOptions, HelpNamesTheRendererChoice) {
    EXPECT_NE(std::string(host::usageText()).find("--renderer auto|gl|software"), std::string::npos);
}

}  // namespace
