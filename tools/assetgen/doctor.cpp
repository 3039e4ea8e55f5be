// The doctor, Dr. Aul: white coat, stethoscope, head mirror; whole for the menu and in parts for
// the goodbye animation.
#include <cmath>

#include "draw.h"

namespace assetgen {

namespace {

// Draws a cartoon doctor from cairo paths, whole or as separate parts. The part name selects a
// painter and the box size sets its proportions; the painters share one palette and build up
// layers, so whatever is drawn later covers what came before. Most shapes end in a call that
// clears the path, while those only stroked or gradient-filled need an explicit clear before the
// next shape. The registered recipe goes through the same selector as direct callers.
const Rgba kSkin{0.96, 0.8, 0.64, 1};
const Rgba kHair{0.25, 0.15, 0.1, 1};
const Rgba kCoat{0.97, 0.98, 1, 1};
const Rgba kScrubs{0.25, 0.65, 0.75, 1};
const Rgba kInk{0.2, 0.12, 0.1, 1};

// Positions and shapes scale with r around (cx, cy), but several outline widths are fixed, so a
// small head has relatively heavier lines.
void head(cairo_t* cr, double cx, double cy, double r) {
    // Both ears share one path and are painted first, so the face then covers their inner edges.
    ellipsePath(cr, cx - r * 0.95, cy + r * 0.1, r * 0.18, r * 0.22);
    ellipsePath(cr, cx + r * 0.95, cy + r * 0.1, r * 0.18, r * 0.22);
    cartoon(cr, kSkin, 4);
    ellipsePath(cr, cx, cy, r, r * 1.05);
    cartoon(cr, kSkin, 5);
    // Hair with a side parting.
    cairo_move_to(cr, cx - r * 1.02, cy + r * 0.05);
    // The first curve goes over the crown and the second returns lower down to the same temple,
    // leaving the forehead free. Its uneven control points make the parting.
    cairo_curve_to(cr, cx - r * 1.15, cy - r * 1.35, cx + r * 1.15, cy - r * 1.35, cx + r * 1.02, cy + r * 0.05);
    cairo_curve_to(cr, cx + r * 0.8, cy - r * 0.5, cx - r * 0.1, cy - r * 0.75, cx - r * 1.02, cy + r * 0.05);
    cartoon(cr, kHair, 4);
    // Head mirror on a band.
    cairo_move_to(cr, cx - r * 0.9, cy - r * 0.55);
    cairo_curve_to(cr, cx - r * 0.3, cy - r * 0.85, cx + r * 0.3, cy - r * 0.85, cx + r * 0.9, cy - r * 0.55);
    strokeKeep(cr, {0.3, 0.3, 0.35, 1}, r * 0.08);
    // The stroke kept the band's path; without clearing it the mirror's fill would also fill the
    // band.
    cairo_new_path(cr);
    ellipsePath(cr, cx + r * 0.15, cy - r * 0.8, r * 0.26, r * 0.26);
    fillRadial(cr, cx + r * 0.1, cy - r * 0.85, r * 0.26, {1, 1, 1, 1}, {0.6, 0.75, 0.85, 1});
    strokeKeep(cr, {0.35, 0.35, 0.4, 1}, 3);
    cairo_new_path(cr);
    // Glasses, eyes and a big smile.
    for (int s : {-1, 1}) {
        ellipsePath(cr, cx + s * r * 0.38, cy + r * 0.05, r * 0.11, r * 0.14);
        setColour(cr, kInk);
        cairo_fill(cr);
        ellipsePath(cr, cx + s * r * 0.38 - r * 0.04, cy, r * 0.04, r * 0.04);
        setColour(cr, {1, 1, 1, 1});
        cairo_fill(cr);
        // The lens is stroked without a fill, so the eye stays visible. Its inner edge lies at
        // 0.38 - 0.24 = 0.14 r, exactly where the bridge below starts and ends.
        ellipsePath(cr, cx + s * r * 0.38, cy + r * 0.05, r * 0.24, r * 0.22);
        strokeKeep(cr, {0.15, 0.3, 0.6, 1}, 4);
        cairo_new_path(cr);
        ellipsePath(cr, cx + s * r * 0.58, cy + r * 0.45, r * 0.13, r * 0.08);
        setColour(cr, {1, 0.45, 0.45, 0.4});
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - r * 0.14, cy + r * 0.05);
    cairo_line_to(cr, cx + r * 0.14, cy + r * 0.05);
    strokeKeep(cr, {0.15, 0.3, 0.6, 1}, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.35, cy + r * 0.5);
    cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.85, cx + r * 0.2, cy + r * 0.85, cx + r * 0.35, cy + r * 0.5);
    cairo_close_path(cr);
    cartoon(cr, {0.75, 0.15, 0.2, 1}, 3);
}

void coat(cairo_t* cr, double cx, double top, double w, double h) {
    // Legs and shoes first.
    for (int s : {-1, 1}) {
        roundRectPath(cr, cx + s * w * 0.2 - w * 0.1, top + h * 0.7, w * 0.2, h * 0.28, 10);
        cartoon(cr, kScrubs, 4);
        ellipsePath(cr, cx + s * w * 0.22, top + h * 0.97, w * 0.14, h * 0.03);
        cartoon(cr, {0.3, 0.2, 0.15, 1}, 3);
    }
    cairo_move_to(cr, cx - w * 0.3, top);
    cairo_line_to(cr, cx + w * 0.3, top);
    cairo_curve_to(cr, cx + w * 0.48, top + h * 0.05, cx + w * 0.48, top + h * 0.2, cx + w * 0.46, top + h * 0.78);
    cairo_line_to(cr, cx - w * 0.46, top + h * 0.78);
    cairo_curve_to(cr, cx - w * 0.48, top + h * 0.2, cx - w * 0.48, top + h * 0.05, cx - w * 0.3, top);
    cairo_close_path(cr);
    cartoon(cr, kCoat, 5);
    // Scrubs showing at the collar, lapels, buttons, pocket with pens.
    cairo_move_to(cr, cx - w * 0.16, top);
    // The collar's tip at 0.22 h is also where the front seam starts.
    cairo_line_to(cr, cx, top + h * 0.22);
    cairo_line_to(cr, cx + w * 0.16, top);
    cairo_close_path(cr);
    cartoon(cr, kScrubs, 3);
    cairo_move_to(cr, cx, top + h * 0.22);
    cairo_line_to(cr, cx, top + h * 0.78);
    strokeKeep(cr, {0.7, 0.75, 0.8, 1}, 3);
    cairo_new_path(cr);
    roundRectPath(cr, cx - w * 0.38, top + h * 0.28, w * 0.16, h * 0.1, 4);
    cartoon(cr, kCoat, 3);
    // The pens span 0.22 to 0.32 h and the pocket starts at 0.28 h, so they stick out by 0.06 h.
    // The first is blue, the second red.
    for (int i = 0; i < 2; ++i) {
        roundRectPath(cr, cx - w * 0.35 + i * w * 0.06, top + h * 0.22, w * 0.03, h * 0.1, 2);
        cartoon(cr, i ? Rgba{0.9, 0.2, 0.2, 1} : Rgba{0.2, 0.4, 0.9, 1}, 2);
    }
    // Stethoscope around the neck.
    cairo_move_to(cr, cx - w * 0.2, top + 2);
    cairo_curve_to(cr, cx - w * 0.24, top + h * 0.3, cx + w * 0.1, top + h * 0.42, cx + w * 0.18, top + h * 0.3);
    // A new sub-path lets both tubes be stroked together without a line joining their upper ends.
    // They meet at (0.18 w, 0.3 h), where the chest piece covers the joint.
    cairo_move_to(cr, cx + w * 0.2, top + 2);
    cairo_curve_to(cr, cx + w * 0.24, top + h * 0.15, cx + w * 0.2, top + h * 0.25, cx + w * 0.18, top + h * 0.3);
    strokeKeep(cr, {0.25, 0.25, 0.3, 1}, 5);
    cairo_new_path(cr);
    ellipsePath(cr, cx + w * 0.18, top + h * 0.32, w * 0.05, w * 0.05);
    cartoon(cr, {0.75, 0.78, 0.82, 1}, 3);
    // Name badge.
    roundRectPath(cr, cx + w * 0.08, top + h * 0.45, w * 0.26, h * 0.08, 5);
    cartoon(cr, {0.3, 0.6, 1, 1}, 3);
}

void arm(cairo_t* cr, double x, double y, double w, double h) {
    // The inset of 3 keeps the outline, which reaches 2 beyond the path, inside the box. The
    // radius is half the inset width, giving round ends.
    roundRectPath(cr, x + 3, y + 3, w - 6, h - 6, w / 2 - 3);
    cartoon(cr, kCoat, 4);
}

// Fingers and thumb come before the palm, which hides their roots, and the cuff comes last. In a
// 100 x 100 box r is 32 and cy 60, so the fingertips reach y = 60 - 51.2 = 8.8.
void hand(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h * 0.6, r = std::min(w, h) * 0.32;
    for (int i = 0; i < 4; ++i) {
        double x = cx - r * 0.75 + i * r * 0.5;
        roundRectPath(cr, x - r * 0.2, cy - r * 1.6, r * 0.4, r * 1.3, r * 0.2);
        cartoon(cr, kSkin, 3);
    }
    roundRectPath(cr, cx + r * 0.6, cy - r * 0.4, r * 0.9, r * 0.4, r * 0.2);
    cartoon(cr, kSkin, 3);
    ellipsePath(cr, cx, cy, r, r * 0.85);
    cartoon(cr, kSkin, 3);
    roundRectPath(cr, cx - r * 0.9, h - r * 0.5, r * 1.8, r * 0.5, 4);
    cartoon(cr, kCoat, 3);
}

void doctorRecipe(Canvas& c) { drawDoctorPart(c.cr, "full", c.w, c.h); }

}  // namespace

