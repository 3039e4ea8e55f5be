// The clinic's tools (pipette, tissue, magnifier, laser, tweezers, cotton bud, torch, machine glasses,
// test tools) and what they work on (germs, discharge, stones, hairs, dirty fluid, trays).
#include <cmath>
#include <utility>

#include "draw.h"

namespace assetgen {

namespace {

// Colour channels run from 0 to 1 in the order red, green, blue, alpha. These three are shared by
// several drawings below, so changing one recolours tools, test charts and germs together.
const Rgba kInk{0.2, 0.15, 0.2, 1};
const Rgba kMetal{0.78, 0.82, 0.88, 1};
const Rgba kWhite{1, 1, 1, 1};

// Draws along a diagonal: the unit axis goes from the lower-left corner to the upper-right.
void diagonal(cairo_t* cr, double w, double h) {
    // The new transform stays on the context, so the caller has to wrap the call in cairo_save and
    // cairo_restore. Cairo's y axis points down, which is why the angle is negated to make the
    // axis climb to the right; a 200 by 100 box gives about -26.6 degrees.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -std::atan2(h, w));
}

// The squeezed bulb is smaller and the collar and tube top follow it upwards, while the tip stays
// at h - 3. The two states can therefore be swapped without the tip moving. With h = 100 the glass
// starts at 38 when relaxed and at 32 when squeezed.
void pipette(cairo_t* cr, double w, double h, bool squeezed) {
    double cx = w / 2;
    // Rubber bulb on top, glass tube below with liquid, tip at the bottom.
    double bulbW = w * (squeezed ? 0.62 : 0.8), bulbH = h * (squeezed ? 0.26 : 0.32);
    // The centre is pushed down by 4 so that the bulb's top edge sits at y = 4, leaving room for
    // its outline inside the box.
    ellipsePath(cr, cx, bulbH / 2 + 4, bulbW / 2, bulbH / 2);
    cartoon(cr, {0.95, 0.3, 0.35, 1}, 4);
    roundRectPath(cr, cx - w * 0.32, bulbH - 2, w * 0.64, h * 0.08, 5);
    cartoon(cr, {0.85, 0.2, 0.25, 1}, 4);
    double top = bulbH + h * 0.06;
    cairo_move_to(cr, cx - w * 0.2, top);
    cairo_line_to(cr, cx + w * 0.2, top);
    cairo_line_to(cr, cx + w * 0.12, h * 0.86);
    cairo_line_to(cr, cx + w * 0.04, h - 3);
    cairo_line_to(cr, cx - w * 0.04, h - 3);
    cairo_line_to(cr, cx - w * 0.12, h * 0.86);
    cairo_close_path(cr);
    setColour(cr, {0.85, 0.95, 1, 0.7});
    // The fill keeps the path because the same outline is stroked next; a plain cairo_fill would
    // leave nothing to stroke.
    cairo_fill_preserve(cr);
    strokeKeep(cr, {0.3, 0.5, 0.7, 1}, 3);
    // strokeKeep leaves the outline in the current path, so it is dropped here before the liquid's
    // shape is built and filled.
    cairo_new_path(cr);
    roundRectPath(cr, cx - w * 0.14, h * 0.55, w * 0.26, h * 0.3, 4);
    setColour(cr, {0.3, 0.65, 1, 0.75});
    cairo_fill(cr);
}

void tissue(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.08, h * 0.2);
    cairo_curve_to(cr, w * 0.3, h * 0.05, w * 0.6, h * 0.25, w * 0.92, h * 0.1);
    cairo_line_to(cr, w * 0.88, h * 0.85);
    cairo_curve_to(cr, w * 0.6, h * 0.95, w * 0.3, h * 0.8, w * 0.12, h * 0.92);
    cairo_close_path(cr);
    cartoon(cr, {0.96, 0.97, 1, 1}, 4);
    // The three fold lines are collected as separate subpaths, each begun by its own
    // cairo_move_to, and stroked once after the loop. They start at 0.38, 0.56 and 0.74 of the
    // height.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, w * 0.15, h * (0.2 + 0.18 * i));
        cairo_curve_to(cr, w * 0.4, h * (0.15 + 0.18 * i), w * 0.6, h * (0.25 + 0.18 * i), w * 0.85,
                       h * (0.18 + 0.18 * i));
    }
    strokeKeep(cr, {0.75, 0.82, 0.95, 1}, 2);
    cairo_new_path(cr);
    ellipsePath(cr, w * 0.3, h * 0.55, w * 0.08, h * 0.06);
    setColour(cr, {0.5, 0.75, 1, 0.6});
    cairo_fill(cr);
}

