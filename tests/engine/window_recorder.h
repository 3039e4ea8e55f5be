// A WindowEvents listener that writes every report as one short line, so tests compare lists.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "lantern/window.h"

namespace lantern::testing {

class EventRecorder : public WindowEvents {
public:
    std::vector<std::string> lines;

    void touchDown(Vec2 p) override { add("down", p); }
    void touchMove(Vec2 p) override { add("move", p); }
    void touchUp(Vec2 p) override { add("up", p); }
    void keyDown(int code) override { lines.push_back("key-down " + std::to_string(code)); }
    void keyUp(int code) override { lines.push_back("key-up " + std::to_string(code)); }
    void acceleration(float x, float y, float z) override {
        char buf[64];
        std::snprintf(buf, sizeof buf, "tilt %.0f %.0f %.0f", x, y, z);
        lines.push_back(buf);
    }
    void enteredBackground() override { lines.push_back("background"); }
    void enteredForeground() override { lines.push_back("foreground"); }
    void quitRequested() override { lines.push_back("quit"); }
    void closeRequested() override { lines.push_back("close"); }

    bool has(const std::string& line) const {
        for (const auto& l : lines) {
            if (l == line) return true;
        }
        return false;
    }
    // The first line starting with prefix, or empty.
    std::string find(const std::string& prefix) const {
        for (const auto& l : lines) {
            if (l.rfind(prefix, 0) == 0) return l;
        }
        return {};
    }

private:
    // Points to whole numbers: the cases pick pixels that land on whole points.
    void add(const char* what, Vec2 p) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s %.0f %.0f", what, p.x, p.y);
        lines.push_back(buf);
    }
};

}  // namespace lantern::testing
