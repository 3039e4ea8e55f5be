// Letterbox fitting and window <-> logical point mapping.
#include "platform/letterbox.h"

#include <algorithm>

namespace lantern::platform {

Size logicalScreenSize(int screenWidth, int screenHeight, float logicalHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || logicalHeight <= 0) return {0, 0};
    // A 1920 x 1080 screen at 320 points high gives 320 * 1920 / 1080, about 568.9 points wide.
    return {logicalHeight * float(screenWidth) / float(screenHeight), logicalHeight};
}

Letterbox fitLetterbox(Size logical, float targetWidth, float targetHeight) {
    Letterbox box;
    if (logical.width <= 0 || logical.height <= 0 || targetWidth <= 0 || targetHeight <= 0) {
        box.scale = 0;  // nothing is shown; windowToLogical() then maps everything to the origin
        return box;
    }
    // The tighter side decides. For 480 x 320 points in 1920 x 1080, the ratios 4 and 3.375 give
    // scale 3.375, a 1620 x 1080 picture and x = 150.
    box.scale = std::min(targetWidth / logical.width, targetHeight / logical.height);
    box.width = logical.width * box.scale;
    box.height = logical.height * box.scale;
    box.x = (targetWidth - box.width) / 2;
    box.y = (targetHeight - box.height) / 2;
    return box;
}

Vec2 windowToLogical(const Letterbox& box, Size logical, Vec2 window) {
    // Also keeps the empty box from dividing by zero.
    if (box.scale <= 0) return {0, 0};
    // Subtracting from the height flips y: in that example window point (150, 1080) becomes (0,
    // 0), the bottom-left corner.
    return {(window.x - box.x) / box.scale, logical.height - (window.y - box.y) / box.scale};
}

Vec2 logicalToWindow(const Letterbox& box, Size logical, Vec2 points) {
    return {box.x + points.x * box.scale, box.y + (logical.height - points.y) * box.scale};
}

bool onPicture(Size logical, Vec2 points) {
    return points.x >= 0 && points.y >= 0 && points.x <= logical.width && points.y <= logical.height;
}

}  // namespace lantern::platform
