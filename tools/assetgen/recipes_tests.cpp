// The examination games' pictures: chart letters, colour plates of dots, fruits, hand shadows and
// fingers, test cards, lenses, spectacle frames, and the frames and targets of the eye tests.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "draw.h"
#include "layout/LensLayout.h"

namespace assetgen {

namespace {

const Rgba kWhite{1, 1, 1, 1};
const Rgba kSkin{0.96, 0.78, 0.6, 1};

// Advances the caller's seed in place, wrapping modulo 2^32, so one starting seed gives the same
// run of numbers on each build. The shift drops the low 8 bits, which repeat with short periods in
// a generator of this kind, and leaves a 24-bit result.
uint32_t lcg(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

// Takes the low 16 bits of the draw, so the result lies in [0, 1): at most 65535/65536, never 1.
double rnd(uint32_t& s) { return (lcg(s) & 0xffff) / 65536.0; }

// Sizes go by the image height alone: at a height of 200 the letter is 190 high and set at y =
// 106, 6 pixels below the middle. The outline is off so that the strokes keep the thickness of the
// font.
void letter(Canvas& c) {
    TextStyle ts;
    ts.size = c.h * 0.95;
    ts.fill = c.colour("colour", {0.08, 0.08, 0.1, 1});
    ts.outlineWidth = 0;
    ts.family = "DejaVu Sans";
    drawText(c.cr, c.str("text", "E"), c.w / 2, c.h / 2 + c.h * 0.03, c.w, ts);
}

// Strokes written "x:y x:y .../x:y ..." in design points of the screen, mapped into the image that
// is shown at design point `centre` with `scale` (y up on screen, y down in the image).
std::vector<std::vector<std::pair<double, double>>> strokes(const Canvas& c) {
    // Stays at 0:0 if "centre" can't be parsed, which puts the design origin in the middle of the
    // image.
    double cx = 0, cy = 0;
    std::sscanf(c.str("centre").c_str(), "%lf:%lf", &cx, &cy);
    // Design units per image pixel. It is used as a divisor below, so it must not be zero.
    double s = c.num("scale", 1);
    // Begins with one empty stroke so that out.back() is valid for the first point. The result
    // therefore holds at least one stroke, though that stroke may have no points.
    std::vector<std::vector<std::pair<double, double>>> out(1);
    std::string text = c.str("paths");
    size_t i = 0;
    while (i < text.size()) {
        // A slash opens a new stroke even when the last one is empty, so a leading or doubled
        // slash yields strokes without points. strokePath adds nothing for those.
        if (text[i] == '/') {
            out.emplace_back();
            ++i;
            continue;
        }
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        double x = 0, y = 0;
        int used = 0;
        // %n stores how many characters were read and isn't counted in the return value, so a full
        // pair returns 2. Anything that isn't a pair ends the parsing and keeps the points read so
        // far; going on without progress would loop forever.
        if (std::sscanf(text.c_str() + i, "%lf:%lf%n", &x, &y, &used) != 2 || used == 0) break;
        // With centre 100:200, scale 2 and a 300 by 300 image, the point 140:260 lands at x = 40 /
        // 2 + 150 = 170 and y = 150 - 60 / 2 = 120. The y term is subtracted because the image's y
        // runs downward.
        out.back().push_back({(x - cx) / s + c.w / 2, c.h / 2 - (y - cy) / s});
        i += static_cast<size_t>(used);
    }
    return out;
}

// Only adds to the current path, starting a new subpath with the first point, so callers can
// gather several strokes and paint them together. A stroke of a single point is a bare move and
// draws nothing.
void strokePath(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) {
            cairo_move_to(cr, pts[i].first, pts[i].second);
        } else {
            cairo_line_to(cr, pts[i].first, pts[i].second);
        }
    }
}

// Ishihara-style plate: a disc of dots; the dots along the digit's strokes differ in hue only.
void colourPlate(Canvas& c) {
    cairo_t* cr = c.cr;
    // The plate's radius, 4 pixels short of the nearer edge to leave room for the outline.
    double R = std::min(c.w, c.h) / 2 - 4;
    int mw = static_cast<int>(c.w), mh = static_cast<int>(c.h);
    // An off-screen, alpha-only picture of the digit, in the same pixel size as the canvas, so
    // that a dot's position can be looked up in it directly. Nothing of it is painted on the plate
    // itself.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, mw, mh);
    cairo_t* mc = cairo_create(mask);
    for (auto& st : strokes(c)) strokePath(mc, st);
    // Sets how wide the band is in which dots count as part of the digit. plateOverlay's strokes,
    // 60 and 46 wide, are kept narrower than this.
    cairo_set_line_width(mc, 64);
    cairo_set_line_cap(mc, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(mc, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(mc);
    cairo_destroy(mc);
    // Cairo must finish pending drawing before the pixels are read through the raw pointer.
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    // Rows may be padded beyond the image width, so a pixel is found with my * stride + mx and not
    // with mw.
    int stride = cairo_image_surface_get_stride(mask);
    ellipsePath(cr, c.w / 2, c.h / 2, R, R);
    cartoon(cr, {0.98, 0.96, 0.9, 1}, 4);
    // The seed depends only on the length of the path text: 10 characters give 12345 + 79190 =
    // 91535. The same recipe thus repeats its dots exactly, and two digits whose texts are equally
    // long share a dot layout at the same size.
    uint32_t seed = 12345u + static_cast<uint32_t>(c.str("paths").size()) * 7919u;
    Rgba bg[3] = {{0.55, 0.75, 0.3, 1}, {0.7, 0.8, 0.35, 1}, {0.45, 0.65, 0.35, 1}};
    Rgba fg[3] = {{0.95, 0.55, 0.3, 1}, {0.9, 0.45, 0.35, 1}, {1, 0.65, 0.35, 1}};
    // Scheme 1 replaces both palettes together, since digit and background colours are chosen as a
    // pair. Other values keep the green and orange set.
    if (c.num("scheme", 0) == 1) {
        bg[0] = {0.35, 0.6, 0.85, 1}, bg[1] = {0.45, 0.7, 0.9, 1}, bg[2] = {0.3, 0.5, 0.8, 1};
        fg[0] = {0.8, 0.4, 0.75, 1}, fg[1] = {0.7, 0.35, 0.7, 1}, fg[2] = {0.9, 0.5, 0.8, 1};
    }
    for (int i = 0; i < 3200; ++i) {
        // The square root spreads the dots evenly over the area; a plain random radius would crowd
        // them at the centre. A draw of 0.25 gives half the radius, and the inner half of the
        // radius does hold a quarter of the disc.
        double a = rnd(seed) * 2 * M_PI, rr = std::sqrt(rnd(seed)) * (R - 10);
        double x = c.w / 2 + rr * std::cos(a), y = c.h / 2 + rr * std::sin(a);
        // Dot radius grows with the plate: for R = 200 it runs from 3 to just under 10.
        double r = 3 + rnd(seed) * R * 0.035;
        int mx = static_cast<int>(x), my = static_cast<int>(y);
        // Only the dot's centre is tested, so a dot across the digit's edge takes one colour as a
        // whole. The bounds checks come first because they guard the read. The threshold of 128
        // counts a smoothed edge pixel as digit when it is more than half covered.
        bool in = mx >= 0 && my >= 0 && mx < mw && my < mh && data[my * stride + mx] > 128;
        ellipsePath(cr, x, y, r, r);
        // Either branch draws one number, so the random sequence, and with it the positions and
        // sizes of later dots, doesn't depend on where the digit lies.
        setColour(cr, in ? fg[lcg(seed) % 3] : bg[lcg(seed) % 3]);
        cairo_fill(cr);
    }
    // Frees the pixels that `data` points into, so it has to come after the last lookup.
    cairo_surface_destroy(mask);
}

// The answer overlay: the digit's strokes in bold colour over the plate.
void plateOverlay(Canvas& c) {
    cairo_t* cr = c.cr;
    // Uses the same mapping as colourPlate, so the overlay fits the plate only if both recipes
    // have the same centre, scale, paths and image size.
    for (auto& st : strokes(c)) strokePath(cr, st);
    // The wider white pass goes first; the 46-wide colour on top leaves a white rim of (60 - 46) /
    // 2 = 7 pixels on both sides.
    strokeKeep(cr, {1, 1, 1, 0.7}, 60);
    strokeKeep(cr, c.colour("colour", {0.1, 0.65, 0.25, 0.9}), 46);
    // The strokes are still the current path after strokeKeep and would otherwise join whatever is
    // drawn next.
    cairo_new_path(cr);
}

// A guide line: the stroke to follow, dashed, with a dot where it starts.
void guidePath(Canvas& c) {
    cairo_t* cr = c.cr;
    double dash[2] = {14, 10};
    auto all = strokes(c);
    cairo_set_dash(cr, dash, 2, 0);
    for (auto& st : all) strokePath(cr, st);
    // Both passes use the same path and dash pattern, so the orange dashes sit on the white ones
    // with a rim of 2.5 pixels along the sides.
    strokeKeep(cr, {1, 1, 1, 0.9}, 12);
    strokeKeep(cr, {1, 0.45, 0.1, 1}, 7);
    cairo_new_path(cr);
    // The dash setting outlives the path. Without this reset the outline of the start dot would be
    // dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The first stroke has no points when the text is empty or begins with a slash. Only the first
    // stroke gets a dot, even if there are several.
    if (!all.empty() && !all[0].empty()) {
        ellipsePath(cr, all[0][0].first, all[0][0].second, 11, 11);
        cartoon(cr, {0.3, 0.8, 0.3, 1}, 3);
    }
}

// Draws into a box of w by h at the current origin, so a caller can place or shrink the fruit by
// translating first. The centre sits at 55% of the height to leave room for stem and leaf: a 200
// by 200 box gives centre 100, 110 and r = 76.
void fruit(cairo_t* cr, const std::string& kind, double w, double h) {
    double cx = w / 2, cy = h * 0.55, r = std::min(w, h) * 0.38;
    auto leaf = [&](double x, double y) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + r * 0.3, y - r * 0.4, x + r * 0.7, y - r * 0.3, x + r * 0.6, y - r * 0.05);
        cairo_curve_to(cr, x + r * 0.4, y + r * 0.1, x + r * 0.1, y + r * 0.05, x, y);
        cartoon(cr, {0.3, 0.75, 0.3, 1}, 3);
    };
    auto stem = [&](double x, double y) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + r * 0.05, y - r * 0.35);
        strokeKeep(cr, {0.45, 0.28, 0.12, 1}, r * 0.1);
        // Clears the stem's line, which would otherwise become part of the body's path that
        // follows.
        cairo_new_path(cr);
    };
    if (kind == "apple") {
        // Drawn before the body, which then covers the stem's foot.
        stem(cx, cy - r * 0.8);
        cairo_move_to(cr, cx, cy - r * 0.75);
        cairo_curve_to(cr, cx + r * 1.3, cy - r * 1.3, cx + r * 1.3, cy + r * 1.0, cx, cy + r * 0.95);
        cairo_curve_to(cr, cx - r * 1.3, cy + r * 1.0, cx - r * 1.3, cy - r * 1.3, cx, cy - r * 0.75);
        cartoon(cr, {0.9, 0.15, 0.15, 1}, 4);
        leaf(cx + r * 0.05, cy - r * 0.95);
    } else if (kind == "orange") {
        ellipsePath(cr, cx, cy, r, r);
        cartoon(cr, {1, 0.6, 0.1, 1}, 4);
        for (int i = 0; i < 8; ++i) {
            ellipsePath(cr, cx + r * 0.5 * std::cos(i * 0.8), cy + r * 0.5 * std::sin(i * 0.8 + 0.3), 2, 2);
            setColour(cr, {0.85, 0.45, 0.05, 1});
            cairo_fill(cr);
        }
        leaf(cx, cy - r * 0.95);
    } else if (kind == "mango") {
        // The rotation applies only while the ellipse is being built. Restoring brings back the
        // axes but not the old path, so the tilted outline stays while the gradient and the line
        // width work in upright coordinates.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.5);
        ellipsePath(cr, 0, 0, r * 0.8, r * 1.1);
        cairo_restore(cr);
        fillVertical(cr, cy - r, cy + r, {1, 0.85, 0.2, 1}, {0.95, 0.45, 0.15, 1});
        strokeKeep(cr, {0.55, 0.3, 0.05, 1}, 4);
        cairo_new_path(cr);
        leaf(cx + r * 0.2, cy - r * 0.95);
    } else if (kind == "durian") {
        // Eighteen spikes, 20 degrees apart, each a triangle 0.3 radians wide at its base. The
        // bases lie inside the body ellipse drawn next, which hides them and leaves just the tips
        // showing.
        for (int i = 0; i < 18; ++i) {
            double a = i * M_PI / 9;
            cairo_move_to(cr, cx + r * 0.9 * std::cos(a - 0.15), cy + r * 1.0 * std::sin(a - 0.15));
            cairo_line_to(cr, cx + r * 1.15 * std::cos(a), cy + r * 1.25 * std::sin(a));
            cairo_line_to(cr, cx + r * 0.9 * std::cos(a + 0.15), cy + r * 1.0 * std::sin(a + 0.15));
            cairo_close_path(cr);
        }
        cartoon(cr, {0.55, 0.65, 0.15, 1}, 3);
        ellipsePath(cr, cx, cy, r * 0.95, r * 1.05);
        cartoon(cr, {0.6, 0.72, 0.2, 1}, 4);
        for (int i = 0; i < 12; ++i) {
            // The distance cycles through 0.25, 0.5 and 0.75 of r while the angle moves on by 0.9,
            // which scatters the small stars over the body and not along one ring.
            double a = i * 0.9, d = (i % 3 + 1) * r * 0.25;
            starPath(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * 0.12, r * 0.05, 4);
        }
        setColour(cr, {0.4, 0.5, 0.1, 1});
        cairo_fill(cr);
        stem(cx, cy - r * 1.0);
    } else {  // grapes
        // Grape centres as multiples of r from the middle, before the shift of 0.2 r downward. The
        // order is the stacking order: later grapes cover earlier ones, and the middle one comes
        // last.
        const double pos[9][2] = {{-0.5, -0.5},  {0, -0.55},   {0.5, -0.5}, {-0.27, -0.08}, {0.27, -0.08},
                                  {-0.55, -0.1}, {0.55, -0.1}, {0, 0.32},   {0, -0.1}};
        stem(cx, cy - r * 0.9);
        for (auto& p : pos) {
            ellipsePath(cr, cx + p[0] * r, cy + p[1] * r + r * 0.2, r * 0.3, r * 0.3);
            cartoon(cr, {0.55, 0.25, 0.7, 1}, 3);
        }
        leaf(cx + r * 0.1, cy - r * 0.9);
    }
    // Shine.
    ellipsePath(cr, cx - r * 0.35, cy - r * 0.3, r * 0.14, r * 0.22);
    setColour(cr, {1, 1, 1, 0.55});
    cairo_fill(cr);
}

