// --reset-progress: clears the saved progress, only after a grown-up said yes on the terminal.
#pragma once

#include <iosfwd>

#include "options.h"

namespace host {

// Asks on out and reads the answer from in when interactive (stdin is a terminal); without a
// terminal only --yes clears. Exit status: 0 cleared or declined, 1 refused or failed.
int resetProgress(const Options& options, std::istream& in, bool interactive, std::ostream& out);

}  // namespace host
