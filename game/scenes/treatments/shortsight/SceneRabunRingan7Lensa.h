// The lens fitting of both short-sight examinations: a trial frame before the eyes, a test card
// on its holder and five trial lenses on a side panel. A lens dragged into the hole of the eye
// under test makes the card flicker and settle sharp (the right lens) or blurred (a wrong one);
// the right lens moves card and panel across for the second eye; both fitted mark the step done.
#pragma once

#include <array>
#include <string>

#include "scenes/treatments/shortsight/ShortSightStep.h"

namespace lantern {
class Sprite;
}

class SceneRabunRingan7Lensa : public ShortSightStep {
public:
    static constexpr int kLenses = 5;
    static constexpr int kCards = 5;
    static constexpr float kOpeningSeconds = 1.6f;
    static constexpr float kFixingDelay = 0.25f;
    static constexpr int kFlickers = 8;
    static constexpr float kFlickerWait = 0.15f;
    static constexpr float kNextEyeDelay = 1.5f;
    static constexpr float kEndingSeconds = 2;
    static constexpr float kLensScale = 0.8f;
    static constexpr lantern::Size kZone{120, 100};

    explicit SceneRabunRingan7Lensa(std::optional<Treatment> back = std::nullopt);
    static lantern::ScenePtr scene();
    // Opened by an examination's route: back to that examination.
    static lantern::ScenePtr sceneFrom(Treatment back);
    std::string typeName() const override { return "SceneRabunRingan7Lensa"; }

    void fixing();
    void blurSetter();
    void correctionLevel();
    void nextEye();
    void endDrag();
    void unfreeze();

    int eye() const { return eye_; }
    int rightLens() const { return rightLens_; }
    bool testing() const { return testing_; }
    bool dragging(int lens) const { return dragging_[size_t(lens - 1)]; }
    int blurStep() const { return blurStep_; }
    // Lens 1 to 5.
    lantern::Sprite* lens(int k) const { return lenses_[size_t(k - 1)]; }
    lantern::Vec2 lensHome(int k) const { return homes_[size_t(k - 1)]; }
    lantern::Sprite* card() const { return card_; }
    lantern::Sprite* holder() const { return holder_; }
    lantern::Sprite* panel() const { return panel_; }
    lantern::Sprite* trialFrame() const { return trialFrame_; }
    // Eye 0 (the left hole) or 1: the fitted lens, its ring and the ring's badge.
    lantern::Sprite* fitted(int eye) const { return fitted_[size_t(eye)]; }
    lantern::Sprite* ring(int eye) const { return rings_[size_t(eye)]; }
    lantern::Sprite* badge(int eye) const { return badges_[size_t(eye)]; }
    // The hole before eye 0 (the left one on screen) or 1 in layer coordinates, where the
    // opening leaves the trial frame, and the drop zone around it.
    lantern::Vec2 hole(int eye) const;
    lantern::Rect zone(int eye) const;
    static std::string cardImage(int blur);

protected:
    void resetFlags() override;
    void build() override;
    void playOpening() override;
    void afterOpening() override;
    void afterClosing() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;

private:
    void fitTrialFrame();
    void addLenses();
    void addFittedLenses();
    void drop(int lens, int eye);
    void secondEye();
    void bothEyes();
    bool anyDragging() const;

    bool eyeDone_ = false;
    std::array<bool, kLenses> dragging_{};
    bool testing_ = false;
    int correction_ = 5;
    int blurStep_ = 4;
    int eye_ = 0;
    int rightLens_ = 1;
    std::array<lantern::Vec2, kLenses> homes_{};
    std::array<lantern::Vec2, 2> holes_{};
    lantern::Vec2 frameRest_;
    std::array<lantern::Sprite*, kLenses> lenses_{};
    std::array<lantern::Sprite*, 2> fitted_{};
    std::array<lantern::Sprite*, 2> rings_{};
    std::array<lantern::Sprite*, 2> badges_{};
    lantern::Sprite* trialFrame_ = nullptr;
    lantern::Sprite* card_ = nullptr;
    lantern::Sprite* holder_ = nullptr;
    lantern::Sprite* panel_ = nullptr;
};
