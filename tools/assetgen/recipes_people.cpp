// The people: six child patients (body, eyes, pupils, lids, redness, mouths), the doctor, and the
// cards that show them (roster cards, history cards, report cards).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "draw.h"

namespace assetgen {

namespace {

const Rgba kInk{0.22, 0.13, 0.1, 1};
const Rgba kWhite{1, 1, 1, 1};

// The row at index n is patient n + 1. The last number is the hair style, which hairBack and
// hairFront branch on and body uses as an index into its two extent tables, so a style above 5
// needs entries there as well.
const PatientLook kLooks[6] = {
    {"Ali", false, {0.95, 0.76, 0.55, 1}, {0.12, 0.1, 0.1, 1}, {0.23, 0.56, 0.9, 1}, {1, 0.85, 0.2, 1}, 0},
    {"Cemanis", true, {0.55, 0.33, 0.17, 1}, {0.2, 0.12, 0.08, 1}, {1, 0.44, 0.66, 1}, {1, 0.95, 0.3, 1}, 1},
    {"Dika", false, {0.88, 0.67, 0.41, 1}, {0.45, 0.27, 0.12, 1}, {0.3, 0.69, 0.31, 1}, {1, 1, 1, 1}, 2},
    {"Mila", true, {1, 0.86, 0.72, 1}, {0.85, 0.42, 0.15, 1}, {0.61, 0.42, 0.87, 1}, {1, 0.6, 0.8, 1}, 3},
    {"Tito", false, {0.78, 0.53, 0.26, 1}, {0.1, 0.08, 0.08, 1}, {1, 0.6, 0.0, 1}, {0.9, 0.15, 0.15, 1}, 4},
    {"Shinta", true, {0.96, 0.78, 0.6, 1}, {0.08, 0.07, 0.1, 1}, {0.15, 0.78, 0.85, 1}, {1, 0.84, 0.0, 1}, 5},
};

// Reads "120,80" or "120:80". sscanf does not count the skipped separator, so 2 means both numbers
// were found. On failure x may already be overwritten.
bool pairParam(const Canvas& c, const char* key, double& x, double& y) {
    return std::sscanf(c.str(key).c_str(), "%lf%*[,:]%lf", &x, &y) == 2;
}

// Hair behind the head (long styles) and on top of it, for a head centred at (cx, cy).
void hairBack(cairo_t* cr, const PatientLook& lk, double cx, double cy, double rx, double ry) {
    // Styles 0, 2 and 4 have nothing behind the head. The sideways reach of each style, here 1.1
    // rx, is repeated in body's backExtent table and must be changed together with it.
    if (lk.hairStyle == 3) {  // long hair falling to the shoulders
        roundRectPath(cr, cx - rx * 1.1, cy - ry * 0.6, rx * 2.2, ry * 1.7, rx * 0.5);
        cartoon(cr, lk.hair, 4);
    } else if (lk.hairStyle == 1) {  // pigtails
        // The outer edge lies at 1.05 + 0.28 = 1.33 rx, the widest of all the styles.
        for (int s : {-1, 1}) {
            ellipsePath(cr, cx + s * rx * 1.05, cy + ry * 0.2, rx * 0.28, ry * 0.45);
            cartoon(cr, lk.hair, 4);
        }
    } else if (lk.hairStyle == 5) {  // bob
        roundRectPath(cr, cx - rx * 1.08, cy - ry * 0.9, rx * 2.16, ry * 1.45, rx * 0.45);
        cartoon(cr, lk.hair, 4);
    }
}

// Goes over the head, so it must be called after the face ellipse is painted. The sideways reach
// of each style is repeated in body's frontExtent table.
void hairFront(cairo_t* cr, const PatientLook& lk, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    switch (lk.hairStyle) {
        case 0: {  // short spiky
            cairo_move_to(cr, cx - rx * 1.02, cy - ry * 0.1);
            // Nine points run over the top half of the head from left to right, as y grows
            // downwards. The odd ones lie further out and form four spikes; the outermost reach
            // 1.25 * cos(pi/8), about 1.155 rx, entered as 1.16 in frontExtent.
            for (int i = 0; i <= 8; ++i) {
                double a = M_PI + i * M_PI / 8;
                double r = (i % 2) ? 1.25 : 1.02;
                cairo_line_to(cr, cx + rx * r * std::cos(a), cy + ry * r * std::sin(a) * 1.02);
            }
            cairo_curve_to(cr, cx + rx * 0.6, cy - ry * 0.55, cx - rx * 0.4, cy - ry * 0.75, cx - rx * 1.02,
                           cy - ry * 0.1);
            cartoon(cr, lk.hair, 4);
            break;
        }
        case 2: {  // curly: a crown of circles
            // The ten circles are collected before the single cartoon call. The outer two reach
            // about 0.91 + 0.26 = 1.17 rx.
            for (int i = 0; i <= 9; ++i) {
                double a = M_PI * 1.05 + i * M_PI * 0.9 / 9;
                ellipsePath(cr, cx + rx * 0.92 * std::cos(a), cy + ry * 0.92 * std::sin(a), rx * 0.26, ry * 0.24);
            }
            cartoon(cr, lk.hair, 3);
            break;
        }
        case 4: {  // cap
            // The scale flattens a half circle into a dome. It is undone before painting because
            // cairo strokes with the current matrix, which would flatten the outline too.
            cairo_save(cr);
            cairo_translate(cr, cx, cy - ry * 0.72);
            cairo_scale(cr, 1, 0.7);
            cairo_arc(cr, 0, 0, rx * 1.0, M_PI, 2 * M_PI);
            cairo_restore(cr);
            cairo_close_path(cr);
            cartoon(cr, lk.accent, 4);
            // The peak runs from 0.2 rx left of the centre to 1.05 rx right of it, so the cap
            // points right.
            roundRectPath(cr, cx - rx * 0.2, cy - ry * 0.79, rx * 1.25, ry * 0.13, ry * 0.06);
            cartoon(cr, shade(lk.accent, -0.2), 4);
            ellipsePath(cr, cx, cy - ry * 1.42, rx * 0.12, ry * 0.08);
            cartoon(cr, kWhite, 3);
            break;
        }
        default: {  // fringe for the girls
            cairo_move_to(cr, cx - rx * 1.04, cy + ry * 0.05);
            cairo_curve_to(cr, cx - rx * 1.1, cy - ry * 1.3, cx + rx * 1.1, cy - ry * 1.3, cx + rx * 1.04,
                           cy + ry * 0.05);
            cairo_curve_to(cr, cx + rx * 0.7, cy - ry * 0.45, cx + rx * 0.1, cy - ry * 0.6, cx - rx * 0.2,
                           cy - ry * 0.5);
            cairo_curve_to(cr, cx - rx * 0.5, cy - ry * 0.4, cx - rx * 0.9, cy - ry * 0.3, cx - rx * 1.04,
                           cy + ry * 0.05);
            cartoon(cr, lk.hair, 4);
            // Two triangles meet under a knot. Style 3 shares the fringe but has no bow.
            if (lk.hairStyle == 1 || lk.hairStyle == 5) {  // bow
                double bx = cx + rx * 0.55, by = cy - ry * 0.85, s = rx * 0.22;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx - s * 1.3, by - s * 0.8);
                cairo_line_to(cr, bx - s * 1.3, by + s * 0.8);
                cairo_close_path(cr);
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + s * 1.3, by - s * 0.8);
                cairo_line_to(cr, bx + s * 1.3, by + s * 0.8);
                cairo_close_path(cr);
                cartoon(cr, lk.accent, 3);
                ellipsePath(cr, bx, by, s * 0.35, s * 0.35);
                cartoon(cr, shade(lk.accent, -0.2), 3);
            }
        }
    }
    cairo_restore(cr);
}

