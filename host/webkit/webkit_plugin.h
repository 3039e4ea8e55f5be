// The contract between the program and its web plug-in (tarvo-klinik-webkit.so), the one library
// that links WebKitGTK and GTK. The program loads it with dlopen when the first web page opens and
// looks up one entry; the plug-in reaches the program only through what the entry is given, so it
// links none of the program's own libraries.
#pragma once

#include <functional>
#include <string>

#include "lantern/geometry.h"
#include "webkit/webkit_views.h"

namespace host {

struct WebKitPluginHost {
    unsigned long parentWindow = 0;                        // the game window's X11 id
    std::function<lantern::Rect(lantern::Rect)> toWindow;  // logical points to window pixels
    std::function<void(const std::string&)> log;           // one line of the game's log
    std::string engineFolder;                              // the data folder's "webkit/"
    WebKitViews::Hooks hooks;
};

// Null (with a log line) when GTK cannot start.
using WebKitPluginStart = WebKitViews* (*)(const WebKitPluginHost& host);

// The entry's name carries the contract's version: a plug-in of another build is not found.
inline constexpr const char* kWebKitPluginEntry = "tarvo_klinik_webkit_start_v1";
inline constexpr const char* kWebKitPluginFile = "tarvo-klinik-webkit.so";

}  // namespace host
