// The driver's script language as --help-script prints it.
#pragma once

#include <string>

namespace host {

std::string scriptHelpText();

}  // namespace host