// Must come before the head, which covers the inner part: with rx = 100 an ear spans 79 to 105
// from the centre, and only about the last 5 stay visible.
void ears(cairo_t* cr, const PatientLook& lk, double cx, double cy, double rx, double ry) {
    for (int s : {-1, 1}) {
        ellipsePath(cr, cx + s * rx * 0.92, cy + ry * 0.1, rx * 0.13, ry * 0.18);
        cartoon(cr, lk.skin, 4);
    }
}

// The callers put `top` slightly above the chin, so that the head, painted later, hides the joint.
// Widths follow halfW, but the neck and collar heights are fixed numbers and do not shrink with a
// small portrait.
void torso(cairo_t* cr, const PatientLook& lk, double cx, double top, double bottom, double halfW) {
    // Neck, then shirt with short sleeves and a collar.
    roundRectPath(cr, cx - halfW * 0.22, top - 30, halfW * 0.44, 60, 12);
    cartoon(cr, lk.skin, 4);
    cairo_move_to(cr, cx - halfW * 0.45, top);
    cairo_curve_to(cr, cx - halfW * 0.95, top + 10, cx - halfW, top + 40, cx - halfW, bottom + 10);
    cairo_line_to(cr, cx + halfW, bottom + 10);
    cairo_curve_to(cr, cx + halfW, top + 40, cx + halfW * 0.95, top + 10, cx + halfW * 0.45, top);
    cairo_close_path(cr);
    cartoon(cr, lk.shirt, 5);
    cairo_move_to(cr, cx - halfW * 0.3, top);
    cairo_line_to(cr, cx, top + 40);
    cairo_line_to(cr, cx + halfW * 0.3, top);
    cairo_close_path(cr);
    cartoon(cr, lk.girl ? shade(lk.shirt, 0.5) : kWhite, 4);
    // A pocket with a little star: the child's badge.
    starPath(cr, cx + halfW * 0.5, top + (bottom - top) * 0.45, 16, 7, 5);
    cartoon(cr, lk.accent, 2);
}