void fruitRecipe(Canvas& c) {
    cairo_t* cr = c.cr;
    if (c.num("icon", 0) > 0) {  // the draggable icon sits on a round tile
        ellipsePath(cr, c.w / 2, c.h / 2, c.w / 2 - 4, c.h / 2 - 4);
        cartoon(cr, {0.95, 0.97, 1, 1}, 4);
        // The box is 76% of the tile with 12% left free at either side. Fruits sit low in their
        // box, so the top offset is only 10%: the fruit's centre comes to 0.1 + 0.55 * 0.76, about
        // 0.52 of the height.
        cairo_save(cr);
        cairo_translate(cr, c.w * 0.12, c.h * 0.1);
        fruit(cr, c.str("kind"), c.w * 0.76, c.h * 0.76);
        cairo_restore(cr);
    } else {
        fruit(cr, c.str("kind"), c.w, c.h);
    }
}

// Animal shapes made by hands: 1 bird, 2 rabbit, 3 dog, 4 snail, 5 butterfly, 6 duck.
void animalPath(cairo_t* cr, int mode, double w, double h) {
    // Builds the path and leaves the painting to the caller, which lets handShadow, silhouette and
    // followObject colour the same shapes differently. Measures are fractions of the shorter side,
    // so shapes keep their proportions in an oblong image.
    double cx = w / 2, cy = h / 2, s = std::min(w, h);
    // Drops any path left over from the caller, which would otherwise be painted along with the
    // animal.
    cairo_new_path(cr);
    switch (mode) {
        case 1:  // bird: body and two wings
            ellipsePath(cr, cx, cy + s * 0.05, s * 0.18, s * 0.12);
            cairo_move_to(cr, cx - s * 0.05, cy);
            cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.4, cx - s * 0.45, cy - s * 0.2, cx - s * 0.45, cy - s * 0.1);
            cairo_close_path(cr);
            cairo_move_to(cr, cx + s * 0.05, cy);
            cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.4, cx + s * 0.45, cy - s * 0.2, cx + s * 0.45, cy - s * 0.1);
            cairo_close_path(cr);
            ellipsePath(cr, cx + s * 0.2, cy, s * 0.08, s * 0.07);
            break;
        case 2:  // rabbit: head and two tall ears
            ellipsePath(cr, cx, cy + s * 0.15, s * 0.2, s * 0.17);
            ellipsePath(cr, cx - s * 0.09, cy - s * 0.17, s * 0.06, s * 0.2);
            ellipsePath(cr, cx + s * 0.09, cy - s * 0.17, s * 0.06, s * 0.2);
            break;
        case 3:  // dog: head, snout, floppy ear
            ellipsePath(cr, cx - s * 0.05, cy, s * 0.2, s * 0.17);
            ellipsePath(cr, cx + s * 0.2, cy + s * 0.06, s * 0.15, s * 0.09);
            ellipsePath(cr, cx - s * 0.15, cy - s * 0.12, s * 0.08, s * 0.16);
            break;
        case 4:  // snail: shell and body with feelers
            ellipsePath(cr, cx - s * 0.05, cy, s * 0.2, s * 0.2);
            roundRectPath(cr, cx - s * 0.35, cy + s * 0.12, s * 0.7, s * 0.12, s * 0.06);
            roundRectPath(cr, cx + s * 0.25, cy - s * 0.12, s * 0.04, s * 0.26, s * 0.02);
            roundRectPath(cr, cx + s * 0.32, cy - s * 0.1, s * 0.04, s * 0.24, s * 0.02);
            break;
        case 5:  // butterfly
            ellipsePath(cr, cx - s * 0.18, cy - s * 0.1, s * 0.17, s * 0.14);
            ellipsePath(cr, cx + s * 0.18, cy - s * 0.1, s * 0.17, s * 0.14);
            ellipsePath(cr, cx - s * 0.13, cy + s * 0.13, s * 0.11, s * 0.1);
            ellipsePath(cr, cx + s * 0.13, cy + s * 0.13, s * 0.11, s * 0.1);
            ellipsePath(cr, cx, cy, s * 0.04, s * 0.2);
            break;
        // Takes 6 and any other number outside 1 to 5, so an unknown mode still gives a shape.
        default:  // duck: head with a beak on a long neck
            ellipsePath(cr, cx - s * 0.05, cy - s * 0.15, s * 0.13, s * 0.12);
            cairo_move_to(cr, cx + s * 0.06, cy - s * 0.18);
            cairo_line_to(cr, cx + s * 0.3, cy - s * 0.12);
            cairo_line_to(cr, cx + s * 0.06, cy - s * 0.08);
            cairo_close_path(cr);
            roundRectPath(cr, cx - s * 0.12, cy - s * 0.1, s * 0.12, s * 0.4, s * 0.06);
            break;
    }
}

