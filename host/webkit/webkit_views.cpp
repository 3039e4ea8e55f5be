// Finds and loads the web plug-in on the first web page. Installed, it lives in the program's
// private library folder (TK_INSTALLED_PLUGIN_DIR, relative to the program's folder); in the build
// folder, beside the program. Once loaded it stays: GTK cannot be unloaded.
#include "webkit/webkit_views.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "lantern/files.h"
#include "lantern/log.h"
#include "lantern/window.h"
#include "webkit/web_engine_env.h"
#include "webkit/webkit_plugin.h"

namespace host {
namespace {

constexpr const char* kTag = "web";

std::string pluginPath() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path dir = program.parent_path();
    // The installed place is tried before the program's own folder. With ec passed, a missing file
    // means "try the next place" and throws nothing.
    for (const std::filesystem::path& place :
         {(dir / TK_INSTALLED_PLUGIN_DIR / kWebKitPluginFile).lexically_normal(), dir / kWebKitPluginFile}) {
        if (std::filesystem::is_regular_file(place, ec)) return place.string();
    }
    return {};
}

class PluginViews final : public WebKitViews {
public:
    PluginViews(lantern::Window& window, Hooks hooks) : window_(window), hooks_(std::move(hooks)) {}

    std::unique_ptr<WebView> create() override {
        if (!tried_) load();
        return views_ ? views_->create() : nullptr;
    }

    void frame() override {
        if (views_) views_->frame();
    }

private:
    void load() {
        // Set before the first step that can fail: a failed load is logged once, and later pages
        // get null without another search.
        tried_ = true;
        const std::string path = pluginPath();
        if (path.empty()) {
            lantern::logLine(kTag,
                             std::string("no ") + kWebKitPluginFile + " with the program: web pages show as offline");
            return;
        }
        // RTLD_NOW resolves the plug-in's functions here, so a missing one becomes a logged
        // failure instead of ending the game at a later call. RTLD_LOCAL keeps its symbols out of
        // libraries loaded afterwards.
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            lantern::logLine(kTag, "cannot load " + path + " (" + (why ? why : "?") + "): web pages show as offline");
            return;
        }
        auto entry = reinterpret_cast<WebKitPluginStart>(dlsym(library, kWebKitPluginEntry));
        if (!entry) {
            lantern::logLine(kTag, path + " is not this program's web plug-in: web pages show as offline");
            return;
        }
        WebKitPluginHost host;
        host.parentWindow = window_.nativeHandle();
        // Holds this object's address, so the object must stay in place while the plug-in's views
        // live.
        host.toWindow = [this](lantern::Rect points) { return window_.logicalToWindowRect(points); };
        host.log = [](const std::string& line) { lantern::logLine(lantern::LogLevel::Info, kTag, line); };
        host.engineFolder = lantern::files::writablePath() + kWebEngineFolder + "/";
        host.hooks = hooks_;
        // Takes ownership; when the entry returns null, views_ stays empty and create() keeps
        // giving null.
        views_.reset(entry(host));
    }

    lantern::Window& window_;
    Hooks hooks_;
    bool tried_ = false;
    std::unique_ptr<WebKitViews> views_;
};

}  // namespace

std::unique_ptr<WebKitViews> WebKitViews::start(lantern::Window& window, Hooks hooks) {
    if (!window.nativeHandle()) {
        lantern::logLine(kTag, "the window is not an X11 window: web pages show as offline");
        return nullptr;
    }
    return std::make_unique<PluginViews>(window, std::move(hooks));
}

}  // namespace host
