// Reading the maker's addresses from links.conf.
#include "links_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/MakerSettings.h"
#include "lantern/log.h"

namespace host {
namespace {

// Finds the settings file and copies its values into a MakerSettings. linksFilePath() picks the
// path, and readLinksFile() goes through that file line by line, looking each key up in kKeys and
// writing through the member pointer held there. For this reader, a new key therefore needs just a
// row in that table and a field to point at.
constexpr const char* kTag = "host";

constexpr LinksKey kKeys[] = {
    {"site", &MakerSettings::site, "the maker's web site (the information page's big button)"},
    {"facebook", &MakerSettings::facebook, "the maker's Facebook page (information page)"},
    {"google", &MakerSettings::googlePlus, "the maker's Google page (information page)"},
    {"twitter", &MakerSettings::twitter, "the maker's Twitter page (information page)"},
    {"instagram", &MakerSettings::instagram, "the maker's Instagram page (information page)"},
    {"mail", &MakerSettings::mail, "the maker's mail address, without mailto: (information page)"},
    {"review", &MakerSettings::review, "the page where a grown-up rates the game (the exit dialog's review button)"},
    {"store-url", &MakerSettings::storeBase, "the store page's server (the main menu's store button)"},
    {"more-url", &MakerSettings::moreBase, "the more-apps page's server (the MORE button)"},
};

// Inner spaces stay, and text of nothing but blanks gives "". Stripping the carriage return
// matters for files with Windows line ends, as getline leaves it on the line.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The installed settings of a program in PREFIX/<bindir>: ROOT/etc/tarvo-klinik/links.conf when
// PREFIX is ROOT/usr (so /etc for /usr), else PREFIX/etc/tarvo-klinik/links.conf.
std::string installedLinksFile() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path prefix = (program.parent_path() / TK_INSTALLED_PREFIX).lexically_normal();
    const std::filesystem::path etc = prefix.filename() == "usr" ? prefix.parent_path() / "etc" : prefix / "etc";
    const std::filesystem::path file = etc / "tarvo-klinik" / "links.conf";
    // With an error code passed in, a missing file gives false rather than an exception, and so
    // ends as "".
    return std::filesystem::is_regular_file(file, ec) ? file.string() : std::string();
}

}  // namespace

std::span<const LinksKey> linksKeys() { return kKeys; }

std::string linksFilePath(const std::string& flag) {
    if (!flag.empty()) return flag;
    const char* env = std::getenv("TARVO_LINKS");
    // A variable set to nothing counts as unset, and the search goes on to the installed file.
    if (env && *env) return env;
    return installedLinksFile();
}

bool readLinksFile(const std::string& path, MakerSettings& settings) {
    std::ifstream in(path);
    if (!in) {
        lantern::logLine(kTag, "cannot read the links file " + path + ": the maker's links stay hidden");
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') continue;
        // Splits at the first =, so "site = a=b" has the key "site" and the value "a=b". A line
        // with no = keeps its whole text as the key, and the check below skips it.
        const size_t equals = text.find('=');
        const std::string key = equals == std::string::npos ? text : trimmed(text.substr(0, equals));
        const LinksKey* known = nullptr;
        for (const LinksKey& k : kKeys) {
            if (key == k.name) known = &k;
        }
        if (equals == std::string::npos || !known) {
            lantern::logLine(kTag, path + ":" + std::to_string(number) + ": not a known \"key = value\" line, skipped");
            continue;
        }
        // An empty value is stored too and clears what the field held; if a key comes twice, the
        // later line wins.
        settings.*(known->field) = trimmed(text.substr(equals + 1));
    }
    lantern::logLine(kTag, "the maker's links from " + path);
    return true;
}

}  // namespace host
