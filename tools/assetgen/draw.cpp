// Drawing helpers and the recipe registry.
#include "draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace assetgen {

// Each digit pair is read in base 16 and divided by 255, so "#ff8000" gives r 1, g about 0.502 and
// b 0. Alpha stays 1 unless the nine-character form brings its own.
Rgba parseColour(const std::string& text, Rgba fallback) {
    if (text.size() != 7 && text.size() != 9) return fallback;
    if (text[0] != '#') return fallback;
    auto hex = [&](size_t i) {
        return static_cast<double>(std::strtol(text.substr(i, 2).c_str(), nullptr, 16)) / 255.0;
    };
    Rgba c{hex(1), hex(3), hex(5), 1};
    if (text.size() == 9) c.a = hex(7);
    return c;
}

// Alpha is blended too. t is not clamped: 0 gives a, 1 gives b, and values outside that range
// overshoot.
Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The target takes over c's alpha, so only the colour moves. A channel of 0.4 becomes 0.55 with
// amount 0.25 and 0.36 with -0.1; amounts belong in -1 to 1.
Rgba shade(Rgba c, double amount) {
    Rgba target = amount > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
    return mix(c, target, std::fabs(amount));
}

Rgba withAlpha(Rgba c, double a) {
    c.a = a;
    return c;
}

void setColour(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Opposite corners would overlap with a larger radius; a 20 x 10 box asked for radius 10 gets
    // 5.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// A zero scale would put the context into an error state, hence the early return, which adds
// nothing to the path. The scale is undone before anyone strokes, so the outline keeps an even
// width.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Corners alternate between the two radii, starting straight up when turn is 0; five points give
// ten corners 36 degrees apart.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2) ? inner : outer;
        double a = -M_PI / 2 + turn + i * M_PI / points;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this drops only the local one.
    cairo_pattern_destroy(p);
}

// Beyond r the outer colour carries on, as cairo pads gradients by default. The path is kept for a
// following stroke.
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void strokeKeep(cairo_t* cr, Rgba c, double width) {
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

void cartoon(cairo_t* cr, Rgba fill, double outline) {
    double x0, y0, x1, y1;
    // The extents are taken first so that the gradient spans exactly the height of this shape.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    fillVertical(cr, y0, y1, shade(fill, 0.25), shade(fill, -0.1));
    if (outline > 0) strokeKeep(cr, shade(fill, -0.55), outline);
    // The fill and stroke above both keep the path; without this the next shape would be added to
    // it.
    cairo_new_path(cr);
}

void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, const TextStyle& st) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '~' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last line has no break after it. Empty text therefore still gives one line, and the line
    // count below is at least 1.
    lines.push_back(cur);
    cairo_save(cr);
    cairo_select_font_face(cr, st.family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           st.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    double size = st.size;
    // Each round shrinks the font by 6 percent until the widest line plus outline fits. At size
    // 40, a 200-wide line with outline 6 and limit 190 needs two steps, to about 35.3. Below size
    // 8 it gives up, so very long text can stay too wide.
    for (int guard = 0; guard < 60; ++guard) {
        cairo_set_font_size(cr, size);
        double widest = 0;
        for (auto& l : lines) {
            cairo_text_extents_t e;
            cairo_text_extents(cr, l.c_str(), &e);
            widest = std::max(widest, e.x_advance);
        }
        if (widest + st.outlineWidth <= maxWidth || size < 8) break;
        size *= 0.94;
    }
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    double lineH = size * 1.1;
    // Centres the block of lines on cy: three lines at size 40 are 44 apart, so the first sits 44
    // above cy.
    double top = cy - lineH * (static_cast<double>(lines.size()) - 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, lines[i].c_str(), &e);
        double x = cx - e.x_advance / 2;
        // Text is placed by its baseline; half of ascent minus descent moves it down so the
        // letters centre on the line.
        double y = top + lineH * static_cast<double>(i) + (fe.ascent - fe.descent) / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, lines[i].c_str());
        // The outline goes first and the fill covers its inner half, leaving about half of
        // outlineWidth visible around the letters.
        if (st.outlineWidth > 0) {
            setColour(cr, st.outline);
            cairo_set_line_width(cr, st.outlineWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        setColour(cr, st.fill);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The map is built once, on the first call, and the reference stays valid from then on. A new
// group of recipes has to be added to this list before renderImage can find it by name.
const RecipeMap& recipes() {
    static const RecipeMap map = [] {
        RecipeMap m;
        addUiRecipes(m);
        addPeopleRecipes(m);
        addToolRecipes(m);
        addTestRecipes(m);
        addDoctorRecipe(m);
        return m;
    }();
    return map;
}

}  // namespace assetgen