void magnifier(cairo_t* cr, double w, double h) {
    double r = std::min(w, h) * 0.33;
    // The lens sits 6 units in from the top and left edges, whatever the box size; the handle
    // takes up the remaining room towards the lower right.
    double cx = r + 6, cy = r + 6;
    cairo_save(cr);
    // A step of 0.7 r on both axes is about 0.99 r from the centre, so the handle starts just at
    // the rim. It is drawn before the lens so that the rim covers the joint.
    cairo_move_to(cr, cx + r * 0.7, cy + r * 0.7);
    cairo_line_to(cr, w - 10, h - 10);
    strokeKeep(cr, {0.45, 0.25, 0.1, 1}, r * 0.42);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r * 0.7, cy + r * 0.7);
    cairo_line_to(cr, w - 12, h - 12);
    // This narrower stroke over the dark one leaves a border of 0.06 r on each side, half the
    // difference between 0.42 r and 0.3 r.
    strokeKeep(cr, {0.8, 0.5, 0.2, 1}, r * 0.3);
    cairo_new_path(cr);
    cairo_restore(cr);
    ellipsePath(cr, cx, cy, r, r);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, {0.95, 1, 1, 0.55}, {0.55, 0.8, 0.95, 0.55});
    strokeKeep(cr, {0.35, 0.35, 0.45, 1}, r * 0.16);
    cairo_new_path(cr);
    // With y pointing down, 1.1 pi to 1.5 pi runs from just above the left side to the top, so the
    // glint lies at the upper left.
    cairo_arc(cr, cx, cy, r * 0.7, M_PI * 1.1, M_PI * 1.5);
    strokeKeep(cr, {1, 1, 1, 0.9}, r * 0.08);
    cairo_new_path(cr);
}

// A pen laser held upright; the beam leaves the nozzle at the top-left corner.
void laser(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // Sized so that the leaning body stays inside its box; the nozzle lands near (0.18 w, 0.18 h).
    cairo_translate(cr, w * 0.5, h * 0.55);
    // About 20 degrees anticlockwise, which swings the top end to the left. From here on the
    // coordinates are relative to the middle of the body, so negative y is towards the nozzle.
    cairo_rotate(cr, -0.35);
    double bw = w * 0.42, bh = h * 0.78;
    roundRectPath(cr, -bw / 2, -bh / 2, bw, bh, bw * 0.3);
    cartoon(cr, {0.35, 0.4, 0.55, 1}, 4);
    roundRectPath(cr, -bw / 2, -bh / 2, bw, bh * 0.18, bw * 0.2);
    cartoon(cr, kMetal, 4);
    ellipsePath(cr, 0, -bh / 2 + 2, bw * 0.22, bw * 0.12);
    cartoon(cr, {1, 0.2, 0.2, 1}, 2);
    roundRectPath(cr, -bw * 0.25, -bh * 0.1, bw * 0.5, bh * 0.16, 6);
    cartoon(cr, {1, 0.25, 0.25, 1}, 3);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -bw * 0.3, bh * (0.15 + 0.08 * i));
        cairo_line_to(cr, bw * 0.3, bh * (0.15 + 0.08 * i));
    }
    strokeKeep(cr, {0.2, 0.22, 0.3, 1}, 3);
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Tweezers from the handle (lower left) to the tips (upper right, near (0.75 w, 0.12 h)).
void tweezers(cairo_t* cr, double w, double h, bool closed) {
    double tipX = w * 0.75, tipY = h * 0.12;
    // Each tip moves by this much to its own side. With w = 100 the open tips are at x = 67 and
    // 83, the closed ones at 73 and 77.
    double gap = closed ? 2 : w * 0.08;
    for (int s : {-1, 1}) {
        cairo_move_to(cr, w * 0.12 + s * w * 0.04, h * 0.95 - s * w * 0.04);
        cairo_line_to(cr, tipX + s * gap, tipY + s * gap * 0.3);
    }
    // Both arms get their dark edge in one stroke before either gets its metal. If each arm were
    // finished in turn, the second one's edge would be painted across the first one's metal where
    // they come close together.
    strokeKeep(cr, {0.35, 0.38, 0.45, 1}, w * 0.1);
    cairo_new_path(cr);
    for (int s : {-1, 1}) {
        cairo_move_to(cr, w * 0.12 + s * w * 0.04, h * 0.95 - s * w * 0.04);
        cairo_line_to(cr, tipX + s * gap, tipY + s * gap * 0.3);
    }
    strokeKeep(cr, kMetal, w * 0.06);
    cairo_new_path(cr);
    // The round grip goes on last so that it covers the lower ends of both arms.
    ellipsePath(cr, w * 0.13, h * 0.94, w * 0.07, w * 0.07);
    cartoon(cr, {0.2, 0.7, 0.9, 1}, 3);
}

