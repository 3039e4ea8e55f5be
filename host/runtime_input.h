// What a window reports, handed to the game's runtime: touches, keys and tilt as they come; the
// host's own loop adds what it does with focus, closing and quitting.
#pragma once

#include "lantern/stage.h"
#include "lantern/window.h"
#include "runtime.h"

namespace host {

class RuntimeInput : public lantern::WindowEvents {
public:
    explicit RuntimeInput(Runtime& rt) : rt_(rt) {}

    void touchDown(lantern::Vec2 p) override { rt_.stage().touchDown(p); }
    void touchMove(lantern::Vec2 p) override { rt_.stage().touchMove(p); }
    void touchUp(lantern::Vec2 p) override { rt_.stage().touchUp(p); }
    void keyDown(int code) override { rt_.keyDown(code); }
    void keyUp(int code) override { rt_.keyUp(code); }
    void acceleration(float x, float y, float z) override { rt_.stage().acceleration(x, y, z); }

protected:
    Runtime& rt_;
};

}  // namespace host
