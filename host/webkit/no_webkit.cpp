// A build without WebKitGTK: no web views, the pages show as offline.
#include "lantern/log.h"
#include "webkit/webkit_views.h"

namespace host {

bool haveWebKit() { return false; }

std::unique_ptr<WebKitViews> WebKitViews::start(lantern::Window&, Hooks) {
    lantern::logLine("web", "built without WebKitGTK: web pages show as offline");
    return nullptr;
}

}  // namespace host
