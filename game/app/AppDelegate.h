// The game's application object: the launch steps in their order, and the pause and resume of
// the frame loop and the sounds when the application leaves and re-enters the foreground.
#pragma once

#include <string>

#include "lantern/application.h"

class AppDelegate : public lantern::Application {
public:
    static constexpr double kFrameInterval = 1.0 / 60;
    // Seconds after start that the key archive is written (the first frames come first).
    static constexpr float kArchiveAfter = 0.5f;
    static constexpr float kLowDeviceContentScale = 0.5f;
    static constexpr int kLowDeviceCode = 1;

    AppDelegate();
    // The shared state goes back to its initial values, so a host that makes a new application
    // in the same process (a phone's recreated activity) finds nothing of this one.
    ~AppDelegate() override;

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

    bool musicPaused() const { return musicPaused_; }
    // The host's package name, asked at launch; the cross-promotion feed asks for its apps.
    const std::string& packageName() const { return packageName_; }

private:
    static void resetSharedState();

    bool musicPaused_ = false;
    std::string packageName_;
};
