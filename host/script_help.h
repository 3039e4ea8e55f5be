// The script commands' help, printed by --help-script.
#pragma once

#include <string>

namespace host {

std::string scriptHelpText();

}  // namespace host