void cottonBud(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // A square box counts as not upright and takes the diagonal layout.
    if (h > w) {  // upright: the working tip at the top centre
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, -M_PI / 2);
        // After the quarter turn the x axis points up the box, so the sides are exchanged to keep
        // w as the length along the stick and h as the thickness across it. Only the local copies
        // change. The head drawn with s = 1 becomes the upper one.
        std::swap(w, h);
    } else {
        diagonal(cr, w, h);
    }
    // The heads reach 1.02 len from the centre, about 0.46 of the box diagonal, just short of the
    // 0.5 that would touch the corners. In an upright 20 by 100 box len is about 46 and the heads
    // end about 47 from the middle.
    double len = std::hypot(w, h) * 0.45;
    // A pale stick with a dark edge, then two fluffy white heads wider than the stick.
    const double stick = h * 0.16;
    roundRectPath(cr, -len * 0.8, -stick / 2, len * 1.6, stick, stick / 2);
    cartoon(cr, {0.62, 0.84, 1, 1}, 2);
    for (int s : {-1, 1}) {
        ellipsePath(cr, s * len * 0.82, 0, len * 0.2, h * 0.3);
        cartoon(cr, kWhite, 2);
        ellipsePath(cr, s * len * 0.86, -h * 0.08, len * 0.08, h * 0.1);
        setColour(cr, {0.93, 0.96, 1, 1});
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void torch(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Cairo applies the latest transform to the points first, so the torch is turned and then
    // mirrored. With the rotation alone the head would point to the upper right; exchanging the
    // two calls would send it to the lower left.
    cairo_scale(cr, -1, 1);  // head to the upper left, where the scenes look for its light
    cairo_rotate(cr, -0.6);
    // The body runs along x from -L to 0.3 L, and the flared head continues from there to its
    // glass at 0.76 L.
    double L = std::hypot(w, h) * 0.42, R = std::min(w, h) * 0.18;
    roundRectPath(cr, -L, -R * 0.7, L * 1.3, R * 1.4, R * 0.5);
    cartoon(cr, {1, 0.8, 0.1, 1}, 4);
    cairo_move_to(cr, L * 0.3, -R * 0.7);
    cairo_line_to(cr, L * 0.75, -R * 1.2);
    cairo_line_to(cr, L * 0.75, R * 1.2);
    cairo_line_to(cr, L * 0.3, R * 0.7);
    cairo_close_path(cr);
    cartoon(cr, {1, 0.6, 0.1, 1}, 4);
    ellipsePath(cr, L * 0.76, 0, R * 0.25, R * 1.15);
    cartoon(cr, {1, 1, 0.75, 1}, 3);
    roundRectPath(cr, -L * 0.4, -R * 0.3, L * 0.3, R * 0.6, 4);
    cartoon(cr, {0.9, 0.2, 0.2, 1}, 2);
    cairo_restore(cr);
}

// Big machine glasses used by the examiner: two lens tubes on a grey body.
void machineGlasses(cairo_t* cr, double w, double h, int variant) {
    roundRectPath(cr, w * 0.08, h * 0.3, w * 0.84, h * 0.45, h * 0.15);
    // Variant 2 gets the purple body here and the star further down; other values give the plain
    // machine.
    cartoon(cr, variant == 2 ? Rgba{0.55, 0.4, 0.85, 1} : Rgba{0.45, 0.55, 0.7, 1}, 4);
    for (int s : {-1, 1}) {
        // Both radii come from the width, so the tubes stay round when the box is not square.
        ellipsePath(cr, w / 2 + s * w * 0.22, h * 0.52, w * 0.16, w * 0.16);
        cartoon(cr, kMetal, 4);
        ellipsePath(cr, w / 2 + s * w * 0.22, h * 0.52, w * 0.1, w * 0.1);
        // The bright spot is 0.02 w nearer the middle than the lens centre on both sides, and a
        // little above it.
        fillRadial(cr, w / 2 + s * w * 0.2, h * 0.48, w * 0.1, {0.9, 1, 1, 1}, {0.3, 0.6, 0.9, 1});
        cairo_new_path(cr);
    }
    roundRectPath(cr, w * 0.42, h * 0.12, w * 0.16, h * 0.22, 4);
    cartoon(cr, {0.35, 0.4, 0.5, 1}, 3);
    if (variant == 2) {
        starPath(cr, w * 0.86, h * 0.2, h * 0.16, h * 0.07, 5);
        cartoon(cr, {1, 0.85, 0.2, 1}, 2);
    }
}

void lensTool(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 2; ++i) {
        // The centres are 0.24 w apart while each lens is 0.56 w wide, so the second lens, higher
        // and to the right, overlaps the first. Its partly transparent fill lets the first show
        // through.
        double cx = w * (0.38 + 0.24 * i), cy = h * (0.55 - 0.1 * i);
        ellipsePath(cr, cx, cy, w * 0.28, h * 0.34);
        fillRadial(cr, cx - w * 0.08, cy - h * 0.1, w * 0.3, {0.95, 1, 1, 0.9}, {0.5, 0.8, 1, 0.9});
        strokeKeep(cr, {0.2, 0.35, 0.6, 1}, 4);
        cairo_new_path(cr);
    }
}

void frameTool(cairo_t* cr, double w, double h) {
    // The sizes fill the box exactly in width: spectacles reaches sep / 2 + 1.35 r from its
    // centre, here 0.23 w + 0.27 w = 0.5 w. A larger lens or spacing would push the arms out of
    // the box.
    spectacles(cr, w / 2, h * 0.5, w * 0.46, w * 0.2, {0.9, 0.3, 0.4, 1}, 0);
}

// Splits the letters into rows of one, two and the rest, each row smaller than the one above;
// "EFPTOZ" becomes E, FP and TOZ. The pointer must not be null, since a std::string is built from
// it.
void eyeChartTool(cairo_t* cr, double w, double h, const char* letters) {
    roundRectPath(cr, w * 0.15, h * 0.05, w * 0.7, h * 0.9, 8);
    cartoon(cr, kWhite, 4);
    TextStyle ts;
    ts.fill = {0.1, 0.1, 0.1, 1};
    ts.outlineWidth = 0;
    ts.family = "DejaVu Sans";
    const double sizes[3] = {0.32, 0.2, 0.13};
    std::string s = letters;
    // The length check also protects the substr calls: the third row is reached only with at least
    // three letters, and substr(3) on exactly three gives an empty row instead of throwing.
    for (int i = 0; i < 3 && i < static_cast<int>(s.size()); ++i) {
        ts.size = h * sizes[i];
        std::string row = i == 0 ? s.substr(0, 1) : i == 1 ? s.substr(1, 2) : s.substr(3);
        drawText(cr, row, w / 2, h * (0.25 + 0.27 * i), w * 0.6, ts);
    }
}

