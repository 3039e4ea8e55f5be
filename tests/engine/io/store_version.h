// The self-checking values the store kill test writes: version i as one text value.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace lantern::testing {

inline uint64_t versionChecksum(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A payload whose length and bytes depend on i, with the characters a line format would trip on.
inline std::string versionPayload(long i) {
    static const char kAlphabet[] = "abc=\n\"' \\\xC3\xA9\r|0123456789";
    size_t length = 1 + static_cast<size_t>(i * 37 % 4000);
    std::string s;
    s.reserve(length);
    for (size_t k = 0; k < length; ++k) s += kAlphabet[(static_cast<size_t>(i) * 31 + k * 7) % (sizeof kAlphabet - 1)];
    return s;
}

inline std::string makeVersion(long i) {
    std::string body = std::to_string(i) + "|" + versionPayload(i);
    char sum[24];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(versionChecksum(body)));
    return body + "|" + sum;
}

// The version number when text is exactly makeVersion(n) for some n.
inline std::optional<long> checkVersion(const std::string& text) {
    size_t bar = text.find('|');
    if (bar == std::string::npos || bar == 0) return std::nullopt;
    long n = 0;
    for (size_t k = 0; k < bar; ++k) {
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
        n = n * 10 + (text[k] - '0');
    }
    if (makeVersion(n) != text) return std::nullopt;
    return n;
}

}  // namespace lantern::testing
