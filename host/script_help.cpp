// The script commands' help, one entry a command, written from the driver's command table: the
// command and its arguments, then what it does in a column of its own, wrapped.
#include "script_help.h"

#include <sstream>

#include "script.h"

namespace host {
namespace {

constexpr size_t kHelpColumn = 28;
constexpr size_t kLineWidth = 100;

}  // namespace

std::string scriptHelpText() {
    std::string text =
        "Script commands (--script FILE, or - for standard input: one a line, # comments; on standard\n"
        "input each line is answered OK N when done, FAIL N: WHY when a check fails):\n";
    for (const auto& c : scriptCommands()) {
        std::string line = "  " + std::string(c.name) + (*c.usage ? " " : "") + c.usage;
        if (*c.help && line.size() + 1 > kHelpColumn) {  // a long head: its help on the next line
            text += line + '\n';
            line.clear();
        }
        std::istringstream words(c.help);
        for (std::string word; words >> word;) {
            if (line.size() + 1 + word.size() > kLineWidth) {
                text += line + '\n';
                line.clear();
            }
            if (line.size() < kHelpColumn) line.resize(kHelpColumn, ' ');
            else line += ' ';
            line += word;
        }
        text += line + '\n';
    }
    return text;
}

}  // namespace host
