// The goodbye animation: the doctor's parts drawn into one atlas, bones, slots and the "Bye" wave.
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "atlas.h"
#include "draw.h"
#include "generate.h"
#include "packer.h"

namespace assetgen {

namespace {

struct Part {
    const char* name;
    int w, h;
};

const Part kParts[] = {{"armleft", 48, 150}, {"body", 210, 270}, {"head", 170, 180},
                       {"upperarm", 44, 96}, {"forearm", 40, 88}, {"hand", 56, 60}};

}  // namespace

bool generateSkeleton(const std::string& out, std::string& error) {
    std::vector<PackItem> items;
    for (auto& p : kParts) items.push_back({p.w, p.h, 0, 0});
    int aw = 0, ah = 0;
    if (!packShelf(items, 1024, 2, aw, ah)) {
        error = "skeleton parts do not fit";
        return false;
    }
    cairo_surface_t* atlas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, aw, ah);
    cairo_t* cr = cairo_create(atlas);
    std::ostringstream atlasText;
    atlasText << "bye.png\nsize: " << aw << "," << ah << "\n";
    for (size_t i = 0; i < items.size(); ++i) {
        cairo_save(cr);
        cairo_rectangle(cr, items[i].x, items[i].y, kParts[i].w, kParts[i].h);
        cairo_clip(cr);
        cairo_translate(cr, items[i].x, items[i].y);
        drawDoctorPart(cr, kParts[i].name, kParts[i].w, kParts[i].h);
        cairo_restore(cr);
        atlasText << "region " << kParts[i].name << "\n  xy: " << items[i].x << ", " << items[i].y << "\n  size: "
                  << kParts[i].w << ", " << kParts[i].h << "\n";
    }
    cairo_destroy(cr);
    std::string dir = out + "/spine";
    std::filesystem::create_directories(dir);
    bool ok = writePng(atlas, dir + "/bye.png");
    cairo_surface_destroy(atlas);
    std::ofstream(dir + "/bye.atlas", std::ios::binary) << atlasText.str();

    // Bones in y-up space; the root stands at the doctor's feet. The waving arm is raised to the
    // right (negative rotation) and the forearm swings back and forth.
    std::ofstream json(dir + "/bye.json", std::ios::binary);
    json << R"({"skeleton":{"width":320,"height":480},
"bones":[
 {"name":"root"},
 {"name":"torso","parent":"root","x":0,"y":135,"rotation":0,"scaleX":1,"scaleY":1},
 {"name":"head","parent":"torso","x":0,"y":150,"rotation":0,"scaleX":1,"scaleY":1},
 {"name":"armleft","parent":"torso","x":-78,"y":40,"rotation":0,"scaleX":1,"scaleY":1},
 {"name":"arm","parent":"torso","x":80,"y":100,"rotation":-40,"scaleX":1,"scaleY":1},
 {"name":"forearm","parent":"arm","x":0,"y":84,"rotation":20,"scaleX":1,"scaleY":1},
 {"name":"hand","parent":"forearm","x":0,"y":78,"rotation":0,"scaleX":1,"scaleY":1}
],
"slots":[
 {"name":"armleft","bone":"armleft","attachment":"armleft"},
 {"name":"body","bone":"torso","attachment":"body"},
 {"name":"upperarm","bone":"arm","attachment":"upperarm"},
 {"name":"forearm","bone":"forearm","attachment":"forearm"},
 {"name":"hand","bone":"hand","attachment":"hand"},
 {"name":"head","bone":"head","attachment":"head"}
],
"attachments":{
 "armleft":{"region":"armleft","x":0,"y":0,"rotation":0,"width":48,"height":150},
 "body":{"region":"body","x":0,"y":0,"rotation":0,"width":210,"height":270},
 "head":{"region":"head","x":0,"y":78,"rotation":0,"width":170,"height":180},
 "upperarm":{"region":"upperarm","x":0,"y":40,"rotation":0,"width":44,"height":96},
 "forearm":{"region":"forearm","x":0,"y":36,"rotation":0,"width":40,"height":88},
 "hand":{"region":"hand","x":0,"y":22,"rotation":0,"width":56,"height":60}
},
"animations":{"Bye":{"duration":1.2,"bones":{
 "arm":{"rotate":[{"time":0,"angle":0},{"time":0.6,"angle":-12},{"time":1.2,"angle":0}]},
 "forearm":{"rotate":[{"time":0,"angle":0},{"time":0.3,"angle":-40},{"time":0.6,"angle":0},{"time":0.9,"angle":-40},{"time":1.2,"angle":0}]},
 "hand":{"rotate":[{"time":0,"angle":0},{"time":0.3,"angle":-15},{"time":0.6,"angle":0},{"time":0.9,"angle":-15},{"time":1.2,"angle":0}]},
 "head":{"rotate":[{"time":0,"angle":0},{"time":0.6,"angle":6},{"time":1.2,"angle":0}]},
 "torso":{"translate":[{"time":0,"x":0,"y":0},{"time":0.3,"x":0,"y":4},{"time":0.6,"x":0,"y":0},{"time":0.9,"x":0,"y":4},{"time":1.2,"x":0,"y":0}],
          "scale":[{"time":0,"x":1,"y":1},{"time":0.6,"x":1.01,"y":0.99},{"time":1.2,"x":1,"y":1}]}
}}}}
)";
    if (!ok) error = "cannot write spine/bye.png";
    return ok;
}

}  // namespace assetgen
