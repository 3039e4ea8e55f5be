// The maker's addresses from a settings file: "key = value" lines, # comments. Which file: --links,
// else $TARVO_LINKS, else the links.conf installed with the program (/etc/tarvo-klinik for a
// program in /usr, PREFIX/etc/tarvo-klinik for one in another PREFIX). Keys: site, facebook, google,
// twitter, instagram, mail, review, store-url, more-url; an empty or absent value
// leaves the address empty, which hides the button that would open it.
#pragma once

#include <span>
#include <string>

struct MakerSettings;

namespace host {

// One key of the file, as the manual page tells it.
struct LinksKey {
    const char* name;
    std::string MakerSettings::*field;
    const char* text;
};
std::span<const LinksKey> linksKeys();

// The file named by the flag, else by the environment, else the installed one ("" when none).
std::string linksFilePath(const std::string& flag);

// Reads path into settings (only the keys the file has; the rest stay as they are). A line that
// is not "key = value" or names no known key is logged with its number and skipped. False (with
// a log line) when the file cannot be read.
bool readLinksFile(const std::string& path, MakerSettings& settings);

}  // namespace host
