// Front-end pictures: rooms, panels, buttons with icon or word, word art, the title, stars and the
// splash logo parts.
#include <cmath>

#include "draw.h"

namespace assetgen {

namespace {

const Rgba kWhite{1, 1, 1, 1};

// Where the clinic's wall props sit in the 1024 x 768 design area (x from the left, y from the
// top): clear of the main menu's title (and its bounce), its play panel, the doctor's head, the
// parents' and star buttons in the top right corner, and the treatments' corner Home button.
struct PropBox {
    // Offsets and sizes in design points. room() adds its own left margin to x but uses y as it
    // stands, so the props move sideways with a wider image and never downwards.
    double x, y, w, h;
};
// Spans x 15 to 160 and y 110 to 355. The red cross box below starts at 376, so 21 points of wall
// stay between them, and both boxes are centred on x = 87.5. Move them together to keep that line.
constexpr PropBox kWindowBox{15, 110, 145, 245};
constexpr PropBox kRedCrossBox{36, 376, 103, 103};
constexpr PropBox kEyeChartBox{752, 10, 138, 128};

// Paints from back to front, so the order of the blocks is what hides the joins: wall, dots,
// floor, boards, skirting strip, then furniture. `kind` picks how far it goes: "plain" stops after
// the strip, "clinic" gets everything, and another value gets the window and the plant but neither
// chart nor cross.
void room(Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba wall = c.colour("wall", {0.7, 0.88, 0.98, 1});
    Rgba floor = c.colour("floor", {0.85, 0.7, 0.5, 1});
    // A fraction of the height, not a pixel row: 0.68 of 768 puts the floor line at 522.24.
    double horizon = c.h * c.num("horizon", 0.68);
    cairo_rectangle(cr, 0, 0, c.w, horizon);
    fillVertical(cr, 0, horizon, shade(wall, 0.2), wall);
    cairo_new_path(cr);
    // Wallpaper dots.
    for (double y = 30; y < horizon - 20; y += 60)
        for (double x = 30 + std::fmod(y, 120) / 2; x < c.w; x += 60) {
            // The fmod term shifts every other row by half a step. Row y = 30 starts at x = 30 +
            // 15 = 45, row 90 at 30 + 45 = 75, and row 150 at 45 again. The limit on y keeps dot
            // centres more than 20 above the floor line.
            ellipsePath(cr, x, y, 5, 5);
            setColour(cr, withAlpha(shade(wall, 0.45), 0.7));
            cairo_fill(cr);
        }
    cairo_rectangle(cr, 0, horizon, c.w, c.h - horizon);
    fillVertical(cr, horizon, c.h, floor, shade(floor, -0.2));
    cairo_new_path(cr);
    for (double x = -c.h; x < c.w; x += 90) {  // floor boards in perspective
        // The upper end of a board line is pulled to 60 percent of its distance from the middle.
        // In a 1024 wide image the line ending at x = 0 starts at 512 - 512 * 0.6 = 204.8.
        // Starting the loop at -c.h adds lines whose lower end is off the picture but which still
        // cross the floor's left corner.
        cairo_move_to(cr, c.w / 2 + (x - c.w / 2) * 0.6, horizon);
        cairo_line_to(cr, x, c.h);
    }
    strokeKeep(cr, withAlpha(shade(floor, -0.35), 0.5), 3);
    cairo_new_path(cr);
    // Reaches from 6 above the floor line to 8 below it, so it hides the seam between the two
    // gradients and the upper ends of the board lines. It has to come after both.
    cairo_rectangle(cr, 0, horizon - 6, c.w, 14);
    cartoon(cr, shade(wall, -0.35), 0);
    std::string kind = c.str("kind", "clinic");
    if (kind == "plain") return;
    // Furniture is placed on the central 1024-point design area; wider images only add wall.
    double area = std::min(c.w, 1024.0), left = (c.w - area) / 2;
    // Window with sky and a cloud, at the left.
    double wx = left + kWindowBox.x, wy = kWindowBox.y, ww = kWindowBox.w, wh = kWindowBox.h;
    // `left` centres the design area: a 1366 wide image gives (1366 - 1024) / 2 = 171, so the
    // window starts at x = 186. Images of 1024 or less get left = 0.
    roundRectPath(cr, wx, wy, ww, wh, 10);
    cartoon(cr, {0.95, 0.95, 0.95, 1}, 6);
    // The glass sits 12 inside the frame, but its gradient is measured over the full frame height,
    // so the end colours lie just outside the visible pane.
    roundRectPath(cr, wx + 12, wy + 12, ww - 24, wh - 24, 6);
    fillVertical(cr, wy, wy + wh, {0.45, 0.75, 1, 1}, {0.8, 0.95, 1, 1});
    cairo_new_path(cr);
    // Centres are 0.12 of the width apart and the radius is also 0.12, so the three ellipses
    // overlap. Being filled as one path, they read as a single cloud.
    for (int i = 0; i < 3; ++i) ellipsePath(cr, wx + ww * (0.35 + 0.12 * i), wy + wh * 0.4, ww * 0.12, wh * 0.08);
    setColour(cr, kWhite);
    cairo_fill(cr);
    // The glazing bars come after the sky and the cloud so that they pass in front of them.
    cairo_move_to(cr, wx + ww / 2, wy + 12);
    cairo_line_to(cr, wx + ww / 2, wy + wh - 12);
    cairo_move_to(cr, wx + 12, wy + wh / 2);
    cairo_line_to(cr, wx + ww - 12, wy + wh / 2);
    strokeKeep(cr, {0.95, 0.95, 0.95, 1}, 8);
    cairo_new_path(cr);
    if (kind == "clinic") {
        // An eye chart poster and a red cross sign.
        double px = left + kEyeChartBox.x, py = kEyeChartBox.y, pw = kEyeChartBox.w, ph = kEyeChartBox.h;
        roundRectPath(cr, px, py, pw, ph, 8);
        cartoon(cr, kWhite, 5);
        TextStyle ts;
        ts.fill = {0.1, 0.1, 0.1, 1};
        ts.outlineWidth = 0;
        ts.family = "DejaVu Sans";
        const char* rows[] = {"E", "F P", "T O Z", "L P E D"};
        for (int i = 0; i < 4; ++i) {
            // Rows shrink and step down by fixed shares of the poster. For a height of 128 the
            // sizes are about 28, 23, 18 and 13, with the rows placed 23, 51, 79 and 108 below its
            // top edge.
            ts.size = ph * (0.22 - 0.04 * i);
            drawText(cr, rows[i], px + pw / 2, py + ph * (0.18 + 0.22 * i), pw - 10, ts);
        }
        // s is the unit for the whole sign: the plate is 3.2 units wide, each arm is 0.8 by 2.4,
        // which leaves 0.4 units of white at the ends. With a box of 103, s is about 32. Only the
        // box width sets the scale, so the box should stay square.
        double s = kRedCrossBox.w / 3.2, sx = left + kRedCrossBox.x + kRedCrossBox.w / 2,
               sy = kRedCrossBox.y + kRedCrossBox.h / 2;
        roundRectPath(cr, sx - s * 1.6, sy - s * 1.6, s * 3.2, s * 3.2, 12);
        cartoon(cr, kWhite, 4);
        // Both arms go into one path and run the same way round, so cairo's default winding rule
        // fills their crossing too.
        cairo_rectangle(cr, sx - s * 0.4, sy - s * 1.2, s * 0.8, s * 2.4);
        cairo_rectangle(cr, sx - s * 1.2, sy - s * 0.4, s * 2.4, s * 0.8);
        setColour(cr, {0.95, 0.25, 0.25, 1});
        cairo_fill(cr);
    }
    // A potted plant at the right.
    double bx = left + area * 0.96, by = horizon + 10;
    for (int i = 0; i < 5; ++i) {
        // Spreads five leaves around straight up (-pi/2, as y grows down) in steps of 0.45
        // radians, from -0.9 to +0.9. Only the centres fan out; each ellipse itself stays upright.
        double a = -M_PI / 2 + (i - 2) * 0.45;
        ellipsePath(cr, bx + std::cos(a) * 50, by - 70 + std::sin(a) * 60, 22, 44);
    }
    cartoon(cr, {0.3, 0.72, 0.35, 1}, 3);
    // Drawn after the leaves so that the pot covers their lower ends. It stands from 30 above the
    // floor line to 40 below it.
    roundRectPath(cr, bx - 40, by - 40, 80, 70, 10);
    cartoon(cr, {0.9, 0.45, 0.25, 1}, 4);
}

// The default colour is black at 0.6 alpha, so without a `colour` parameter the result is a
// see-through shade rather than an opaque picture.
void solid(Canvas& c) {
    cairo_rectangle(c.cr, 0, 0, c.w, c.h);
    setColour(c.cr, c.colour("colour", {0, 0, 0, 0.6}));
    cairo_fill(c.cr);
}

// Outline, inner line and text outline are derived from `colour` through shade(), so changing that
// one parameter recolours the panel; `line` overrides the border alone.
void panel(Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba col = c.colour("colour", {1, 0.95, 0.8, 1});
    double r = c.num("radius", 30), b = c.num("border", 8);
    // A stroke is centred on its path, so half the border falls outside it. With b = 8 the path
    // lies 6 in from the edge and the stroke's outer side 2 in, which keeps the border from being
    // cut off.
    roundRectPath(cr, b / 2 + 2, b / 2 + 2, c.w - b - 4, c.h - b - 4, r);
    fillVertical(cr, 0, c.h, shade(col, 0.3), col);
    strokeKeep(cr, c.colour("line", shade(col, -0.5)), b);
    cairo_new_path(cr);
    if (c.num("inner", 1) > 0) {
        // With b = 8 the line's path is 18 in and, being 4 wide, covers 16 to 20, clear of the
        // border that ends at 10. The corner radius shrinks by 10 to follow the outer curve, and
        // the floor of 4 keeps it positive for small radii.
        double m = b + 10;
        roundRectPath(cr, m, m, c.w - 2 * m, c.h - 2 * m, std::max(4.0, r - 10));
        // A dash count of zero switches dashing off, so the inner line is solid.
        cairo_set_dash(cr, nullptr, 0, 0);
        strokeKeep(cr, withAlpha(shade(col, 0.6), 0.9), 4);
        cairo_new_path(cr);
    }
    std::string t = c.str("text");
    if (!t.empty()) {
        TextStyle ts;
        ts.size = c.num("textSize", 44);
        ts.outline = shade(col, -0.6);
        drawText(cr, t, c.w / 2, c.num("textY", 50), c.w - 60, ts);
    }
}

// A round plate (PanelPutar) or disc.
void plate(Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba col = c.colour("colour", {1, 0.85, 0.3, 1});
    // The inset of 5 leaves room for the outer half (3.5) of the stroke of 7. Width and height are
    // used separately, so a canvas that is not square gives an oval.
    ellipsePath(cr, c.w / 2, c.h / 2, c.w / 2 - 5, c.h / 2 - 5);
    // The gradient's centre is left of and above the middle, which puts the highlight off centre
    // and makes the plate look domed.
    fillRadial(cr, c.w * 0.42, c.h * 0.38, c.w / 2, shade(col, 0.5), col);
    strokeKeep(cr, shade(col, -0.5), 7);
    cairo_new_path(cr);
    ellipsePath(cr, c.w / 2, c.h / 2, c.w / 2 - 20, c.h / 2 - 20);
    strokeKeep(cr, withAlpha(kWhite, 0.6), 4);
    cairo_new_path(cr);
}

// Draws only the text, with no plate behind it. The default outline follows the size actually
// chosen: a canvas 100 high gives size 62 and an outline of 8.68. Below a size of about 29 the
// minimum of 4 takes over.
void word(Canvas& c) {
    TextStyle ts;
    ts.size = c.num("size", c.h * 0.62);
    ts.fill = c.colour("colour", {1, 0.85, 0.2, 1});
    ts.outline = c.colour("outline", {0.45, 0.2, 0.05, 1});
    ts.outlineWidth = c.num("outlineWidth", std::max(4.0, ts.size * 0.14));
    std::string font = c.str("font");
    // An empty `font` leaves the family that TextStyle starts with.
    if (!font.empty()) ts.family = font;
    drawText(c.cr, c.str("text"), c.w / 2, c.h / 2, c.w - 8, ts);
}

// The game's title; `stage` 5..1 builds it up piece by piece for the opening, 0 is complete.
void title(Canvas& c) {
    cairo_t* cr = c.cr;
    int stage = static_cast<int>(c.num("stage", 0));
    std::string line1 = c.str("line1", "TARVO"), line2 = c.str("line2", "KLINIK");
    // Stages 5, 4, 3, 2, 1 give 0.2, 0.4, 0.6, 0.8 and 1.0. The second line therefore appears at
    // stage 3, the banner at 2 and the eye at 1, so stage 1 already shows the same picture as
    // stage 0.
    double fraction = stage == 0 ? 1.0 : (6.0 - stage) / 5.0;
    if (stage == 0 || stage <= 2) {  // the banner behind comes in last
        roundRectPath(cr, c.w * 0.08, c.h * 0.52, c.w * 0.84, c.h * 0.42, c.h * 0.2);
        cartoon(cr, {0.2, 0.7, 0.95, 1}, 6);
    }
    const Rgba cols[] = {
        {1, 0.35, 0.35, 1}, {1, 0.7, 0.15, 1}, {0.4, 0.8, 0.3, 1}, {0.3, 0.6, 1, 1}, {0.75, 0.4, 0.95, 1}};
    // Rounding up means at least one letter shows at each stage from 5 to 1. With five letters the
    // counts are 1, 2, 3, 4 and 5.
    size_t shown1 = static_cast<size_t>(std::ceil(static_cast<double>(line1.size()) * fraction));
    // Uses the full length, not the number shown, so that letters already on screen keep their
    // places from stage to stage.
    double step = (c.w * 0.8) / static_cast<double>(line1.size());
    for (size_t i = 0; i < line1.size(); ++i) {
        if (i >= shown1) break;
        TextStyle ts;
        ts.size = c.h * 0.5;
        ts.fill = cols[i % 5];
        ts.outline = {0.2, 0.1, 0.3, 1};
        ts.outlineWidth = 9;
        // The half step centres each letter in its cell. At a width of 1000 with five letters the
        // step is 160 and the centres are 180, 340, 500, 660 and 820.
        double x = c.w * 0.1 + step * (static_cast<double>(i) + 0.5);
        double y = c.h * 0.3 + ((i % 2) ? 6 : -6);
        // Takes one byte at a time, so line1 must hold plain ASCII; a UTF-8 letter of several
        // bytes would be split. The limit of 1.3 steps lets wide letters overlap their neighbours
        // a little.
        drawText(cr, line1.substr(i, 1), x, y, step * 1.3, ts);
    }
    if (fraction >= 0.6) {
        TextStyle ts2;
        ts2.size = c.h * 0.3;
        ts2.fill = kWhite;
        ts2.outline = {0.1, 0.3, 0.6, 1};
        ts2.outlineWidth = 7;
        drawText(cr, line2, c.w / 2, c.h * 0.73, c.w * 0.75, ts2);
    }
    if (stage == 0 || stage == 1) {  // an eye winks over the last letter
        double ex = c.w * 0.93, ey = c.h * 0.18;
        ellipsePath(cr, ex, ey, c.h * 0.11, c.h * 0.08);
        cartoon(cr, kWhite, 4);
        ellipsePath(cr, ex, ey, c.h * 0.05, c.h * 0.05);
        setColour(cr, {0.2, 0.5, 0.9, 1});
        cairo_fill(cr);
    }
}

void star(Canvas& c) {
    cairo_t* cr = c.cr;
    double r = std::min(c.w, c.h) / 2 - 4;
    // The centre is lowered by 0.06 r because a five-pointed star with one point up reaches r
    // above its centre but only about 0.81 r below it.
    starPath(cr, c.w / 2, c.h / 2 + r * 0.06, r, r * 0.5, 5);
    fillRadial(cr, c.w * 0.45, c.h * 0.4, r, {1, 0.97, 0.6, 1}, c.colour("colour", {1, 0.75, 0.05, 1}));
    strokeKeep(cr, {0.7, 0.35, 0.0, 1}, std::max(3.0, r * 0.08));
    cairo_new_path(cr);
    std::string t = c.str("text");
    // Without `text` the star stays blank, so one recipe serves both plain and numbered stars.
    if (!t.empty()) {
        TextStyle ts;
        ts.size = r * 0.5;
        drawText(cr, t, c.w / 2, c.h / 2, r, ts);
    }
}

void glow(Canvas& c) {
    cairo_t* cr = c.cr;
    double r = std::min(c.w, c.h) / 2;
    for (int i = 0; i < 16; ++i) {
        // Wedges start pi/8 apart but are only pi/16 wide, so the sixteen rays and the gaps
        // between them are equal and go once round the circle.
        double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_move_to(cr, c.w / 2, c.h / 2);
        cairo_arc(cr, c.w / 2, c.h / 2, r, a0, a1);
        cairo_close_path(cr);
    }
    // Both gradients fall to zero alpha exactly at their outer radius, so neither the rays nor the
    // round core drawn over them ends in a hard edge.
    fillRadial(cr, c.w / 2, c.h / 2, r, {1, 1, 0.7, 0.9}, {1, 0.85, 0.3, 0});
    cairo_new_path(cr);
    ellipsePath(cr, c.w / 2, c.h / 2, r * 0.45, r * 0.45);
    fillRadial(cr, c.w / 2, c.h / 2, r * 0.45, {1, 1, 0.9, 0.9}, {1, 0.9, 0.5, 0});
    cairo_new_path(cr);
}

void tick(Canvas& c) {
    cairo_t* cr = c.cr;
    ellipsePath(cr, c.w / 2, c.h / 2, c.w / 2 - 3, c.h / 2 - 3);
    cartoon(cr, {0.3, 0.8, 0.3, 1}, 4);
    // The three points of the mark are shares of the canvas, and its thickness follows the width,
    // so the tick keeps its look at other sizes.
    cairo_move_to(cr, c.w * 0.27, c.h * 0.52);
    cairo_line_to(cr, c.w * 0.44, c.h * 0.7);
    cairo_line_to(cr, c.w * 0.75, c.h * 0.32);
    strokeKeep(cr, kWhite, c.w * 0.13);
    cairo_new_path(cr);
}

void dot(Canvas& c) {
    ellipsePath(c.cr, c.w / 2, c.h / 2, c.w / 2 - 0.5, c.h / 2 - 0.5);
    setColour(c.cr, c.colour("colour", kWhite));
    cairo_fill(c.cr);
}

void streak(Canvas& c) {
    cairo_t* cr = c.cr;
    roundRectPath(cr, 0, 0, c.w, c.h, c.h / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, 0);
    Rgba col = c.colour("colour", {1, 1, 1, 1});
    // Only the red, green and blue of `colour` are used. Alpha is fixed to run from 0 at the left
    // end to 0.9 at the right, so an alpha given in the parameter has no effect.
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0.9);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops only the one made here.
    cairo_pattern_destroy(p);
}

void bar(Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba col = c.colour("colour", {0.3, 0.8, 0.4, 1});
    // The inset of 2 is half the outline's width, and the radius is half of the remaining height,
    // which makes the ends full half circles.
    roundRectPath(cr, 2, 2, c.w - 4, c.h - 4, c.h / 2 - 2);
    fillVertical(cr, 0, c.h, shade(col, 0.4), shade(col, -0.1));
    if (c.num("outline", 1) > 0) strokeKeep(cr, shade(col, -0.5), 4);
    cairo_new_path(cr);
}

// A ring of rays (rotating menu decoration) or a plain ring stroke (the splash logo's circle).
void ring(Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba col = c.colour("colour", {1, 0.9, 0.3, 1});
    // `inner` is a fraction of the outer radius. On a 200 by 200 canvas R is 97 and the default
    // inner radius 69.84.
    double R = std::min(c.w, c.h) / 2 - 3, inner = R * c.num("inner", 0.72);
    int rays = static_cast<int>(c.num("rays", 0));
    // This test also protects the division by `rays` inside the loop.
    if (rays > 0) {
        for (int i = 0; i < rays; ++i) {
            double a = i * 2 * M_PI / rays;
            // Each ray is a triangle with its foot on the inner circle, 0.12 radians to either
            // side, and its tip at R. A foot spans 0.24 radians, so from 27 rays on the feet
            // overlap.
            cairo_move_to(cr, c.w / 2 + inner * std::cos(a - 0.12), c.h / 2 + inner * std::sin(a - 0.12));
            cairo_line_to(cr, c.w / 2 + R * std::cos(a), c.h / 2 + R * std::sin(a));
            cairo_line_to(cr, c.w / 2 + inner * std::cos(a + 0.12), c.h / 2 + inner * std::sin(a + 0.12));
            cairo_close_path(cr);
        }
        cartoon(cr, col, 3);
    }
    // The circle is stroked with or without rays, and it lies at the inner radius, so with no rays
    // R only sets the scale. It also covers the feet of the rays.
    ellipsePath(cr, c.w / 2, c.h / 2, inner, inner);
    strokeKeep(cr, col, c.num("width", 10));
    cairo_new_path(cr);
}

void logoLetter(Canvas& c) {
    TextStyle ts;
    ts.size = c.h * 0.95;
    ts.fill = c.colour("colour", {0.2, 0.6, 1, 1});
    ts.outline = kWhite;
    ts.outlineWidth = 10;
    ts.family = "DejaVu Sans";
    drawText(c.cr, c.str("text", "Z"), c.w / 2, c.h / 2, c.w, ts);
}

void desk(Canvas& c) {
    cairo_t* cr = c.cr;
    roundRectPath(cr, 6, 6, c.w - 12, c.h * 0.25, 14);
    cartoon(cr, {0.75, 0.5, 0.3, 1}, 5);
    // The body starts at a quarter of the height while the top slab ends 6 lower, so drawing it
    // second covers the slab's lower edge and leaves no gap.
    roundRectPath(cr, 20, c.h * 0.25, c.w - 40, c.h * 0.72, 10);
    cartoon(cr, {0.95, 0.95, 0.97, 1}, 5);
    cairo_rectangle(cr, c.w / 2 - 12, c.h * 0.4, 24, c.h * 0.36);
    // The cross bar's thickness is a fixed 24 while the upright scales with the height. Their
    // centres meet at a height of 200: 104 + 12 and 80 + 36 are both 116.
    cairo_rectangle(cr, c.w / 2 - 36, c.h * 0.52, 72, 24);
    setColour(cr, {0.95, 0.3, 0.3, 1});
    cairo_fill(cr);
}

void loader(Canvas& c) {
    cairo_t* cr = c.cr;
    double r = std::min(c.w, c.h) / 2 - 8;
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // Dots grow from radius 4 to 10.6 and their alpha from 0.25 to 0.91, going clockwise from
        // the right-hand side, so the ring seems to have a bright head and a fading tail.
        ellipsePath(cr, c.w / 2 + r * std::cos(a), c.h / 2 + r * std::sin(a), 4 + i * 0.6, 4 + i * 0.6);
        setColour(cr, {1, 1, 1, 0.25 + i * 0.06});
        cairo_fill(cr);
    }
}

