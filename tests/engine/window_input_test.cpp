// SDL event translation into WindowEvents, fed with hand-made SDL events (no display needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl_input.h"
#include "window_recorder.h"

namespace lantern::platform {
namespace {

// Positions are window pixels counted from the top left, as SDL reports them; the translator turns
// them into logical points counted from the bottom.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event down(int x, int y) { return mouseButton(SDL_MOUSEBUTTONDOWN, x, y); }
SDL_Event up(int x, int y) { return mouseButton(SDL_MOUSEBUTTONUP, x, y); }
// No button state is set, so the translator has to know from the earlier down and up events
// whether this motion is a drag.
SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL reports a held key as further SDL_KEYDOWN events with repeat set; the flag is how the
// translator tells them from a new press.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event press(SDL_Keycode sym) { return key(SDL_KEYDOWN, sym); }
SDL_Event release(SDL_Keycode sym) { return key(SDL_KEYUP, sym); }
// For SDL_WINDOWEVENT_SIZE_CHANGED the two numbers are the new width and height; the other window
// events used here leave them at 0.
SDL_Event windowEvent(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Polls, one inner list per frame; the translator sees a 1024x768 logical screen in a window
// of 768x576 (the 0.75 frame zoom).
std::vector<std::string> run(const std::vector<std::vector<SDL_Event>>& frames, int width = 768, int height = 576) {
    InputTranslator input({1024, 768});
    // The size must be known before the first event, as positions are scaled by it.
    input.setWindowSize(width, height);
    lantern::testing::EventRecorder out;
    for (const auto& frame : frames) {
        // Marks off one poll from the next. A held button or key lasts across polls, but the
        // merging of close requests and the fullscreen request start afresh.
        input.beginPoll();
        for (const auto& e : frame) input.handle(e, out);
    }
    return out.lines;
}

using Lines = std::vector<std::string>;

// The expected lines run on over all frames of a case, so they fix the order of events but not the
// frame each came in.
struct Case {
    const char* what;
    std::vector<std::vector<SDL_Event>> frames;
    Lines expected;
};

// Positions worked out: in the 768 x 576 window (75, 501) gives x = 75 / 0.75 = 100 and y = 768 -
// 501 / 0.75 = 100. At 1000 x 600 the height decides the scale, 600 / 768 = 0.78125, so the
// picture is 800 wide with bars of 100 at each side. The press at x = 50 lies in the left bar and
// is dropped, while (500, 300) gives 400 / 0.78125 = 512 and 768 - 384 = 384.
TEST(WindowInput, TranslatesEventsFrameByFrame) {
    // Order matters in the background case: the touch and the held arrow are ended before
    // "background" is reported, and the real releases that come later are dropped because nothing
    // is held any more. In the closing case SDL_QUIT in the same poll as the window's close event
    // adds nothing, but alone in a poll it is a "quit".
    const Case cases[] = {
        {"a click is a touch, y flipped and scaled by 1/0.75",
         {{down(75, 501), up(75, 501)}},
         {"down 100 100", "up 100 100"}},
        {"moves count only while the button is held",
         {{motion(0, 0), down(384, 288), motion(450, 288)}, {motion(450, 213), up(450, 213), motion(0, 0)}},
         {"down 512 384", "move 600 384", "move 600 484", "up 600 484"}},
        {"right and middle buttons are not touches",
         {{mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
           mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT),
           mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE)}},
         {}},
        {"an up without a down is dropped", {{up(10, 10)}}, {}},
        {"Esc, Backspace and the back button are key 6; repeats are dropped",
         {{press(SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, true), release(SDLK_ESCAPE)},
          {press(SDLK_BACKSPACE), release(SDLK_BACKSPACE), press(SDLK_AC_BACK)}},
         {"key-down 6", "key-up 6", "key-down 6", "key-up 6", "key-down 6"}},
        {"other keys are not reported", {{press(SDLK_a), release(SDLK_a), press(SDLK_RETURN)}}, {}},
        {"F11 is handled by the window, not reported", {{press(SDLK_F11), release(SDLK_F11)}}, {}},
        {"arrows are keys 19 up, 20 down, 21 left, 22 right; repeats are dropped",
         {{press(SDLK_UP), key(SDL_KEYDOWN, SDLK_UP, true), press(SDLK_DOWN)},
          {release(SDLK_UP), release(SDLK_DOWN), press(SDLK_LEFT), press(SDLK_RIGHT)},
          {release(SDLK_LEFT), release(SDLK_RIGHT)}},
         {"key-down 19", "key-down 20", "key-up 19", "key-up 20", "key-down 21", "key-down 22", "key-up 21",
          "key-up 22"}},
        {"a release without a press is dropped", {{release(SDLK_LEFT)}}, {}},
        {"background and foreground are reported once per change",
         {{windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED)},
          {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
          {windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
          {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
         {"background", "foreground"}},
        {"the mobile lifecycle events count too",
         {{plain(SDL_APP_WILLENTERBACKGROUND)}, {plain(SDL_APP_DIDENTERFOREGROUND)}},
         {"background", "foreground"}},
        {"going to the background ends a touch and lets go of held arrows",
         {{down(384, 288), press(SDLK_RIGHT)},
          {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
          {up(384, 288), release(SDLK_RIGHT)}},
         {"down 512 384", "key-down 22", "up 512 384", "key-up 22", "background"}},
        {"closing the window is one close request per poll, apart from a signal's quit",
         {{windowEvent(SDL_WINDOWEVENT_CLOSE), plain(SDL_QUIT)},
          {plain(SDL_QUIT)},
          {windowEvent(SDL_WINDOWEVENT_CLOSE)}},
         {"close", "quit", "close"}},
        {"a resize moves the letterbox: the left bar is not the picture",
         {{windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 600), down(50, 300), up(50, 300), down(500, 300),
           up(100, 0)}},
         {"down 512 384", "up 0 768"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.frames), c.expected) << c.what;
    }
}

TEST(WindowInput, AccelerometerSamplesArriveInGUnlessArrowsAreHeld) {
    SDL_Event sample{};
    sample.type = SDL_SENSORUPDATE;
    // SDL gives acceleration in m/s², so one standard gravity must come out as 1 g, with the sign
    // kept.
    sample.sensor.data[0] = -SDL_STANDARD_GRAVITY;
    sample.sensor.data[1] = SDL_STANDARD_GRAVITY;
    sample.sensor.data[2] = 0;
    EXPECT_EQ(run({{sample}}), (Lines{"tilt -1 1 0"}));
    // The sample that arrives while the arrow is held is dropped, not kept for later: only the one
    // after the release shows up.
    EXPECT_EQ(run({{press(SDLK_UP), sample}, {release(SDLK_UP), sample}}),
              (Lines{"key-down 19", "key-up 19", "tilt -1 1 0"}));
}

TEST(WindowInput, ReportsTheBackgroundState) {
    InputTranslator input({1024, 768});
    lantern::testing::EventRecorder out;
    EXPECT_FALSE(input.inBackground());
    // The state is readable straight after the event, without waiting for a new poll.
    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED), out);
    EXPECT_TRUE(input.inBackground());
    input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED), out);
    EXPECT_FALSE(input.inBackground());
    input.beginPoll();
    input.handle(press(SDLK_F11), out);
    // The request lasts until the next beginPoll(), so it has to be read after a poll's events are
    // handled and before the next poll begins.
    EXPECT_TRUE(input.fullscreenToggleRequested());
    input.beginPoll();
    EXPECT_FALSE(input.fullscreenToggleRequested());
}

}  // namespace
}  // namespace lantern::platform
