// The treatment frame of the complaints treated with drops and the operation view (discharge,
// irritation): the pipette, the two views with their magnifier, the tweezers and tray, the eyelids
// and redness they act on, and the wiring every such scene gives them the same way.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "scenes/clinic/TreatmentFrame.h"
#include "scenes/treatments/shared/OperationView.h"
#include "scenes/treatments/shared/Pipette.h"
#include "scenes/treatments/shared/Placed.h"
#include "scenes/treatments/shared/TweezersTray.h"

class OperationFrame : public TreatmentFrame {
public:
    // What the finger carries: a shared piece, or a scene's own tool (the discharge scene's tissue
    // and laser, the irritation scene's cotton bud).
    enum class Carried { None, Pipette, Magnifier, Tweezers, Tissue, Laser, CottonBud };
    using ViewItems = std::array<std::vector<lantern::Sprite*>, 2>;  // what the tweezers carry, by view

    Carried carried() const { return carried_; }

    // --- The members with the names these scenes share ---------------------------------------
    void openLeftEye() { showEyelid(EyeSide::Left, false); }
    void openRightEye() { showEyelid(EyeSide::Right, false); }
    // What the shared pieces call back: a view is open (activateOperation, then unfreeze), the
    // magnifier is home after a close (initLup), a piece has finished moving (unfreeze).
    virtual void activateOperation() = 0;
    virtual void initLup() = 0;
    virtual void unfreeze() = 0;

    // --- What the tests look at --------------------------------------------------------------
    lantern::Sprite* eyelid(EyeSide e) const { return eyelids_[size_t(e)]; }
    lantern::Sprite* redness(EyeSide e) const { return redness_[size_t(e)]; }
    const Pipette& pipette() const { return pipette_; }
    const OperationView& views() const { return views_; }
    const TweezersTray& tweezers() const { return tweezers_; }

protected:
    static constexpr int kViewItemZ = 3;  // the items in a view, over its picture

    using TreatmentFrame::TreatmentFrame;

    // Forgets the pieces and the eye sprites (a scene's resetFlags).
    void resetOperationPieces();
    void showEyelid(EyeSide e, bool shown);
    int shownSide() const { return views_.shownSide(); }

    // Setups holding the common wiring: this layer, the tool panel, the eyes with their redness or
    // eyelids, an eye opened by hiding its eyelid, the mouth, freezing and unfreeze. The pipette
    // shows an eye's eyelid again after its last drop unless the scene says otherwise; each scene
    // adds its own hooks and layout, then builds the piece.
    Pipette::Setup pipetteSetup(int tool);
    OperationView::Setup viewSetup(int magnifier);
    TweezersTray::Setup tweezersSetup(int tool);

    // An item of view e: its image at its place, tagged.
    lantern::Sprite* addViewItem(EyeSide e, const std::string& image, const Placed& at, int tag);
    // The carried shared piece follows the finger (the pipette and the magnifier until they go on
    // by themselves, then nothing is carried; the tweezers over the shown view's items); false
    // when the finger carries a scene's own tool or nothing.
    bool moveSharedPiece(lantern::Vec2 at, const ViewItems& items);
    // The carried shared piece let go; false when it is a scene's own tool or nothing.
    bool releaseSharedPiece(const ViewItems& items);

    Pipette pipette_;
    OperationView views_;
    TweezersTray tweezers_;
    Carried carried_ = Carried::None;
    std::array<lantern::Sprite*, 2> eyelids_{};
    std::array<lantern::Sprite*, 2> redness_{};
};
