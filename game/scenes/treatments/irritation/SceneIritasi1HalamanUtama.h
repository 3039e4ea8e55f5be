// The irritation treatment: drops into both eyes with the pipette unlock the magnifier; per eye
// the magnifier opens the operation view, where the tweezers pick five hairs into the tray and
// the cotton bud rubs four spots of dirty fluid away. The view closes on the next release once
// both are done; after the second eye the result follows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "scenes/treatments/irritation/CottonBud.h"
#include "scenes/treatments/irritation/IrritationTables.h"
#include "scenes/treatments/shared/OperationFrame.h"

class SceneIritasi1HalamanUtama : public OperationFrame {
public:
    static constexpr float kTickDelay = 0.5f;
    static constexpr float kGreyToolsDelay = 1.35f;  // the finishing, from the second view's closing
    static constexpr float kTicksDelay = 1.5f;
    static constexpr float kCheerDelay = 1.85f;

    SceneIritasi1HalamanUtama();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneIritasi1HalamanUtama"; }

    // --- The scene's members with their shared names -------------------------------------------
    void activateOperation() override;
    void initLup() override;
    // Clears frozen, except through the finishing sequence, which ends frozen until the result.
    void unfreeze() override;

    // --- What the tests look at --------------------------------------------------------------
    lantern::Sprite* toolIcon(irritation::ToolIndex t) const { return toolPanel_.icon(t); }
    lantern::Sprite* tick(int i) const { return toolPanel_.tick(i); }
    const CottonBud& cottonBud() const { return cottonBud_; }
    const std::vector<lantern::Sprite*>& hairs(EyeSide e) const { return hairs_[size_t(e)]; }
    const std::vector<lantern::Sprite*>& spots(EyeSide e) const { return spots_[size_t(e)]; }
    bool operationActive() const { return operationActive_; }
    bool hairsDone() const { return hairsDone_; }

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
    // Closes the open view once every hair is in the tray and every spot is gone.
    void cekView();
    void closeView(EyeSide e);
    void startFinishing();

    CottonBud cottonBud_;

    std::array<std::vector<lantern::Sprite*>, 2> hairs_;
    std::array<std::vector<lantern::Sprite*>, 2> spots_;
    bool operationActive_ = false;
    bool hairsDone_ = false;
    bool finishing_ = false;
};
