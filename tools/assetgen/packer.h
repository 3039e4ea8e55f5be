// Packing of rectangles into one atlas no larger than a square limit.
#pragma once

#include <vector>

namespace assetgen {

struct PackItem {
    int w = 0, h = 0;  // without padding
    int x = 0, y = 0;  // top-left in the atlas, set by packShelf
};

// Places every item (max-rects, lowest top edge first) and picks the atlas size with the least area:
// width and height multiples of 4, no power of two needed. False when they do not fit in maxSide x maxSide.
bool packShelf(std::vector<PackItem>& items, int maxSide, int padding, int& atlasW, int& atlasH);

}  // namespace assetgen
