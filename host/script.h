// Test scripts: one command a line, checked against the command table before anything runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;

    float number(size_t i) const;            // args[i] as a number (validated by parseScriptLine)
    float numberOr(size_t i, float def) const;
};

// Parses one line. Returns nullopt for blank and comment lines; sets error (and returns nullopt)
// for an unknown command or wrong arguments.
std::optional<ScriptCommand> parseScriptLine(const std::string& text, int line, std::string& error);

}  // namespace host
