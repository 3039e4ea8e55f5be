// The cotton bud of the irritation operation view: carried flipped over the open view, its
// cotton tip rubs the dirty-fluid spots it touches, each a little fainter per move until it is
// gone. The four strengths are shared by both views and start full again when a view closes.
#pragma once

#include <array>
#include <vector>

#include "lantern/geometry.h"
#include "scenes/clinic/ToolPanel.h"

namespace lantern {
class Node;
class Sprite;
}  // namespace lantern

struct CottonBudLayout {
    lantern::Vec2 tipInArt{0.5f, 0.93f};  // the cotton head, a fraction of the upright image
    lantern::Size tip{25, 25};
    int rubStep = 2;
    int goneAt = 79;  // a step that would reach this wipes the spot: 88 moves from 255
    float regrowSeconds = 0.25f;
};

class CottonBud {
public:
    static constexpr int kSpots = 4;
    static constexpr int kFullStrength = 255;
    static constexpr int kPresent = 1;  // spot tags
    static constexpr int kWiped = 2;

    struct Setup {
        ToolPanel* panel = nullptr;
        int tool = -1;
        CottonBudLayout layout;
    };

    CottonBud() = default;
    explicit CottonBud(Setup setup);

    bool isCarried() const { return carried_; }
    int strength(int slot) const { return strength_[size_t(slot)]; }
    // The tip square in screen points.
    lantern::Rect tipSquare() const;

    bool tryPickUp(lantern::Vec2 touch);
    // Follows the finger; rubs each present spot of `spots` (the open view's) under the tip.
    void follow(lantern::Vec2 touch, const std::vector<lantern::Sprite*>& spots);
    // Let go: unflipped, it regrows at home.
    void release();
    // A view closed: the next view's spots start full.
    void resetStrengths() { strength_.fill(kFullStrength); }

private:
    lantern::Sprite* icon() const;

    Setup setup_;
    bool carried_ = false;
    std::array<int, kSpots> strength_{kFullStrength, kFullStrength, kFullStrength, kFullStrength};
};