// Layers are plate, gloss, icon, text. `icon` and `text` are both optional, and whether text is
// present decides the icon's size and place.
void button(Canvas& c) {
    cairo_t* cr = c.cr;
    Rgba col = c.colour("colour", {0.3, 0.75, 0.3, 1});
    std::string shape = c.str("shape", "round");
    if (shape == "circle") {
        ellipsePath(cr, c.w / 2, c.h / 2, c.w / 2 - 4, c.h / 2 - 4);
    } else {
        roundRectPath(cr, 4, 4, c.w - 8, c.h - 8, shape == "pill" ? c.h / 2 : 22);
    }
    fillVertical(cr, 0, c.h, shade(col, 0.35), shade(col, -0.15));
    strokeKeep(cr, shade(col, -0.5), 6);
    cairo_new_path(cr);
    // A gloss on the upper half.
    if (shape == "circle") ellipsePath(cr, c.w / 2, c.h * 0.3, c.w * 0.32, c.h * 0.14);
    else roundRectPath(cr, 16, 10, c.w - 32, c.h * 0.3, 12);
    setColour(cr, {1, 1, 1, 0.3});
    cairo_fill(cr);
    std::string icon = c.str("icon"), text = c.str("text");
    double ix = c.w / 2;
    if (!icon.empty()) {
        // An icon alone is centred and sized by the shorter side. Beside text it is sized by the
        // height and moved left: at a height of 100, s = 62 and ix = 51, so the icon runs from 20
        // to 82.
        double s = text.empty() ? std::min(c.w, c.h) * 0.62 : c.h * 0.62;
        if (!text.empty()) ix = 12 + s / 2 + 8;
        cairo_save(cr);
        // drawIcon works from the origin, so the origin is moved to the icon's corner; the restore
        // is needed because the text below uses canvas coordinates.
        cairo_translate(cr, ix - s / 2, c.h / 2 - s / 2);
        drawIcon(cr, icon, s, s);
        cairo_restore(cr);
    }
    if (!text.empty()) {
        TextStyle ts;
        ts.size = c.num("textSize", c.h * 0.45);
        ts.outline = shade(col, -0.6);
        // c.h * 0.31 is half the icon's size, so `left` is the icon's right edge. On a 300 by 100
        // button that is 82: the text is centred at 191 with a width of 300 - 82 - 24 = 194.
        double left = icon.empty() ? 0 : ix + c.h * 0.31;
        drawText(cr, text, (left + c.w) / 2, c.h / 2, c.w - left - 24, ts);
    }
}

