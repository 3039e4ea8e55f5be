// A stand-in for a screen still being built: its background, a line saying it comes later in
// the current language, and the back key back to the main menu.
#pragma once

#include <string>
#include <utility>

#include "core/SceneBase.h"

class ComingLaterScreen : public SceneBase {
public:
    static constexpr int kToMenu = 0;
    static constexpr float kOpeningSeconds = 0.3f;

    // The line it shows, e.g. "Patient roster: coming soon".
    std::string note() const;

protected:
    virtual std::string background() const { return "BG1.png"; }
    // What the screen is, by language: {Indonesian, English}.
    virtual std::pair<std::string, std::string> what() const = 0;

    void build() override;
    void playOpening() override;
    std::vector<Route> routes() const override;
    void onBack() override { leaveWith(kToMenu); }
};
