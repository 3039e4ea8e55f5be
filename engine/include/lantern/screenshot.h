// Pictures of what is drawn: a node tree rendered off-screen, or a renderer's last frame, as PNG.
#pragma once

#include <string>

#include "lantern/image.h"
#include "lantern/node.h"
#include "lantern/renderer.h"

namespace lantern {

class Stage;

// Draws root (and its subtree) on a fresh software surface of logicalSize points.
Image renderNodeToImage(Node& root, Size logicalSize, float pixelsPerPoint = 1.0f, Color4B clear = {0, 0, 0, 255});
bool saveNodeScreenshot(Node& root, Size logicalSize, const std::string& path, float pixelsPerPoint = 1.0f,
                        Color4B clear = {0, 0, 0, 255});
// The stage's current picture (its running scene or transition) over its visible size.
Image renderStageToImage(Stage& stage, float pixelsPerPoint = 1.0f);
bool saveStageScreenshot(Stage& stage, const std::string& path, float pixelsPerPoint = 1.0f);
// The renderer's last finished frame; false (and a log line) when it cannot be written.
bool saveFrameScreenshot(Renderer& renderer, const std::string& path);

}  // namespace lantern
