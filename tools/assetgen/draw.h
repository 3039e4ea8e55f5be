// Drawing helpers over cairo: colours, rounded shapes, gradients, outlined text, and the recipe registry.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>

#include "manifest.h"

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// "#rrggbb" or "#rrggbbaa"; anything else gives the fallback.
Rgba parseColour(const std::string& text, Rgba fallback);
Rgba mix(Rgba a, Rgba b, double t);
Rgba shade(Rgba c, double amount);  // > 0 lighter, < 0 darker
Rgba withAlpha(Rgba c, double a);

void setColour(cairo_t* cr, Rgba c);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
// Fills the current path with a top-to-bottom gradient and keeps the path.
void fillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer);
void strokeKeep(cairo_t* cr, Rgba c, double width);
// A filled, outlined cartoon shape: fill, then a darker outline.
void cartoon(cairo_t* cr, Rgba fill, double outline = 4);

struct TextStyle {
    double size = 40;
    Rgba fill{1, 1, 1, 1};
    Rgba outline{0.25, 0.15, 0.4, 1};
    double outlineWidth = 6;
    bool bold = true;
    std::string family = "Comic Neue";
};
// Text centred at (cx, cy), shrunk to fit maxWidth; "\n" (written "~" in the manifest) breaks lines.
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, const TextStyle& style);

// What a recipe draws into: a cairo context in design points (origin top-left, y down).
struct Canvas {
    cairo_t* cr;
    double w, h;
    const ImageEntry& entry;
    std::string str(const std::string& key, const std::string& fallback = "") const {
        return param(entry.params, key, fallback);
    }
    double num(const std::string& key, double fallback = 0) const { return paramNum(entry.params, key, fallback); }
    Rgba colour(const std::string& key, Rgba fallback) const { return parseColour(str(key), fallback); }
};

using Recipe = std::function<void(Canvas&)>;
using RecipeMap = std::map<std::string, Recipe>;

void addUiRecipes(RecipeMap& m);
void addPeopleRecipes(RecipeMap& m);
void addToolRecipes(RecipeMap& m);
void addTestRecipes(RecipeMap& m);
void addDoctorRecipe(RecipeMap& m);
const RecipeMap& recipes();

// Shared pictures used by several recipes (and by the animation and the figure sheets).
// A child's portrait (head and shoulders) filling w x h; expression 0 smile, 1 sad, 2 startled.
void drawFace(cairo_t* cr, int patient, double w, double h, int expression = 0);
// A tool drawn to fill w x h ("pipette", "tissue", "magnifier", "laser", "tweezers", ...).
void drawTool(cairo_t* cr, const std::string& kind, double w, double h);
// A pair of spectacles: lens centres cx +- sep/2, lens radius r, one of seven shapes; weight
// scales the rim thickness.
void spectacles(cairo_t* cr, double cx, double cy, double sep, double r, Rgba colour, int style, double weight = 1);
// A small pictogram filling w x h ("home", "close", "play", "video", ...).
void drawIcon(cairo_t* cr, const std::string& kind, double w, double h);
// The doctor, whole ("full") or one part of the goodbye animation ("body", "head", "upperarm",
// "forearm", "hand", "armleft").
void drawDoctorPart(cairo_t* cr, const std::string& part, double w, double h);

struct PatientLook {
    const char* name;
    bool girl;
    Rgba skin, hair, shirt, accent;
    int hairStyle;  // 0 short spiky, 1 pigtails, 2 curly, 3 long, 4 cap, 5 bob with bow
};
const PatientLook& patientLook(int patient);  // 1..6

}  // namespace assetgen
