// Which backend draws the window: the rule as a pure function of the facts it reads, and the
// reading of those facts from this system (device nodes and environment), which loads no driver.
#pragma once

#include <string>

#include "lantern/window.h"

namespace lantern::platform {

struct BackendFacts {
    bool linuxDesktop = false;        // Linux, not Android: device nodes tell whether there is a GPU
    bool gpuDevice = false;           // /dev/dri/renderD*, /dev/dri/card* or /dev/nvidiactl exists
    std::string libglAlwaysSoftware;  // $LIBGL_ALWAYS_SOFTWARE (empty: unset)
    std::string renderDriver;         // $SDL_RENDER_DRIVER (empty: unset)
};

struct BackendChoice {
    WindowBackend backend = WindowBackend::Accelerated;  // Accelerated or Software, never Auto
    std::string reason;
};

BackendChoice chooseBackend(WindowBackend asked, const BackendFacts& facts);

// The facts of this system; devRoot stands for "/dev" (tests give a folder of their own).
BackendFacts readBackendFacts(const std::string& devRoot = "/dev");

}  // namespace lantern::platform
