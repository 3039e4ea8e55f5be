// Helpers for tests that drive a real window on a private X server (run under xvfb-run, with
// -noreset when windows come and go): running xdotool against the window by its title, and
// pumping events until something arrives. See tk_xvfb_test in window.cmake for the ctest side.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lantern/frame_pacer.h"
#include "lantern/window.h"

extern char** environ;

namespace lantern::testing {

inline bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// Runs a program found on PATH, its output discarded, and returns its exit code (-1 if it
// could not run).
inline int runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool haveXdotool() { return runProgram({"xdotool", "version"}) == 0; }

// xdotool with the window found by title: "%1" in the commands stands for it, e.g.
// xdotoolOn(title, {"mousemove", "--window", "%1", "10", "20", "click", "1"}).
// Keys go to the window under the pointer (no window manager on Xvfb), so move there first.
inline bool xdotoolOn(const std::string& title, const std::vector<std::string>& commands) {
    std::vector<std::string> args = {"xdotool", "search", "--sync", "--name", "^" + title + "$"};
    args.insert(args.end(), commands.begin(), commands.end());
    return runProgram(args) == 0;
}

// Polls the window until done() holds, blocking on the event queue between polls (no spinning,
// no fixed sleeps); gives up after maxWaits quiet waits of FramePacer::kBackgroundWakeMs.
template <class Done>
bool pumpUntil(Window& window, WindowEvents& listener, Done done, int maxWaits = 10) {
    FramePacer pacer;
    window.pollEvents(listener);
    for (int i = 0; i < maxWaits && !done(); ++i) {
        pacer.waitNextFrame(true);
        window.pollEvents(listener);
    }
    return done();
}

}  // namespace lantern::testing
