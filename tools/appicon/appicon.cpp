// Draws the program's menu icon (an eye on a clinic-green tile with a red cross) at the hicolor
// sizes: appicon OUTDIR writes OUTDIR/<N>x<N>/apps/tarvo-klinik.png for every size.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};
constexpr const char* kName = "tarvo-klinik.png";
constexpr double kPi = std::numbers::pi;

void roundedSquare(cairo_t* cr, double x, double y, double side, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + side - radius, y + side - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + side - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

struct Rgb {
    double r, g, b;
};

void disc(cairo_t* cr, double x, double y, double radius, Rgb colour) {
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_fill(cr);
}

// Everything is drawn on a 100-unit tile, scaled to the size.
void drawIcon(cairo_t* cr, int size) {
    cairo_scale(cr, size / 100.0, size / 100.0);
    roundedSquare(cr, 4, 4, 92, 20);
    cairo_pattern_t* tile = cairo_pattern_create_linear(0, 4, 0, 96);
    cairo_pattern_add_color_stop_rgb(tile, 0, 0.36, 0.80, 0.74);
    cairo_pattern_add_color_stop_rgb(tile, 1, 0.13, 0.55, 0.52);
    cairo_set_source(cr, tile);
    cairo_fill(cr);
    cairo_pattern_destroy(tile);

    // The eye: an almond of two arcs, the iris, the pupil and a glint.
    cairo_move_to(cr, 12, 54);
    cairo_curve_to(cr, 30, 26, 70, 26, 88, 54);
    cairo_curve_to(cr, 70, 80, 30, 80, 12, 54);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, 0.10, 0.25, 0.30);
    cairo_stroke(cr);
    disc(cr, 50, 54, 16, {0.20, 0.50, 0.90});
    disc(cr, 50, 54, 7.5, {0.05, 0.05, 0.10});
    disc(cr, 55, 49, 3.5, {1, 1, 1});

    // The clinic's cross in the top right corner.
    disc(cr, 78, 22, 13, {1, 1, 1});
    cairo_set_source_rgb(cr, 0.88, 0.18, 0.20);
    cairo_rectangle(cr, 75, 13, 6, 18);
    cairo_rectangle(cr, 69, 19, 18, 6);
    cairo_fill(cr);
}

bool writeIcon(const std::filesystem::path& dir, int size) {
    const std::filesystem::path folder = dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    drawIcon(cr, size);
    cairo_destroy(cr);
    const std::string path = (folder / kName).string();
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) std::fprintf(stderr, "appicon: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: appicon OUTDIR\n");
        return 2;
    }
    for (int size : kSizes) {
        if (!writeIcon(argv[1], size)) return 1;
    }
    return 0;
}