void muscleTool(cairo_t* cr, double w, double h) {
    ellipsePath(cr, w / 2, h / 2, w * 0.42, h * 0.3);
    cartoon(cr, kWhite, 4);
    // Both radii are taken from the height to keep the iris round inside the wide eye.
    ellipsePath(cr, w / 2, h / 2, h * 0.18, h * 0.18);
    setColour(cr, {0.3, 0.55, 0.9, 1});
    cairo_fill(cr);
    // Each side's arrow is an open line running outwards, with a single barb turning back and up
    // from its end.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, w / 2 + s * w * 0.2, h * 0.1);
        cairo_line_to(cr, w / 2 + s * w * 0.45, h * 0.1);
        cairo_line_to(cr, w / 2 + s * w * 0.38, h * 0.02);
        strokeKeep(cr, {0.95, 0.4, 0.1, 1}, 5);
        cairo_new_path(cr);
    }
}

void visualTool(cairo_t* cr, double w, double h) {
    // A hand showing three fingers over a little card.
    roundRectPath(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.8, 10);
    cartoon(cr, {0.7, 0.9, 1, 1}, 4);
    Rgba skin{0.96, 0.78, 0.6, 1};
    for (int i = 0; i < 3; ++i) {
        roundRectPath(cr, w * (0.3 + 0.14 * i), h * 0.2, w * 0.12, h * 0.4, w * 0.06);
        cartoon(cr, skin, 3);
    }
    // The palm comes after the fingers and hides their lower ends: the fingers reach down to 0.6
    // h, while the palm begins at 0.47 h.
    ellipsePath(cr, w * 0.5, h * 0.65, w * 0.25, h * 0.18);
    cartoon(cr, skin, 3);
}

void colourTool(cairo_t* cr, double w, double h) {
    ellipsePath(cr, w / 2, h / 2, w * 0.42, h * 0.42);
    cartoon(cr, kWhite, 4);
    const Rgba cols[4] = {{0.95, 0.3, 0.3, 1}, {0.3, 0.75, 0.35, 1}, {1, 0.8, 0.2, 1}, {0.3, 0.55, 0.95, 1}};
    for (int i = 0; i < 12; ++i) {
        // Even dots lie on the outer ring and odd ones on the inner. As the colour also goes by i
        // % 4, the outer ring holds only red and yellow and the inner only green and blue. Dot 0
        // is red at 0 degrees on the outer ring, dot 1 green at 30 degrees on the inner.
        double a = i * M_PI / 6, r = (i % 2) ? 0.2 : 0.3;
        ellipsePath(cr, w / 2 + w * r * std::cos(a), h / 2 + h * r * std::sin(a), w * 0.07, w * 0.07);
        setColour(cr, cols[i % 4]);
        cairo_fill(cr);
    }
    ellipsePath(cr, w / 2, h / 2, w * 0.08, w * 0.08);
    setColour(cr, cols[0]);
    cairo_fill(cr);
}

// ---- things on and in the eye ----

void germ(Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) * 0.34;
    Rgba g = c.colour("colour", {0.45, 0.8, 0.25, 1});
    // Ten spikes, 36 degrees apart, are gathered into one path and stroked together. They and
    // their knobs are drawn before the body, which is then painted over the middle.
    for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5;
        cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        cairo_line_to(cr, cx + r * 1.4 * std::cos(a), cy + r * 1.4 * std::sin(a));
    }
    strokeKeep(cr, shade(g, -0.4), r * 0.14);
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5;
        ellipsePath(cr, cx + r * 1.42 * std::cos(a), cy + r * 1.42 * std::sin(a), r * 0.12, r * 0.12);
    }
    setColour(cr, shade(g, -0.4));
    cairo_fill(cr);
    ellipsePath(cr, cx, cy, r, r * 0.92);
    cartoon(cr, g, 4);
    for (int s : {-1, 1}) {
        ellipsePath(cr, cx + s * r * 0.35, cy - r * 0.15, r * 0.22, r * 0.26);
        cartoon(cr, kWhite, 2);
        // The pupils sit at 0.3 r from the middle while the eyes are at 0.35 r, so both look
        // slightly inwards.
        ellipsePath(cr, cx + s * r * 0.3, cy - r * 0.1, r * 0.1, r * 0.12);
        setColour(cr, kInk);
        cairo_fill(cr);
        // The inner end of each brow is lower than the outer end, since y grows downwards, and
        // that makes the germ scowl.
        cairo_move_to(cr, cx + s * r * 0.15, cy - r * 0.45);
        cairo_line_to(cr, cx + s * r * 0.55, cy - r * 0.55);
        strokeKeep(cr, kInk, 3);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, cx - r * 0.35, cy + r * 0.35);
    cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.2, cx + r * 0.1, cy + r * 0.5, cx + r * 0.35, cy + r * 0.35);
    strokeKeep(cr, kInk, 3);
    cairo_new_path(cr);
}

