// Atlas composition, the texture pack property list and the contact sheets.
#include "atlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "draw.h"
#include "packer.h"

namespace assetgen {

// The result points back to entry, so the manifest entry must outlive it. The caller owns the
// surface and gives it up through releaseRendered. An unknown recipe still yields a surface of the
// right size; error is written only in that case and is otherwise left as it was.
Rendered renderImage(const ImageEntry& entry, double scale, std::string& error) {
    Rendered r;
    r.entry = &entry;
    // Sizes round up so that no part of a design point is cut off: 25 points at scale 0.5 give
    // 12.5 and so 13 pixels. Taking off 1e-6 keeps a product that lands a hair above a whole
    // number from gaining a pixel, and the lower bound of 1 keeps the surface from being empty.
    r.w = std::max(1, static_cast<int>(std::ceil(entry.width * scale - 1e-6)));
    r.h = std::max(1, static_cast<int>(std::ceil(entry.height * scale - 1e-6)));
    r.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.w, r.h);
    cairo_t* cr = cairo_create(r.surface);
    cairo_scale(cr, scale, scale);
    // The canvas carries the unscaled design size, because the context is already scaled; a recipe
    // draws with the same numbers at any scale.
    Canvas c{cr, static_cast<double>(entry.width), static_cast<double>(entry.height), entry};
    auto it = recipes().find(entry.recipe);
    if (it == recipes().end()) {
        error = entry.where + ": unknown recipe '" + entry.recipe + "' for " + entry.name;
        // The 2-point inset leaves room for the outer half of cartoon's default 4-point outline.
        roundRectPath(cr, 2, 2, c.w - 4, c.h - 4, 10);
        cartoon(cr, {1, 0, 1, 1});
    } else {
        it->second(c);
    }
    cairo_destroy(cr);
    // Cairo may hold back drawing, so it is finished here before the pixels are read elsewhere.
    cairo_surface_flush(r.surface);
    return r;
}

// Clearing the pointer makes a second call harmless. The elements stay in the vector with their
// entry and size, but can no longer be painted.
void releaseRendered(std::vector<Rendered>& images) {
    for (auto& r : images) {
        if (r.surface) cairo_surface_destroy(r.surface);
        r.surface = nullptr;
    }
}

namespace {

// Covers what element text needs; quotes pass through unchanged, so the result is not fit for a
// quoted attribute value.
std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char c : s) {
        switch (c) {
            case '&': o += "&amp;"; break;
            case '<': o += "&lt;"; break;
            case '>': o += "&gt;"; break;
            default: o += c;
        }
    }
    return o;
}

}  // namespace

bool writePack(const std::string& folder, const std::string& pack, std::vector<Rendered*>& images, std::string& error) {
    // This reorders the caller's vector. It has to come before the items are built, since the loop
    // below pairs items[i] with images[i]; sorting by name also makes the plist order independent
    // of the input order.
    std::sort(images.begin(), images.end(), [](Rendered* a, Rendered* b) { return a->entry->name < b->entry->name; });
    std::vector<PackItem> items;
    items.reserve(images.size());
    for (auto* r : images) items.push_back({r->w, r->h, 0, 0});
    // An empty pack skips the packer and still gets a transparent 4 x 4 atlas and a plist without
    // frames.
    int aw = 4, ah = 4;
    if (!items.empty() && !packShelf(items, 2048, 2, aw, ah)) {
        error = "pack " + pack + " does not fit in 2048 x 2048";
        return false;
    }
    cairo_surface_t* atlas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, aw, ah);
    cairo_t* cr = cairo_create(atlas);
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (size_t i = 0; i < images.size(); ++i) {
        Rendered* r = images[i];
        // Cairo paints nothing outside a source surface by default, so this paint touches just the
        // frame's own rectangle and needs no clip.
        cairo_set_source_surface(cr, r->surface, items[i].x, items[i].y);
        cairo_paint(cr);
        std::string wh = std::to_string(r->w) + "," + std::to_string(r->h);
        plist += "<key>" + xmlEscape(r->entry->name) + "</key>\n<dict>\n";
        plist += "<key>frame</key><string>{{" + std::to_string(items[i].x) + "," + std::to_string(items[i].y) + "},{" +
                 wh + "}}</string>\n";
        // Frames go in whole and upright, so the offset is zero and the colour rectangle and
        // source size both repeat the full frame size.
        plist += "<key>offset</key><string>{0,0}</string>\n<key>rotated</key><false/>\n";
        plist += "<key>sourceColorRect</key><string>{{0,0},{" + wh + "}}</string>\n";
        plist += "<key>sourceSize</key><string>{" + wh + "}</string>\n</dict>\n";
    }
    plist += "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n";
    plist += "<key>size</key><string>{" + std::to_string(aw) + "," + std::to_string(ah) + "}</string>\n";
    plist += "<key>textureFileName</key><string>" + xmlEscape(pack) + ".png</string>\n</dict>\n</dict>\n</plist>\n";
    cairo_destroy(cr);
    bool ok = writePng(atlas, folder + "/" + pack + ".png");
    cairo_surface_destroy(atlas);
    std::ofstream(folder + "/" + pack + ".plist", std::ios::binary) << plist;
    if (!ok) error = "cannot write " + folder + "/" + pack + ".png";
    return ok;
}

