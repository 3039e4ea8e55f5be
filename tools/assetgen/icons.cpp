// The small pictograms of buttons and dialogs: home, close, play, video, no connection, mail, info,
// music, star, replay, shop bag, parents, social sites, language flags, more games, heart, arrow.
#include <cmath>

#include "draw.h"

namespace assetgen {

namespace {

// Draws one small picture, picked by a text key, into a cairo context whose origin is the top left
// corner of a w by h box. Shapes are placed from the centre cx, cy and scaled by the shorter side
// s, so they keep their proportions in a box that is not square. Each branch builds a path and
// then paints it with cartoon or strokeKeep. The order of painting is the order of layers.
// strokeKeep leaves the path in place, so a branch that goes on to another shape clears it first.
const Rgba kInk{0.2, 0.12, 0.25, 1};
const Rgba kWhite{1, 1, 1, 1};

}  // namespace

// Compares kind with each known key in turn; a key that matches none draws nothing and reports
// nothing. For w = 120 and h = 80, cx is 60, cy is 40 and s is 80, so the roof tip of "home" lies
// at y = 8.
void drawIcon(cairo_t* cr, const std::string& kind, double w, double h) {
    cairo_save(cr);
    double cx = w / 2, cy = h / 2, s = std::min(w, h);
    if (kind == "home") {
        cairo_move_to(cr, cx, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.42, cy);
        cairo_line_to(cr, cx + s * 0.3, cy);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.38);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.38);
        cairo_line_to(cr, cx - s * 0.3, cy);
        cairo_line_to(cr, cx - s * 0.42, cy);
        cairo_close_path(cr);
        cartoon(cr, kWhite, 4);
        // The door starts 0.1 s below the centre and is 0.28 s high, so it ends at 0.38 s, on the
        // base line of the walls.
        roundRectPath(cr, cx - s * 0.09, cy + s * 0.1, s * 0.18, s * 0.28, 4);
        cartoon(cr, {0.85, 0.45, 0.2, 1}, 3);
    } else if (kind == "close") {
        cairo_move_to(cr, cx - s * 0.25, cy - s * 0.25);
        cairo_line_to(cr, cx + s * 0.25, cy + s * 0.25);
        cairo_move_to(cr, cx + s * 0.25, cy - s * 0.25);
        cairo_line_to(cr, cx - s * 0.25, cy + s * 0.25);
        // The same path is stroked twice. Ink 0.2 s wide under white 0.12 s wide leaves a dark rim
        // of 0.04 s on either side, so the wide stroke must come first.
        strokeKeep(cr, kInk, s * 0.2);
        strokeKeep(cr, kWhite, s * 0.12);
    } else if (kind == "play" || kind == "video") {
        if (kind == "video") {
            roundRectPath(cr, cx - s * 0.45, cy - s * 0.32, s * 0.9, s * 0.64, s * 0.1);
            cartoon(cr, {0.95, 0.3, 0.3, 1}, 4);
        }
        // k is half the height of the triangle as a share of s. Inside the video frame, which
        // reaches 0.32 s up and down, it shrinks to 0.2 to leave a margin.
        double k = kind == "video" ? 0.2 : 0.32;
        cairo_move_to(cr, cx - s * k * 0.8, cy - s * k);
        cairo_line_to(cr, cx + s * k, cy);
        cairo_line_to(cr, cx - s * k * 0.8, cy + s * k);
        cairo_close_path(cr);
        cartoon(cr, kWhite, 4);
    } else if (kind == "videostar" || kind == "videofail") {
        // The nested call works out its own centre and size from the reduced height, while the
        // badge below still uses the full box. In a 100 by 100 box the video picture is centred at
        // y = 40 with s = 80, and the badge goes near the lower right corner.
        drawIcon(cr, "video", w, h * 0.8);
        if (kind == "videostar") {
            starPath(cr, cx + s * 0.32, cy + s * 0.3, s * 0.2, s * 0.1, 5);
            cartoon(cr, {1, 0.8, 0.1, 1}, 3);
        } else {
            ellipsePath(cr, cx + s * 0.3, cy + s * 0.3, s * 0.17, s * 0.17);
            cartoon(cr, {0.3, 0.3, 0.35, 1}, 3);
            TextStyle ts;
            ts.size = s * 0.25;
            ts.outlineWidth = 0;
            drawText(cr, "!", cx + s * 0.3, cy + s * 0.3, s * 0.3, ts);
        }
    } else if (kind == "nowifi") {
        for (int i = 0; i < 3; ++i) {
            // Angles run clockwise from the right because y grows downwards, so -144 to -36
            // degrees is a fan opening upwards. The radii are 0.15, 0.29 and 0.43 s around one
            // shared point.
            cairo_arc(cr, cx, cy + s * 0.25, s * (0.15 + 0.14 * i), -M_PI * 0.8, -M_PI * 0.2);
            strokeKeep(cr, {0.3, 0.55, 0.95, 1}, s * 0.07);
            // Without this, cairo_arc would draw a line from the end of this arc to the start of
            // the next, and the old arc would be stroked again.
            cairo_new_path(cr);
        }
        ellipsePath(cr, cx, cy + s * 0.25, s * 0.05, s * 0.05);
        setColour(cr, {0.3, 0.55, 0.95, 1});
        cairo_fill(cr);
        cairo_move_to(cr, cx - s * 0.38, cy - s * 0.38);
        cairo_line_to(cr, cx + s * 0.38, cy + s * 0.38);
        strokeKeep(cr, {0.95, 0.2, 0.2, 1}, s * 0.08);
    } else if (kind == "mail") {
        roundRectPath(cr, cx - s * 0.42, cy - s * 0.28, s * 0.84, s * 0.56, 6);
        cartoon(cr, kWhite, 4);
        cairo_move_to(cr, cx - s * 0.4, cy - s * 0.25);
        cairo_line_to(cr, cx, cy + s * 0.05);
        cairo_line_to(cr, cx + s * 0.4, cy - s * 0.25);
        strokeKeep(cr, {0.4, 0.4, 0.5, 1}, 4);
    } else if (kind == "info") {
        ellipsePath(cr, cx, cy, s * 0.42, s * 0.42);
        cartoon(cr, {0.3, 0.6, 1, 1}, 4);
        TextStyle ts;
        ts.size = s * 0.6;
        ts.family = "DejaVu Serif";
        drawText(cr, "i", cx, cy, s * 0.5, ts);
    } else if (kind == "musicon" || kind == "musicoff") {
        ellipsePath(cr, cx - s * 0.18, cy + s * 0.22, s * 0.14, s * 0.11);
        ellipsePath(cr, cx + s * 0.22, cy + s * 0.14, s * 0.14, s * 0.11);
        cartoon(cr, {0.3, 0.3, 0.4, 1}, 3);
        // One open line makes both stems and the beam. The stems stand 0.01 s inside the right
        // edges of the two heads, so they join without a gap.
        cairo_move_to(cr, cx - s * 0.05, cy + s * 0.22);
        cairo_line_to(cr, cx - s * 0.05, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.35, cy - s * 0.38);
        cairo_line_to(cr, cx + s * 0.35, cy + s * 0.14);
        strokeKeep(cr, {0.3, 0.3, 0.4, 1}, s * 0.07);
        cairo_new_path(cr);
        if (kind == "musicoff") {
            cairo_move_to(cr, cx - s * 0.4, cy - s * 0.4);
            cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
            strokeKeep(cr, {0.95, 0.2, 0.2, 1}, s * 0.09);
        }
    } else if (kind == "star") {
        starPath(cr, cx, cy, s * 0.45, s * 0.22, 5);
        cartoon(cr, {1, 0.8, 0.1, 1}, 3);
    } else if (kind == "replay" || kind == "reload") {
        // The arc sweeps 306 degrees, from -54 to 252, and leaves a gap at the top for the arrow
        // head.
        cairo_arc(cr, cx, cy, s * 0.3, -M_PI * 0.3, M_PI * 1.4);
        strokeKeep(cr, kInk, s * 0.16);
        strokeKeep(cr, kWhite, s * 0.1);
        cairo_new_path(cr);
        // This is the starting point of the arc, about 0.18 s right of the centre and 0.24 s above
        // it. The arrow head is built around it, so a change of the start angle or radius has to
        // be made here too.
        double ax = cx + s * 0.3 * std::cos(-M_PI * 0.3), ay = cy + s * 0.3 * std::sin(-M_PI * 0.3);
        cairo_move_to(cr, ax - s * 0.16, ay - s * 0.08);
        cairo_line_to(cr, ax + s * 0.12, ay - s * 0.14);
        cairo_line_to(cr, ax + s * 0.06, ay + s * 0.16);
        cairo_close_path(cr);
        cartoon(cr, kWhite, 3);
    } else if (kind == "bag") {
        roundRectPath(cr, cx - s * 0.35, cy - s * 0.15, s * 0.7, s * 0.55, 8);
        cartoon(cr, {1, 0.6, 0.2, 1}, 4);
        // From pi to 2 pi is the upper half circle, centred on the top edge of the bag, so the
        // handle stands on it.
        cairo_arc(cr, cx, cy - s * 0.15, s * 0.18, M_PI, 2 * M_PI);
        strokeKeep(cr, kInk, s * 0.06);
        cairo_new_path(cr);
        starPath(cr, cx, cy + s * 0.12, s * 0.15, s * 0.07, 5);
        cartoon(cr, {1, 0.9, 0.2, 1}, 2);
    } else if (kind == "parents") {
        for (int i = 0; i < 2; ++i) {
            // The left figure is a little larger. Its body reaches 0.03 s past the centre and the
            // right one starts just left of it, so the second figure slightly overlaps the first.
            double x = cx + (i ? s * 0.18 : -s * 0.18), r = s * (i ? 0.13 : 0.15);
            ellipsePath(cr, x, cy - s * 0.18, r, r);
            cartoon(cr, {1, 0.82, 0.65, 1}, 3);
            roundRectPath(cr, x - r * 1.4, cy, r * 2.8, s * 0.38, r);
            cartoon(cr, i ? Rgba{1, 0.45, 0.6, 1} : Rgba{0.35, 0.55, 0.95, 1}, 3);
        }
    } else if (kind == "facebook" || kind == "twitter" || kind == "google" || kind == "instagram") {
        Rgba col = kind == "facebook"  ? Rgba{0.23, 0.35, 0.6, 1}
                   : kind == "twitter" ? Rgba{0.11, 0.63, 0.95, 1}
                   : kind == "google"  ? Rgba{0.86, 0.29, 0.22, 1}
                                       : Rgba{0.76, 0.2, 0.55, 1};
        roundRectPath(cr, cx - s * 0.45, cy - s * 0.45, s * 0.9, s * 0.9, s * 0.2);
        cartoon(cr, col, 4);
        TextStyle ts;
        ts.size = s * 0.6;
        ts.outlineWidth = 0;
        ts.family = "DejaVu Sans";
        const char* letter = kind == "facebook" ? "f" : kind == "twitter" ? "t" : kind == "google" ? "g+" : "";
        if (kind == "instagram") {
            roundRectPath(cr, cx - s * 0.28, cy - s * 0.28, s * 0.56, s * 0.56, s * 0.14);
            strokeKeep(cr, kWhite, s * 0.07);
            // Clears the rounded frame, which would otherwise be stroked a second time with the
            // circle.
            cairo_new_path(cr);
            ellipsePath(cr, cx, cy, s * 0.13, s * 0.13);
            strokeKeep(cr, kWhite, s * 0.07);
            cairo_new_path(cr);
        } else {
            drawText(cr, letter, cx, cy, s * 0.8, ts);
        }
    } else if (kind == "flag_id" || kind == "flag_en") {
        roundRectPath(cr, cx - s * 0.42, cy - s * 0.3, s * 0.84, s * 0.6, 6);
        // A cairo clip can only be narrowed by further clipping, so this inner save lets the
        // outline below be drawn without it.
        cairo_save(cr);
        cairo_clip_preserve(cr);
        if (kind == "flag_id") {
            // The clip call kept the rounded path, so this first fill takes it in together with
            // the rectangle. The white half has to come second to cover the lower part.
            cairo_rectangle(cr, 0, 0, w, cy);
            setColour(cr, {0.9, 0.1, 0.15, 1});
            cairo_fill(cr);
            cairo_rectangle(cr, 0, cy, w, h);
            setColour(cr, kWhite);
            cairo_fill(cr);
        } else {
            cairo_rectangle(cr, 0, 0, w, h);
            setColour(cr, {0.1, 0.2, 0.55, 1});
            cairo_fill(cr);
            // The diagonals run between the corners of the whole box, not of the flag; the clip
            // trims them.
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, w, h);
            cairo_move_to(cr, w, 0);
            cairo_line_to(cr, 0, h);
            strokeKeep(cr, kWhite, s * 0.1);
            // Drops the diagonals, or the two wider strokes of the upright cross would be applied
            // to them as well.
            cairo_new_path(cr);
            cairo_move_to(cr, cx, 0);
            cairo_line_to(cr, cx, h);
            cairo_move_to(cr, 0, cy);
            cairo_line_to(cr, w, cy);
            strokeKeep(cr, kWhite, s * 0.14);
            strokeKeep(cr, {0.85, 0.1, 0.15, 1}, s * 0.08);
            cairo_new_path(cr);
        }
        cairo_restore(cr);
        // The outline is drawn after the clip is gone, since the clip would cut off the outer half
        // of its stroke.
        roundRectPath(cr, cx - s * 0.42, cy - s * 0.3, s * 0.84, s * 0.6, 6);
        strokeKeep(cr, kInk, 3);
    } else if (kind == "more") {
        for (int i = 0; i < 4; ++i) {
            const int column = i % 2, row = i / 2;
            // Tiles of 0.36 s at steps of 0.44 s leave gaps of 0.08 s and span exactly -0.4 to 0.4
            // s. For i = 3, column and row are both 1, the lower right tile.
            roundRectPath(cr, cx - s * 0.4 + column * s * 0.44, cy - s * 0.4 + row * s * 0.44, s * 0.36, s * 0.36, 6);
            const Rgba cols[4] = {{1, 0.4, 0.4, 1}, {0.4, 0.8, 0.4, 1}, {0.4, 0.6, 1, 1}, {1, 0.8, 0.2, 1}};
            cartoon(cr, cols[i], 3);
        }
    } else if (kind == "heart") {
        cairo_move_to(cr, cx, cy + s * 0.35);
        // Two mirrored curves run from the bottom tip to the notch and back; keep their control
        // points symmetrical about cx.
        cairo_curve_to(cr, cx - s * 0.6, cy - s * 0.05, cx - s * 0.3, cy - s * 0.5, cx, cy - s * 0.18);
        cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.5, cx + s * 0.6, cy - s * 0.05, cx, cy + s * 0.35);
        cartoon(cr, {1, 0.3, 0.45, 1}, 3);
    } else if (kind == "arrow") {
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.12);
        cairo_line_to(cr, cx + s * 0.05, cy - s * 0.12);
        cairo_line_to(cr, cx + s * 0.05, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.4, cy);
        cairo_line_to(cr, cx + s * 0.05, cy + s * 0.3);
        cairo_line_to(cr, cx + s * 0.05, cy + s * 0.12);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.12);
        cairo_close_path(cr);
        cartoon(cr, kWhite, 4);
    }
    cairo_restore(cr);
}

}  // namespace assetgen
