// What each treatment screen and sub-test points at and says when the child has done nothing
// for a while: one row per screen, and the line each panel tool has.
#pragma once

#include <span>
#include <string>

// What a screen's hint points at.
enum class HintPoint {
    NextTool,  // the first usable tool of the panel, at rest, with that tool's line
    Image,     // the first shown node with `image`, in drawing order (a screen may choose another)
    Nothing,   // only the line is said
};

struct ScreenHint {
    const char* screen;  // the main layer's typeName
    HintPoint point;
    const char* image;  // for HintPoint::Image
    const char* voice;  // the line; for NextTool the tool's own line is said instead
};

struct ToolHint {
    const char* icon;  // the tool's icon image
    const char* voice;
};

std::span<const ScreenHint> screenHints();
std::span<const ToolHint> toolHints();
// The screen's row, or null.
const ScreenHint* hintFor(const std::string& screen);
// The line of the tool with that icon, or null.
const char* toolHintVoice(const std::string& icon);
