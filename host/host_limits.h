// What any host hands the game is kept within these: the desktop's window loop and command line,
// and the library's entry surface alike.
#pragma once

namespace host {

// One frame (a screenshot, the software surface) is width x height x 4 bytes: 8K UHD (130 MB)
// is the largest screen that makes sense.
constexpr int kMaxScreenWidth = 7680;
constexpr int kMaxScreenHeight = 4320;
// A longer pause between two frames (a stall, a debugger, a sleeping device) advances the game
// by this much only, so nothing jumps and no timer runs thousands of times in one frame.
constexpr double kMaxFrameSeconds = 0.1;

}  // namespace host