void handShadow(Canvas& c) {  // TanganMode: the hands that make the shape, in skin colour
    cairo_t* cr = c.cr;
    roundRectPath(cr, 4, 4, c.w - 8, c.h - 8, 20);
    cartoon(cr, {1, 0.97, 0.85, 1}, 4);
    animalPath(cr, static_cast<int>(c.num("mode", 1)), c.w, c.h);
    // The shapes are made of overlapping parts. Under this rule, parts traced in the same
    // direction merge, as the rabbit's ears do with its head, where the even-odd rule would leave
    // holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cartoon(cr, kSkin, 4);
    // Finger lines across the shape.
    for (int i = 1; i < 4; ++i) {
        // Three short lines at fixed places, whatever the mode. The first runs from 43% of the
        // height up to 41%, and the others follow 8% apart.
        cairo_move_to(cr, c.w * 0.35, c.h * (0.35 + 0.08 * i));
        cairo_line_to(cr, c.w * 0.55, c.h * (0.33 + 0.08 * i));
    }
    strokeKeep(cr, shade(kSkin, -0.35), 3);
    cairo_new_path(cr);
}

void silhouette(Canvas& c) {  // SilhoutteMode: the shadow on the wall
    cairo_t* cr = c.cr;
    ellipsePath(cr, c.w / 2, c.h / 2, c.w / 2 - 4, c.h / 2 - 4);
    fillRadial(cr, c.w / 2, c.h / 2, c.w / 2, {1, 0.95, 0.7, 1}, {0.95, 0.8, 0.45, 1});
    strokeKeep(cr, {0.6, 0.45, 0.2, 1}, 5);
    cairo_new_path(cr);
    // Same path, mode numbers and scaling as handShadow, so the pair for one mode matches when the
    // images are equally large.
    animalPath(cr, static_cast<int>(c.num("mode", 1)), c.w, c.h);
    setColour(cr, {0.12, 0.1, 0.15, 1});
    cairo_fill(cr);
}

