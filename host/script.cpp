// The driver's command table and line parser.
#include "script.h"

#include <array>
#include <cstdlib>
#include <sstream>

namespace host {
namespace {

// Argument kinds: n number, w word (image, key, file, scene name), c a word from the choices.
struct CommandSpec {
    const char* name;
    const char* required;  // one letter per required argument
    const char* optional;  // one letter per optional argument
    const char* choices;   // for 'c' arguments: '|'-separated words
};

constexpr std::array kCommands = {
    CommandSpec{"wait", "n", "", ""},
    CommandSpec{"until-scene", "w", "n", ""},
    CommandSpec{"expect-scene", "w", "", ""},
    CommandSpec{"tap", "nn", "", ""},
    CommandSpec{"tap-image", "w", "n", ""},
    CommandSpec{"down", "nn", "", ""},
    CommandSpec{"move", "nn", "", ""},
    CommandSpec{"up", "nn", "", ""},
    CommandSpec{"drag", "nnnn", "n", ""},
    CommandSpec{"drag-image", "wnn", "n", ""},
    CommandSpec{"back", "", "", ""},
    CommandSpec{"tilt", "nn", "n", ""},
    CommandSpec{"background", "", "", ""},
    CommandSpec{"foreground", "", "", ""},
    CommandSpec{"video", "c", "", "success|cancel"},
    CommandSpec{"expect-image", "wc", "", "visible|hidden|absent"},
    CommandSpec{"expect-int", "wn", "", ""},
    CommandSpec{"expect-bool", "wc", "", "true|false"},
    CommandSpec{"expect-sound", "w", "", ""},
    CommandSpec{"expect-music", "w", "", ""},
    CommandSpec{"until-exit", "", "n", ""},
    CommandSpec{"screenshot", "w", "", ""},
    CommandSpec{"dump", "", "w", ""},
};

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

bool isChoice(const std::string& s, const std::string& choices) {
    std::stringstream in(choices);
    std::string c;
    while (std::getline(in, c, '|')) {
        if (c == s) return true;
    }
    return false;
}

bool checkArg(char kind, const std::string& arg, const CommandSpec& spec, std::string& error) {
    if (kind == 'n' && !isNumber(arg)) {
        error = std::string(spec.name) + ": '" + arg + "' is not a number";
        return false;
    }
    if (kind == 'c' && !isChoice(arg, spec.choices)) {
        error = std::string(spec.name) + ": '" + arg + "' is not one of " + spec.choices;
        return false;
    }
    return true;
}

}  // namespace

float ScriptCommand::number(size_t i) const { return std::strtof(args.at(i).c_str(), nullptr); }

float ScriptCommand::numberOr(size_t i, float def) const { return i < args.size() ? number(i) : def; }

std::optional<ScriptCommand> parseScriptLine(const std::string& text, int line, std::string& error) {
    error.clear();
    std::string body = text.substr(0, text.find('#'));
    std::istringstream in(body);
    ScriptCommand cmd;
    cmd.line = line;
    if (!(in >> cmd.name)) return std::nullopt;
    for (std::string a; in >> a;) cmd.args.push_back(a);

    for (const auto& spec : kCommands) {
        if (cmd.name != spec.name) continue;
        std::string req = spec.required, opt = spec.optional;
        if (cmd.args.size() < req.size() || cmd.args.size() > req.size() + opt.size()) {
            error = cmd.name + ": wrong number of arguments";
            return std::nullopt;
        }
        std::string kinds = req + opt;
        for (size_t i = 0; i < cmd.args.size(); ++i) {
            if (!checkArg(kinds[i], cmd.args[i], spec, error)) return std::nullopt;
        }
        return cmd;
    }
    error = "unknown command '" + cmd.name + "'";
    return std::nullopt;
}

}  // namespace host
