// The eye-discharge scene opened headless, and the child's gestures on it: carrying the pipette
// and tapping its bulb, rubbing the tissue over each glob, the magnifier into an eye, the laser's
// dot held on each germ, each stone carried to the tray. Targets come from what is on screen.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/sprite.h"
#include "scenes/treatments/discharge/Belek1HalamanUtama.h"
#include "treatment_test_support.h"

namespace dischargetest {

using Scene = Belek1HalamanUtama;
using discharge::ToolIndex;

using treatmenttest::centreOf;

class DischargeWorld : public treatmenttest::SceneWorld<Scene> {
public:
    explicit DischargeWorld(lantern::Size screen = {1024, 768}) : SceneWorld(screen) {}

    lantern::Sprite* eye(EyeSide e) const { return e == EyeSide::Left ? s->eyeA() : s->eyeB(); }
    lantern::Sprite* tool(ToolIndex t) const { return s->toolIcon(t); }

    // The pipette carried over an eye, there when it has glided in.
    void carryPipetteTo(EyeSide e) {
        press(centreOf(tool(discharge::kPipette)));
        slide(centreOf(eye(e)));
        lift(centreOf(eye(e)));
        w.seconds(0.6f);
    }
    void tapBulb() {
        w.tap(s->pipette().bulbSquare().center());
        w.seconds(0.4f);
    }
    void dripBothEyes(EyeSide first = EyeSide::Left) {
        carryPipetteTo(first);
        for (int i = 0; i < 4; ++i) tapBulb();
        w.seconds(0.6f);
        for (int i = 0; i < 4; ++i) tapBulb();
        w.seconds(1.2f);
    }

    // Rubs each glob still there with `moves` moves of the tissue's corner over it; keeps holding.
    lantern::Vec2 holdTissue() {
        const lantern::Vec2 at = centreOf(tool(discharge::kTissue));
        press(at);
        slide(at + lantern::Vec2{0, 30});
        w.seconds(0.6f);
        slide(at + lantern::Vec2{0, 40});
        return at;
    }
    // The finger that puts the wiping corner's centre on glob i's target.
    lantern::Vec2 fingerFor(int glob) const {
        const lantern::Rect corner = Scene::kWipingCorner;
        return s->globTarget(glob).center() - corner.center();
    }
    void rub(int glob, int moves) {
        const lantern::Vec2 f = fingerFor(glob);
        for (int i = 0; i < moves; ++i) slide(f + lantern::Vec2{i % 2 ? 2.0f : -2.0f, 0});
    }
    void wipeAll() {
        holdTissue();
        for (int g = 0; g < discharge::kGlobs; ++g) rub(g, 80);
        lift(fingerFor(discharge::kGlobs - 1));
        w.seconds(0.6f);
    }

    void openView(EyeSide e) {
        press(centreOf(tool(discharge::kMagnifier)));
        slide(centreOf(eye(e)));
        lift(centreOf(eye(e)));
        w.seconds(1.5f);
    }
    // The laser picked up; returns where the dot stands from the finger.
    lantern::Vec2 holdLaser() {
        lantern::Vec2 f = centreOf(tool(discharge::kLaser));
        press(f);
        f = f + lantern::Vec2{0, 20};
        slide(f);
        return centreOf(s->laser().dot()) - f;
    }
    lantern::Vec2 fingerOnGerm(lantern::Vec2 lead, const lantern::Sprite* germ) const { return centreOf(germ) - lead; }
    void burnAll(EyeSide e) {
        const lantern::Vec2 lead = holdLaser();
        lantern::Vec2 f;
        for (lantern::Sprite* g : s->viewGerms(e)) {
            if (g->tag() != discharge::kAlive) continue;
            f = fingerOnGerm(lead, g);
            slide(f);
            w.seconds(1.8f);
        }
        lift(f);
        w.seconds(0.6f);
    }
    // The tweezers picked up with the tray in; returns where the tip stands from the finger.
    lantern::Vec2 holdTweezers() {
        lantern::Vec2 f = centreOf(tool(discharge::kTweezers));
        press(f);
        slide(f + lantern::Vec2{0, 30});
        w.seconds(0.6f);
        return s->tweezers().tipSquare().center() - (f + lantern::Vec2{0, 30});
    }
    void pickAll(EyeSide e) {
        const lantern::Vec2 lead = holdTweezers();
        const lantern::Vec2 tray = centreOf(s->tweezers().tray());
        for (lantern::Sprite* stone : s->stones(e)) {
            slide(centreOf(stone) - lead);
            slide(centreOf(stone) - lead + lantern::Vec2{1, 0});
            slide(tray - lead);
        }
        lift(tray - lead);
    }
    void operate(EyeSide e) {
        openView(e);
        burnAll(e);
        pickAll(e);
        w.seconds(4);
    }
};

}  // namespace dischargetest