void fingers(Canvas& c) {  // a hand holding up n fingers
    cairo_t* cr = c.cr;
    int n = static_cast<int>(c.num("count", 1));
    double cx = c.w / 2, palmY = c.h * 0.66, fw = c.w * 0.11;
    const double xs[5] = {-0.24, -0.09, 0.05, 0.19, 0.33};
    for (int i = 0; i < 4; ++i) {
        // A count of 3 raises the first three fingers and leaves the fourth folded. Five is capped
        // to four here, the thumb being the fifth; zero or less raises none.
        bool up = i < std::min(n, 4);
        double x = cx + xs[i] * c.w, len = up ? c.h * 0.42 : c.h * 0.14;
        // The finger reaches fw below palmY, so its rounded lower end is hidden once the palm is
        // drawn over it.
        roundRectPath(cr, x - fw / 2, palmY - len, fw, len + fw, fw / 2);
        cartoon(cr, kSkin, 4);
    }
    // The thumb is up only for five.
    cairo_save(cr);
    // Moves the origin to the thumb's root so that it turns about that point. The negative angle
    // leans it to the left, away from the fingers, and further when it is raised.
    cairo_translate(cr, cx - c.w * 0.28, palmY + c.h * 0.05);
    cairo_rotate(cr, n >= 5 ? -0.9 : -0.2);
    roundRectPath(cr, -fw / 2, -c.h * (n >= 5 ? 0.3 : 0.12), fw * 1.1, c.h * (n >= 5 ? 0.3 : 0.12) + fw, fw / 2);
    cartoon(cr, kSkin, 4);
    cairo_restore(cr);
    // Palm after fingers and thumb, then the cuff: the order covers the joints.
    roundRectPath(cr, cx - c.w * 0.3, palmY - c.h * 0.05, c.w * 0.66, c.h * 0.32, c.w * 0.12);
    cartoon(cr, kSkin, 4);
    roundRectPath(cr, cx - c.w * 0.22, palmY + c.h * 0.24, c.w * 0.5, c.h * 0.1, 6);
    cartoon(cr, {0.4, 0.6, 0.95, 1}, 4);
}

