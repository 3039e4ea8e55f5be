// The driver's command table and line parser.
#include "script.h"

#include <array>
#include <cstdlib>
#include <sstream>

namespace host {
namespace {

// Argument kinds: n number, w word (image, key, file, scene name), c a word from the choices.
struct CommandRule {
    const char* name;
    const char* required;  // one letter per required argument
    const char* optional;  // one letter per optional argument
    const char* choices;   // for 'c' arguments: '|'-separated words, a space before the next 'c'
};

constexpr std::array kCommands = {
    CommandRule{"wait", "n", "", ""},
    CommandRule{"until-scene", "w", "n", ""},
    CommandRule{"expect-scene", "w", "", ""},
    CommandRule{"tap", "nn", "", ""},
    CommandRule{"tap-image", "w", "n", ""},
    CommandRule{"down", "nn", "", ""},
    CommandRule{"move", "nn", "", ""},
    CommandRule{"up", "nn", "", ""},
    CommandRule{"drag", "nnnn", "n", ""},
    CommandRule{"drag-image", "wnn", "n", ""},
    CommandRule{"back", "", "", ""},
    CommandRule{"tilt", "nn", "n", ""},
    CommandRule{"key", "cc", "", "Up|Down|Left|Right|Back down|up"},
    CommandRule{"background", "", "", ""},
    CommandRule{"foreground", "", "", ""},
    CommandRule{"video", "c", "", "success|cancel"},
    CommandRule{"expect-image", "wc", "", "visible|hidden|absent"},
    CommandRule{"expect-int", "wn", "", ""},
    CommandRule{"expect-bool", "wc", "", "true|false"},
    CommandRule{"expect-sound", "w", "", ""},
    CommandRule{"expect-music", "w", "", ""},
    CommandRule{"until-exit", "", "n", ""},
    CommandRule{"screenshot", "w", "", ""},
    CommandRule{"dump", "", "w", ""},
    CommandRule{"tap-name", "w", "n", ""},
    CommandRule{"tap-random", "n", "", ""},
    CommandRule{"expect-name", "wc", "", "visible|hidden|absent"},
    CommandRule{"grown-up", "c", "", "right|wrong|cancel"},
    CommandRule{"expect-opened", "w", "", ""},
    CommandRule{"web", "c", "", "loaded|failed"},
    CommandRule{"web-link", "w", "", ""},
    CommandRule{"expect-web", "c", "w", "visible|hidden|absent"},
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

// The choices of the n-th 'c' argument.
std::string choicesOf(const CommandRule& rule, size_t n) {
    std::istringstream in(rule.choices);
    std::string set;
    for (size_t i = 0; i <= n && in >> set;) ++i;
    return set;
}

bool checkArg(char kind, const std::string& arg, const std::string& choices, const CommandRule& rule,
              std::string& error) {
    if (kind == 'n' && !isNumber(arg)) {
        error = std::string(rule.name) + ": '" + arg + "' is not a number";
        return false;
    }
    if (kind == 'c' && !isChoice(arg, choices)) {
        error = std::string(rule.name) + ": '" + arg + "' is not one of " + choices;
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

    for (const auto& rule : kCommands) {
        if (cmd.name != rule.name) continue;
        std::string req = rule.required, opt = rule.optional;
        if (cmd.args.size() < req.size() || cmd.args.size() > req.size() + opt.size()) {
            error = cmd.name + ": wrong number of arguments";
            return std::nullopt;
        }
        std::string kinds = req + opt;
        for (size_t i = 0, c = 0; i < cmd.args.size(); ++i) {
            std::string choices = kinds[i] == 'c' ? choicesOf(rule, c++) : "";
            if (!checkArg(kinds[i], cmd.args[i], choices, rule, error)) return std::nullopt;
        }
        return cmd;
    }
    error = "unknown command '" + cmd.name + "'";
    return std::nullopt;
}

}  // namespace host
