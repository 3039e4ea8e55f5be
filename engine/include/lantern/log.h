// The debug log: one line per call, "tag: message", to stderr and (once set) a file.
#pragma once

#include <string>
#include <string_view>

namespace lantern {

void logLine(std::string_view tag, std::string_view message);
// Also append every following line to this file (created if missing); empty path stops it.
void setLogFile(const std::string& path);
// Silences stderr (the file still gets every line); tests use it to keep output short.
void setLogToStderr(bool enabled);

}  // namespace lantern
