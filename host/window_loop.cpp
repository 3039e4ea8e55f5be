// Until the window backend lands the windowed run goes off-screen on the virtual clock.
#include "window_loop.h"

#include "lantern/audio.h"
#include "lantern/log.h"
#include "runtime.h"

namespace host {

int runWindow(const Options& options) {
    lantern::logLine("host", "no window backend yet: running off-screen");
    Runtime rt(options);
    if (!rt.start(lantern::createRecordingSoundEngine())) return 1;
    while (!rt.exitRequested()) rt.frame();
    return 0;
}

}  // namespace host
