// The application base the host drives: launch, then background and foreground.
#pragma once

namespace lantern {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Called once when the platform is ready (stage made, sound and files set up).
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}

    // The one live application object (the newest made), or null.
    static Application* current();
};

}  // namespace lantern
