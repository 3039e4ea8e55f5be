// What the window asks of the backend drawing its picture, beyond the Renderer interface.
#pragma once

#include <string>

#include "lantern/renderer.h"

namespace lantern::platform {

class WindowRenderer : public Renderer {
public:
    // Shows the last finished picture again (the window was uncovered while no frames are drawn,
    // e.g. in the background). Does nothing during a frame.
    virtual void repaint() = 0;
    // The window's content was lost (uncovered, resized): the next picture redraws all of it.
    virtual void exposed() {}
    // The backend's name, e.g. "opengl" or "engine software".
    virtual std::string name() const = 0;
};

}  // namespace lantern::platform