// Fills the whole canvas with one icon. `kind` here takes the same names as a button's `icon`.
void iconRecipe(Canvas& c) { drawIcon(c.cr, c.str("kind"), c.w, c.h); }

// A tablet tilting, with curved arrows: the hint to tilt the device.
void tiltHint(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    // Moving the origin to the middle first makes the tablet turn about its own centre. The angle
    // of -0.25 radians is about 14 degrees anticlockwise.
    cairo_translate(cr, c.w / 2, c.h / 2);
    cairo_rotate(cr, -0.25);
    roundRectPath(cr, -c.w * 0.3, -c.h * 0.22, c.w * 0.6, c.h * 0.44, 18);
    cartoon(cr, {0.25, 0.25, 0.3, 1}, 5);
    roundRectPath(cr, -c.w * 0.25, -c.h * 0.17, c.w * 0.5, c.h * 0.34, 8);
    fillVertical(cr, -c.h * 0.17, c.h * 0.17, {0.6, 0.85, 1, 1}, {0.4, 0.7, 0.95, 1});
    cairo_new_path(cr);
    // Must come before the arcs, which are placed in upright canvas coordinates.
    cairo_restore(cr);
    for (int s : {-1, 1}) {
        // The left arc runs from 0.8 pi to 1.2 pi and the right one from -0.2 pi to 0.2 pi, 72
        // degrees each. The path is cleared between them because cairo_arc would otherwise join
        // the second arc to the end of the first with a straight line.
        cairo_arc(cr, c.w / 2, c.h / 2, c.w * 0.42, s < 0 ? M_PI * 0.8 : -M_PI * 0.2, s < 0 ? M_PI * 1.2 : M_PI * 0.2);
        strokeKeep(cr, {1, 0.6, 0.1, 1}, 10);
        cairo_new_path(cr);
    }
}