// The colour is translucent and tints the skin below it, so cheeks have to follow the head.
void cheeks(cairo_t* cr, double x, double y, double r) {
    ellipsePath(cr, x, y, r, r * 0.65);
    setColour(cr, {1, 0.4, 0.45, 0.35});
    cairo_fill(cr);
}

// A simple face for cards: eyes, pupils, brows, nose, mouth by expression.
void faceFeatures(cairo_t* cr, const PatientLook& lk, double cx, double cy, double rx, double ry, int expression) {
    // Expression 0 smiles, 1 is in pain and any other value is startled, the same numbering as in
    // the mouth recipe.
    double ex = rx * 0.42, ey = cy + ry * 0.02, er = rx * 0.2;
    for (int s : {-1, 1}) {
        ellipsePath(cr, cx + s * ex, ey, er, er * 1.2);
        cartoon(cr, kWhite, 3);
        // The factor s * -er shifts the iris towards the nose on both sides: with rx = 100 the eye
        // lies 42 from the middle and the iris 39.
        ellipsePath(cr, cx + s * ex + s * -er * 0.15, ey + er * 0.1, er * 0.55, er * 0.6);
        setColour(cr, {0.35, 0.22, 0.12, 1});
        cairo_fill(cr);
        ellipsePath(cr, cx + s * ex + s * -er * 0.15, ey + er * 0.1, er * 0.28, er * 0.3);
        setColour(cr, {0, 0, 0, 1});
        cairo_fill(cr);
        ellipsePath(cr, cx + s * ex + s * -er * 0.3, ey - er * 0.15, er * 0.12, er * 0.12);
        setColour(cr, kWhite);
        cairo_fill(cr);
        cairo_new_path(cr);
        double tilt = expression == 1 ? -0.25 : 0.0;
        cairo_move_to(cr, cx + s * (ex - er), ey - er * 1.6 + s * tilt * er * -1);
        cairo_line_to(cr, cx + s * (ex + er * 0.8), ey - er * 1.75 - s * tilt * er * -1);
        strokeKeep(cr, shade(lk.hair, -0.1), er * 0.28);
        cairo_new_path(cr);
        if (lk.girl) {
            cairo_move_to(cr, cx + s * (ex + er * 0.9), ey - er * 0.5);
            cairo_line_to(cr, cx + s * (ex + er * 1.35), ey - er * 0.9);
            strokeKeep(cr, kInk, 3);
            cairo_new_path(cr);
        }
        cheeks(cr, cx + s * rx * 0.6, cy + ry * 0.38, rx * 0.14);
    }
    // With y downwards, these angles trace the lower part of the circle, so the nose is a small
    // cup.
    cairo_arc(cr, cx, cy + ry * 0.25, rx * 0.07, 0.2, M_PI - 0.2);
    strokeKeep(cr, shade(lk.skin, -0.4), 3);
    cairo_new_path(cr);
    double my = cy + ry * 0.55, mw = rx * 0.35;
    if (expression == 0) {
        cairo_move_to(cr, cx - mw, my - mw * 0.15);
        cairo_curve_to(cr, cx - mw * 0.5, my + mw * 0.8, cx + mw * 0.5, my + mw * 0.8, cx + mw, my - mw * 0.15);
        cairo_close_path(cr);
        cartoon(cr, {0.75, 0.15, 0.2, 1}, 3);
    } else if (expression == 1) {
        // The corners lie below the control points, which bends the mouth downwards.
        cairo_move_to(cr, cx - mw * 0.8, my + mw * 0.3);
        cairo_curve_to(cr, cx - mw * 0.3, my - mw * 0.3, cx + mw * 0.3, my - mw * 0.3, cx + mw * 0.8, my + mw * 0.3);
        strokeKeep(cr, kInk, 4);
        cairo_new_path(cr);
    } else {
        ellipsePath(cr, cx, my + mw * 0.2, mw * 0.35, mw * 0.45);
        cartoon(cr, {0.6, 0.1, 0.15, 1}, 3);
    }
}

