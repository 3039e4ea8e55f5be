// The result of a finished treatment: the panel sliding in, the report card and its glow growing,
// the result Home and Replay buttons sliding in from the sides, and the celebration particles.
#pragma once

#include "lantern/menu.h"

namespace lantern {
class Node;
class Sprite;
}  // namespace lantern

class ResultPanel {
public:
    static constexpr int kReports = 4;
    static constexpr int kZ = 5;  // the buttons' menu and the particles

    // Builds and animates everything on `layer`; draws the report card 1 to 4 (returned).
    int show(lantern::Node& layer, bool glow, lantern::MenuItem::Callback onHome, lantern::MenuItem::Callback onReplay);
    // The three particle effects of sResult.
    static void celebrate(lantern::Node& layer);

    lantern::Sprite* panel() const { return panel_; }
    lantern::Sprite* glow() const { return glow_; }
    lantern::Sprite* reportCard() const { return report_; }
    lantern::MenuItemImage* homeButton() const { return home_; }
    lantern::MenuItemImage* replayButton() const { return replay_; }
    int reportNumber() const { return reportNumber_; }

private:
    lantern::Sprite* panel_ = nullptr;
    lantern::Sprite* glow_ = nullptr;
    lantern::Sprite* report_ = nullptr;
    lantern::MenuItemImage* home_ = nullptr;
    lantern::MenuItemImage* replay_ = nullptr;
    int reportNumber_ = 0;
};