void numberCard(Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba col = c.colour("colour", {0.3, 0.7, 1, 1});
    ellipsePath(cr, c.w / 2, c.h / 2, c.w / 2 - 4, c.h / 2 - 4);
    cartoon(cr, col, 5);
    TextStyle ts;
    ts.size = c.h * 0.6;
    // The text outline is derived from the tile's colour, so a recipe sets one colour and the two
    // stay matched.
    ts.outline = shade(col, -0.6);
    drawText(cr, c.str("text", "1"), c.w / 2, c.h / 2, c.w * 0.8, ts);
}

// Picture-matching items, each in its colour: strawberry, carrot, banana, pear.
void colourItem(Canvas& c) {
    cairo_t* cr = c.cr;
    int n = static_cast<int>(c.num("item", 1));
    Rgba col = c.colour("colour", {1, 0, 0, 1});
    double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) * 0.36;
    ellipsePath(cr, cx, cy, c.w / 2 - 3, c.h / 2 - 3);
    cartoon(cr, {1, 1, 1, 1}, 3);
    if (n == 1) {
        cairo_move_to(cr, cx, cy + r);
        cairo_curve_to(cr, cx - r * 1.2, cy, cx - r * 0.9, cy - r * 0.8, cx, cy - r * 0.6);
        cairo_curve_to(cr, cx + r * 0.9, cy - r * 0.8, cx + r * 1.2, cy, cx, cy + r);
        cartoon(cr, col, 4);
        starPath(cr, cx, cy - r * 0.65, r * 0.35, r * 0.15, 5);
        cartoon(cr, {0.3, 0.7, 0.3, 1}, 2);
    } else if (n == 2) {
        cairo_move_to(cr, cx - r * 0.35, cy - r * 0.6);
        cairo_line_to(cr, cx + r * 0.35, cy - r * 0.6);
        cairo_line_to(cr, cx, cy + r);
        cairo_close_path(cr);
        cartoon(cr, col, 4);
        // Three leaf lines from the middle of the carrot's top, ending at -0.3 r, 0 and 0.3 r.
        for (int s : {-1, 0, 1}) {
            cairo_move_to(cr, cx, cy - r * 0.6);
            cairo_line_to(cr, cx + s * r * 0.3, cy - r * 1.0);
        }
        strokeKeep(cr, {0.3, 0.7, 0.3, 1}, 6);
        cairo_new_path(cr);
    } else if (n == 3) {
        cairo_move_to(cr, cx - r, cy - r * 0.4);
        cairo_curve_to(cr, cx - r * 0.6, cy + r * 0.9, cx + r * 0.6, cy + r * 0.9, cx + r, cy - r * 0.5);
        cairo_curve_to(cr, cx + r * 0.4, cy + r * 0.35, cx - r * 0.4, cy + r * 0.35, cx - r, cy - r * 0.4);
        cartoon(cr, col, 4);
    } else {
        ellipsePath(cr, cx, cy + r * 0.3, r * 0.6, r * 0.55);
        ellipsePath(cr, cx, cy - r * 0.2, r * 0.38, r * 0.45);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cartoon(cr, col, 4);
        cairo_move_to(cr, cx, cy - r * 0.6);
        cairo_line_to(cr, cx + r * 0.1, cy - r * 0.95);
        strokeKeep(cr, {0.45, 0.28, 0.12, 1}, 5);
        cairo_new_path(cr);
    }
}