// ---- recipes ----

void body(Canvas& c) {
    cairo_t* cr = c.cr;
    int p = static_cast<int>(c.num("patient", 1));
    const PatientLook& lk = patientLook(p);
    double ax, ay, bx, by, mx, my;
    // All three positions are required; if one cannot be read, nothing is drawn.
    if (!pairParam(c, "eyeA", ax, ay) || !pairParam(c, "eyeB", bx, by) || !pairParam(c, "mouth", mx, my)) return;
    double ew = c.num("eyeW", 110), eh = c.num("eyeH", 140);
    // The parameters measure y from the bottom edge: in an image 400 high, 250 becomes 150.
    ay = c.h - ay, by = c.h - by, my = c.h - my;  // y down
    double cx = (ax + bx) / 2, eyeY = (ay + by) / 2;
    // Takes the least of the room to the right, the room to the left and the eyes plus a margin,
    // then leaves 7 % for ears and hair. With width 400, eyes at 130 and 270 and eyeW 110, that is
    // min(194, 194, 185) / 1.07, about 173.
    double rx = std::min({c.w - cx - 6, cx - 6, (bx - ax) / 2 + ew / 2 + 60}) / 1.07;
    double cy = eyeY + eh * 0.1;
    // The head is at least as tall as it is wide, and is stretched where needed to put the chin 70
    // below the mouth.
    double ry = std::max(rx * 1.0, my - cy + 70);
    double headBottom = cy + ry;
    torso(cr, lk, cx, headBottom - 15, c.h, std::min(rx * 0.95, std::min(cx, c.w - cx) - 4));
    // Hair is squeezed sideways to stay inside the image (the head nearly fills its width).
    const double backExtent[6] = {1, 1.33, 1, 1.1, 1, 1.08}, frontExtent[6] = {1.16, 1.04, 1.18, 1.04, 1.05, 1.04};
    // Scales sideways about x = cx, which stays in place. Pigtails with extent 1.33 are scaled by
    // 1.07 / 1.33, about 0.8, and so end at the 1.07 rx that was reserved above. Extents up to
    // 1.07 are left alone.
    auto squeezed = [&](double extent, auto draw) {
        double squeeze = std::min(1.0, 1.07 / extent);
        cairo_save(cr);
        cairo_translate(cr, cx, 0);
        cairo_scale(cr, squeeze, 1);
        cairo_translate(cr, -cx, 0);
        draw();
        cairo_restore(cr);
    };
    // The order matters from here on: back hair, ears, head, front hair, then the details, each
    // covering part of what came before.
    squeezed(backExtent[lk.hairStyle], [&] { hairBack(cr, lk, cx, cy, rx, ry); });
    ears(cr, lk, cx, cy, rx, ry);
    ellipsePath(cr, cx, cy, rx, ry);
    cartoon(cr, lk.skin, 5);
    squeezed(frontExtent[lk.hairStyle], [&] { hairFront(cr, lk, cx, cy, rx, ry); });
    // Brows, nose and cheeks; the eyes and the mouth are separate images.
    for (int s : {0, 1}) {
        double ex = s ? bx : ax, eyy = s ? by : ay;
        cairo_move_to(cr, ex - ew * 0.4, eyy - eh * 0.62);
        cairo_curve_to(cr, ex - ew * 0.1, eyy - eh * 0.78, ex + ew * 0.2, eyy - eh * 0.76, ex + ew * 0.42,
                       eyy - eh * 0.62);
        strokeKeep(cr, shade(lk.hair, 0.1), 9);
        cairo_new_path(cr);
        // Moves the cheek outwards, to the left for eye A and to the right for eye B. This and the
        // head width assume that eyeA is the left one.
        cheeks(cr, ex + (s ? 1 : -1) * ew * 0.25, eyy + eh * 0.62, ew * 0.3);
    }
    double noseY = (eyeY + my) / 2 + 8;
    cairo_arc(cr, cx, noseY, 12, 0.3, M_PI - 0.3);
    strokeKeep(cr, shade(lk.skin, -0.35), 5);
    cairo_new_path(cr);
    // Eye holes, so eyes placed below the body still show.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Each hole is 4 smaller all round than the given eye size: 110 x 140 gives radii 51 and 66.
    // The holes come last, since later painting would fill them again.
    ellipsePath(cr, ax, ay, ew / 2 - 4, eh / 2 - 4);
    ellipsePath(cr, bx, by, ew / 2 - 4, eh / 2 - 4);
    cairo_fill(cr);
    // The operator stays set on the context, so leaving it at CLEAR would make later drawing
    // erase.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void eye(Canvas& c) {
    cairo_t* cr = c.cr;
    // The inset of 3 leaves room for the outline inside the image.
    ellipsePath(cr, c.w / 2, c.h / 2, c.w / 2 - 3, c.h / 2 - 3);
    fillRadial(cr, c.w / 2, c.h * 0.42, c.h / 2, kWhite, {0.86, 0.9, 0.96, 1});
    strokeKeep(cr, kInk, 5);
    cairo_new_path(cr);
}

