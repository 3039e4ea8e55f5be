// Composes each patient as the treatment scenes do: the body, and in its own coordinates (y up)
// the two eyes, the pupils moved inwards by d and 10 down, and the smiling mouth.
#include "figures.h"

#include <cairo.h>

#include <cstdio>
#include <map>

#include "draw.h"

namespace assetgen {

namespace {

bool pair(const std::string& s, double& x, double& y) { return std::sscanf(s.c_str(), "%lf%*[,:]%lf", &x, &y) == 2; }

void place(cairo_t* cr, const Rendered* r, double cx, double cyUp, double bodyH, double scale = 1.0) {
    if (!r) return;
    cairo_save(cr);
    cairo_translate(cr, cx, bodyH - cyUp);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, r->surface, -r->w / 2.0, -r->h / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Draws r centred at design point (x, y) (y up) of a 1024 x 768 screen.
void atDesign(cairo_t* cr, const Rendered* r, double x, double y, double scale) { place(cr, r, x, y, 768, scale); }

}  // namespace

// The patient as the examination scenes show it (squint, lazy eye, short sight): body heights 420
// (patients 1, 5), 320 (2, 4, 6), 385 (3), 25 to the right but for patient 1, scale 0.85; a
// spectacle frame as the frame scenes place it; the eye targets of the scenes outlined in red.
static bool writeSceneMocks(const Manifest& m, const std::vector<Rendered>& fullSet, const std::string& folder,
                     std::string& error) {
    std::map<std::string, const Rendered*> byName;
    for (auto& r : fullSet) byName[r.spec->name] = &r;
    auto get = [&](const std::string& n) -> const Rendered* {
        auto it = byName.find(n);
        return it == byName.end() ? nullptr : it->second;
    };
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1536, 768);
    cairo_t* sc = cairo_create(sheet);
    for (auto& im : m.images) {
        if (im.recipe != "body") continue;
        int p = static_cast<int>(paramNum(im.params, "patient", 0));
        std::string name = std::to_string(p) + patientLook(p).name;
        double ax, ay, bx, by, mx, my;
        if (!pair(param(im.params, "eyeA"), ax, ay) || !pair(param(im.params, "eyeB"), bx, by) ||
            !pair(param(im.params, "mouth"), mx, my)) {
            error = im.where + ": body needs eyeA, eyeB and mouth";
            return false;
        }
        double d = paramNum(im.params, "d", 5);
        double bodyX = p == 1 ? 458 : 483, bodyY = (p == 1 || p == 5) ? 420 : p == 3 ? 385 : 320;
        const double k = 0.85;
        auto local = [&](double x, double y, double& sx, double& sy) {
            sx = bodyX + k * (x - im.width / 2.0);
            sy = bodyY + k * (y - im.height / 2.0);
        };
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
        cairo_t* cr = cairo_create(s);
        const Rendered* bg = get(p % 2 ? "BG1.png" : "BG2.png");
        atDesign(cr, bg, 512, 384, 1);
        double sx, sy;
        local(ax, ay, sx, sy);
        atDesign(cr, get("SceneChara/Mata" + name + "A.png"), sx, sy, k);
        local(bx, by, sx, sy);
        atDesign(cr, get("SceneChara/Mata" + name + "B.png"), sx, sy, k);
        atDesign(cr, get(im.name), bodyX, bodyY, k);
        local(ax + d, ay - 10, sx, sy);
        atDesign(cr, get("SceneChara/Pupil.png"), sx, sy, k);
        local(bx - d, by - 10, sx, sy);
        atDesign(cr, get("SceneChara/Pupil.png"), sx, sy, k);
        local(mx, my, sx, sy);
        atDesign(cr, get(p == 2 ? "SceneChara/Mulut1CemanisSenyum.png" : "SceneChara/Mulut1Senyum.png"), sx, sy, k);
        int frame = p == 5 ? 5 : p == 6 ? 13 : p;
        double fx = frame == 13 ? 520 : 505, fy = frame == 5 ? 330 : frame == 13 ? 355 : 350;
        atDesign(cr, get("SceneRabunBerat6PilihFrame/FrameKacaMata" + std::to_string(frame) + ".png"), fx, fy,
                 frame == 5 ? 1.25 : 0.85);
        atDesign(cr, get("PanelAlatBawah.png"), 506, 52, 1);
        atDesign(cr, get("ButtonHome1.png"), 61, 710, 1);
        cairo_set_source_rgba(cr, 1, 0, 0, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_rectangle(cr, 460, 768 - 500, 100, 100);
        cairo_rectangle(cr, 645, 768 - 500, 100, 100);
        cairo_stroke(cr);
        cairo_destroy(cr);
        writePng(s, folder + "/scene" + name + ".png");
        cairo_save(sc);
        cairo_translate(sc, ((p - 1) % 3) * 512, ((p - 1) / 3) * 384);
        cairo_scale(sc, 0.5, 0.5);
        cairo_set_source_surface(sc, s, 0, 0);
        cairo_paint(sc);
        cairo_restore(sc);
        cairo_surface_destroy(s);
    }
    cairo_destroy(sc);
    writePng(sheet, folder + "/scenes.png");
    cairo_surface_destroy(sheet);
    return true;
}

// The colour plate scene's geometry: each plate at (512, 298) scale 0.9 with its guide lines
// (offsets and scales as their manifest rows say) and the checkpoints as red dots.
static void writePlateSheet(const Manifest& m, const std::map<std::string, const Rendered*>& byName, const std::string& folder) {
    const int cell = 440;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cell * 3, cell * 3);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (auto& im : m.images) {
        if (im.recipe != "colourplate") continue;
        int n = im.name.back() == 'g' ? im.name[im.name.size() - 5] - '0' : 0;
        if (n < 1 || n > 9) continue;
        cairo_save(cr);
        cairo_translate(cr, ((n - 1) % 3) * cell - (512 - cell / 2.0), ((n - 1) / 3) * cell - (768 - 298 - cell / 2.0));
        cairo_rectangle(cr, 512 - cell / 2.0, 768 - 298 - cell / 2.0, cell, cell);
        cairo_clip(cr);
        place(cr, byName.at(im.name), 512, 298, 768, 0.9);
        for (auto& line : m.images) {
            if (line.recipe != "guidepath") continue;
            // Lines that share a point with the plate's strokes belong to it.
            std::string pts = param(line.params, "paths");
            if (param(im.params, "paths").find(pts.substr(0, pts.find(' '))) == std::string::npos) continue;
            double cx = 0, cy = 0;
            std::sscanf(param(line.params, "centre").c_str(), "%lf:%lf", &cx, &cy);
            place(cr, byName.at(line.name), cx, cy, 768, paramNum(line.params, "scale", 1));
        }
        std::string paths = param(im.params, "paths");
        for (size_t i = 0; i < paths.size();) {
            double x, y;
            int used = 0;
            if (std::sscanf(paths.c_str() + i, "%lf:%lf%n", &x, &y, &used) == 2 && used > 0) {
                ellipsePath(cr, x, 768 - y, 5, 5);
                cairo_set_source_rgb(cr, 0.9, 0, 0);
                cairo_fill(cr);
                i += static_cast<size_t>(used);
            } else {
                ++i;
            }
        }
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    writePng(sheet, folder + "/plates.png");
    cairo_surface_destroy(sheet);
}

bool writeFigureSheets(const Manifest& m, const std::vector<Rendered>& fullSet, const std::string& folder,
                       std::string& error) {
    std::map<std::string, const Rendered*> byName;
    for (auto& r : fullSet) byName[r.spec->name] = &r;
    auto get = [&](const std::string& n) -> const Rendered* {
        auto it = byName.find(n);
        return it == byName.end() ? nullptr : it->second;
    };
    const int cellW = 640, cellH = 780;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cellW * 3, cellH * 2);
    cairo_t* sc = cairo_create(sheet);
    cairo_set_source_rgb(sc, 0.85, 0.93, 0.98);
    cairo_paint(sc);
    int done = 0;
    for (auto& im : m.images) {
        if (im.recipe != "body") continue;
        int p = static_cast<int>(paramNum(im.params, "patient", 0));
        const PatientLook& look = patientLook(p);
        std::string name = std::to_string(p) + look.name;
        double ax, ay, bx, by, mx, my;
        if (!pair(param(im.params, "eyeA"), ax, ay) || !pair(param(im.params, "eyeB"), bx, by) ||
            !pair(param(im.params, "mouth"), mx, my)) {
            error = im.where + ": body needs eyeA, eyeB and mouth";
            return false;
        }
        double d = paramNum(im.params, "d", 5);
        const Rendered* body = get(im.name);
        std::string mouth = p == 2 ? "SceneChara/Mulut1CemanisSenyum.png" : "SceneChara/Mulut1Senyum.png";
        cairo_surface_t* fig = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, body->w, body->h);
        cairo_t* cr = cairo_create(fig);
        // The scenes put the eyes below the body (z -1) where the body leaves the eye holes open.
        place(cr, get("SceneChara/Mata" + name + "A.png"), ax, ay, im.height);
        place(cr, get("SceneChara/Mata" + name + "B.png"), bx, by, im.height);
        place(cr, body, im.width / 2.0, im.height / 2.0, im.height);
        place(cr, get("SceneChara/Pupil.png"), ax + d, ay - 10, im.height);
        place(cr, get("SceneChara/Pupil.png"), bx - d, by - 10, im.height);
        place(cr, get(mouth), mx, my, im.height);
        cairo_destroy(cr);
        writePng(fig, folder + "/patient" + std::to_string(p) + look.name + ".png");
        int col = (p - 1) % 3, row = (p - 1) / 3;
        double k = std::min((cellW - 20.0) / body->w, (cellH - 60.0) / body->h);
        cairo_save(sc);
        cairo_translate(sc, col * cellW + (cellW - body->w * k) / 2, row * cellH + 10);
        cairo_scale(sc, k, k);
        cairo_set_source_surface(sc, fig, 0, 0);
        cairo_paint(sc);
        cairo_restore(sc);
        TextStyle ts;
        ts.size = 34;
        drawText(sc, std::to_string(p) + " " + look.name, col * cellW + cellW / 2.0, row * cellH + cellH - 30, cellW, ts);
        cairo_surface_destroy(fig);
        ++done;
    }
    cairo_destroy(sc);
    writePng(sheet, folder + "/patients.png");
    cairo_surface_destroy(sheet);
    if (done != 6) {
        error = "expected six patient bodies, found " + std::to_string(done);
        return false;
    }
    writePlateSheet(m, byName, folder);
    return writeSceneMocks(m, fullSet, folder, error);
}

}  // namespace assetgen