// One key cap with an arrow pointing at `turn` radians (0 up, clockwise).
void arrowKey(cairo_t* cr, double cx, double cy, double size, double turn) {
    roundRectPath(cr, cx - size / 2, cy - size / 2, size, size, size * 0.18);
    cartoon(cr, {0.95, 0.95, 0.98, 1}, 3);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    // The triangle is drawn pointing up and turned by the rotation. With turn = pi/2 the tip at
    // (0, -0.28 size) lands at (0.28 size, 0), pointing right.
    cairo_move_to(cr, 0, -size * 0.28);
    cairo_line_to(cr, size * 0.24, size * 0.12);
    cairo_line_to(cr, -size * 0.24, size * 0.12);
    cairo_close_path(cr);
    setColour(cr, {0.2, 0.35, 0.6, 1});
    cairo_fill(cr);
    cairo_restore(cr);
}

// How to tilt without a device: the arrow keys, a mouse dragged, and `text` beneath them.
void keysHint(Canvas& c) {
    cairo_t* cr = c.cr;
    roundRectPath(cr, 3, 3, c.w - 6, c.h - 6, c.h * 0.2);
    setColour(cr, {1, 1, 1, 0.85});
    // Keeps the path so that the outline can follow the same shape.
    cairo_fill_preserve(cr);
    strokeKeep(cr, {0.2, 0.45, 0.75, 1}, 4);
    cairo_new_path(cr);
    // Everything is scaled from k. At a height of 200, k = 48 and top = 20: the upper key covers
    // 20 to 68 and the lower row 70.4 to 118.4, leaving the text at 164 free.
    const double k = c.h * 0.24, top = c.h * 0.1;
    const double kx = c.w * 0.22;
    arrowKey(cr, kx, top + k / 2, k, 0);
    arrowKey(cr, kx - k * 1.05, top + k * 1.55, k, -M_PI / 2);
    arrowKey(cr, kx, top + k * 1.55, k, M_PI);
    arrowKey(cr, kx + k * 1.05, top + k * 1.55, k, M_PI / 2);
    // The mouse, and the drag it makes.
    const double mx = c.w * 0.7, my = top + k, mw = k * 1.1, mh = k * 1.6;
    roundRectPath(cr, mx - mw / 2, my - mh / 2, mw, mh, mw * 0.45);
    cartoon(cr, {0.95, 0.95, 0.98, 1}, 3);
    cairo_move_to(cr, mx, my - mh / 2);
    cairo_line_to(cr, mx, my - mh * 0.1);
    strokeKeep(cr, {0.25, 0.15, 0.4, 1}, 2);
    cairo_new_path(cr);
    // The shaft starts outside the mouse's right edge, which is at 0.5 mw. The arrow head's base
    // reaches 0.05 k back over the end of the shaft so that no gap shows between them.
    const double ax = mx + mw * 0.8, len = k * 1.3;
    cairo_move_to(cr, ax, my);
    cairo_line_to(cr, ax + len, my);
    strokeKeep(cr, {1, 0.55, 0.1, 1}, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, ax + len + k * 0.3, my);
    cairo_line_to(cr, ax + len - k * 0.05, my - k * 0.28);
    cairo_line_to(cr, ax + len - k * 0.05, my + k * 0.28);
    cairo_close_path(cr);
    setColour(cr, {1, 0.55, 0.1, 1});
    cairo_fill(cr);
    TextStyle ts;
    ts.size = c.h * 0.2;
    ts.fill = {0.2, 0.35, 0.6, 1};
    ts.outline = kWhite;
    ts.outlineWidth = 4;
    drawText(cr, c.str("text"), c.w / 2, c.h * 0.82, c.w - 16, ts);
}

