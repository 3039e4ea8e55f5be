// The entries of CustomVar::ItemDone by treatment: written by the sub-test screens (and the
// torch checks), reset by the history card. Entry 4 is written but never read: the short-sight
// examinations judge the frame step by the frame worn on the patient's face.
#pragma once

#include "core/CustomVar.h"

struct StepMark {
    int entry;  // index into CustomVar::ItemDone
};

namespace steps {

namespace squint {
inline constexpr StepMark kPupilCheck{0};
inline constexpr StepMark kFocusTest{1};
}  // namespace squint

namespace lazyeye {
inline constexpr StepMark kPupilCheck{0};
inline constexpr StepMark kAccuracyGame{1};
}  // namespace lazyeye

namespace severe {
inline constexpr StepMark kPupilCheck{0};
inline constexpr StepMark kEyeMuscle{1};
inline constexpr StepMark kAcuity{2};
inline constexpr StepMark kLensFitting{3};
inline constexpr StepMark kFrameChoice{4};
}  // namespace severe

namespace mild {
inline constexpr StepMark kSnellenChart{0};
inline constexpr StepMark kVisionCheck{1};  // silhouette check or finger count
inline constexpr StepMark kColourTest{2};   // colour plates or picture matching
inline constexpr StepMark kLensFitting{3};
inline constexpr StepMark kFrameChoice{4};
}  // namespace mild

inline bool isDone(StepMark m) { return CustomVar::ItemDone[size_t(m.entry)] == 1; }
inline void markDone(StepMark m) { CustomVar::ItemDone[size_t(m.entry)] = 1; }

}  // namespace steps