// Test card for the lens fitting: a house and letters, blurred more at higher levels.
void testCard(Canvas& c) {
    cairo_t* cr = c.cr;
    int blur = static_cast<int>(c.num("blur", 1));
    roundRectPath(cr, 4, 4, c.w - 8, c.h - 8, 14);
    cartoon(cr, kWhite, 5);
    // Levels 1, 2 and 3 give 1, 5 and 9 copies, shifted by 0, 3 and 6 pixels. The level must be at
    // least 1: at 0 the count is -3, the loop doesn't run and the card stays blank.
    int copies = 1 + (blur - 1) * 4;
    double spread = (blur - 1) * 3.0;
    for (int k = 0; k < copies; ++k) {
        // The copies stand evenly on a circle of radius `spread`, with none in the middle; a
        // single copy stays unshifted and sharp.
        double a = k * 2 * M_PI / copies, dx = copies > 1 ? spread * std::cos(a) : 0,
               dy = copies > 1 ? spread * std::sin(a) : 0;
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        // The whole picture is drawn into a group first, so that the transparency below applies to
        // it once. Fading the parts one by one would let the wall show through the door.
        cairo_push_group(cr);
        double hx = c.w / 2, hy = c.h * 0.45;
        cairo_move_to(cr, hx - c.w * 0.3, hy);
        cairo_line_to(cr, hx, hy - c.h * 0.25);
        cairo_line_to(cr, hx + c.w * 0.3, hy);
        cairo_close_path(cr);
        setColour(cr, {0.9, 0.3, 0.25, 1});
        cairo_fill(cr);
        cairo_rectangle(cr, hx - c.w * 0.22, hy, c.w * 0.44, c.h * 0.22);
        setColour(cr, {0.95, 0.8, 0.35, 1});
        cairo_fill(cr);
        cairo_rectangle(cr, hx - c.w * 0.05, hy + c.h * 0.08, c.w * 0.1, c.h * 0.14);
        setColour(cr, {0.5, 0.3, 0.15, 1});
        cairo_fill(cr);
        TextStyle ts;
        ts.size = c.h * 0.13;
        ts.fill = {0.1, 0.1, 0.15, 1};
        ts.outlineWidth = 0;
        ts.family = "DejaVu Sans";
        drawText(cr, "A B C", hx, c.h * 0.83, c.w * 0.8, ts);
        cairo_pop_group_to_source(cr);
        // Stacked layers hide one another in part, so a share of 1 / copies would look too faint.
        // Five copies get 0.32 each, which adds up to 1 - 0.68^5, about 0.85, where all of them
        // overlap.
        cairo_paint_with_alpha(cr, copies > 1 ? 1.6 / copies : 1.0);
        cairo_restore(cr);
    }
}

void lens(Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba col = c.colour("colour", {0.3, 0.6, 1, 1});
    // The margin of 6 is half the 12-pixel rim below, which therefore just fits inside the image
    // on the shorter side.
    double r = std::min(c.w, c.h) / 2 - 6;
    ellipsePath(cr, c.w / 2, c.h / 2, r, r);
    fillRadial(cr, c.w * 0.4, c.h * 0.4, r * 1.2, {0.95, 1, 1, 0.85}, {0.6, 0.85, 1, 0.85});
    strokeKeep(cr, shade(col, -0.4), 12);
    strokeKeep(cr, col, 7);
    // Needed before cairo_arc, which would otherwise draw a line from the rim's current point to
    // the start of the arc.
    cairo_new_path(cr);
    // With y running down, angles from 1.1 to 1.45 pi lie at the upper left, on the same side as
    // the bright centre of the gradient.
    cairo_arc(cr, c.w / 2, c.h / 2, r * 0.7, M_PI * 1.1, M_PI * 1.45);
    strokeKeep(cr, {1, 1, 1, 0.9}, 6);
    cairo_new_path(cr);
}

void badge(Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba col = c.colour("colour", {1, 0.5, 0.2, 1});
    // The corner radius is half the height of the box, which makes both ends full half circles.
    roundRectPath(cr, 3, 3, c.w - 6, c.h - 6, c.h / 2 - 3);
    cartoon(cr, col, 4);
    TextStyle ts;
    ts.size = c.h * 0.55;
    ts.outline = shade(col, -0.6);
    ts.outlineWidth = 4;
    drawText(cr, c.str("text"), c.w / 2, c.h / 2, c.w - 10, ts);
}

// The trial frame: a metal spectacle frame with two lens holders and scale marks.
void trialFrame(Canvas& c) {
    cairo_t* cr = c.cr;
    // Radius and spacing of the holders come from lenslayout, as fractions of image height and
    // width. Change them there and not here, so that the picture keeps agreeing with that layout.
    double r = c.h * lenslayout::kHoleRadius;
    for (int s : {-1, 1}) {
        double x = c.w / 2 + s * c.w * lenslayout::kHoleSpread;
        ellipsePath(cr, x, c.h * 0.5, r, r);
        strokeKeep(cr, {0.3, 0.3, 0.35, 1}, 16);
        strokeKeep(cr, {0.75, 0.78, 0.85, 1}, 10);
        cairo_new_path(cr);
        // Twelve scale marks, 30 degrees apart, from 1.1 to 1.22 times the radius, just outside
        // the rim.
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            cairo_move_to(cr, x + r * 1.1 * std::cos(a), c.h * 0.5 + r * 1.1 * std::sin(a));
            cairo_line_to(cr, x + r * 1.22 * std::cos(a), c.h * 0.5 + r * 1.22 * std::sin(a));
        }
        strokeKeep(cr, {0.3, 0.3, 0.35, 1}, 3);
        cairo_new_path(cr);
    }
    roundRectPath(cr, c.w * 0.4, c.h * 0.38, c.w * 0.2, c.h * 0.1, 6);
    cartoon(cr, {0.75, 0.78, 0.85, 1}, 4);
    for (int s : {-1, 1}) {
        // The side arms start at the outer edge of each holder and rise to 6 pixels from the
        // image's side.
        cairo_move_to(cr, c.w / 2 + s * (c.w * lenslayout::kHoleSpread + r), c.h * 0.45);
        cairo_line_to(cr, c.w / 2 + s * (c.w / 2 - 6), c.h * 0.35);
    }
    strokeKeep(cr, {0.3, 0.3, 0.35, 1}, 8);
    cairo_new_path(cr);
}

