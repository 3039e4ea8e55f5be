// Whole numbers spelled in words, in Indonesian (language 0) or English (1).
#pragma once

#include <string>

namespace host {

// 0 to 99; other values come back as digits.
std::string numberInWords(int n, int language);

}  // namespace host
