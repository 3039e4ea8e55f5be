// Composes each patient as the treatment scenes do: the body, and in its own coordinates (y up)
// the two eyes, the pupils moved inwards by d and 10 down, and the smiling mouth.
#include "figures.h"

#include <cairo.h>

#include <cstdio>
#include <map>

#include "draw.h"
#include "layout/FigureLayout.h"
#include "layout/RosterLayout.h"

namespace assetgen {

namespace {

// Reads two numbers parted by commas or colons, so "120:85" and "120,85" both give 120 and 85. The
// separator is skipped and not counted, hence the comparison with 2. On failure x and y may be
// unset, so use them only after a true result.
bool pair(const std::string& s, double& x, double& y) { return std::sscanf(s.c_str(), "%lf%*[,:]%lf", &x, &y) == 2; }

// Paints r centred at (cx, cyUp), where cyUp counts upwards from the bottom of a space bodyH high,
// while cairo counts down from the top: 298 in a 768-high space becomes 470. A null r draws
// nothing, which lets callers pass on a failed lookup.
void place(cairo_t* cr, const Rendered* r, double cx, double cyUp, double bodyH, double scale = 1.0) {
    if (!r) return;
    cairo_save(cr);
    cairo_translate(cr, cx, bodyH - cyUp);
    // Scaling after the move, and drawing from minus half the size, makes the image grow around
    // its own centre without shifting it.
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, r->surface, -r->w / 2.0, -r->h / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Draws r centred at design point (x, y) (y up) of a 1024 x 768 screen.
void atDesign(cairo_t* cr, const Rendered* r, double x, double y, double scale) { place(cr, r, x, y, 768, scale); }

}  // namespace

// The patient as the examination scenes show it (squint, lazy eye, short sight), placed by the
// game's figure layout (examination body heights); a spectacle frame as the frame scenes place
// it; the eye targets of the scenes outlined in red.
// treatment false: the examination scenes (frames on the face); true: the eye-discharge scene
// (discharge body heights; red eyes under drooping lids; its five tools).
static bool writeSceneMocks(const Manifest& m, const std::vector<Rendered>& fullSet, const std::string& folder,
                            bool treatment, std::string& error) {
    // The map holds pointers into fullSet, which must not be resized while it is in use. If two
    // images share a name, the later one wins.
    std::map<std::string, const Rendered*> byName;
    for (auto& r : fullSet) byName[r.entry->name] = &r;
    auto get = [&](const std::string& n) -> const Rendered* {
        auto it = byName.find(n);
        return it == byName.end() ? nullptr : it->second;
    };
    // Room for three columns and two rows of 1024 x 768 screens at half size, 512 x 384 each.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1536, 768);
    cairo_t* sc = cairo_create(sheet);
    for (auto& im : m.images) {
        if (im.recipe != "body") continue;
        int p = static_cast<int>(paramNum(im.params, "patient", 0));
        // Patients count from 1, so patient 5 goes to column 1, row 1, the middle of the lower
        // row.
        const int sheetColumn = (p - 1) % 3, sheetRow = (p - 1) / 3;
        std::string name = std::to_string(p) + patientLook(p).name;
        double ax, ay, bx, by, mx, my;
        // The coordinates have no starting values; everything below relies on all three pairs
        // having been read. A body without them ends the whole run, not just this patient.
        if (!pair(param(im.params, "eyeA"), ax, ay) || !pair(param(im.params, "eyeB"), bx, by) ||
            !pair(param(im.params, "mouth"), mx, my)) {
            error = im.where + ": body needs eyeA, eyeB and mouth";
            return false;
        }
        double d = paramNum(im.params, "d", 5);
        const BodyHeights& heights = treatment ? kBodyHeightsDischarge : kBodyHeightsExamination;
        // Patient 1 stands at the layout's own x and the others are shifted by a fixed amount. The
        // height tables count from 0, hence p - 1.
        double bodyX = kFigureBodyDesign.x + (p == 1 ? 0 : kFigurePatientShift), bodyY = heights[size_t(p - 1)];
        const double k = kFigureBodyScale;
        // Turns a point of the body image (origin bottom left, y up) into a screen point,
        // measuring from the body's centre because that is where the body is placed. In a body 400
        // wide, x 250 lies 50 right of the centre and lands 50 * k right of bodyX. Parts drawn
        // with the same k therefore stay attached to the body.
        auto local = [&](double x, double y, double& sx, double& sy) {
            sx = bodyX + k * (x - im.width / 2.0);
            sy = bodyY + k * (y - im.height / 2.0);
        };
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
        cairo_t* cr = cairo_create(s);
        const Rendered* bg = get(p % 2 ? "BG1.png" : "BG2.png");
        atDesign(cr, bg, 512, 384, 1);
        double sx, sy;
        // Drawing order stands in for depth: the eyes go first so that the body covers their
        // edges, then the body, then the pupils and mouth on top of it.
        local(ax, ay, sx, sy);
        atDesign(cr, get("SceneChara/Mata" + name + "A.png"), sx, sy, k);
        local(bx, by, sx, sy);
        atDesign(cr, get("SceneChara/Mata" + name + "B.png"), sx, sy, k);
        atDesign(cr, get(im.name), bodyX, bodyY, k);
        // Eye A adds d and eye B subtracts it, so with eyes at x 200 and 300 and d 5 the pupils
        // sit at 205 and 295. The shift is made in body coordinates, before local scales it.
        local(ax + d, ay - 10, sx, sy);
        atDesign(cr, get("SceneChara/Pupil.png"), sx, sy, k);
        local(bx - d, by - 10, sx, sy);
        atDesign(cr, get("SceneChara/Pupil.png"), sx, sy, k);
        local(mx, my, sx, sy);
        std::string mouth = treatment ? "Mulut2Kesakitan" : "Mulut1Senyum";
        // Patient 2 has a mouth set of her own. Position 6 is just after the digit, so
        // "Mulut1Senyum" becomes "Mulut1CemanisSenyum".
        if (p == 2) mouth.insert(6, "Cemanis");
        atDesign(cr, get("SceneChara/" + mouth + ".png"), sx, sy, k);
        if (treatment) {
            // Redness over each eye, the eyelid on it at the table's offset (in the eye's own space).
            for (int e = 0; e < 2; ++e) {
                std::string ab = e ? "B" : "A";
                double ex = e ? bx : ax, ey = e ? by : ay, lx, ly;
                pair(param(im.params, e ? "lidB" : "lidA"), lx, ly);
                const Rendered* red = get("SceneChara/Iritasi" + name + ab + ".png");
                local(ex, ey, sx, sy);
                atDesign(cr, red, sx, sy, k);
                // The lid offset counts from the lower left corner of the redness image, so half
                // its size is taken off the eye's centre first. With the eye at x 300, an image 80
                // wide and an offset of 40, the lid is centred on 300 again. Pixel sizes serve as
                // design points here, which holds for images rendered at scale 1.
                local(ex - red->w / 2.0 + lx, ey - red->h / 2.0 + ly, sx, sy);
                atDesign(cr, get("SceneChara/Kelopak" + name + ab + ".png"), sx, sy, k);
            }
            struct Tool {
                const char* image;
                double x, y;
            };
            // Listed from back to front: the panel must come before the tools that lie on it, and
            // the mark comes after the tool it overlaps. Positions are image centres on the 1024 x
            // 768 screen, y up.
            const Tool tools[] = {{"PanelAlatBawah.png", 506, 52}, {"IconPipet1.png", 225, 56},
                                  {"IconTisu.png", 357, 84},       {"IconLup.png", 495, 53},
                                  {"IconLaser.png", 631, 56},      {"IconPinset.png", 763, 47},
                                  {"Marked.png", 238, 62},         {"ButtonHome1.png", 61, 710}};
            for (auto& t : tools) atDesign(cr, get(t.image), t.x, t.y, 1);
            cairo_destroy(cr);
            writePng(s, folder + "/treatment" + name + ".png");
            // Adds the finished screen to the overview at half size. Save and restore keep the
            // move and scale of one patient from piling up on the next.
            cairo_save(sc);
            cairo_translate(sc, sheetColumn * 512, sheetRow * 384);
            cairo_scale(sc, 0.5, 0.5);
            cairo_set_source_surface(sc, s, 0, 0);
            cairo_paint(sc);
            cairo_restore(sc);
            cairo_surface_destroy(s);
            // The treatment screen is complete and its context and surface are released; the rest
            // of the loop body belongs to the examination screen.
            continue;
        }
        // Patients 1 to 5 wear the frame with their own number, and patient 6 wears frame 13.
        // Frames 5 and 13 have their own positions below, and frame 5 alone is enlarged, to 1.25;
        // the others are drawn at 0.85.
        int frame = p == 5 ? 5 : p == 6 ? 13 : p;
        double fx = frame == 13 ? 520 : 505, fy = frame == 5 ? 330 : frame == 13 ? 355 : 350;
        atDesign(cr, get("SceneRabunBerat6PilihFrame/FrameKacaMata" + std::to_string(frame) + ".png"), fx, fy,
                 frame == 5 ? 1.25 : 0.85);
        atDesign(cr, get("PanelAlatBawah.png"), 506, 52, 1);
        atDesign(cr, get("ButtonHome1.png"), 61, 710, 1);
        cairo_set_source_rgba(cr, 1, 0, 0, 0.8);
        cairo_set_line_width(cr, 2);
        // The target spans y 400 to 500 counted upwards. Cairo wants the top edge counted
        // downwards, which is 768 - 500 = 268, so the square runs from 268 to 368.
        cairo_rectangle(cr, 460, 768 - 500, 100, 100);
        cairo_rectangle(cr, 645, 768 - 500, 100, 100);
        cairo_stroke(cr);
        cairo_destroy(cr);
        writePng(s, folder + "/scene" + name + ".png");
        cairo_save(sc);
        cairo_translate(sc, sheetColumn * 512, sheetRow * 384);
        cairo_scale(sc, 0.5, 0.5);
        cairo_set_source_surface(sc, s, 0, 0);
        cairo_paint(sc);
        cairo_restore(sc);
        cairo_surface_destroy(s);
    }
    cairo_destroy(sc);
    // The two passes write to the same folder; different names for the sheets and the single
    // screens keep one from overwriting the other.
    writePng(sheet, folder + (treatment ? "/treatments.png" : "/scenes.png"));
    cairo_surface_destroy(sheet);
    return true;
}

// The colour plate scene's geometry: each plate at (512, 298) scale 0.9 with its guide lines
// (offsets and scales as their manifest rows say) and the checkpoints as red dots.
static void writePlateSheet(const Manifest& m, const std::map<std::string, const Rendered*>& byName,
                            const std::string& folder) {
    // Nine plates fill a grid of three by three square cells.
    const int cell = 440;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cell * 3, cell * 3);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (auto& im : m.images) {
        if (im.recipe != "colourplate") continue;
        // The plate number is the character just before a four-letter ending such as ".png". A
        // name ending in "7.png" gives 7, which goes to column 0, row 2; anything outside 1 to 9
        // is left out.
        int n = im.name.back() == 'g' ? im.name[im.name.size() - 5] - '0' : 0;
        if (n < 1 || n > 9) continue;
        cairo_save(cr);
        const int column = (n - 1) % 3, row = (n - 1) / 3;
        // Moves the plate's screen centre, (512, 470) counted from the top, to the centre of its
        // cell. For plate 5 the shift is (148, 190), which brings it to (660, 660), the middle of
        // the middle cell. Everything after this can use plain screen coordinates.
        cairo_translate(cr, column * cell - (512 - cell / 2.0), row * cell - (768 - 298 - cell / 2.0));
        // The clip is set after the move, so it is given in screen coordinates too. It keeps guide
        // lines that reach past the cell out of the neighbouring plates, until the restore lifts
        // it.
        cairo_rectangle(cr, 512 - cell / 2.0, 768 - 298 - cell / 2.0, cell, cell);
        cairo_clip(cr);
        // Unlike the lookups that skip absent images, at() throws for a name that is not in the
        // map, so the plates and their guide lines must all have been rendered.
        place(cr, byName.at(im.name), 512, 298, 768, 0.9);
        for (auto& line : m.images) {
            if (line.recipe != "guidepath") continue;
            // Lines that share a point with the plate's strokes belong to it.
            std::string pts = param(line.params, "paths");
            // Only the first point of the line is compared, as text: for "300:200 340:260" the
            // plate's paths must contain "300:200". The points in both manifest rows therefore
            // have to be written in the same way.
            if (param(im.params, "paths").find(pts.substr(0, pts.find(' '))) == std::string::npos) continue;
            // A guide line whose row gives no centre is placed at (0, 0), the lower left corner of
            // the screen.
            double cx = 0, cy = 0;
            std::sscanf(param(line.params, "centre").c_str(), "%lf:%lf", &cx, &cy);
            place(cr, byName.at(line.name), cx, cy, 768, paramNum(line.params, "scale", 1));
        }
        std::string paths = param(im.params, "paths");
        // Walks through the text without needing to know its separators. For "300:200 340:260" the
        // first match uses 7 characters and the second 8, including the space, which number
        // reading skips. Where no pair starts, the scan moves on by one character, so the loop
        // always ends.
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

// One image of a screen: its centre in design points with y up, and its scale. The name is not
// copied, so it must outlive the item, as string literals do.
struct LayoutItem {
    const char* name;
    double x, y, scale;
};

// Screens as their layouts place the images on a 4:3 screen, for reviewing the front-end art
// together: the main menu (the doctor stands on his lower edge, behind the desk), the exit and
// star dialogs over the dimmed menu, the result panel, the parents' menu.
static void writeLayout(const std::map<std::string, const Rendered*>& byName, const std::string& file,
                        const std::vector<LayoutItem>& items, int dimAfter) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    cairo_t* cr = cairo_create(s);
    for (size_t i = 0; i < items.size(); ++i) {
        // dimAfter is the index of the first item above the overlay; the items before it are
        // darkened and the rest stay bright. With -1 no index matches and nothing is dimmed. The
        // cast keeps the comparison signed.
        if (static_cast<int>(i) == dimAfter) {  // a dialog's overlay: black at alpha 155
            cairo_set_source_rgba(cr, 0, 0, 0, 155 / 255.0);
            cairo_paint(cr);
        }
        auto found = byName.find(items[i].name);
        // Images that were not rendered are left out without a message, so a gap in the sheet
        // points to a name not found in the map.
        if (found != byName.end()) place(cr, found->second, items[i].x, items[i].y, 768, items[i].scale);
    }
    cairo_destroy(cr);
    writePng(s, file);
    cairo_surface_destroy(s);
}

// Draws one PNG per screen. The menu list is built first because both dialogs start from a copy of
// it.
static void writeLayoutSheets(const std::map<std::string, const Rendered*>& byName, const std::string& folder) {
    // Later items cover earlier ones, so the order matters: backdrop first, then the doctor, the
    // desk in front of him, and the panels before their buttons.
    const std::vector<LayoutItem> menu = {{"BG1.png", 512, 384, 1},
                                          {"SceneMenu/CharaDrAul.png", 849, 363, 1},
                                          {"Meja.png", 849, 181, 1},
                                          {"Title.png", 450, 584, 1},
                                          {"SceneMenu/PanelButtonPlay.png", 461, 261, 1},
                                          {"SceneMenu/ButtonTarvoStore.png", 321, 218, 1},
                                          {"SceneMenu/ButtonPlay1.png", 603, 218, 1},
                                          {"SceneMenu/Foreground2.png", 321, 218, 1},
                                          {"SceneMenu/Foreground2.png", 603, 218, 1},
                                          {"SceneMenu/ButtonForParents1.png", 964, 618, 1},
                                          {"ButtonBintang.png", 964, 708, 1},
                                          {"internal/MoreButton/PanelMoreGamesA.png", 65, 693, 1},
                                          {"internal/MoreButton/IconMore1.png", 63, 716, 1}};
    writeLayout(byName, folder + "/menu.png", menu, -1);
    std::vector<LayoutItem> exitDialog = menu;
    exitDialog.insert(exitDialog.end(), {{"PanelExit.png", 512, 323, 0.9},
                                         {"Title.png", 512, 545, 0.75},
                                         {"DialogExit/TextExit.png", 512, 323, 1},
                                         {"DialogExit/ButtonReview.png", 512, 135, 1},
                                         {"DialogExit/ButtonExit.png", 150, 700, 1},
                                         {"ButtonClose1.png", 885, 570, 1}});
    // The menu has 13 items, so index 13 is the first one of the dialog. Using the list's size
    // keeps the overlay in the right place when menu items are added or removed.
    writeLayout(byName, folder + "/dialog-exit.png", exitDialog, static_cast<int>(menu.size()));
    std::vector<LayoutItem> starDialog = menu;
    starDialog.insert(starDialog.end(), {{"PanelExit.png", 512, 384, 0.9},
                                         {"DialogKonfirmasiLihatVideo/EN_TextKonfirmasiLihatVideo.png", 662, 364, 1},
                                         {"DialogKonfirmasiLihatVideo/IconKonfirmasiLihatVideo.png", 362, 364, 1},
                                         {"DialogKonfirmasiLihatVideo/EN_ButtonLihatVideo.png", 662, 200, 1},
                                         {"DialogKonfirmasiLihatVideo/EN_TitleDapatkanBintang.png", 512, 550, 1},
                                         {"EN_ButtonTidak.png", 362, 200, 1}});
    writeLayout(byName, folder + "/dialog-star.png", starDialog, static_cast<int>(menu.size()));
    // The overlay comes before item 2, so it darkens the backdrop and the lower panel but not the
    // result panel and what lies on it. The lower panel's centre at y -20 is below the screen
    // edge, leaving at most its upper part visible.
    writeLayout(byName, folder + "/result.png",
                {{"BG1.png", 512, 384, 1},
                 {"PanelAlatBawah.png", 506, -20, 1},
                 {"PanelExit.png", 514, 326, 0.8},
                 {"SceneResult/Glow.png", 525, 418, 1},
                 {"SceneResult/Report2.png", 525, 418, 1},
                 {"ButtonHome1.png", 376, 165, 1.3},
                 {"SceneResult/ButtonReplay1.png", 619, 165, 1},
                 {"Bintang.png", 512, 684, 1},
                 {"Bintang.png", 389, 677, 1},
                 {"Bintang.png", 635, 678, 1}},
                2);
    // Each round panel shares its centre with the icon listed after it; move the two together.
    writeLayout(byName, folder + "/parents.png",
                {{"BackdropDaftarPasien.png", 512, 384, 1},
                 {"PanelKhususOrangTua.png", 512, 230, 1},
                 {"PanelPutar.png", 418, 207, 0.8},
                 {"PanelPutar.png", 718, 207, 0.8},
                 {"DialogKhususOrangTua/IconMusikOn.png", 418, 207, 1},
                 {"DialogKhususOrangTua/IconInfo.png", 718, 207, 1},
                 {"DialogKhususOrangTua/TextInfo.png", 718, 74, 1},
                 {"DialogKhususOrangTua/TextMusik.png", 418, 75, 1},
                 {"DialogKhususOrangTua/TextKhususOrangTua.png", 512, 400, 1},
                 {"TitleHaloAyahDanBunda.png", 512, 525, 1},
                 {"DialogKhususOrangTua/ButtonID.png", 964, 708, 1},
                 {"ButtonClose1.png", 60, 708, 1}},
                -1);
    // The positions come from the roster layout header, so a change there moves this sheet along
    // with it. The three slots show patients 2, 5 and 6 as examples.
    writeLayout(byName, folder + "/roster.png",
                {{"BackdropDaftarPasien.png", kRosterBackdrop.x, kRosterBackdrop.y, 1},
                 {"PanelTestWarna.png", kRosterPanel.x, kRosterPanel.y, 1},
                 {"SceneDaftarPasien/Patient2Cemanis.png", kRosterRowSlots[0].x, kRosterRowSlots[0].y, 1},
                 {"SceneDaftarPasien/Patient5Tito.png", kRosterRowSlots[1].x, kRosterRowSlots[1].y, 1},
                 {"SceneDaftarPasien/Patient6Shinta.png", kRosterRowSlots[2].x, kRosterRowSlots[2].y, 1},
                 {"SceneDaftarPasien/TitlePatients.png", kRosterTitle.x, kRosterTitle.y, 1},
                 {"ButtonClose1.png", kRosterClose.x, kRosterClose.y, 1}},
                -1);
}

// Works in stages: the patients, the plates, the screens, then the examination and treatment
// scenes. A body without its points or a wrong number of bodies gives false with a message, and
// the later stages are then not run. fullSet is only borrowed and must hold the renderings of the
// manifest's images.
bool writeFigureSheets(const Manifest& m, const std::vector<Rendered>& fullSet, const std::string& folder,
                       std::string& error) {
    std::map<std::string, const Rendered*> byName;
    for (auto& r : fullSet) byName[r.entry->name] = &r;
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
        // The figure has the body's pixel size while the parts are placed in design points, so the
        // two agree for images rendered at scale 1.
        cairo_surface_t* fig = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, body->w, body->h);
        cairo_t* cr = cairo_create(fig);
        // The scenes put the eyes below the body (z -1) where the body leaves the eye holes open.
        place(cr, get("SceneChara/Mata" + name + "A.png"), ax, ay, im.height);
        place(cr, get("SceneChara/Mata" + name + "B.png"), bx, by, im.height);
        // Centred in a space of its own size, the body fills the figure exactly, so the manifest's
        // eye and mouth points can be used without conversion.
        place(cr, body, im.width / 2.0, im.height / 2.0, im.height);
        place(cr, get("SceneChara/Pupil.png"), ax + d, ay - 10, im.height);
        place(cr, get("SceneChara/Pupil.png"), bx - d, by - 10, im.height);
        place(cr, get(mouth), mx, my, im.height);
        cairo_destroy(cr);
        writePng(fig, folder + "/patient" + std::to_string(p) + look.name + ".png");
        int col = (p - 1) % 3, row = (p - 1) / 3;
        // Leaves 20 pixels at the sides and 60 in height for the caption. A body of 500 x 900
        // gives the smaller of 1.24 and 0.8, so 0.8; small bodies are enlarged.
        double k = std::min((cellW - 20.0) / body->w, (cellH - 60.0) / body->h);
        cairo_save(sc);
        // The figure starts 10 below the top of the cell and is at most 720 high, so it ends by
        // 730, above the caption centred at 750.
        cairo_translate(sc, col * cellW + (cellW - body->w * k) / 2, row * cellH + 10);
        cairo_scale(sc, k, k);
        cairo_set_source_surface(sc, fig, 0, 0);
        cairo_paint(sc);
        cairo_restore(sc);
        TextStyle ts;
        ts.size = 34;
        drawText(sc, std::to_string(p) + " " + look.name, col * cellW + cellW / 2.0, row * cellH + cellH - 30, cellW,
                 ts);
        cairo_surface_destroy(fig);
        ++done;
    }
    cairo_destroy(sc);
    writePng(sheet, folder + "/patients.png");
    cairo_surface_destroy(sheet);
    // The count is checked after the sheet is saved, so patients.png exists even when this fails.
    if (done != 6) {
        error = "expected six patient bodies, found " + std::to_string(done);
        return false;
    }
    writePlateSheet(m, byName, folder);
    writeLayoutSheets(byName, folder);
    // The treatment pass runs only if the examination pass succeeded, so error keeps the message
    // of the pass that failed.
    return writeSceneMocks(m, fullSet, folder, false, error) && writeSceneMocks(m, fullSet, folder, true, error);
}

}  // namespace assetgen