// A rod from above ending in the clip that holds the test card's top edge (the image's bottom).
void cardHolder(Canvas& c) {
    cairo_t* cr = c.cr;
    // 12% of the height, but at most 48 pixels: a height of 300 gives 36, and from 400 up it stays
    // at 48.
    const double clip = std::min(c.h * 0.12, 48.0);
    // Starts above the image so that the rounded top is cut off and the rod seems to come from
    // beyond the edge. It ends at c.h - clip, 6 pixels below the clip's top, so there is no gap
    // between them.
    roundRectPath(cr, c.w * 0.42, -8, c.w * 0.16, c.h - clip + 8, 8);
    cartoon(cr, {0.6, 0.62, 0.7, 1}, 4);
    roundRectPath(cr, 6, c.h - clip - 6, c.w - 12, clip, 10);
    cartoon(cr, {0.95, 0.55, 0.2, 1}, 4);
}

void spectaclesRecipe(Canvas& c) {
    int n = static_cast<int>(c.num("frame", 1));
    const Rgba cols[7] = {{0.9, 0.2, 0.3, 1}, {0.2, 0.5, 0.95, 1}, {0.2, 0.7, 0.3, 1}, {0.6, 0.3, 0.85, 1},
                          {1, 0.6, 0.1, 1},   {0.1, 0.1, 0.15, 1}, {0.95, 0.4, 0.7, 1}};
    // Fourteen different frames: seven shapes, each once thin and once bold in another colour.
    int style = (n - 1) % 7;
    bool bold = n > 7;
    Rgba col = cols[(style + (bold ? 3 : 0)) % 7];
    double weight = bold ? 1.8 : 1.0;
    // The icon takes its measures from the tile's width. Otherwise the recipe places the lenses
    // itself through cx, cy, sep and r, in image pixels.
    if (c.num("icon", 0) > 0) {
        roundRectPath(c.cr, 4, 4, c.w - 8, c.h - 8, 16);
        cartoon(c.cr, {1, 1, 1, 1}, 3);
        spectacles(c.cr, c.w / 2, c.h / 2, c.w * 0.44, c.w * 0.17, col, style, weight);
    } else {
        spectacles(c.cr, c.num("cx", c.w / 2), c.num("cy", c.h / 2), c.num("sep", 220), c.num("r", 70), col, style,
                   weight);
    }
}

// Target ring (focus points, eye-muscle and acuity markers): white so that a tint can colour it.
void target(Canvas& c) {
    cairo_t* cr = c.cr;
    // The margin of 3 leaves room for half of the 5-pixel ring line.
    double r = std::min(c.w, c.h) / 2 - 3;
    Rgba col = c.colour("colour", kWhite);
    for (int i = 0; i < 3; ++i) {
        // Rings at 100%, 70% and 40% of r; only the middle one is paler.
        ellipsePath(cr, c.w / 2, c.h / 2, r * (1 - 0.3 * i), r * (1 - 0.3 * i));
        strokeKeep(cr, i % 2 ? withAlpha(col, 0.6) : col, 5);
        cairo_new_path(cr);
    }
    ellipsePath(cr, c.w / 2, c.h / 2, r * 0.15, r * 0.15);
    setColour(cr, col);
    cairo_fill(cr);
}

// A friendly object to follow: a bee (focus test) or a butterfly (eye muscles) or an "E" (acuity).
void followObject(Canvas& c) {
    cairo_t* cr = c.cr;
    std::string kind = c.str("kind", "bee");
    double cx = c.w / 2, cy = c.h / 2, s = std::min(c.w, c.h);
    if (kind == "bee") {
        for (int sgn : {-1, 1}) {
            ellipsePath(cr, cx + sgn * s * 0.12, cy - s * 0.25, s * 0.14, s * 0.18);
            cartoon(cr, {0.85, 0.95, 1, 0.9}, 3);
        }
        ellipsePath(cr, cx, cy + s * 0.05, s * 0.32, s * 0.24);
        cartoon(cr, {1, 0.85, 0.1, 1}, 4);
        cairo_save(cr);
        // The body's ellipse is built again as a clip, so the three straight stripes end at its
        // curve. The save and restore around it matter because a cairo clip can only shrink until
        // the state is restored.
        ellipsePath(cr, cx, cy + s * 0.05, s * 0.32, s * 0.24);
        cairo_clip(cr);
        for (int i = -1; i <= 1; ++i) {
            cairo_rectangle(cr, cx + i * s * 0.18 - s * 0.04, cy - s * 0.3, s * 0.08, s * 0.6);
        }
        setColour(cr, {0.15, 0.1, 0.1, 1});
        cairo_fill(cr);
        cairo_restore(cr);
        ellipsePath(cr, cx + s * 0.2, cy, s * 0.05, s * 0.05);
        setColour(cr, kWhite);
        cairo_fill(cr);
    } else if (kind == "butterfly") {
        animalPath(cr, 5, c.w, c.h);
        cartoon(cr, {1, 0.45, 0.7, 1}, 4);
    } else {
        TextStyle ts;
        ts.size = s * 0.9;
        ts.fill = {0.1, 0.1, 0.12, 1};
        ts.outlineWidth = 0;
        ts.family = "DejaVu Sans";
        drawText(cr, "E", cx, cy, s, ts);
    }
}

// Slider pad (vertical box for the eye-muscle knobs, horizontal bar for the acuity sliders).
void pad(Canvas& c) {
    cairo_t* cr = c.cr;
    roundRectPath(cr, 4, 4, c.w - 8, c.h - 8, std::min(c.w, c.h) * 0.3);
    cartoon(cr, c.colour("colour", {0.85, 0.9, 1, 1}), 5);
    // More than twice as wide as high counts as a bar with a single track: 300 by 100 does, while
    // 200 by 100 still gets the cross of two tracks.
    if (c.w > c.h * 2) {
        cairo_move_to(cr, 30, c.h / 2);
        cairo_line_to(cr, c.w - 30, c.h / 2);
    } else {
        cairo_move_to(cr, c.w / 2, 30);
        cairo_line_to(cr, c.w / 2, c.h - 30);
        cairo_move_to(cr, 30, c.h / 2);
        cairo_line_to(cr, c.w - 30, c.h / 2);
    }
    strokeKeep(cr, {0.5, 0.6, 0.8, 1}, 8);
    cairo_new_path(cr);
}

