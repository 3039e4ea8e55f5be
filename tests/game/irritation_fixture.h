// The irritation scene opened headless, and the child's gestures on it: the pipette's eight
// drops, the magnifier into an eye, each hair carried to the tray, each fluid spot rubbed with
// the cotton bud. Targets come from what is on screen.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "lantern/sprite.h"
#include "scenes/treatments/irritation/SceneIritasi1HalamanUtama.h"
#include "treatment_test_support.h"

namespace irritationtest {

using Scene = SceneIritasi1HalamanUtama;
using irritation::ToolIndex;
using treatmenttest::centreOf;

class IrritationWorld : public treatmenttest::SceneWorld<Scene> {
public:
    explicit IrritationWorld(lantern::Size screen = {1024, 768}) : SceneWorld(screen) {}

    lantern::Sprite* eye(EyeSide e) const { return e == EyeSide::Left ? s->eyeA() : s->eyeB(); }
    lantern::Sprite* tool(ToolIndex t) const { return s->toolIcon(t); }

    void tapBulb() {
        w.tap(s->pipette().bulbSquare().center());
        w.seconds(0.4f);
    }
    void dripBothEyes(EyeSide first = EyeSide::Left) {
        press(centreOf(tool(irritation::kPipette)));
        slide(centreOf(eye(first)));
        lift(centreOf(eye(first)));
        w.seconds(0.6f);
        for (int i = 0; i < 4; ++i) tapBulb();
        w.seconds(0.6f);
        for (int i = 0; i < 4; ++i) tapBulb();
        w.seconds(1.2f);
    }

    // The magnifier carried onto the eye; the view is open when it returns.
    void openView(EyeSide e) {
        press(centreOf(tool(irritation::kMagnifier)));
        slide(centreOf(eye(e)));
        lift(centreOf(eye(e)));
        w.seconds(1.5f);
    }

    // The tweezers picked up with the tray in; returns where the tip stands from the finger.
    lantern::Vec2 holdTweezers() {
        const lantern::Vec2 f = centreOf(tool(irritation::kTweezers)) + lantern::Vec2{0, 30};
        press(centreOf(tool(irritation::kTweezers)));
        slide(f);
        w.seconds(0.3f);
        return s->tweezers().tipSquare().center() - f;
    }
    // Each loose hair of the open view from its place into the tray; the finger stays down.
    lantern::Vec2 pickHairs(EyeSide e) {
        const lantern::Vec2 lead = holdTweezers();
        const lantern::Vec2 tray = centreOf(s->tweezers().tray());
        for (lantern::Sprite* hair : s->hairs(e)) {
            if (hair->tag() != TweezersTray::kLoose) continue;
            slide(centreOf(hair) - lead);
            slide(centreOf(hair) - lead + lantern::Vec2{1, 0});
            slide(tray - lead);
        }
        return tray - lead;
    }

    // The cotton bud picked up; returns where its tip stands from the finger.
    lantern::Vec2 holdCottonBud() {
        const lantern::Vec2 f = centreOf(tool(irritation::kCottonBud));
        press(f);
        slide(f + lantern::Vec2{0, 10});
        return s->cottonBud().tipSquare().center() - (f + lantern::Vec2{0, 10});
    }
    // `moves` rubbing moves of the tip over spot i of the open view.
    void rub(EyeSide e, int spot, int moves, lantern::Vec2 lead) {
        const lantern::Vec2 f = centreOf(s->spots(e)[size_t(spot)]) - lead;
        for (int i = 0; i < moves; ++i) slide(f + lantern::Vec2{i % 2 ? 2.0f : -2.0f, 0});
    }
    // Every spot still there rubbed away; the finger stays down.
    void rubAll(EyeSide e) {
        const lantern::Vec2 lead = holdCottonBud();
        for (int i = 0; i < irritation::kSpots; ++i) {
            if (s->spots(e)[size_t(i)]->tag() == CottonBud::kPresent) rub(e, i, 90, lead);
        }
    }

    // The whole view: hairs, then spots, the view closed and the magnifier home.
    void operate(EyeSide e) {
        openView(e);
        lift(pickHairs(e));
        w.seconds(1.7f);
        rubAll(e);
        lift({0, 0});
        w.seconds(2.2f);
    }
};

}  // namespace irritationtest
