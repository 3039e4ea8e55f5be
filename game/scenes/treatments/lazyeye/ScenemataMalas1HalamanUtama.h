// The lazy-eye treatment: the torch narrows both pupils under the drooping lids, the training
// glasses open the accuracy game, and with both ticks shown the result panel follows.
#pragma once

#include <array>
#include <string>

#include "scenes/clinic/TreatmentFrame.h"
#include "scenes/treatments/shared/Torch.h"
#include "scenes/treatments/shared/TorchAndGlasses.h"

class ScenemataMalas1HalamanUtama : public TreatmentFrame {
public:
    static constexpr lantern::Vec2 kTorchHome{326, 64};
    static constexpr lantern::Vec2 kGlassesHome{647, 69};
    static constexpr lantern::Vec2 kTorchTick{326, 64};
    static constexpr lantern::Vec2 kGlassesTick{648, 64};
    static constexpr const char* kGlassesImage = "IconKacaMataMesin2.png";
    static constexpr int kGameCode = 1;  // the glasses: the accuracy game
    // The pupils look straight: (eye x ± d, eye y - 10), d the frame's pupil offset.
    static constexpr float kPupilDrop = -10;
    // The lazy lids: a little larger than the eye, 5 lower on patients 1 to 3.
    static constexpr float kLidScale = 1.05f;
    static constexpr float kLidDrop = 5;
    static constexpr float kFinishWait = 0.5f;

    ScenemataMalas1HalamanUtama();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "ScenemataMalas1HalamanUtama"; }

    void cekPupil(float dt);
    void sDone();

    const Torch& torch() const { return torch_; }
    lantern::Sprite* torchIcon() const;
    lantern::Sprite* glasses() const;
    lantern::Sprite* torchTick() const;
    lantern::Sprite* glassesTick() const;
    lantern::Sprite* lidA() const { return lids_[0]; }
    lantern::Sprite* lidB() const { return lids_[1]; }

protected:
    void resetFlags() override;
    void build() override;
    void openingExtras() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;

private:
    void addLids();
    lantern::Vec2 local(const lantern::Touch& touch) const;
    // The torch back on the panel with both pupils normal: tick, mark, and the result if the
    // game is already played.
    void pupilCheckDone();
    void openGame();

    Torch torch_;
    TorchAndGlasses tools_;
    int torchTool_ = -1, glassesTool_ = -1;
    int torchTick_ = -1, glassesTick_ = -1;
    std::array<lantern::Sprite*, 2> lids_{};
};