void pupil(Canvas& c) {
    cairo_t* cr = c.cr;
    // The smaller side sets the radius, so the iris stays round in an oblong image.
    double r = std::min(c.w, c.h) / 2 - 1;
    ellipsePath(cr, c.w / 2, c.h / 2, r, r);
    fillRadial(cr, c.w / 2, c.h / 2, r, {0.55, 0.36, 0.18, 1}, {0.3, 0.18, 0.08, 1});
    strokeKeep(cr, {0.15, 0.08, 0.04, 1}, 2);
    cairo_new_path(cr);
    ellipsePath(cr, c.w / 2, c.h / 2, r * 0.48, r * 0.48);
    setColour(cr, {0.02, 0.02, 0.04, 1});
    cairo_fill(cr);
    ellipsePath(cr, c.w / 2 - r * 0.35, c.h / 2 - r * 0.35, r * 0.2, r * 0.2);
    setColour(cr, kWhite);
    cairo_fill(cr);
}

// Upper eyelid: a skin-coloured cap with lashes along its lower edge; `drop` is how far it closes.
void lid(Canvas& c) {
    cairo_t* cr = c.cr;
    const PatientLook& lk = patientLook(static_cast<int>(c.num("patient", 1)));
    double drop = c.num("drop", 0.7);
    // The middle of the lid ends a little above `edge` and the corners at 0.6 of it. With height
    // 100 and drop 0.7, edge is 70, the corners are at 42 and the middle is at about 64.
    double edge = c.h * drop;
    cairo_move_to(cr, 4, edge * 0.6);
    cairo_curve_to(cr, 4, -c.h * 0.2, c.w - 4, -c.h * 0.2, c.w - 4, edge * 0.6);
    cairo_curve_to(cr, c.w * 0.75, edge * 1.02, c.w * 0.25, edge * 1.02, 4, edge * 0.6);
    cairo_close_path(cr);
    cartoon(cr, lk.skin, 4);
    cairo_move_to(cr, 6, edge * 0.62);
    cairo_curve_to(cr, c.w * 0.25, edge * 1.0, c.w * 0.75, edge * 1.0, c.w - 6, edge * 0.62);
    strokeKeep(cr, kInk, 5);
    cairo_new_path(cr);
    if (lk.girl) {
        // Four lashes at the fifths of the width. The factor i - 2.5 leans them by -4.5, -1.5, 1.5
        // and 4.5, so they fan outwards.
        for (int i = 1; i < 5; ++i) {
            double x = c.w * i / 5.0, y = edge * 0.93;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + (i - 2.5) * 3, y + c.h * 0.12);
        }
        strokeKeep(cr, kInk, 3);
        cairo_new_path(cr);
    }
}

