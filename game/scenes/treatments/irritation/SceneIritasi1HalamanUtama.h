// The irritation treatment: drops into both eyes with the pipette unlock the magnifier; per eye
// the magnifier opens the operation view, where the tweezers pick five hairs into the tray and
// the cotton bud rubs four spots of dirty fluid away. The view closes on the next release once
// both are done; after the second eye the result follows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "scenes/clinic/TreatmentFrame.h"
#include "scenes/treatments/irritation/CottonBud.h"
#include "scenes/treatments/irritation/IrritationTables.h"
#include "scenes/treatments/shared/OperationView.h"
#include "scenes/treatments/shared/Pipette.h"
#include "scenes/treatments/shared/TweezersTray.h"

class SceneIritasi1HalamanUtama : public TreatmentFrame {
public:
    static constexpr float kTickDelay = 0.5f;
    static constexpr float kGreyToolsDelay = 1.35f;  // the finishing, from the second view's closing
    static constexpr float kTicksDelay = 1.5f;
    static constexpr float kCheerDelay = 1.85f;

    enum class Carried { None, Pipette, Magnifier, Tweezers, CottonBud };

    SceneIritasi1HalamanUtama();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneIritasi1HalamanUtama"; }

    // --- The scene's members with their shared names -------------------------------------------
    void openLeftEye();
    void openRightEye();
    void activateOperation();
    void initLup();
    // Clears frozen, except through the finishing sequence, which ends frozen until the result.
    void unfreeze();

    // --- What the tests look at --------------------------------------------------------------
    lantern::Sprite* toolIcon(irritation::ToolIndex t) const { return toolPanel_.icon(t); }
    lantern::Sprite* tick(int i) const { return toolPanel_.tick(i); }
    lantern::Sprite* eyelid(EyeSide e) const { return eyelids_[size_t(e)]; }
    lantern::Sprite* redness(EyeSide e) const { return redness_[size_t(e)]; }
    const Pipette& pipette() const { return pipette_; }
    const OperationView& views() const { return views_; }
    const TweezersTray& tweezers() const { return tweezers_; }
    const CottonBud& cottonBud() const { return cottonBud_; }
    const std::vector<lantern::Sprite*>& hairs(EyeSide e) const { return hairs_[size_t(e)]; }
    const std::vector<lantern::Sprite*>& spots(EyeSide e) const { return spots_[size_t(e)]; }
    bool operationActive() const { return operationActive_; }
    bool hairsDone() const { return hairsDone_; }
    Carried carried() const { return carried_; }

protected:
    void resetFlags() override;
    void build() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;

private:
    void buildFace();
    void buildViews();
    void setUpTools();
    void showEyelid(EyeSide e, bool shown);
    // Closes the open view once every hair is in the tray and every spot is gone.
    void cekView();
    void closeView(EyeSide e);
    void startFinishing();
    int shownSide() const { return views_.shownSide(); }

    Pipette pipette_;
    OperationView views_;
    TweezersTray tweezers_;
    CottonBud cottonBud_;
    Carried carried_ = Carried::None;

    std::array<lantern::Sprite*, 2> eyelids_{};
    std::array<lantern::Sprite*, 2> redness_{};
    std::array<std::vector<lantern::Sprite*>, 2> hairs_;
    std::array<std::vector<lantern::Sprite*>, 2> spots_;
    bool operationActive_ = false;
    bool hairsDone_ = false;
    bool finishing_ = false;
};