// Walks once round an ellipse in 2 * lobes steps and varies the radius with a sine, so the same
// seed always gives the same outline. lobes must be above zero because the angle is divided by it.
// The points are joined by straight lines, so fewer lobes look more angular: 5 lobes step by 36
// degrees, 9 by 20.
void blob(cairo_t* cr, double w, double h, int lobes, Rgba fill, double seed) {
    double cx = w / 2, cy = h / 2;
    cairo_new_path(cr);
    // The last point has the same angle as the first but its own radius, so closing the path adds
    // only a short step along that direction.
    for (int i = 0; i <= lobes * 2; ++i) {
        double a = i * M_PI / lobes;
        // The factor stays between 0.62 and 0.98, which keeps each point inside the box less its 4
        // unit margin.
        double r = 0.8 + 0.18 * std::sin(i * 2.3 + seed);
        double x = cx + (w / 2 - 4) * r * std::cos(a), y = cy + (h / 2 - 4) * r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cartoon(cr, fill, 3);
}

void glob(Canvas& c) {  // yellowish eye discharge
    blob(c.cr, c.w, c.h, 7, c.colour("colour", {0.95, 0.85, 0.35, 1}), c.num("seed", 1));
    ellipsePath(c.cr, c.w * 0.38, c.h * 0.35, c.w * 0.1, c.h * 0.08);
    setColour(c.cr, {1, 1, 0.9, 0.8});
    cairo_fill(c.cr);
}

void stone(Canvas& c) {
    // The default seed differs between the three blob recipes, so each has its own outline even
    // when the caller gives none.
    blob(c.cr, c.w, c.h, 5, c.colour("colour", {0.62, 0.58, 0.55, 1}), c.num("seed", 2));
    ellipsePath(c.cr, c.w * 0.35, c.h * 0.35, c.w * 0.12, c.h * 0.08);
    setColour(c.cr, {1, 1, 1, 0.5});
    cairo_fill(c.cr);
}

void fluid(Canvas& c) { blob(c.cr, c.w, c.h, 9, c.colour("colour", {0.55, 0.6, 0.25, 0.85}), c.num("seed", 3)); }

void hair(Canvas& c) {  // a stray eyelash or hair, curling across the box
    cairo_t* cr = c.cr;
    // Scales how far the two control points leave the middle line, in opposite directions. At 1
    // they are at 0.05 h and 0.95 h, at 0 both are at 0.5 h and the hair is nearly straight, and a
    // negative value flips the bend.
    double k = c.num("curl", 1);
    cairo_move_to(cr, 6, c.h / 2);
    cairo_curve_to(cr, c.w * 0.3, c.h * (0.5 - 0.45 * k), c.w * 0.6, c.h * (0.5 + 0.45 * k), c.w - 6, c.h * 0.4);
    strokeKeep(cr, {0.15, 0.1, 0.08, 1}, 5);
    cairo_new_path(cr);
}

void tray(Canvas& c) {  // a blue kidney dish
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 10, c.h * 0.35);
    cairo_curve_to(cr, c.w * 0.3, c.h * 0.2, c.w * 0.7, c.h * 0.2, c.w - 10, c.h * 0.35);
    // This curve and the next meet at the bottom middle, at 0.7 h, while their control points go
    // down to 0.98 h. That leaves the dent between two bulges that gives the kidney shape.
    cairo_curve_to(cr, c.w - 5, c.h * 0.9, c.w * 0.55, c.h * 0.98, c.w / 2, c.h * 0.7);
    cairo_curve_to(cr, c.w * 0.45, c.h * 0.98, 5, c.h * 0.9, 10, c.h * 0.35);
    cairo_close_path(cr);
    cartoon(cr, c.colour("colour", {0.3, 0.6, 0.95, 1}), 5);
    ellipsePath(cr, c.w / 2, c.h * 0.38, c.w * 0.42, c.h * 0.12);
    setColour(cr, {0.75, 0.88, 1, 1});
    cairo_fill(cr);
}

void drop(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, c.w / 2, 2);
    cairo_curve_to(cr, c.w * 0.6, c.h * 0.35, c.w - 2, c.h * 0.55, c.w - 2, c.h * 0.7);
    // With y pointing down, 0 to pi passes through the bottom. The arc starts exactly where the
    // first curve ended and stops where the next begins, so its radius and the x values w - 2 and
    // 2 must change together. The bottom is at 0.7 h + w / 2 - 2, so a drop 30 wide needs a height
    // of about 44 to fit.
    cairo_arc(cr, c.w / 2, c.h * 0.7, c.w / 2 - 2, 0, M_PI);
    cairo_curve_to(cr, 2, c.h * 0.55, c.w * 0.4, c.h * 0.35, c.w / 2, 2);
    cairo_close_path(cr);
    cartoon(cr, {0.45, 0.75, 1, 0.9}, 2);
}

