// Driver script lines, read and checked as the driver does, with every accepted number in range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    for (int line = 1;; ++line) {
        auto next = host::readScriptCommand(in, line, error);
        if (next.end || !error.empty()) break;
        if (!next.command) continue;
        const auto& c = *next.command;
        for (size_t i = 0; i < c.args.size(); ++i) {
            const float v = std::strtof(c.args[i].c_str(), nullptr);
            if (c.name == "wait" && !(std::isfinite(v) && v >= 0 && v <= host::kMaxScriptSeconds)) std::abort();
        }
    }
    return 0;
}
