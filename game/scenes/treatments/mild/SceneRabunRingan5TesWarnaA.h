// The colour plate drawing: a dot plate hides a digit, a pulsing guide line shows its stroke and
// the child traces it with a finger, leaving ink; the invisible checkpoints passed in order in
// one movement reveal and speak the digit. Eight plates set the colour test's mark.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "lantern/render_surface.h"
#include "scenes/treatments/shared/SubTestScene.h"

namespace lantern {
class Sprite;
}

class SceneRabunRingan5TesWarnaA : public SubTestScene {
public:
    static constexpr int kPlatesToDo = 8;
    static constexpr float kNextPlateSeconds = 2;
    static constexpr float kDoneSoundSeconds = 1.5f;
    static constexpr float kClosingSeconds = 4;
    static constexpr float kWritingSeconds = 0.5f;
    static constexpr int kInkZ = 3;
    static constexpr int kGuideZ = 5;

    SceneRabunRingan5TesWarnaA();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneRabunRingan5TesWarnaA"; }

    void acakSoal();
    void isNulisOff() { writing_ = false; }
    void kudos();
    void sDone();

    int plate() const { return plate_; }
    int count() const { return count_; }
    int progress() const { return progress_; }
    int needed() const { return needed_; }
    bool drawing() const { return drawing_; }
    bool secondStrokePending() const { return secondPending_; }
    bool writing() const { return writing_; }
    lantern::RenderSurface* ink() const { return ink_; }
    lantern::Sprite* checkpoint(int i) const { return checkpoints_[size_t(i - 1)]; }
    lantern::Sprite* guideLine(int i) const { return lines_[size_t(i - 1)]; }
    lantern::Sprite* overlay(int i) const { return overlays_[size_t(i - 1)]; }
    lantern::Sprite* plateSprite() const { return plateSprite_; }

protected:
    void resetFlags() override;
    void build() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;
    void onTouchCancelled(const lantern::Touch& touch) override { onTouchEnded(touch); }

private:
    void placeStroke(bool second);
    void stampInk(lantern::Vec2 from, lantern::Vec2 to);
    void passCheckpoints(lantern::Vec2 at);
    void plateDone();
    void secondStroke();
    void cancelTrace();
    void pulse(lantern::Sprite* line);

    bool drawing_ = false;
    bool secondPending_ = false;
    bool writing_ = false;
    int plate_ = 1;
    int previous_ = 1;
    int needed_ = 0;
    int savedNeeded_ = 0;
    int progress_ = 0;
    int count_ = 0;
    lantern::Vec2 last_;
    std::array<lantern::Vec2, 15> homes_{};

    lantern::Sprite* plateSprite_ = nullptr;
    std::array<lantern::Sprite*, 9> overlays_{};
    std::array<lantern::Sprite*, 15> checkpoints_{};
    std::array<lantern::Sprite*, 12> lines_{};
    lantern::RenderSurface* ink_ = nullptr;
    std::shared_ptr<lantern::Sprite> brush_;  // the ink's "dot.png", stamped, never in the tree
};