void beam(Canvas& c) {  // from the lower-right corner (nozzle) to the upper-left (target)
    cairo_t* cr = c.cr;
    cairo_move_to(cr, c.w - 3, c.h - 3);
    cairo_line_to(cr, 3, 3);
    strokeKeep(cr, {1, 0.9, 0.1, 0.6}, 12);
    // The bright core reuses the path that strokeKeep left after the wide translucent glow.
    strokeKeep(cr, {1, 1, 0.7, 1}, 5);
    cairo_new_path(cr);
}

// The torch's light on the face: a warm pool that fades out to nothing at its rim.
void torchLight(Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = std::min(c.w, c.h) / 2;
    ellipsePath(cr, c.w / 2, c.h / 2, r, r);
    fillRadial(cr, c.w / 2, c.h / 2, r, {1, 0.97, 0.75, 0.55}, {1, 0.85, 0.4, 0});
    cairo_new_path(cr);
    ellipsePath(cr, c.w / 2, c.h / 2, r * 0.5, r * 0.5);
    // The second, smaller pool is laid over the first to brighten the middle. Alphas of 0.55 and
    // 0.5 combine to 1 - 0.45 * 0.5, about 0.78, at the centre, and both fall to 0 at their own
    // rims, so no edge shows.
    fillRadial(cr, c.w / 2, c.h / 2, r * 0.5, {1, 1, 0.92, 0.5}, {1, 0.95, 0.7, 0});
    cairo_new_path(cr);
}

void laserDot(Canvas& c) {  // white so that a tint gives its colour
    cairo_t* cr = c.cr;
    double r = std::min(c.w, c.h) / 2;
    // The disc is 1 unit smaller than its gradient, so it is cut off slightly before the outer
    // alpha of 0.2 is reached.
    ellipsePath(cr, c.w / 2, c.h / 2, r - 1, r - 1);
    fillRadial(cr, c.w / 2, c.h / 2, r, {1, 1, 1, 1}, {1, 1, 1, 0.2});
    cairo_new_path(cr);
    cairo_move_to(cr, c.w / 2, 2);
    cairo_line_to(cr, c.w / 2, c.h - 2);
    cairo_move_to(cr, 2, c.h / 2);
    cairo_line_to(cr, c.w - 2, c.h / 2);
    strokeKeep(cr, {1, 1, 1, 1}, 2);
    cairo_new_path(cr);
}

// The operation view: a big magnifying glass (lens up left, handle to the lower right) showing
// the enlarged eye, whose centre the stones, germs and hairs are placed around.
void opView(Canvas& c) {
    cairo_t* cr = c.cr;
    // lensY is measured up from the bottom edge, whereas Cairo counts down from the top, hence the
    // subtraction. In a view 700 high, a lensY of 400 puts the centre at y = 300. lensX needs no
    // conversion.
    double lx = c.num("lensX", 200), ly = c.h - c.num("lensY", 400), r = c.num("radius", 190);
    cairo_move_to(cr, lx + r * 0.7, ly + r * 0.7);
    cairo_line_to(cr, c.w - 30, c.h - 30);
    strokeKeep(cr, {0.45, 0.25, 0.1, 1}, 70);
    // Both strokes follow the same kept path; widths 70 and 52 leave a dark edge of 9 on each
    // side. The handle's upper end is then covered by the rim and lens.
    strokeKeep(cr, {0.85, 0.55, 0.2, 1}, 52);
    cairo_new_path(cr);
    ellipsePath(cr, lx, ly, r + 22, r + 22);
    cartoon(cr, {0.45, 0.45, 0.55, 1}, 6);
    ellipsePath(cr, lx, ly, r, r);
    fillRadial(cr, lx, ly, r, {1, 0.92, 0.85, 1}, {0.95, 0.75, 0.65, 1});
    cairo_new_path(cr);
    cairo_save(cr);
    ellipsePath(cr, lx, ly, r, r);
    // Limits the eye to the lens circle until the matching cairo_restore. cairo_clip also uses up
    // the path, so the eye white starts from an empty one.
    cairo_clip(cr);
    ellipsePath(cr, lx, ly, r * 0.95, r * 0.62);
    fillRadial(cr, lx, ly, r, {1, 1, 1, 1}, {1, 0.8, 0.8, 1});
    strokeKeep(cr, kInk, 6);
    cairo_new_path(cr);
    // Iris, pupil and glint must keep this order, since each is painted on top of the one before.
    ellipsePath(cr, lx, ly, r * 0.36, r * 0.36);
    fillRadial(cr, lx, ly, r * 0.36, {0.55, 0.36, 0.18, 1}, {0.3, 0.18, 0.08, 1});
    cairo_new_path(cr);
    ellipsePath(cr, lx, ly, r * 0.16, r * 0.16);
    setColour(cr, {0.02, 0.02, 0.04, 1});
    cairo_fill(cr);
    ellipsePath(cr, lx - r * 0.12, ly - r * 0.12, r * 0.07, r * 0.07);
    setColour(cr, kWhite);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {  // a few red veins
        double a = i * M_PI / 4 + 0.2;
        cairo_move_to(cr, lx + r * 0.9 * std::cos(a), ly + r * 0.58 * std::sin(a));
        // The inner ends lie on an ellipse of 0.5 r by 0.38 r, just outside the iris radius of
        // 0.36 r, so the veins do not run over the iris although they are drawn after it.
        cairo_line_to(cr, lx + r * 0.5 * std::cos(a + 0.15), ly + r * 0.38 * std::sin(a + 0.15));
    }
    strokeKeep(cr, {0.9, 0.2, 0.2, 0.5}, 3);
    cairo_new_path(cr);
    // Lifts the clip, so the glare that follows is drawn on the glass and not as part of the eye.
    cairo_restore(cr);
    cairo_arc(cr, lx, ly, r * 0.85, M_PI * 1.1, M_PI * 1.4);
    strokeKeep(cr, {1, 1, 1, 0.7}, 10);
    cairo_new_path(cr);
}

