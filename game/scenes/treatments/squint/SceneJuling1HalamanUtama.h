// The squint treatment: the torch narrows both pupils, the machine glasses open the focus test,
// and with both ticks shown the result panel follows.
#pragma once

#include <string>

#include "scenes/clinic/TreatmentFrame.h"
#include "scenes/treatments/shared/Torch.h"
#include "scenes/treatments/shared/TorchAndGlasses.h"

class SceneJuling1HalamanUtama : public TreatmentFrame {
public:
    static constexpr lantern::Vec2 kTorchHome{320, 58};
    static constexpr lantern::Vec2 kGlassesHome{568, 64};
    static constexpr lantern::Vec2 kTorchTick{326, 64};
    static constexpr lantern::Vec2 kGlassesTick{569, 64};
    static constexpr const char* kGlassesImage = "IconKacaMataMesin.png";
    static constexpr float kPressedScale = TorchAndGlasses::kPressedScale;
    // Pupils while squinting (from the eye's centre, the same for every patient), and the
    // vertical offset once straightened (horizontally the frame's pupil offset d).
    static constexpr lantern::Vec2 kSquintA{-15, -5};
    static constexpr lantern::Vec2 kSquintB{15, -15};
    static constexpr float kStraightDrop = -10;

    SceneJuling1HalamanUtama();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneJuling1HalamanUtama"; }

    void cekPupil(float dt);
    void cekEnd();
    void sDone();

    const Torch& torch() const { return torch_; }
    lantern::Sprite* torchIcon() const;
    lantern::Sprite* glasses() const;
    lantern::Sprite* torchTick() const;
    lantern::Sprite* glassesTick() const;

protected:
    void resetFlags() override;
    void build() override;
    void openingExtras() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;

private:
    lantern::Vec2 local(const lantern::Touch& touch) const;
    void openFocusTest();

    Torch torch_;
    TorchAndGlasses tools_;
    int glassesTool_ = -1, torchTool_ = -1;
    int torchTick_ = -1, glassesTick_ = -1;
};
