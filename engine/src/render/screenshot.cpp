// Screenshots through the software renderer.
#include "lantern/screenshot.h"

#include "lantern/stage.h"

namespace lantern {

// Draws a node tree or a stage with a software renderer made for that one picture, then returns
// the pixels or saves them as a PNG. The node path calls beginFrame and endFrame around the visit
// itself, because readPixels gives the last finished frame, not the one being drawn.
Image renderNodeToImage(Node& root, Size logicalSize, float pixelsPerPoint, Color4B clear) {
    auto renderer = createSoftwareRenderer(logicalSize, pixelsPerPoint);
    renderer->beginFrame(clear);
    DrawContext top;
    top.renderer = renderer.get();
    root.visit(top);
    renderer->endFrame();
    return renderer->readPixels();
}

bool saveNodeScreenshot(Node& root, Size logicalSize, const std::string& path, float pixelsPerPoint, Color4B clear) {
    return savePng(renderNodeToImage(root, logicalSize, pixelsPerPoint, clear), path);
}

Image renderStageToImage(Stage& stage, float pixelsPerPoint) {
    auto renderer = createSoftwareRenderer(stage.visibleSize(), pixelsPerPoint);
    stage.draw(*renderer);
    return renderer->readPixels();
}

bool saveStageScreenshot(Stage& stage, const std::string& path, float pixelsPerPoint) {
    return savePng(renderStageToImage(stage, pixelsPerPoint), path);
}

// Draws nothing and saves whatever the given renderer's readPixels returns.
bool saveFrameScreenshot(Renderer& renderer, const std::string& path) { return savePng(renderer.readPixels(), path); }

}  // namespace lantern
