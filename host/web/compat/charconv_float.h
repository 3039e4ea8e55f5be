// Emscripten 3.1.6's libc++ has no std::from_chars for float and double, nor std::to_chars for float; the browser build
// includes this into every C++ file (libraries.cmake) so the engine's number parsing builds
// unchanged. Same contract for what the code gives it: no leading space or '+', the longest
// number that parses, result_out_of_range beyond the type's range; to_chars writes the shortest
// text that reads back as the same float.
#pragma once

#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

namespace tk_charconv {
template <class T, class Parse>
from_chars_result parse(const char* first, const char* last, T& value, Parse strto) {
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+') {
        return {first, errc::invalid_argument};
    }
    if (last - first > 1 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        value = 0;  // from_chars reads the leading zero alone
        return {first + 1, errc{}};
    }
    const string text(first, last);
    char* end = nullptr;
    errno = 0;
    const T parsed = strto(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}
}  // namespace tk_charconv

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return tk_charconv::parse(first, last, value, [](const char* s, char** e) { return strtof(s, e); });
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return tk_charconv::parse(first, last, value, [](const char* s, char** e) { return strtod(s, e); });
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    char text[32];
    int n = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        n = snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (strtof(text, nullptr) == value) break;
    }
    if (n <= 0 || n > last - first) return {last, errc::value_too_large};
    memcpy(first, text, size_t(n));
    return {first + n, errc{}};
}

}  // namespace std
#endif