void redness(Canvas& c) {
    cairo_t* cr = c.cr;
    ellipsePath(cr, c.w / 2, c.h / 2, c.w / 2 - 5, c.h / 2 - 5);
    // Both colours are translucent, so this can lie over an eye without hiding it.
    fillRadial(cr, c.w / 2, c.h / 2, c.w / 2, {1, 0.55, 0.55, 0.15}, {0.95, 0.15, 0.15, 0.6});
    cairo_new_path(cr);
    cairo_save(cr);
    // The veins start on the full-size ellipse, outside this clip, so they are cut off evenly at
    // the rim.
    ellipsePath(cr, c.w / 2, c.h / 2, c.w / 2 - 6, c.h / 2 - 6);
    cairo_clip(cr);
    // Veins from the rim inwards.
    for (int i = 0; i < 10; ++i) {
        // Ten veins, 36 degrees apart. Each ends at 0.22 of the image size from the centre, turned
        // 0.3 radians further round, which leaves the middle free.
        double a = i * 2 * M_PI / 10 + 0.3;
        double x0 = c.w / 2 + (c.w / 2) * std::cos(a), y0 = c.h / 2 + (c.h / 2) * std::sin(a);
        double x1 = c.w / 2 + (c.w * 0.22) * std::cos(a + 0.3), y1 = c.h / 2 + (c.h * 0.22) * std::sin(a + 0.3);
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, (x0 + x1) / 2 + 6, (y0 + y1) / 2 - 6, (x0 + x1) / 2 - 6, (y0 + y1) / 2 + 6, x1, y1);
    }
    strokeKeep(cr, {0.85, 0.05, 0.1, 0.8}, 2.5);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void mouth(Canvas& c) {
    cairo_t* cr = c.cr;
    int e = static_cast<int>(c.num("expression", 0));
    // Changes the lip colour of the smiling and startled mouths; the mouth in pain does not use
    // it.
    bool dark = c.num("dark", 0) > 0;
    Rgba lip = dark ? Rgba{0.45, 0.15, 0.18, 1} : Rgba{0.65, 0.12, 0.18, 1};
    double w = c.w, h = c.h;
    if (e == 0) {  // smile: open, teeth and tongue
        cairo_move_to(cr, w * 0.08, h * 0.25);
        cairo_curve_to(cr, w * 0.25, h * 1.05, w * 0.75, h * 1.05, w * 0.92, h * 0.25);
        cairo_curve_to(cr, w * 0.6, h * 0.38, w * 0.4, h * 0.38, w * 0.08, h * 0.25);
        cairo_close_path(cr);
        cartoon(cr, lip, 4);
        // The clip trims teeth and tongue to the mouth. The tongue reaches down to 1.05 h, but the
        // lower lip's deepest point is at about 0.85 h.
        cairo_save(cr);
        cairo_move_to(cr, w * 0.08, h * 0.25);
        cairo_curve_to(cr, w * 0.25, h * 1.05, w * 0.75, h * 1.05, w * 0.92, h * 0.25);
        cairo_close_path(cr);
        cairo_clip(cr);
        roundRectPath(cr, w * 0.2, h * 0.2, w * 0.6, h * 0.22, 6);
        setColour(cr, kWhite);
        cairo_fill(cr);
        ellipsePath(cr, w * 0.5, h * 0.85, w * 0.22, h * 0.2);
        setColour(cr, {1, 0.5, 0.55, 1});
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (e == 1) {  // in pain: clenched teeth, corners down
        cairo_move_to(cr, w * 0.1, h * 0.7);
        cairo_curve_to(cr, w * 0.3, h * 0.2, w * 0.7, h * 0.2, w * 0.9, h * 0.7);
        cairo_curve_to(cr, w * 0.7, h * 0.55, w * 0.3, h * 0.55, w * 0.1, h * 0.7);
        cairo_close_path(cr);
        cartoon(cr, kWhite, 4);
        cairo_move_to(cr, w * 0.2, h * 0.5);
        cairo_line_to(cr, w * 0.8, h * 0.5);
        // The gaps fall at 0.26, 0.42, 0.58 and 0.74 of the width, evenly about the middle.
        for (int i = 1; i < 5; ++i) {
            cairo_move_to(cr, w * (0.1 + 0.16 * i), h * 0.38);
            cairo_line_to(cr, w * (0.1 + 0.16 * i), h * 0.62);
        }
        strokeKeep(cr, kInk, 3);
        cairo_new_path(cr);
    } else {  // startled: round open mouth
        ellipsePath(cr, w / 2, h / 2, w * 0.22, h * 0.4);
        cartoon(cr, lip, 4);
        ellipsePath(cr, w / 2, h * 0.68, w * 0.13, h * 0.14);
        setColour(cr, {1, 0.5, 0.55, 1});
        cairo_fill(cr);
    }
}

void portrait(Canvas& c) {
    drawFace(c.cr, static_cast<int>(c.num("patient", 1)), c.w, c.h, static_cast<int>(c.num("expression", 0)));
}

// Roster card: the child in a coloured frame with the name.
void patientCard(Canvas& c) {
    cairo_t* cr = c.cr;
    int p = static_cast<int>(c.num("patient", 1));
    const PatientLook& lk = patientLook(p);
    roundRectPath(cr, 4, 4, c.w - 8, c.h - 8, 24);
    cartoon(cr, shade(lk.shirt, 0.55), 5);
    cairo_save(cr);
    roundRectPath(cr, 14, 14, c.w - 28, c.h - 60, 18);
    // Keeps the path, so the same rounded panel serves as the clip and as the area of the
    // background fill.
    cairo_clip_preserve(cr);
    fillVertical(cr, 14, c.h - 46, {0.75, 0.9, 1, 1}, {0.95, 0.98, 1, 1});
    cairo_new_path(cr);
    // Centres a square portrait of side c.h - 60. For a card of 260 x 300 the side is 240 and the
    // shift 10; the portrait spans y 18 to 258, and the clip cuts it at the panel's edge, 254.
    cairo_translate(cr, (c.w - (c.h - 60)) / 2, 18);
    drawFace(cr, p, c.h - 60, c.h - 60);
    // Ends the clip and the shift before the name is drawn below the panel in card coordinates.
    cairo_restore(cr);
    TextStyle ts;
    ts.size = 34;
    ts.fill = kWhite;
    ts.outline = shade(lk.shirt, -0.5);
    drawText(cr, lk.name, c.w / 2, c.h - 27, c.w - 20, ts);
}

// History card: the child, a speech bubble with the complaint in the card's language.
void historyCard(Canvas& c) {
    cairo_t* cr = c.cr;
    int p = static_cast<int>(c.num("patient", 1));
    const PatientLook& lk = patientLook(p);
    roundRectPath(cr, 6, 6, c.w - 12, c.h - 12, 30);
    cartoon(cr, {1, 0.98, 0.9, 1}, 6);
    roundRectPath(cr, 6, 6, c.w - 12, 86, 30);
    cartoon(cr, shade(lk.shirt, 0.1), 0);
    TextStyle head;
    head.size = 44;
    head.outline = shade(lk.shirt, -0.5);
    drawText(cr, c.str("title") + " " + lk.name, c.w / 2, 50, c.w - 60, head);
    double ps = c.h - 140;
    cairo_save(cr);
    cairo_translate(cr, 30, 110);
    roundRectPath(cr, 0, 0, ps * 0.8, ps, 24);
    cartoon(cr, {0.8, 0.92, 1, 1}, 4);
    // The face square is 0.9 ps wide and the panel 0.8 ps, so it starts 0.05 ps left of the panel
    // to share its centre.
    cairo_translate(cr, ps * 0.4 - ps * 0.45, ps * 0.05);
    drawFace(cr, p, ps * 0.9, ps * 0.9, 1);
    cairo_restore(cr);
    // The bubble takes the width left by the portrait, with gaps of 30. A card of 900 x 500 has ps
    // = 360, so bx = 348 and bw = 522.
    double bx = 60 + ps * 0.8, bw = c.w - bx - 30, by = 130, bh = c.h - 190;
    roundRectPath(cr, bx, by, bw, bh, 36);
    // The tail starts 4 inside the bubble, and its tip crosses the gap of 30 to end 4 inside the
    // portrait panel.
    cairo_move_to(cr, bx + 4, by + bh * 0.45);
    cairo_line_to(cr, bx - 34, by + bh * 0.55);
    cairo_line_to(cr, bx + 4, by + bh * 0.62);
    cairo_close_path(cr);
    cartoon(cr, kWhite, 5);
    TextStyle body;
    body.size = 40;
    body.fill = {0.2, 0.15, 0.35, 1};
    body.outlineWidth = 0;
    drawText(cr, c.str("text"), bx + bw / 2, by + bh / 2, bw - 40, body);
    // A little picture of the complaint in the corner: an eye with its trouble.
    double ix = c.w - 80, iy = c.h - 50;
    ellipsePath(cr, ix, iy, 46, 28);
    cartoon(cr, kWhite, 4);
    ellipsePath(cr, ix, iy, 18, 18);
    setColour(cr, {0.35, 0.22, 0.12, 1});
    cairo_fill(cr);
    int complaint = static_cast<int>(c.num("complaint", 1));
    // Only complaints 3 and 4 tint the little eye red; the others show it plain.
    if (complaint == 3 || complaint == 4) {
        ellipsePath(cr, ix, iy, 46, 28);
        setColour(cr, {1, 0.1, 0.1, 0.3});
        cairo_fill(cr);
    }
}

void reportCard(Canvas& c) {
    cairo_t* cr = c.cr;
    roundRectPath(cr, 6, 6, c.w - 12, c.h - 12, 24);
    cartoon(cr, {1, 1, 0.95, 1}, 5);
    TextStyle head;
    head.size = 42;
    head.fill = {1, 0.8, 0.1, 1};
    head.outline = {0.55, 0.25, 0.0, 1};
    drawText(cr, c.str("title"), c.w / 2, 48, c.w - 40, head);
    // The certificate's lines and a ribbon seal.
    for (int i = 0; i < 3; ++i) {
        // The lines end at 0.58 of the width and the seal's left edge is at 0.78 of it less 60, so
        // they stay apart on cards wider than 300.
        cairo_move_to(cr, 40, 110 + i * 32.0);
        cairo_line_to(cr, c.w * 0.58, 110 + i * 32.0);
    }
    strokeKeep(cr, {0.7, 0.75, 0.85, 1}, 5);
    cairo_new_path(cr);
    starPath(cr, c.w * 0.78, 130, 60, 45, 12);
    cartoon(cr, {1, 0.75, 0.1, 1}, 4);
    TextStyle num;
    num.size = 46;
    drawText(cr, "A+", c.w * 0.78, 132, 80, num);
    TextStyle msg;
    msg.size = 46;
    msg.fill = {0.2, 0.6, 0.95, 1};
    msg.outline = {0.1, 0.2, 0.45, 1};
    drawText(cr, c.str("text"), c.w / 2, c.h - 60, c.w - 40, msg);
}

}  // namespace

