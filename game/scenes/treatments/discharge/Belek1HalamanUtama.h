// The eye-discharge treatment: drops into both eyes with the pipette, the discharge wiped off
// with the tissue, and per eye the operation view opened with the magnifier, where the laser
// burns the germs and the tweezers pick five stones into the tray. Drops and operations may come
// in either order; the result follows when both are done.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "scenes/treatments/discharge/DischargeLaser.h"
#include "scenes/treatments/discharge/DischargeTables.h"
#include "scenes/treatments/shared/OperationFrame.h"

class Belek1HalamanUtama : public OperationFrame {
public:
    static constexpr float kZoomScale = 1.4f;
    static constexpr float kZoomSeconds = 0.5f;
    static constexpr lantern::Rect kWipingCorner{50, -30, 50, 50};  // from the tissue's position
    static constexpr lantern::Size kGlobTarget{20, 20};             // centred on the glob on screen
    static constexpr float kRubSeconds = 0.34f;
    static constexpr float kTickDelay = 0.5f;
    static constexpr float kCekEndDelay = 0.55f;
    static constexpr int kCarriedZ = 6;
    static constexpr int kTissueZ = 5;

    Belek1HalamanUtama();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "Belek1HalamanUtama"; }

    // --- The scene's members with their shared names -------------------------------------------
    void disablePipet();
    void eGosok();
    // The operation view's step logic (closing a finished view), then frozen cleared.
    void unfreeze() override;
    void cekEnd();
    void activateOperation() override;
    void initLup() override;
    void bakarKiri();
    void bakarKanan();

    // --- What the tests look at --------------------------------------------------------------
    lantern::Sprite* toolIcon(discharge::ToolIndex t) const { return toolPanel_.icon(t); }
    lantern::Sprite* tick(int i) const { return toolPanel_.tick(i); }
    lantern::Sprite* faceGerm(int i) const { return faceGerms_[size_t(i)]; }
    lantern::Sprite* glob(int i) const { return globs_[size_t(i)]; }
    int globStrength(int i) const { return strength_[size_t(i)]; }
    lantern::Rect globTarget(int i) const;
    lantern::Rect wipingCorner() const;
    lantern::Sprite* tissueImage() const { return tissueImage_; }
    const DischargeLaser& laser() const { return laser_; }
    const std::vector<lantern::Sprite*>& stones(EyeSide e) const { return stones_[size_t(e)]; }
    const std::vector<lantern::Sprite*>& viewGerms(EyeSide e) const { return viewGerms_[size_t(e)]; }
    bool operated(EyeSide e) const { return operated_[size_t(e)]; }
    bool stonesDone() const { return stonesDone_; }
    lantern::Vec2 bodyPosition() const { return bodyPos_; }

protected:
    void resetFlags() override;
    void build() override;
    void openingExtras() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;

private:
    void buildFace();
    void buildViews();
    void setUpTools();
    void pickUpTissue();
    void wipe(lantern::Vec2 at);
    void putTissueBack();
    void closeView(EyeSide e);
    void burn(EyeSide e);
    bool viewHasLiveGerm(EyeSide e) const;

    DischargeLaser laser_;

    std::array<lantern::Sprite*, discharge::kFaceGerms> faceGerms_{};
    std::array<lantern::Sprite*, discharge::kGlobs> globs_{};
    std::array<int, discharge::kGlobs> strength_{};
    std::array<bool, 2> announced_{};
    std::array<bool, 2> operated_{};
    std::array<std::vector<lantern::Sprite*>, 2> stones_;
    std::array<std::vector<lantern::Sprite*>, 2> viewGerms_;
    lantern::Sprite* tissueImage_ = nullptr;
    bool rubbing_ = false;
    int rubId_ = -1;
    bool stonesDone_ = false;
    bool finishing_ = false;
    lantern::Vec2 bodyPos_;
    lantern::Vec2 firePos_;
};
