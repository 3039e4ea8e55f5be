// The script commands' help, one line a command, written from the driver's command table.
#include "script_help.h"

#include <algorithm>
#include <cstring>

#include "script.h"

namespace host {

std::string scriptHelpText() {
    std::string text =
        "Script commands (--script FILE, or - for standard input: one a line, # comments; each line\n"
        "on standard input answers OK N when done, FAIL N: WHY when a check fails):\n";
    size_t width = 0;
    for (const auto& c : scriptCommands()) width = std::max(width, std::strlen(c.name) + 1 + std::strlen(c.usage));
    for (const auto& c : scriptCommands()) {
        std::string head = std::string(c.name) + (*c.usage ? " " : "") + c.usage;
        text += "  " + head;
        if (*c.help) text += std::string(width + 2 - head.size(), ' ') + c.help;
        text += '\n';
    }
    return text;
}

}  // namespace host