void writeContactSheet(const std::string& file, const std::string& title, const std::vector<Rendered*>& images) {
    const int cell = 180, label = 34, cols = 8;
    // Rounds up to whole rows: 17 images give (17 + 7) / 8 = 3 rows and a height of 50 + 3 * 214 =
    // 692. With no images one blank row remains under the title.
    int rows = std::max<int>(1, static_cast<int>((images.size() + cols - 1) / cols));
    int W = cols * cell, H = 50 + rows * (cell + label);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_paint(cr);
    TextStyle ts;
    ts.size = 28;
    ts.fill = {0.1, 0.1, 0.2, 1};
    ts.outlineWidth = 0;
    ts.family = "DejaVu Sans";
    drawText(cr, title + "  (" + std::to_string(images.size()) + " frames)", W / 2.0, 25, W - 20, ts);
    for (size_t i = 0; i < images.size(); ++i) {
        const size_t column = i % cols, row = i / cols;
        double x = static_cast<double>(column) * cell, y = 50 + static_cast<double>(row) * (cell + label);
        // The checkerboard goes down before the thumbnail so that transparent parts show.
        for (int cy = 0; cy < cell - 8; cy += 12) {
            for (int cx = 0; cx < cell - 8; cx += 12) {
                bool dark = ((cx / 12) + (cy / 12)) % 2;
                cairo_set_source_rgb(cr, dark ? 0.78 : 0.88, dark ? 0.78 : 0.88, dark ? 0.8 : 0.9);
                cairo_rectangle(cr, x + 4 + cx, y + 4 + cy, 12, 12);
                cairo_fill(cr);
            }
        }
        Rendered* r = images[i];
        // Large frames shrink until the longer side is 168, so 336 pixels give 0.5; smaller ones
        // keep their size, because k never exceeds 1.
        double k = std::min(1.0, (cell - 12.0) / std::max(r->w, r->h));
        cairo_save(cr);
        cairo_translate(cr, x + cell / 2.0 - r->w * k / 2, y + cell / 2.0 - r->h * k / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, r->surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        std::string n = r->entry->name;
        size_t slash = n.rfind('/');
        std::string shortName = slash == std::string::npos ? n : n.substr(slash + 1);
        TextStyle ls;
        ls.size = 13;
        ls.fill = {0.1, 0.1, 0.1, 1};
        ls.outlineWidth = 0;
        ls.bold = false;
        ls.family = "DejaVu Sans";
        // The label shows the design size from the manifest, not the pixel size of the rendering.
        drawText(cr, shortName + " " + std::to_string(r->entry->width) + "x" + std::to_string(r->entry->height),
                 x + cell / 2.0, y + cell + 10, cell - 4, ls);
    }
    cairo_destroy(cr);
    writePng(s, file);
    cairo_surface_destroy(s);
}

}  // namespace assetgen
