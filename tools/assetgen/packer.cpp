// Max-rects packer: largest items first, each at the free spot whose bottom edge is lowest (then leftmost).
#include "packer.h"

#include <algorithm>
#include <numeric>

namespace assetgen {
namespace {

struct Rect {
    int x, y, w, h;
};

bool contains(const Rect& a, const Rect& b) {
    return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

// Cuts `used` out of every free rectangle it overlaps; the remains replace it.
void splitFree(std::vector<Rect>& free, const Rect& used) {
    std::vector<Rect> next;
    next.reserve(free.size() + 4);
    for (const Rect& f : free) {
        if (used.x >= f.x + f.w || used.x + used.w <= f.x || used.y >= f.y + f.h || used.y + used.h <= f.y) {
            next.push_back(f);
            continue;
        }
        if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
        if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
        if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
        if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
    }
    free.clear();
    for (size_t i = 0; i < next.size(); ++i) {
        bool inside = false;
        for (size_t j = 0; j < next.size() && !inside; ++j) {
            if (i == j) continue;
            // Of two equal rectangles the later one stays.
            inside = contains(next[j], next[i]) && (!contains(next[i], next[j]) || i < j);
        }
        if (!inside) free.push_back(next[i]);
    }
}

// Height used at a given width (padding included), or -1 when the items do not fit in width x maxH.
// Each item takes w + pad by h + pad from a bin that starts at (pad, pad).
int packedHeight(std::vector<PackItem>& items, const std::vector<size_t>& order, int width, int maxH, int pad) {
    std::vector<Rect> free{{pad, pad, width - pad, maxH - pad}};
    int bottom = pad;
    for (size_t i : order) {
        PackItem& it = items[i];
        const int w = it.w + pad, h = it.h + pad;
        const Rect* best = nullptr;
        for (const Rect& f : free) {
            if (f.w < w || f.h < h) continue;
            if (!best || f.y < best->y || (f.y == best->y && f.x < best->x)) best = &f;
        }
        if (!best) return -1;
        it.x = best->x;
        it.y = best->y;
        bottom = std::max(bottom, it.y + h);
        splitFree(free, {it.x, it.y, w, h});
    }
    return bottom;
}

}  // namespace

bool packShelf(std::vector<PackItem>& items, int maxSide, int padding, int& atlasW, int& atlasH) {
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const long areaA = static_cast<long>(items[a].w) * items[a].h,
                   areaB = static_cast<long>(items[b].w) * items[b].h;
        if (areaA != areaB) return areaA > areaB;
        return items[a].h > items[b].h;
    });
    int widest = 0;
    for (const PackItem& it : items) widest = std::max(widest, it.w + 2 * padding);
    long bestArea = -1;
    int bestW = 0;
    for (int w = std::max(4, (widest + 3) / 4 * 4); w <= maxSide; w += 4) {
        int h = packedHeight(items, order, w, maxSide, padding);
        if (h < 0) continue;
        h = (h + 3) / 4 * 4;
        const long area = static_cast<long>(w) * h;
        if (bestArea < 0 || area < bestArea) {
            bestArea = area;
            bestW = w;
        }
    }
    if (bestArea < 0) return false;
    atlasW = bestW;
    atlasH = std::max(4, (packedHeight(items, order, bestW, maxSide, padding) + 3) / 4 * 4);
    return true;
}

}  // namespace assetgen
