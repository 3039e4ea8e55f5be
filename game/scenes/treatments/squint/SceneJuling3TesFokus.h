// The squint's focus test: tilting the device drifts the left object, then the right one, onto
// its focus point; both snapped set the test's done mark and lead back to the examination.
#pragma once

#include <memory>
#include <string>

#include "scenes/treatments/shared/SubTestScene.h"
#include "scenes/treatments/squint/FocusTilt.h"

namespace lantern {
class AccelerationListener;
class Sprite;
}  // namespace lantern

class SceneJuling3TesFokus : public SubTestScene {
public:
    static constexpr int kToExamination = kToMainScene;
    static constexpr float kOverlapSeconds = 1;  // on the point this long before cek
    // An object resting on its point off its centre square is checked again this often.
    static constexpr float kRecheckSeconds = 0.5f;
    static constexpr float kSnapSeconds = 0.25f;
    static constexpr float kCentreSquare = 10;  // from the point's centre up and right
    static constexpr float kClosingDelay = 2;
    static constexpr int kSparkleZ = 5;

    SceneJuling3TesFokus();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneJuling3TesFokus"; }

    void onAcceleration(double ax, double ay);
    void cek();
    void showParticle();
    void sDone();
    void kudos();

    bool leftActive() const { return leftActive_; }
    bool rightActive() const { return rightActive_; }
    lantern::Sprite* leftObject() const { return leftObject_; }
    lantern::Sprite* rightObject() const { return rightObject_; }
    lantern::Sprite* leftPoint() const { return leftPoint_; }
    lantern::Sprite* rightPoint() const { return rightPoint_; }
    lantern::Sprite* tiltHint() const { return hint_; }
    lantern::Sprite* keysHint() const { return keysHint_; }
    bool isDragging() const { return dragging_; }

    void onExit() override;

protected:
    // The hint points at the knob (object) still to be brought home.
    lantern::Node* hintTarget() override;
    void resetFlags() override;
    void build() override;
    // A drag anywhere tilts like the device (desktop mouse); see focus::dragTilt.
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;
    void onTouchCancelled(const lantern::Touch& touch) override { onTouchEnded(touch); }

private:
    // One object's share of a sample: move, keep in its box, start the overlap timer.
    void drift(lantern::Sprite* object, lantern::Sprite* point, bool& inside, bool& almost, const focus::Box& box,
               const focus::Gaps& gaps, double ax, double ay);
    void playHint();
    // Snaps an active object whose box covers its point's centre square.
    void snapIfCentred(lantern::Sprite* object, lantern::Sprite* point, bool& active);
    // An active object still on its point after a check: the "almost" cue (once per visit of
    // the point) and another check kRecheckSeconds later, for as long as it rests there.
    void recheckWhileResting(lantern::Sprite* object, lantern::Sprite* point, bool active, bool& almostCued);

    // While the mouse is held, one sample a frame from the drag stands in for the sensor's.
    void dragSample();

    bool leftActive_ = false, rightActive_ = false;
    bool leftInside_ = false, rightInside_ = false;
    bool leftAlmost_ = false, rightAlmost_ = false;
    bool dragging_ = false;
    lantern::Vec2 dragFrom_, dragTo_;

    lantern::Sprite* backdrop_ = nullptr;
    lantern::Sprite* frame_ = nullptr;
    lantern::Sprite* leftPoint_ = nullptr;
    lantern::Sprite* rightPoint_ = nullptr;
    lantern::Sprite* leftObject_ = nullptr;
    lantern::Sprite* rightObject_ = nullptr;
    lantern::Sprite* hint_ = nullptr;
    lantern::Sprite* keysHint_ = nullptr;
};
