// The application base the host drives: launch, background/foreground, and a request to quit.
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

    // The game asks to close itself; the host ends its loop after the current frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The one live application object (the newest made), or null.
    static Application* current();

private:
    bool quitRequested_ = false;
};

}  // namespace lantern