// Any name not matched below, including "full", draws the whole figure.
void drawDoctorPart(cairo_t* cr, const std::string& part, double w, double h) {
    if (part == "head") {
        head(cr, w / 2, h * 0.55, std::min(w * 0.42, h * 0.38));
    } else if (part == "body") {
        coat(cr, w / 2, 6, w * 0.98, h - 8);
    } else if (part == "upperarm" || part == "forearm" || part == "armleft") {
        arm(cr, 0, 0, w, h);
        if (part == "armleft") {
            // The hand's centre is 0.35 w above the lower edge with radius 0.33 w, so the circle
            // stays within the box.
            ellipsePath(cr, w / 2, h - w * 0.35, w * 0.33, w * 0.33);
            cartoon(cr, kSkin, 3);
        }
    } else if (part == "hand") {
        hand(cr, w, h);
    } else {  // the whole doctor standing, waving with the right hand
        double bodyTop = h * 0.33;
        cairo_save(cr);
        // The origin moves to the shoulder before turning, so the arm swings about that point.
        // With y down a negative angle turns anticlockwise, leaning the raised arm towards the
        // head.
        cairo_translate(cr, w * 0.8, bodyTop + h * 0.1);
        cairo_rotate(cr, -0.5);
        arm(cr, -w * 0.07, -h * 0.2, w * 0.14, h * 0.24);
        // These steps build on the turned shoulder space: up to the arm's end, shrink, then back
        // by half the hand's width to centre it. The restore drops them all before the coat is
        // painted.
        cairo_translate(cr, 0, -h * 0.21);
        cairo_scale(cr, 0.9, 0.9);
        cairo_translate(cr, -w * 0.1, -h * 0.12);
        hand(cr, w * 0.2, h * 0.13);
        cairo_restore(cr);
        coat(cr, w / 2, bodyTop, w * 0.7, h - bodyTop - 4);
        roundRectPath(cr, w * 0.09, bodyTop + 10, w * 0.13, h * 0.36, w * 0.06);
        cartoon(cr, kCoat, 4);
        head(cr, w / 2, bodyTop - h * 0.13, w * 0.3);
    }
}

void addDoctorRecipe(RecipeMap& m) { m["doctor"] = doctorRecipe; }

}  // namespace assetgen
