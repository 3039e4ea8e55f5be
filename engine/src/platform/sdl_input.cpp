// SDL event translation for the desktop window.
#include "platform/sdl_input.h"

#include "lantern/events.h"

namespace lantern::platform {

// Turns SDL events into touch, key, tilt and lifecycle calls on a WindowEvents, remembering the
// running touch and the held arrows so that their presses and releases stay paired. beginPoll
// clears the quit and fullscreen flags and belongs before each batch of events given to handle. A
// size change refits the letterbox, through which later mouse positions are mapped to points.
// Going to the background first ends a running touch and releases held arrows.
void InputTranslator::setWindowSize(int width, int height) {
    box_ = fitLetterbox(logical_, float(width), float(height));
}

Vec2 InputTranslator::toPoints(int x, int y) const { return windowToLogical(box_, logical_, {float(x), float(y)}); }

void InputTranslator::beginPoll() {
    quitReported_ = false;
    toggleFullscreen_ = false;
}

void InputTranslator::handle(const SDL_Event& event, WindowEvents& out) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || touching_) break;
            lastTouch_ = toPoints(event.button.x, event.button.y);
            // A press on the letterbox bars is not a touch of the picture.
            if (!onPicture(logical_, lastTouch_)) break;
            touching_ = true;
            out.touchDown(lastTouch_);
            break;
        case SDL_MOUSEMOTION:
            if (!touching_) break;
            // Moves are not limited to the picture: a touch that began on it may be dragged over
            // the bars and keeps reporting.
            lastTouch_ = toPoints(event.motion.x, event.motion.y);
            out.touchMove(lastTouch_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !touching_) break;
            touching_ = false;
            lastTouch_ = toPoints(event.button.x, event.button.y);
            out.touchUp(lastTouch_);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key, event.type == SDL_KEYDOWN, out); break;
        case SDL_SENSORUPDATE:
            // Held arrow keys win over a real sensor, so a desktop with one can still be steered.
            if (arrowsHeld_ == 0) {
                const float* d = event.sensor.data;
                // SDL reports acceleration in metres per second squared; the division gives
                // multiples of g, so 9.80665 becomes 1.
                out.acceleration(d[0] / SDL_STANDARD_GRAVITY, d[1] / SDL_STANDARD_GRAVITY, d[2] / SDL_STANDARD_GRAVITY);
            }
            break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window, out); break;
        case SDL_APP_WILLENTERBACKGROUND: goBackground(out); break;
        case SDL_APP_DIDENTERFOREGROUND: goForeground(out); break;
        case SDL_QUIT:
            // SDL also sends a quit event when the last window closes. The flag is shared with the
            // close event, so one poll reports only whichever comes first.
            if (!quitReported_) out.quitRequested();
            quitReported_ = true;
            break;
        default: break;
    }
}

void InputTranslator::handleKey(const SDL_KeyboardEvent& key, bool down, WindowEvents& out) {
    if (key.repeat) return;
    int arrow = 0;
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            if (down) {
                out.keyDown(WindowEvents::kBackKey);
            } else {
                out.keyUp(WindowEvents::kBackKey);
            }
            return;
        case SDLK_F11:
            // Each press flips the flag, so two presses within one poll cancel out.
            if (down) toggleFullscreen_ = !toggleFullscreen_;
            return;
        case SDLK_LEFT: arrow = kKeyLeft; break;
        case SDLK_RIGHT: arrow = kKeyRight; break;
        case SDLK_DOWN: arrow = kKeyDown; break;
        case SDLK_UP: arrow = kKeyUp; break;
        default: return;
    }
    // The shift needs the arrow codes to be at or a little above kKeyUp. goBackground builds the
    // same bits and must stay in step.
    const unsigned bit = 1u << unsigned(arrow - kKeyUp);
    // Skips a press of an arrow already held and a release of one not held, such as the late
    // release of an arrow that goBackground has already let go.
    if (down == ((arrowsHeld_ & bit) != 0)) return;
    if (down) {
        arrowsHeld_ |= bit;
        out.keyDown(arrow);
    } else {
        arrowsHeld_ &= ~bit;
        out.keyUp(arrow);
    }
}

void InputTranslator::handleWindowEvent(const SDL_WindowEvent& window, WindowEvents& out) {
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: setWindowSize(window.data1, window.data2); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: goBackground(out); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: goForeground(out); break;
        case SDL_WINDOWEVENT_CLOSE:
            if (!quitReported_) out.closeRequested();
            quitReported_ = true;
            break;
        default: break;
    }
}

// Minimising can bring both a minimised and a focus-lost event; the flag lets only the first
// through. Releases are sent before enteredBackground.
void InputTranslator::goBackground(WindowEvents& out) {
    if (background_) return;
    background_ = true;
    // A touch or held arrow ends here: the release will not reach a hidden window.
    if (touching_) {
        touching_ = false;
        out.touchUp(lastTouch_);
    }
    for (int arrow : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight}) {
        const unsigned bit = 1u << unsigned(arrow - kKeyUp);
        if (arrowsHeld_ & bit) out.keyUp(arrow);
    }
    arrowsHeld_ = 0;
    out.enteredBackground();
}

void InputTranslator::goForeground(WindowEvents& out) {
    if (!background_) return;
    background_ = false;
    out.enteredForeground();
}

}  // namespace lantern::platform
