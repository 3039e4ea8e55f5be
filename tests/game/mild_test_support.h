// Helpers for the mild short-sight tests: a visit re-entered from a sub-test (no spoken line),
// touch phases with the frames between them, and the letter or number the voice last named.
#pragma once

#include <string>

#include "core/CustomVar.h"
#include "lantern/node.h"
#include "treatment_test_support.h"

namespace mildtest {

// Patient p on a visit whose opening line was already spoken; the given marks set.
inline void visit(int patient, std::array<int, 5> done = {}, int frame = -1) {
    treatmenttest::freshVisit(patient);
    CustomVar::fromMenu = 1;
    CustomVar::ItemDone = done;
    CustomVar::indexFrame = frame;
}

inline lantern::Vec2 centreOf(const lantern::Node* n) { return n->worldBoundingBox().center(); }

inline void press(gametest::World& w, lantern::Vec2 at) {
    w.stage().touchDown(at);
    w.stage().frame(gametest::kFrame);
}
inline void slide(gametest::World& w, lantern::Vec2 to) {
    w.stage().touchMove(to);
    w.stage().frame(gametest::kFrame);
}
inline void release(gametest::World& w, lantern::Vec2 at) {
    w.stage().touchUp(at);
    w.stage().frame(gametest::kFrame);
}

// The number in the last voice line "sfx/voices_<lang>/<stem><n>" played, -1 if none.
inline int lastSpoken(const gametest::World& w, const std::string& stem) {
    auto played = w.effects();
    for (auto it = played.rbegin(); it != played.rend(); ++it) {
        const auto at = it->find("/" + stem);
        if (it->rfind("sfx/voices_", 0) == 0 && at != std::string::npos) return std::stoi(it->substr(at + 1 + stem.size()));
    }
    return -1;
}

}  // namespace mildtest