// A held tool; `tilt` (degrees, clockwise) leans it in its box, e.g. the pipette whose tip must
// sit below and left of its centre where the scenes drop the eye drop.
void toolRecipe(Canvas& c) {
    double tilt = c.num("tilt", 0);
    // Without a tilt the tool fills the whole box, and innerW and innerH are not read.
    if (tilt == 0) {
        drawTool(c.cr, c.str("kind"), c.w, c.h);
        return;
    }
    // The tool's own size before it is turned. A leaning tool needs a larger box: one of 60 by 160
    // at 30 degrees covers about 132 by 169. If these are left out, the tool is drawn at full box
    // size and its corners can turn out of view.
    double iw = c.num("innerW", c.w), ih = c.num("innerH", c.h);
    cairo_save(c.cr);
    cairo_translate(c.cr, c.w / 2, c.h / 2);
    cairo_rotate(c.cr, tilt * M_PI / 180);
    // Read from here upwards, the transforms move the tool's centre to the origin, turn it, then
    // carry it to the middle of the box. Without this shift it would swing round its top-left
    // corner.
    cairo_translate(c.cr, -iw / 2, -ih / 2);
    drawTool(c.cr, c.str("kind"), iw, ih);
    cairo_restore(c.cr);
}

// A tool icon on the panel: the tool with a soft shadow under it.
void toolIcon(Canvas& c) {
    cairo_t* cr = c.cr;
    ellipsePath(cr, c.w / 2, c.h * 0.9, c.w * 0.4, c.h * 0.08);
    setColour(cr, {0, 0, 0, 0.2});
    cairo_fill(cr);
    cairo_save(cr);
    // The tool is 0.88 of the width with 0.06 free on each side, and ends at 0.88 h. That overlaps
    // the shadow, which spans 0.82 h to 0.98 h and was painted first so that it stays underneath.
    cairo_translate(cr, c.w * 0.06, c.h * 0.02);
    drawTool(cr, c.str("kind"), c.w * 0.88, c.h * 0.86);
    cairo_restore(cr);
}

}  // namespace

// Draws each lens with its rim and glint, then the bridge and the arm stubs over the rims. cx and
// cy mark the middle of the pair, sep is the distance between lens centres and r the basic lens
// radius. The whole width is sep + 2.7 r, plus the line thickness.
void spectacles(cairo_t* cr, double cx, double cy, double sep, double r, Rgba colour, int style, double weight) {
    // The minimum of 4 applies before the weight, so a weight below 1 can still give a thinner
    // line. With r = 50 the line is 9 wide; with r = 10 it is 4, and a weight of 0.5 makes that 2.
    double lw = std::max(4.0, r * 0.18) * weight;
    for (int s : {-1, 1}) {
        double x = cx + s * sep / 2;
        cairo_new_path(cr);
        // Styles wrap round, so 9 draws the same shape as 2. Style 0, its multiples of 7 and
        // negative remainders all fall to the round default.
        switch (style % 7) {
            case 1: roundRectPath(cr, x - r * 1.1, cy - r * 0.75, r * 2.2, r * 1.5, r * 0.2); break;
            case 2: roundRectPath(cr, x - r * 1.05, cy - r * 0.9, r * 2.1, r * 1.8, r * 0.7); break;
            case 3: starPath(cr, x, cy, r * 1.15, r * 0.7, 5); break;
            case 4: {  // heart
                cairo_move_to(cr, x, cy + r * 0.9);
                cairo_curve_to(cr, x - r * 1.5, cy - r * 0.1, x - r * 0.8, cy - r * 1.2, x, cy - r * 0.45);
                cairo_curve_to(cr, x + r * 0.8, cy - r * 1.2, x + r * 1.5, cy - r * 0.1, x, cy + r * 0.9);
                cairo_close_path(cr);
                break;
            }
            case 5: {  // cat-eye: the outer upper corner swept up into a wing
                // Converts lens units to canvas positions, with u counted outwards from the nose.
                // Multiplying by s mirrors the shape, so both wings point away from the middle:
                // with r = 40, the wing tip (1.25, -1.0) lands 50 to the left of the left lens
                // centre and 50 to the right of the right one, 40 above both.
                auto pt = [&](double u, double v, double* px, double* py) {
                    *px = x + s * u * r;
                    *py = cy + v * r;
                };
                double p[8][2] = {{-1.0, -0.35}, {-0.2, -0.75}, {0.7, -0.85}, {1.25, -1.0},
                                  {1.1, 0.4},    {0.6, 0.85},   {0.0, 0.8},   {-0.7, 0.8}};
                double X[8], Y[8];
                for (int k = 0; k < 8; ++k) pt(p[k][0], p[k][1], &X[k], &Y[k]);
                double ex, ey, fx, fy;
                pt(-1.05, 0.3, &ex, &ey);
                pt(-1.0, -0.35, &fx, &fy);
                cairo_move_to(cr, X[0], Y[0]);
                cairo_curve_to(cr, X[1], Y[1], X[2], Y[2], X[3], Y[3]);
                cairo_curve_to(cr, X[4], Y[4], X[5], Y[5], X[6], Y[6]);
                // The end point repeats p[0], so the third curve finishes where the outline began
                // and closing it adds no visible edge.
                cairo_curve_to(cr, X[7], Y[7], ex, ey, fx, fy);
                cairo_close_path(cr);
                break;
            }
            case 6: ellipsePath(cr, x, cy, r * 1.2, r * 0.7); break;
            default: ellipsePath(cr, x, cy, r, r);
        }
        setColour(cr, {0.8, 0.92, 1, 0.35});
        cairo_fill_preserve(cr);
        // The darker line is 4 wider than the coloured one painted over it, which leaves a border
        // of 2 on both sides of the rim.
        strokeKeep(cr, shade(colour, -0.45), lw + 4);
        strokeKeep(cr, colour, lw);
        cairo_new_path(cr);
        // This arc is not mirrored by s: the glint is at the upper left of both lenses, as if lit
        // from one side.
        cairo_arc(cr, x - r * 0.3, cy - r * 0.3, r * 0.4, M_PI, M_PI * 1.4);
        strokeKeep(cr, {1, 1, 1, 0.8}, lw * 0.4);
        cairo_new_path(cr);
    }
    // The bridge ends 0.9 r from each lens centre, slightly inside the round rims. sep has to
    // exceed 1.8 r, or the two ends would pass each other.
    cairo_move_to(cr, cx - sep / 2 + r * 0.9, cy - r * 0.25);
    cairo_curve_to(cr, cx - r * 0.3, cy - r * 0.65, cx + r * 0.3, cy - r * 0.65, cx + sep / 2 - r * 0.9, cy - r * 0.25);
    strokeKeep(cr, shade(colour, -0.45), lw + 3);
    strokeKeep(cr, colour, lw);
    cairo_new_path(cr);
    for (int s : {-1, 1}) {  // the arms, seen from the front as short stubs
        cairo_move_to(cr, cx + s * (sep / 2 + r * 1.0), cy - r * 0.3);
        cairo_line_to(cr, cx + s * (sep / 2 + r * 1.35), cy - r * 0.4);
        strokeKeep(cr, shade(colour, -0.45), lw + 3);
        strokeKeep(cr, colour, lw);
        cairo_new_path(cr);
    }
}

