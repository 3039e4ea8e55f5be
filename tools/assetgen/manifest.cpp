// Manifest parser: tokenises lines, expands @for loops and {variable} references.
#include "manifest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace assetgen {
namespace {

using Vars = std::map<std::string, std::string>;

// Keeps empty fields: "1,,5" gives "1", "" and "5", and an empty string gives one empty field.
// Trimming is left to forLoop.
std::vector<std::string> splitOn(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Carriage returns count as blanks because loadManifest reads in binary mode, where CRLF text
// leaves one at the end of each line.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// "name", "name+3", "name-1", "name*2", "name/2", "name%2": the value of a variable, with one integer operation.
bool evalRef(const std::string& ref, const Vars& vars, std::string& out) {
    // The search starts at index 1, so an operator character in first place stays part of the
    // name. Elsewhere it ends the name: {a-b} looks up "a", even if a variable "a-b" exists.
    size_t op = ref.find_first_of("+-*/%", 1);
    std::string var = ref.substr(0, op);
    auto it = vars.find(var);
    if (it == vars.end()) return false;
    if (op == std::string::npos) {
        out = it->second;
        return true;
    }
    // strtol reads text that is not a number as 0 and drops leading zeros: with n = "07", {n+1}
    // gives "8", while a plain {n} keeps its text.
    long a = std::strtol(it->second.c_str(), nullptr, 10);
    long b = std::strtol(ref.c_str() + op + 1, nullptr, 10);
    long r = 0;
    switch (ref[op]) {
        case '+': r = a + b; break;
        case '-': r = a - b; break;
        case '*': r = a * b; break;
        // A zero divisor gives 0, here and for '%'. Otherwise the result is cut towards zero, so
        // 7/2 is 3.
        case '/': r = b ? a / b : 0; break;
        default: r = b ? a % b : 0; break;
    }
    out = std::to_string(r);
    return true;
}

// Replaces {refs} innermost first, so "{text_{lang}}" works.
std::string substitute(std::string line, const Vars& vars, std::string& error) {
    for (int guard = 0; guard < 1000; ++guard) {
        size_t close = line.find('}');
        if (close == std::string::npos) break;
        // The last '{' before the first '}' opens the innermost reference. With lang = en,
        // "{text_{lang}}" becomes "{text_en}", and the next pass looks up text_en.
        size_t open = line.rfind('{', close);
        if (open == std::string::npos) {
            error = "unmatched '}'";
            break;
        }
        std::string value;
        if (!evalRef(line.substr(open + 1, close - open - 1), vars, value)) {
            error = "unknown variable {" + line.substr(open + 1, close - open - 1) + "}";
            break;
        }
        line.replace(open, close - open + 1, value);
    }
    return line;
}

// Whitespace-separated tokens; double quotes group text with spaces and are dropped.
std::vector<std::string> tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    // The flag `any` records that a token has begun, so "" yields an empty token. Quotes may open
    // inside a token: text="hi there" is the single token text=hi there.
    bool quoted = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

struct Line {
    std::string text;
    int number;
};

// Works by recursion: block runs the lines in order and hands each @for to forLoop, which calls
// block on the body once per row. Errors are collected with their source line and parsing goes on.
// The manifest is held by reference and must outlive the parser.
class Parser {
public:
    Parser(const std::string& origin, Manifest& out) : origin_(origin), out_(out) {}

    void run(const std::vector<Line>& lines) {
        Vars vars;
        size_t i = 0;
        block(lines, i, vars);
    }

private:
    std::string origin_;
    Manifest& out_;
    // Must stay below out_: members are initialised in declaration order, and this reference is
    // taken from out_.
    Vars& globals_ = out_.lets;  // @let values carry over into the files read after

    std::string where(int n) const { return origin_ + ":" + std::to_string(n); }
    void fail(int n, const std::string& msg) { out_.errors.push_back(where(n) + ": " + msg); }

    // Runs the statements of lines from i to the end; loops take their bodies up to the matching @end.
    void block(const std::vector<Line>& lines, size_t& i, Vars& vars) {
        while (i < lines.size()) {
            const Line& ln = lines[i];
            std::string t = trim(ln.text);
            // Advanced before the line is handled, so forLoop receives the index of the first body
            // line.
            ++i;
            if (t.empty() || t[0] == '#') continue;
            if (t == "@end") {
                fail(ln.number, "@end without @for");
                continue;
            }
            if (t.rfind("@for ", 0) == 0) {
                forLoop(lines, i, vars, ln);
                continue;
            }
            // Rebuilt for every line because the line before may have been a @let. Loop variables
            // are copied last, so they hide a @let of the same name.
            Vars all = globals_;
            for (auto& [k, v] : vars) all[k] = v;
            std::string err;
            std::string s = substitute(t, all, err);
            if (!err.empty()) {
                fail(ln.number, err);
                continue;
            }
            statement(s, ln.number);
        }
    }

    // Finds the body of a loop: the lines up to the matching @end.
    static size_t bodyEnd(const std::vector<Line>& lines, size_t from) {
        // Starts at 1 for the loop whose head lies just before `from`. A nested @for raises it to
        // 2, its @end lowers it to 1, and the next @end is the match. Without a match the result
        // is lines.size().
        int depth = 1;
        for (size_t j = from; j < lines.size(); ++j) {
            std::string t = trim(lines[j].text);
            if (t.rfind("@for ", 0) == 0) ++depth;
            if (t == "@end" && --depth == 0) return j;
        }
        return lines.size();
    }

    void forLoop(const std::vector<Line>& lines, size_t& i, Vars& vars, const Line& head) {
        Vars all = globals_;
        for (auto& [k, v] : vars) all[k] = v;
        std::string err;
        // The 5 skips "@for ". Outer loop variables are expanded in the head, so an inner range
        // can be 1..{n}.
        std::string t = substitute(trim(head.text).substr(5), all, err);
        size_t in = t.find(" in ");
        size_t end = bodyEnd(lines, i);
        if (end == lines.size()) {
            fail(head.number, "@for without @end");
            i = end;
            return;
        }
        // A bad head is reported once and its body skipped, as its lines could not be given their
        // loop variables.
        if (in == std::string::npos || !err.empty()) {
            fail(head.number, err.empty() ? "@for needs 'in'" : err);
            i = end + 1;
            return;
        }
        std::vector<std::string> names = splitOn(trim(t.substr(0, in)), ',');
        std::string rest = trim(t.substr(in + 4));
        std::vector<std::vector<std::string>> rows;
        size_t dots = rest.find("..");
        // Range with both ends included: 1..3 gives three rows, 3..1 gives none. With several
        // names or a '|', dots are ordinary text.
        if (dots != std::string::npos && rest.find('|') == std::string::npos && names.size() == 1) {
            int a = std::atoi(rest.substr(0, dots).c_str());
            int b = std::atoi(rest.substr(dots + 2).c_str());
            for (int k = a; k <= b; ++k) rows.push_back({std::to_string(k)});
        } else if (names.size() == 1 && rest.find('|') == std::string::npos) {
            for (auto& f : splitOn(rest, ',')) rows.push_back({trim(f)});  // "@for n in 1,2,5"
        } else {
            // With names "a,b", the text "1,x|2,y" gives the rows {1, x} and {2, y}. A '|' at the
            // end adds a row of one empty field, which then fails the count below.
            for (auto& row : splitOn(rest, '|')) {
                std::vector<std::string> fields;
                for (auto& f : splitOn(row, ',')) fields.push_back(trim(f));
                rows.push_back(fields);
            }
        }
        std::vector<Line> body(lines.begin() + static_cast<long>(i), lines.begin() + static_cast<long>(end));
        for (auto& row : rows) {
            if (row.size() != names.size()) {
                fail(head.number,
                     "row has " + std::to_string(row.size()) + " fields, expected " + std::to_string(names.size()));
                continue;
            }
            // A fresh copy per row keeps loop variables from leaking into the next row or the
            // outer block. A @let in the body does outlast the loop, as it goes to globals_.
            Vars inner = vars;
            for (size_t k = 0; k < names.size(); ++k) inner[trim(names[k])] = row[k];
            size_t j = 0;
            block(body, j, inner);
        }
        i = end + 1;
    }

    // Splits at the first '=', so "a=b=c" sets a to "b=c". A bare word becomes a flag with value
    // "1", and a repeated key keeps its last value.
    static Params keyValues(const std::vector<std::string>& tok, size_t from) {
        Params p;
        for (size_t k = from; k < tok.size(); ++k) {
            size_t eq = tok[k].find('=');
            if (eq == std::string::npos) {
                p[tok[k]] = "1";
            } else {
                p[tok[k].substr(0, eq)] = tok[k].substr(eq + 1);
            }
        }
        return p;
    }

    void statement(const std::string& s, int n) {
        std::vector<std::string> tok = tokenize(s);
        if (tok.empty()) return;
        const std::string& kw = tok[0];
        if (kw == "@let") {
            for (size_t k = 1; k < tok.size(); ++k) {
                size_t eq = tok[k].find('=');
                if (eq == std::string::npos) {
                    fail(n, "@let needs name=value");
                } else {
                    // Takes effect from the next line: this one was already substituted, so in
                    // "@let a=1 b={a}" the reference needs an earlier a.
                    globals_[tok[k].substr(0, eq)] = tok[k].substr(eq + 1);
                }
            }
        } else if (kw == "img") {
            if (tok.size() < 6) {
                fail(n, "img NAME PACK W H RECIPE [key=value...]");
                return;
            }
            ImageEntry im;
            im.name = tok[1];
            im.pack = tok[2];
            im.width = std::atoi(tok[3].c_str());
            im.height = std::atoi(tok[4].c_str());
            im.recipe = tok[5];
            im.params = keyValues(tok, 6);
            im.where = where(n);
            // atoi gives 0 for text without a number, so misplaced arguments are caught here too.
            if (im.width <= 0 || im.height <= 0) {
                fail(n, "bad size for " + im.name);
                return;
            }
            out_.images.push_back(std::move(im));
        } else if (kw == "levels" || kw == "voices") {
            Params& into = kw == "levels" ? out_.soundLevels : out_.voiceDefaults;
            for (auto& [k, v] : keyValues(tok, 1)) into[k] = v;
        } else if (kw == "voice" || kw == "effect" || kw == "music") {
            if (tok.size() < 2) {
                fail(n, kw + " NAME [key=value...]");
                return;
            }
            SoundEntry sd;
            sd.name = tok[1];
            sd.kind = kw;
            sd.params = keyValues(tok, 2);
            sd.where = where(n);
            out_.sounds.push_back(std::move(sd));
        } else {
            fail(n, "unknown statement '" + kw + "'");
        }
    }
};

}  // namespace

void parseManifestText(const std::string& text, const std::string& origin, Manifest& out) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string s;
    int n = 0;
    std::string pending;
    int pendingStart = 0;
    while (std::getline(in, s)) {
        ++n;
        // A trailing backslash continues the statement on the next line.
        if (!s.empty() && s.back() == '\\') {
            // Messages name the first line of a joined statement. The space added below keeps
            // pending non-empty even after a lone backslash, so an empty pending means no
            // statement is open.
            if (pending.empty()) pendingStart = n;
            pending += s.substr(0, s.size() - 1) + " ";
            continue;
        }
        if (!pending.empty()) {
            lines.push_back({pending + s, pendingStart});
            pending.clear();
        } else {
            lines.push_back({s, n});
        }
    }
    if (!pending.empty()) lines.push_back({pending, pendingStart});
    Parser(origin, out).run(lines);
}

Manifest loadManifest(const std::string& folder) {
    Manifest m;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (auto& e : std::filesystem::directory_iterator(folder, ec)) {
        if (e.path().extension() == ".txt") files.push_back(e.path());
    }
    if (ec) m.errors.push_back(folder + ": " + ec.message());
    // Directory order is unspecified; sorting fixes which @let values each file sees.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        parseManifestText(ss.str(), f.filename().string(), m);
    }
    return m;
}

std::string param(const Params& p, const std::string& key, const std::string& fallback) {
    auto it = p.find(key);
    return it == p.end() ? fallback : it->second;
}

// A missing or empty value gives the fallback, but text that is not a number gives 0. By contrast,
// param returns an empty value as it is.
double paramNum(const Params& p, const std::string& key, double fallback) {
    auto it = p.find(key);
    if (it == p.end() || it->second.empty()) return fallback;
    return std::strtod(it->second.c_str(), nullptr);
}

// Without `only` the image is in both sets; a value other than "scaled" or "full" keeps it out of
// both.
bool inImageSet(const ImageEntry& image, bool scaledSet) {
    const std::string only = param(image.params, "only");
    return only.empty() || only == (scaledSet ? "scaled" : "full");
}

}  // namespace assetgen
