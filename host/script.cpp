// The script line parser: each line checked against the driver's command table.
#include "script.h"

#include "script_commands.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace host {
namespace {

// Turns script text into checked commands. readScriptCommand takes a length-capped line from the
// stream and hands it to parseScriptLine, which splits it into words, finds the command's row and
// checks each argument by its kind letter. The rows are TK_SCRIPT_COMMANDS expanded without the
// handlers, so a row index here is the row's position in that macro. The number accessors convert
// without checking again and rely on the parse having passed.
constexpr CommandRule kCommands[] = {
#define TK_RULE(name, required, optional, choices, usage, help, handler) \
    CommandRule{name, required, optional, choices, usage, help},
    TK_SCRIPT_COMMANDS(TK_RULE)
#undef TK_RULE
};

// The range of each numeric kind; anything outside (or NaN, or infinite) is a malformed line.
struct NumberRange {
    char kind;
    double low, high;
    bool whole;
    const char* what;
};

// Both bounds are allowed values. The kinds w, c and n have no entry, so rangeOf gives null for
// them and checkArg makes no number check.
constexpr std::array kRanges = {
    NumberRange{'s', 0, kMaxScriptSeconds, false, "seconds from 0 to 3600"},
    NumberRange{'p', -kMaxScriptPoints, kMaxScriptPoints, false, "a coordinate within 100000 points"},
    NumberRange{'g', -kMaxScriptTilt, kMaxScriptTilt, false, "an acceleration within 100 g"},
    NumberRange{'i', double(INT_MIN), double(INT_MAX), true, "a whole number that fits a stored integer"},
    NumberRange{'k', 1, kMaxScriptCount, true, "a whole count from 1 to 10000"},
};

const NumberRange* rangeOf(char kind) {
    for (const auto& r : kRanges)
        if (r.kind == kind) return &r;
    return nullptr;
}

bool inRange(const std::string& s, const NumberRange& range) {
    if (s.empty()) return false;
    if (range.whole) {
        long long v = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole word must be used up, so "12x" fails. One past INT_MAX still fits a long long
        // and is caught by the range; a number too long even for that sets ec.
        return ec == std::errc() && ptr == s.data() + s.size() && double(v) >= range.low && double(v) <= range.high;
    }
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod accepts "nan" and "inf" as numbers, hence the isfinite test.
    return end == s.c_str() + s.size() && std::isfinite(v) && v >= range.low && v <= range.high;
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
    // For "Up|Down|Left|Right|Back down|up", n = 0 stops after the first set and n = 1 reads on to
    // "down|up".
    for (size_t i = 0; i <= n && in >> set;) ++i;
    return set;
}

bool checkArg(char kind, const std::string& arg, const std::string& choices, const CommandRule& rule,
              std::string& error) {
    if (const NumberRange* range = rangeOf(kind); range && !inRange(arg, *range)) {
        char* end = nullptr;
        std::strtod(arg.c_str(), &end);
        // Parsed again only to pick the wording: for wait, "4000" is out of range and "abc" is not
        // a number. A fraction given for a whole kind reads as a number here, so it gets the range
        // message.
        const bool number = !arg.empty() && end == arg.c_str() + arg.size();
        error = std::string(rule.name) + ": '" + arg + (number ? "' is out of range (" : "' is not a number (") +
                range->what + ")";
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

int ScriptCommand::integer(size_t i) const { return int(std::strtol(args.at(i).c_str(), nullptr, 10)); }

float ScriptCommand::numberOr(size_t i, float def) const { return i < args.size() ? number(i) : def; }

std::optional<ScriptCommand> parseScriptLine(const std::string& text, int line, std::string& error) {
    error.clear();
    if (text.size() > kMaxScriptLineBytes) {
        error = "line longer than " + std::to_string(kMaxScriptLineBytes) + " bytes";
        return std::nullopt;
    }
    // A '#' starts a comment even inside a word, so no argument can contain one. Without a '#',
    // find gives npos and the whole line is kept.
    std::string body = text.substr(0, text.find('#'));
    std::istringstream in(body);
    ScriptCommand cmd;
    cmd.line = line;
    // Nothing but blanks or a comment: error is still empty, which is how the caller tells this
    // from a malformed line.
    if (!(in >> cmd.name)) return std::nullopt;
    for (std::string a; in >> a;) cmd.args.push_back(a);

    for (const auto& rule : kCommands) {
        if (cmd.name != rule.name) continue;
        std::string req = rule.required, opt = rule.optional;
        // drag has required "pppp" and optional "s", so it takes four or five arguments.
        if (cmd.args.size() < req.size() || cmd.args.size() > req.size() + opt.size()) {
            error = cmd.name + ": wrong number of arguments";
            return std::nullopt;
        }
        std::string kinds = req + opt;
        // c counts only the 'c' arguments, since the choice sets are numbered apart from the other
        // kinds.
        for (size_t i = 0, c = 0; i < cmd.args.size(); ++i) {
            std::string choices = kinds[i] == 'c' ? choicesOf(rule, c++) : "";
            if (!checkArg(kinds[i], cmd.args[i], choices, rule, error)) return std::nullopt;
        }
        // Works because rule is a reference into kCommands; a copy would have no position in the
        // table. wait gives 0, until-scene 1.
        cmd.row = size_t(&rule - kCommands);
        return cmd;
    }
    error = "unknown command '" + cmd.name + "'";
    return std::nullopt;
}

std::span<const CommandRule> scriptCommands() { return kCommands; }

ScriptLineRead readScriptCommand(std::istream& in, int line, std::string& error) {
    error.clear();
    std::string text;
    int c = EOF;
    while ((c = in.get()) != EOF && c != '\n') {
        // One byte past the cap is enough to know; the rest of the line is not read.
        if (text.size() > kMaxScriptLineBytes) break;
        text += char(c);
    }
    // A last line without a newline is still parsed; only an end of input with no text ends the
    // script. A blank line stops at '\n' and returns end false with no command.
    if (c == EOF && text.empty()) return {true, std::nullopt};
    return {false, parseScriptLine(text, line, error)};
}

}  // namespace host
