// Saves what an X window shows (child windows of other toolkits included) as PNG; with a point and
// a colour it fails (status 3) unless that window pixel has that colour.
//   x_screenshot WINDOW-ID FILE.png [X Y RRGGBB]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

#include "lantern/image.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 6) {
        std::fprintf(stderr, "usage: x_screenshot WINDOW-ID FILE.png [X Y RRGGBB]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_screenshot: no display\n");
        return 1;
    }
    const ::Window window = ::Window(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return 1;
    // Read from the root over the window's place, so children drawn by other clients are in it.
    int x = 0, y = 0;
    ::Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XImage* shot = XGetImage(display, DefaultRootWindow(display), x, y, unsigned(attributes.width),
                             unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!shot) return 1;
    lantern::Image image(attributes.width, attributes.height);
    for (int row = 0; row < attributes.height; ++row) {
        for (int col = 0; col < attributes.width; ++col) {
            const unsigned long p = XGetPixel(shot, col, row);
            image.set(col, row, {uint8_t((p >> 16) & 0xff), uint8_t((p >> 8) & 0xff), uint8_t(p & 0xff), 255});
        }
    }
    XDestroyImage(shot);
    XCloseDisplay(display);
    if (!lantern::savePng(image, argv[2])) return 1;
    if (argc == 3) return 0;
    const lantern::Color4B at = image.at(std::atoi(argv[3]), std::atoi(argv[4]));
    const unsigned long want = std::strtoul(argv[5], nullptr, 16);
    const bool same = at.r == ((want >> 16) & 0xff) && at.g == ((want >> 8) & 0xff) && at.b == (want & 0xff);
    if (!same) std::fprintf(stderr, "x_screenshot: pixel is %02x%02x%02x, not %06lx\n", at.r, at.g, at.b, want);
    return same ? 0 : 3;
}