void drawTool(cairo_t* cr, const std::string& kind, double w, double h) {
    // Saving here and restoring at the end keeps a tool's colours, line widths and transforms from
    // reaching the caller's later drawing. The current path is not part of that saved state, so
    // the tools clear their own.
    cairo_save(cr);
    // Names are matched exactly, including case. Both the plain tool recipe and the panel icon
    // come through this chain, so a kind added here becomes available to both.
    if (kind == "pipette") pipette(cr, w, h, false);
    else if (kind == "pipette2") pipette(cr, w, h, true);
    else if (kind == "tissue") tissue(cr, w, h);
    else if (kind == "magnifier") magnifier(cr, w, h);
    else if (kind == "laser") laser(cr, w, h);
    else if (kind == "tweezers") tweezers(cr, w, h, false);
    else if (kind == "tweezers2") tweezers(cr, w, h, true);
    else if (kind == "cottonbud") cottonBud(cr, w, h);
    else if (kind == "torch") torch(cr, w, h);
    else if (kind == "machineglasses") machineGlasses(cr, w, h, 1);
    else if (kind == "machineglasses2") machineGlasses(cr, w, h, 2);
    else if (kind == "lens") lensTool(cr, w, h);
    else if (kind == "frame") frameTool(cr, w, h);
    else if (kind == "snellen") eyeChartTool(cr, w, h, "EFPTOZ");
    else if (kind == "acuity") eyeChartTool(cr, w, h, "ECEOEE");
    else if (kind == "muscle") muscleTool(cr, w, h);
    else if (kind == "visual") visualTool(cr, w, h);
    else if (kind == "colour") colourTool(cr, w, h);
    else {
        // An unknown kind does not fail; it draws a magenta box, inset by 4, in place of the tool.
        roundRectPath(cr, 4, 4, w - 8, h - 8, 12);
        cartoon(cr, {1, 0, 1, 1});
    }
    cairo_restore(cr);
}

// Only whole recipes are entered here. The single tools have no key of their own and are chosen
// through the "kind" parameter of "tool" or "toolicon". The keys are all lower case, unlike some
// of the function names.
void addToolRecipes(RecipeMap& m) {
    m["tool"] = toolRecipe;
    m["toolicon"] = toolIcon;
    m["germ"] = germ;
    m["glob"] = glob;
    m["stone"] = stone;
    m["fluid"] = fluid;
    m["hair"] = hair;
    m["tray"] = tray;
    m["drop"] = drop;
    m["beam"] = beam;
    m["laserdot"] = laserDot;
    m["torchlight"] = torchLight;
    m["opview"] = opView;
}

}  // namespace assetgen
