// Xlib for the window tests: read a window's pixels, paint over it, expose it.
#include "x_window_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace lantern::testing {

// Gives the tests an X connection of their own, separate from SDL's, that lives as long as its
// XClient. shown() copies a window's pixels out, while paintOver() and uncover() change them and
// end with XSync, so the server has handled the request when they return. Without a display,
// shown() gives an empty image and the other two do nothing.
struct XClient::Connection {
    Display* display = XOpenDisplay(nullptr);
    ~Connection() {
        if (display) XCloseDisplay(display);
    }
};

XClient::XClient() : connection_(std::make_unique<Connection>()) {}
XClient::~XClient() = default;

bool XClient::connected() const { return connection_->display != nullptr; }

Image XClient::shown(unsigned long window) const {
    Display* d = connection_->display;
    XWindowAttributes a;
    if (!d || !XGetWindowAttributes(d, ::Window(window), &a)) return {};
    XImage* shot = XGetImage(d, ::Window(window), 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!shot) return {};
    Image image(a.width, a.height);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            // Red is in the highest of the three bytes: 0x102030 becomes (16, 32, 48).
            const unsigned long p = XGetPixel(shot, x, y);
            image.set(x, y, {uint8_t((p >> 16) & 0xff), uint8_t((p >> 8) & 0xff), uint8_t(p & 0xff), 255});
        }
    }
    XDestroyImage(shot);
    return image;
}

void XClient::paintOver(unsigned long window, unsigned long rgb) const {
    Display* d = connection_->display;
    XWindowAttributes a;
    if (!d || !XGetWindowAttributes(d, ::Window(window), &a)) return;
    GC gc = XCreateGC(d, ::Window(window), 0, nullptr);
    XSetForeground(d, gc, rgb);
    XFillRectangle(d, ::Window(window), gc, 0, 0, unsigned(a.width), unsigned(a.height));
    XFreeGC(d, gc);
    XSync(d, False);
}

void XClient::uncover(unsigned long window) const {
    Display* d = connection_->display;
    if (!d) return;
    // Zero width and height reach to the window's far edges, and True asks for Expose events.
    XClearArea(d, ::Window(window), 0, 0, 0, 0, True);
    XSync(d, False);
}

}  // namespace lantern::testing
