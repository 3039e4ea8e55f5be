// The log: one line per call, "tag: message", to stderr and (once set) a file. Levels debug,
// info, warning, error; stderr shows warnings and errors unless LANTERN_LOG (debug, info,
// warning, error) or setLogLevel asks for more or less; LANTERN_QUIET=1 silences stderr.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lantern {

enum class LogLevel { Debug, Info, Warning, Error };

void logLine(LogLevel level, std::string_view tag, std::string_view message);
// A line at the warning level, the level of the log's lines before it had levels: what went wrong.
void logLine(std::string_view tag, std::string_view message);
// The lowest level stderr shows; the file gets the info level and above, debug too when shown.
void setLogLevel(LogLevel level);
LogLevel logLevel();
std::optional<LogLevel> parseLogLevel(std::string_view word);
// Also append every following line to this file (created if missing); empty path stops it.
void setLogFile(const std::string& path);
// Silences stderr (the file still gets every line); tests use it to keep output short.
void setLogToStderr(bool enabled);

}  // namespace lantern
