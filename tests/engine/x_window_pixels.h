// A window as another X client sees it, over a connection of its own: what the server shows in
// it, and paint over it then report it uncovered (Xlib stays in x_window_pixels.cpp: its macros
// clash with gtest's names).
#pragma once

#include <memory>

#include "lantern/image.h"

namespace lantern::testing {

class XClient {
public:
    XClient();
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    bool connected() const;

    // The window's pixels as shown (alpha 255); empty when it cannot be read.
    Image shown(unsigned long window) const;
    // Fills the whole window with 0xRRGGBB, drawn by this client.
    void paintOver(unsigned long window, unsigned long rgb) const;
    // Asks the server to report the whole window exposed, as when uncovered.
    void uncover(unsigned long window) const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace lantern::testing
