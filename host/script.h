// Test scripts: one command a line, checked against the driver's command table
// (script_commands.h) before anything runs.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host {

// One row of the driver's command table (script_commands.h): what the parser and the help read.
struct CommandRule {
    const char* name;
    const char* required;  // one letter per required argument
    const char* optional;  // one letter per optional argument
    const char* choices;   // for 'c' arguments: '|'-separated words, a space before the next 'c'
    const char* usage;     // the arguments as the help shows them
    const char* help;      // what the command does ("" when the usage says it)
};

// Every command the driver knows, in the order the help lists them.
std::span<const CommandRule> scriptCommands();

// Bounds of a script, so a bad one is refused instead of running for ever or filling memory:
// the longest line (test scripts stay under 100 bytes), the seconds one command may advance,
// coordinates, tilt and counts far beyond any screen or device.
constexpr size_t kMaxScriptLineBytes = 4096;
constexpr size_t kMaxScriptLines = 100000;
constexpr double kMaxScriptSeconds = 3600;
constexpr double kMaxScriptPoints = 100000;
constexpr double kMaxScriptTilt = 100;
constexpr double kMaxScriptCount = 10000;

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    size_t row = 0;  // the command's row in the table, set by parseScriptLine

    float number(size_t i) const;  // args[i] as a number (validated by parseScriptLine)
    float numberOr(size_t i, float def) const;
    int integer(size_t i) const;  // args[i] as a whole number (validated too)
};

// Parses one line. Returns nullopt for blank and comment lines; sets error (and returns nullopt)
// for an unknown command or wrong arguments.
std::optional<ScriptCommand> parseScriptLine(const std::string& text, int line, std::string& error);

// Reads the next line (never more than kMaxScriptLineBytes + 1 bytes of it) and parses it. end
// is true at the end of the input; error is set for a malformed line, as by parseScriptLine.
struct ScriptLineRead {
    bool end = false;
    std::optional<ScriptCommand> command;
};
ScriptLineRead readScriptCommand(std::istream& in, int line, std::string& error);

}  // namespace host
