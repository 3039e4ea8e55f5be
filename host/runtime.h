// One run of the game inside the desktop program: the stage, the application and the services
// the host gives it. The window loop and the script driver both drive a Runtime.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/WebView.h"
#include "app_factory.h"
#include "lantern/application.h"
#include "lantern/key_tilt.h"
#include "options.h"

namespace lantern {
class Application;
class Renderer;
class SoundEngine;
class Stage;
class Store;
}  // namespace lantern

namespace host {

class GrownUpCheck;
class ScriptedWebView;

// What the script driver may ask of the game beyond the scene tree.
struct GameHooks {
    std::function<int(const std::string& key)> readInt;
    std::function<bool(const std::string& key)> readBool;
    std::function<void(bool success)> videoResult;
    // The grown-up check (null in the demo), the addresses that left the program, and the
    // scripted web view made last (headless runs).
    std::function<GrownUpCheck*()> grownUpCheck;
    std::function<std::vector<std::string>()> openedAddresses;
    std::function<ScriptedWebView*()> scriptedWebView;
};

class Runtime {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    // Makes the application start() launches: the desktop's by default, another host's own.
    using ApplicationFactory = std::function<std::unique_ptr<lantern::Application>(Runtime&)>;

    explicit Runtime(const Options& options, ApplicationFactory makeApplication = createApplication);
    // Ends the application and the stage and puts the process-wide state (host bridge, store,
    // caches, sound, content scale) back, so another Runtime can start clean in the same process.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Checks the asset tree and the data folder, sets up files, log, sound and the stage, then
    // launches the application. False on failure, with failure() saying why.
    bool start(std::unique_ptr<lantern::SoundEngine> sound);
    // Ends the run for a reason the player must be told (printed at once, the first one kept).
    void fail(const std::string& message);
    const std::string& failure() const { return failure_; }

    // Sends the held arrow keys' tilt for this frame, then advances the game by dt.
    void frame(float dt = kFrameSeconds);
    // A key from the window or the driver: arrows tilt the device, other keys go to the game.
    void keyDown(int code);
    void keyUp(int code);
    bool exitRequested() const;
    void enterBackground();
    void enterForeground();

    lantern::Stage& stage() { return *stage_; }
    // The engine that reaches the device (or records), behind the --mute / --no-music filter.
    lantern::SoundEngine& sound();
    const Options& options() const { return options_; }
    GameHooks& hooks() { return hooks_; }
    // Where the game's web views come from in a window (set before start); headless runs use the
    // scripted view.
    using WebViewFactory = std::function<std::unique_ptr<WebView>()>;
    void setWebViewFactory(WebViewFactory factory) { webViews_ = std::move(factory); }
    const WebViewFactory& webViewFactory() const { return webViews_; }
    // Class name of the running scene's main layer (tag 1), or "" during a transition.
    std::string sceneName() const;

private:
    Options options_;
    ApplicationFactory makeApplication_;
    std::unique_ptr<lantern::Store> store_;
    std::unique_ptr<lantern::Stage> stage_;
    std::unique_ptr<lantern::Application> app_;
    GameHooks hooks_;
    WebViewFactory webViews_;
    lantern::KeyTilt keyTilt_;
    lantern::SoundEngine* device_ = nullptr;  // owned by the shared engine
    std::string failure_;
};

}  // namespace host