void knob(Canvas& c) {
    cairo_t* cr = c.cr;
    ellipsePath(cr, c.w / 2, c.h / 2, c.w / 2 - 4, c.h / 2 - 4);
    // The gradient's centre lies up and to the left, under the gloss spot drawn last, so both
    // suggest light from the same side.
    fillRadial(cr, c.w * 0.4, c.h * 0.35, c.w / 2, {1, 0.7, 0.4, 1}, {0.95, 0.35, 0.1, 1});
    strokeKeep(cr, {0.5, 0.15, 0.0, 1}, 5);
    cairo_new_path(cr);
    ellipsePath(cr, c.w * 0.38, c.h * 0.32, c.w * 0.12, c.h * 0.08);
    setColour(cr, {1, 1, 1, 0.6});
    cairo_fill(cr);
}

// A picture frame for the tests (focus, fruits, eye muscles): a board with a coloured border.
void testFrame(Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba col = c.colour("colour", {0.3, 0.7, 0.95, 1});
    // fill: the glass's opacity; a frame over the patient's face lets the face show through.
    const double fill = c.num("fill", 0.9);
    roundRectPath(cr, 8, 8, c.w - 16, c.h - 16, 40);
    // Only the glass takes the opacity; the border and the stars remain solid.
    fillVertical(cr, 0, c.h, {1, 1, 1, fill}, {0.9, 0.96, 1, fill});
    strokeKeep(cr, shade(col, -0.4), 22);
    strokeKeep(cr, col, 14);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the side and i / 2 the row: top left, top right, bottom left,
        // bottom right.
        double x = i % 2 ? c.w - 40 : 40, y = i / 2 ? c.h - 40 : 40;
        starPath(cr, x, y, 24, 11, 5);
        cartoon(cr, {1, 0.85, 0.2, 1}, 3);
    }
}

// Snellen chart board, and the occluder paddle.
void chartBox(Canvas& c) {
    cairo_t* cr = c.cr;
    roundRectPath(cr, 6, 6, c.w - 12, c.h - 12, 20);
    cartoon(cr, {1, 1, 1, 1}, 6);
    // The header band shares the board's corner, width and rounding, so their upper corners
    // coincide. It spans y = 6 to 66, which is why the title is centred at 36. These are fixed
    // pixels and don't scale with the image.
    roundRectPath(cr, 6, 6, c.w - 12, 60, 20);
    cartoon(cr, {0.3, 0.6, 0.95, 1}, 0);
    TextStyle ts;
    ts.size = 36;
    drawText(cr, "SNELLEN", c.w / 2, 36, c.w - 30, ts);
}

// Held from above: the handle up, the paddle that covers an eye at the bottom.
void occluder(Canvas& c) {
    cairo_t* cr = c.cr;
    roundRectPath(cr, c.w * 0.42, c.h * 0.02, c.w * 0.16, c.h * 0.53, 10);
    cartoon(cr, {0.95, 0.6, 0.2, 1}, 4);
    // The paddle's top is at 0.73 - 0.26 = 0.47 of the height and the handle ends at 0.55, so the
    // paddle, drawn second, covers the joint.
    ellipsePath(cr, c.w / 2, c.h * 0.73, c.w / 2 - 6, c.h * 0.26);
    cartoon(cr, {0.2, 0.2, 0.28, 1}, 5);
}

void hintArrow(Canvas& c) {  // points down; white, so that a tint shows in its own colour
    cairo_t* cr = c.cr;
    // Traced from the top left of the shaft; the head takes the lower half, with its tip 4 pixels
    // above the bottom edge.
    cairo_move_to(cr, c.w * 0.3, 4);
    cairo_line_to(cr, c.w * 0.7, 4);
    cairo_line_to(cr, c.w * 0.7, c.h * 0.5);
    cairo_line_to(cr, c.w - 4, c.h * 0.5);
    cairo_line_to(cr, c.w / 2, c.h - 4);
    cairo_line_to(cr, 4, c.h * 0.5);
    cairo_line_to(cr, c.w * 0.3, c.h * 0.5);
    cairo_close_path(cr);
    cartoon(cr, {1, 1, 1, 1}, 5);
}

}  // namespace

// The drawing functions are local to this file, so this table is the only way to reach them, and a
// new one must be entered here. Recipes go by the key, which needn't match the function: "object"
// runs followObject. Assigning replaces an entry already stored under the same key.
void addTestRecipes(RecipeMap& m) {
    m["letter"] = letter;
    m["colourplate"] = colourPlate;
    m["plateoverlay"] = plateOverlay;
    m["guidepath"] = guidePath;
    m["fruit"] = fruitRecipe;
    m["handshadow"] = handShadow;
    m["silhouette"] = silhouette;
    m["fingers"] = fingers;
    m["numbercard"] = numberCard;
    m["colouritem"] = colourItem;
    m["testcard"] = testCard;
    m["lens"] = lens;
    m["badge"] = badge;
    m["trialframe"] = trialFrame;
    m["cardholder"] = cardHolder;
    m["spectacles"] = spectaclesRecipe;
    m["target"] = target;
    m["object"] = followObject;
    m["pad"] = pad;
    m["knob"] = knob;
    m["testframe"] = testFrame;
    m["chartbox"] = chartBox;
    m["occluder"] = occluder;
    m["hintarrow"] = hintArrow;
}

}  // namespace assetgen