// The hint's hand, pointing down with its index finger at what to do next (cairo's y grows down).
void pointingHand(Canvas& c) {
    cairo_t* cr = c.cr;
    const Rgba skin{1, 0.84, 0.68, 1};
    const double w = c.w, h = c.h;
    // The cuff at the top, the fist under it, the finger reaching down to the tip.
    roundRectPath(cr, w * 0.22, h * 0.02, w * 0.56, h * 0.16, 8);
    cartoon(cr, {0.3, 0.55, 0.95, 1}, 4);
    roundRectPath(cr, w * 0.16, h * 0.16, w * 0.68, h * 0.4, w * 0.16);
    cartoon(cr, skin, 4);
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, w * (0.16 + 0.68 * i / 3.0), h * 0.42);
        cairo_line_to(cr, w * (0.16 + 0.68 * i / 3.0), h * 0.54);
        strokeKeep(cr, {0.45, 0.3, 0.2, 1}, 3);
        cairo_new_path(cr);
    }
    // Drawn after the fist so that the finger lies over it and the two outlines do not cross.
    roundRectPath(cr, w * 0.36, h * 0.44, w * 0.26, h * 0.52, w * 0.13);
    cartoon(cr, skin, 4);
    // The nail is centred on the finger: 0.36 + 0.26 / 2 = 0.49.
    ellipsePath(cr, w * 0.49, h * 0.88, w * 0.07, h * 0.04);
    setColour(cr, {1, 0.95, 0.92, 1});
    cairo_fill(cr);
}

}  // namespace

// The functions above are private to this file, so this table is the way to reach them. The keys
// are the names callers look up and some differ from the function ("logo", "tilt", "hand"), so
// renaming a key breaks its users while renaming a function does not. An entry already in the map
// under the same key is replaced.
void addUiRecipes(RecipeMap& m) {
    m["room"] = room;
    m["solid"] = solid;
    m["panel"] = panel;
    m["plate"] = plate;
    m["word"] = word;
    m["title"] = title;
    m["star"] = star;
    m["glow"] = glow;
    m["tick"] = tick;
    m["dot"] = dot;
    m["streak"] = streak;
    m["bar"] = bar;
    m["ring"] = ring;
    m["logo"] = logoLetter;
    m["desk"] = desk;
    m["loader"] = loader;
    m["button"] = button;
    m["icon"] = iconRecipe;
    m["tilt"] = tiltHint;
    m["keyshint"] = keysHint;
    m["hand"] = pointingHand;
}

}  // namespace assetgen
