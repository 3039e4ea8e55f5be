// The maker's addresses from links.conf: the file's lines, which file is read, and the bridge's
// mail and rating roads, which open nothing while their address is empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/MakerSettings.h"
#include "desktop_bridge.h"
#include "engine/io/temp_dir.h"
#include "links_file.h"

namespace {

// Each run's files in a folder of its own, so runs side by side never read each other's.
std::string writeFile(const std::string& name, const std::string& text) {
    static const lantern::testing::TempDir folder;
    const auto path = std::filesystem::path(folder.path()) / name;
    std::ofstream(path) << text;
    return path.string();
}

TEST(LinksFile, EachKeyFillsItsAddressAndBadLinesAreSkipped) {
    struct Case {
        const char* text;
        std::string MakerSettings::*field;
        const char* expected;
    };
    const Case cases[] = {
        {"site = https://maker.example/\n", &MakerSettings::site, "https://maker.example/"},
        {"  facebook=https://fb.example/maker  \r\n", &MakerSettings::facebook, "https://fb.example/maker"},
        {"google = https://g.example/\n", &MakerSettings::googlePlus, "https://g.example/"},
        {"twitter = https://t.example/\n", &MakerSettings::twitter, "https://t.example/"},
        {"instagram = https://i.example/\n", &MakerSettings::instagram, "https://i.example/"},
        {"# the mail\nmail = hello@maker.example\n", &MakerSettings::mail, "hello@maker.example"},
        {"review = https://store.example/rate?id=1\n", &MakerSettings::review, "https://store.example/rate?id=1"},
        {"store-url = https://store.example\n", &MakerSettings::storeBase, "https://store.example"},
        {"more-url = https://apps.example\n", &MakerSettings::moreBase, "https://apps.example"},
        // A value may hold '=' and '#'.
        {"site = https://maker.example/?a=b#top\n", &MakerSettings::site, "https://maker.example/?a=b#top"},
        // An empty value empties the address; the last line of a key wins.
        {"mail = first@maker.example\nmail =\n", &MakerSettings::mail, ""},
        // Not "key = value", or an unknown key: skipped, the rest still read.
        {"nonsense\nSite = https://wrong.example/\nwebsite = https://wrong.example/\nsite = https://ok.example/\n",
         &MakerSettings::site, "https://ok.example/"},
    };
    for (const Case& c : cases) {
        MakerSettings settings;
        ASSERT_TRUE(host::readLinksFile(writeFile("case.conf", c.text), settings)) << c.text;
        EXPECT_EQ(settings.*(c.field), c.expected) << c.text;
    }
}

TEST(LinksFile, TheInstalledFileSetsNothingAndAMissingFileKeepsTheAddresses) {
    MakerSettings settings;
    ASSERT_TRUE(host::readLinksFile(TK_SOURCE_DIR "/packaging/links.conf", settings));
    for (const host::LinksKey& k : host::linksKeys()) EXPECT_EQ(settings.*(k.field), "") << k.name;

    settings.site = "https://kept.example/";
    EXPECT_FALSE(host::readLinksFile("/nonexistent/links.conf", settings));
    EXPECT_EQ(settings.site, "https://kept.example/");
}

TEST(LinksFile, TheFlagNamesTheFileOverTheEnvironment) {
    const char* saved = std::getenv("TARVO_LINKS");
    const std::string before = saved ? saved : "";
    setenv("TARVO_LINKS", "/from/environment.conf", 1);
    EXPECT_EQ(host::linksFilePath("/from/flag.conf"), "/from/flag.conf");
    EXPECT_EQ(host::linksFilePath(""), "/from/environment.conf");
    unsetenv("TARVO_LINKS");
    // A test program is not installed: no links.conf beside it.
    EXPECT_EQ(host::linksFilePath(""), "");
    if (saved) setenv("TARVO_LINKS", before.c_str(), 1);
}

TEST(LinksFile, MailAndRatingOpenOnlyTheirSetAddress) {
    host::DesktopBridgeConfig config;
    config.headless = true;
    host::DesktopBridge bridge(config);
    MakerSettings::current() = MakerSettings{};
    EXPECT_FALSE(bridge.hasRatePage());
    bridge.showMail();
    bridge.showRate();
    EXPECT_TRUE(bridge.opened().empty());

    MakerSettings::current().mail = "hello@maker.example";
    MakerSettings::current().review = "https://store.example/rate";
    EXPECT_TRUE(bridge.hasRatePage());
    bridge.showMail();
    bridge.showRate();
    EXPECT_EQ(bridge.opened(), (std::vector<std::string>{"mailto:hello@maker.example", "https://store.example/rate"}));
    MakerSettings::current() = MakerSettings{};
}

}  // namespace
