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

}  // namespace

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
    return true;
}

}  // namespace assetgen
