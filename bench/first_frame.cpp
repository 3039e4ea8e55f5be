// Process start to first frame shown: launches a program, watches the X server for its first
// window to show anything but black, and ends it; the fastest and the middle of R launches.
//
//   bench_first_frame [--rounds R] [--label L] -- PROGRAM ARGS...
//
// Run it on a display of its own (`xvfb-run -a -s "-screen 0 1280x1024x24" bench_first_frame ...`),
// once for the game and once for bench_first_frame_peer (a raw SDL2 program), and compare the two
// (bench/first_frame.sh does both in one run). The clock starts just before the program is
// spawned; the window is looked at every 0.5 ms (a 3 x 3 grid of 8 x 8 patches, as the server
// holds it).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Some pixel of a viewable top-level window is not black.
bool showsSomething(Display* x, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(x, w, &a) || a.map_state != IsViewable || a.width < 64 || a.height < 64) return false;
    for (int gy = 1; gy <= 3; ++gy) {
        for (int gx = 1; gx <= 3; ++gx) {
            XImage* img = XGetImage(x, w, a.width * gx / 4 - 4, a.height * gy / 4 - 4, 8, 8, AllPlanes, ZPixmap);
            if (!img) continue;
            bool lit = false;
            for (int y = 0; y < 8 && !lit; ++y)
                for (int xx = 0; xx < 8 && !lit; ++xx) lit = (XGetPixel(img, xx, y) & 0xFFFFFF) != 0;
            XDestroyImage(img);
            if (lit) return true;
        }
    }
    return false;
}

bool anyWindowShows(Display* x) {
    Window root = DefaultRootWindow(x), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, root, &root, &parent, &children, &count)) return false;
    bool shown = false;
    for (unsigned i = 0; i < count && !shown; ++i) shown = showsSomething(x, children[i]);
    if (children) XFree(children);
    return shown;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }  // a window may vanish while looked at

// ms from spawn to the first lit window, or a negative number when the program ends first.
double launch(Display* x, char** argv) {
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return -1;
    double ms = -1;
    while (true) {
        if (anyWindowShows(x)) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return -1;
        if (Clock::now() - start > std::chrono::seconds(20)) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // The window gone before the next launch.
    while (anyWindowShows(x)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 10;
    std::string label;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--label") == 0 && i + 1 < argc) label = argv[++i];
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: %s [--rounds R] [--label L] -- PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const double ms = launch(x, argv + i + 1);
        if (ms < 0) {
            std::fprintf(stderr, "%s: no frame shown\n", argv[i + 1]);
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-28s start -> first frame: fastest %.1f ms, middle %.1f ms (%d launches)\n",
                (label.empty() ? argv[i + 1] : label.c_str()), times.front(), times[times.size() / 2], rounds);
    XCloseDisplay(x);
    return 0;
}
