// The driver's handlers by the rows of the command table (script_commands.h).
#include <iterator>

#include "driver.h"
#include "script_commands.h"

namespace host {

ScriptDriver::Outcome ScriptDriver::run(const ScriptCommand& c) {
    using Handler = Outcome (ScriptDriver::*)(const ScriptCommand&);
    static constexpr Handler kHandlers[] = {
#define TK_HANDLER(name, required, optional, choices, usage, help, handler) &ScriptDriver::handler,
        TK_SCRIPT_COMMANDS(TK_HANDLER)
#undef TK_HANDLER
    };
    if (c.row >= std::size(kHandlers)) return fail(c, "unhandled command " + c.name);
    return (this->*kHandlers[c.row])(c);
}

}  // namespace host
