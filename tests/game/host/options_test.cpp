// The desktop program's command line: the window backend chosen by --renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options.h"

namespace {

using lantern::WindowBackend;

// Puts the program name at index 0, where a real argv has it, and points argv at the strings of
// this function's own copy of args. The insert comes first, since growing the vector afterwards
// would leave those pointers dangling.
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
    // Where ok is false the backend is not compared. "GL" fails where "gl" passes, so the values
    // are case-sensitive, and a bare "--renderer" fails for want of a value.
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
        // An ASSERT, because the branch below dereferences the optional.
        ASSERT_EQ(options.has_value(), c.ok) << what << ": " << error;
        if (c.ok) {
            EXPECT_EQ(options->renderer, c.backend) << what;
        } else {
            EXPECT_NE(error.find("--renderer"), std::string::npos) << what << ": " << error;
        }
    }
}

TEST(HostOptions, HelpNamesTheRendererChoice) {
    EXPECT_NE(host::usageText().find("--renderer auto|gl|software"), std::string::npos);
}

// --help is the option table: every option's names and its whole text (wrapped), lines of at most
// 100 columns, and none of the script language, which --help-script prints.
TEST(HostOptions, HelpIsTheOptionTableAndLeavesTheScriptLanguageOut) {
    const std::string help = host::usageText();
    // Two passes undo the wrapping: newlines become spaces, then each run of spaces shrinks to
    // one, so "a\n     b" reads "a b" and matches the table's unwrapped text.
    std::string flat;
    for (char c : help) flat += c == '\n' ? ' ' : c;
    std::string spaced;
    for (char c : flat) {
        if (c == ' ' && !spaced.empty() && spaced.back() == ' ') continue;
        spaced += c;
    }
    for (const host::OptionDoc& o : host::optionTable()) {
        // Looked for in the unflattened help, so an option's names must stand unbroken on one line
        // after two spaces.
        EXPECT_NE(help.find(std::string("  ") + o.names), std::string::npos) << o.names;
        EXPECT_NE(spaced.find(o.text), std::string::npos) << o.names;
    }
    size_t start = 0;
    while (start < help.size()) {
        const size_t end = help.find('\n', start);
        EXPECT_LE(end - start, 100u) << help.substr(start, end - start);
        start = end + 1;
    }
    // One word of the script language stands for all of it here.
    EXPECT_EQ(help.find("until-scene"), std::string::npos);
}

TEST(HostOptions, LinksHelpScriptAndAGivenScreen) {
    struct Case {
        std::vector<std::string> args;
        std::string links;
        bool helpScript, screenGiven;
        int width;
    };
    // Without --screen the width stays 1024 and screenGiven is false, so a default size can be
    // told from one that was asked for.
    const Case cases[] = {
        {{}, "", false, false, 1024},
        {{"--links", "/etc/other.conf"}, "/etc/other.conf", false, false, 1024},
        {{"--help-script"}, "", true, false, 1024},
        {{"--screen", "1920x1080", "--fullscreen"}, "", false, true, 1920},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto options = parse(c.args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->linksFile, c.links);
        EXPECT_EQ(options->helpScript, c.helpScript);
        EXPECT_EQ(options->screenGiven, c.screenGiven);
        EXPECT_EQ(options->screenWidth, c.width);
    }
    std::string error;
    // A flag that ends the line has no value to take: the parse fails and the message names the
    // flag.
    EXPECT_FALSE(parse({"--links"}, error));
    EXPECT_NE(error.find("--links needs a value"), std::string::npos) << error;
}

}  // namespace
