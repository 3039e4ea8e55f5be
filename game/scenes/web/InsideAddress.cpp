// Address parts as a browser reads them: scheme, then the authority up to the first '/', '?' or
// '#'; the authority's host compared without case, its port with the scheme's default filled in.
#include "scenes/web/InsideAddress.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::optional<Origin> originOf(const std::string& address) {
    const size_t colon = address.find(':');
    if (colon == std::string::npos || address.compare(colon, 3, "://") != 0) return std::nullopt;
    Origin o;
    o.scheme = lower(address.substr(0, colon));
    if (o.scheme != "http" && o.scheme != "https") return std::nullopt;
    // A '\\' ends the host for a browser and not for every other reader: never inside.
    if (address.find('\\') != std::string::npos) return std::nullopt;
    const size_t start = colon + 3;
    const std::string authority = address.substr(start, address.find_first_of("/?#", start) - start);
    // User-info ("name@host") is never inside: what stands before '@' only looks like a host.
    if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;
    const size_t close = authority.rfind(']');
    const size_t portAt = authority.rfind(':');
    const bool hasPort = portAt != std::string::npos && (close == std::string::npos || portAt > close);
    o.host = lower(authority.substr(0, hasPort ? portAt : std::string::npos));
    o.port = hasPort ? authority.substr(portAt + 1) : "";
    if (o.host.empty() || o.host.find_first_of("%\\ ") != std::string::npos) return std::nullopt;
    if (!std::all_of(o.port.begin(), o.port.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return std::nullopt;
    }
    o.port.erase(0, std::min(o.port.find_first_not_of('0'), o.port.size() ? o.port.size() - 1 : 0));
    if (o.port.empty()) o.port = o.scheme == "https" ? "443" : "80";
    return o;
}

}  // namespace

bool isInsideAddress(const std::string& address, const std::string& server) {
    const auto page = originOf(address);
    const auto own = originOf(server);
    return page && own && page->scheme == own->scheme && page->host == own->host && page->port == own->port;
}
