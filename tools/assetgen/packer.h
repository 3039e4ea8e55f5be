// Shelf packing of rectangles into one atlas no larger than a square limit.
#pragma once

#include <vector>

namespace assetgen {

struct PackItem {
    int w = 0, h = 0;  // without padding
    int x = 0, y = 0;  // top-left in the atlas, set by packShelf
};

// Places every item; picks the atlas size (width a power of two, height a multiple of 4) with the
// least area. False when they do not fit in maxSide x maxSide.
bool packShelf(std::vector<PackItem>& items, int maxSide, int padding, int& atlasW, int& atlasH);

}  // namespace assetgen
