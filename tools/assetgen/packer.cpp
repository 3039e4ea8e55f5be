// Shelf packer: tallest first, left to right, a new shelf when a row is full.
#include "packer.h"

#include <algorithm>
#include <numeric>

namespace assetgen {
namespace {

// Height needed at a given width, or -1 when an item is wider than the width.
int shelfHeight(std::vector<PackItem>& items, const std::vector<size_t>& order, int width, int pad) {
    int x = pad, y = pad, shelf = 0;
    for (size_t i : order) {
        PackItem& it = items[i];
        if (it.w + 2 * pad > width) return -1;
        if (x + it.w + pad > width) {
            y += shelf + pad;
            x = pad;
            shelf = 0;
        }
        it.x = x;
        it.y = y;
        x += it.w + pad;
        shelf = std::max(shelf, it.h);
    }
    return y + shelf + pad;
}

}  // namespace

bool packShelf(std::vector<PackItem>& items, int maxSide, int padding, int& atlasW, int& atlasH) {
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (items[a].h != items[b].h) return items[a].h > items[b].h;
        return items[a].w > items[b].w;
    });
    long bestArea = -1;
    int bestW = 0;
    for (int w = 64; w <= maxSide; w *= 2) {
        int h = shelfHeight(items, order, w, padding);
        if (h < 0 || h > maxSide) continue;
        h = (h + 3) / 4 * 4;
        long area = static_cast<long>(w) * h;
        if (bestArea < 0 || area < bestArea) {
            bestArea = area;
            bestW = w;
        }
    }
    if (bestArea < 0) return false;
    int h = shelfHeight(items, order, bestW, padding);
    atlasW = bestW;
    atlasH = std::max(4, (h + 3) / 4 * 4);
    return true;
}

}  // namespace assetgen
