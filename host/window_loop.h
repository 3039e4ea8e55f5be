// The windowed game: real time, real sound, mouse and keyboard.
#pragma once

#include "options.h"

namespace host {

int runWindow(const Options& options);

}  // namespace host