// Patients count from 1. A number outside 1 to 6 gets the first look, so the index stays within
// the table.
const PatientLook& patientLook(int patient) { return kLooks[(patient >= 1 && patient <= 6) ? patient - 1 : 0]; }

// Draws from the current origin, so callers translate first. The head's size follows w alone and
// its height in the image follows h, which suits a roughly square area: at 200 x 200 rx is 66, the
// centre is at y = 90 and the chin at about 157. Hair needs no squeezing here, as pigtails reach
// 1.33 * 0.33, about 0.44 w.
void drawFace(cairo_t* cr, int patient, double w, double h, int expression) {
    const PatientLook& lk = patientLook(patient);
    double cx = w / 2, rx = w * 0.33, ry = rx * 1.02, cy = h * 0.45;
    cairo_save(cr);
    torso(cr, lk, cx, cy + ry - 10, h, w * 0.36);
    hairBack(cr, lk, cx, cy, rx, ry);
    ears(cr, lk, cx, cy, rx, ry);
    ellipsePath(cr, cx, cy, rx, ry);
    cartoon(cr, lk.skin, 4);
    hairFront(cr, lk, cx, cy, rx, ry);
    faceFeatures(cr, lk, cx, cy, rx, ry, expression);
    cairo_restore(cr);
}

// The keys are the words that select a drawing function, so they must match the RECIPE field of
// the manifest's img lines. An entry already in the map under the same key is replaced.
void addPeopleRecipes(RecipeMap& m) {
    m["body"] = body;
    m["eye"] = eye;
    m["pupil"] = pupil;
    m["lid"] = lid;
    m["redness"] = redness;
    m["mouth"] = mouth;
    m["portrait"] = portrait;
    m["patientcard"] = patientCard;
    m["historycard"] = historyCard;
    m["report"] = reportCard;
}

}  // namespace assetgen
