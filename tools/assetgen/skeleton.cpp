// The goodbye animation: the doctor's parts drawn into one atlas, the bones, slots and the looping
// "Bye" wave written as JSON, and a preview strip of poses rendered from the same tables.
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "atlas.h"
#include "draw.h"
#include "generate.h"
#include "packer.h"

namespace assetgen {

namespace {

// Sizes serve both as atlas pixels and as skeleton units, one to one. The table's order matters:
// generateSkeleton() builds its pack items in the same order, and drawPose() uses one index for
// both.
struct Part {  // an atlas region and the attachment that shows it
    const char* name;
    int w, h;
    double x, y;  // centre in the bone's space (y up)
};

// Offsets and rotation (degrees, anticlockwise as y is up) are relative to the parent. A parent
// must stand before its children in the table, because drawPose() looks up the parent's finished
// matrix while going through it once.
struct Bone {
    const char* name;
    const char* parent;
    double x, y, rotation;
};

// The name doubles as the attachment's name, so it must match an entry of kParts exactly; the
// search in drawPose() relies on finding it.
struct Slot {  // drawing order = table order
    const char* name;
    const char* bone;
};

// Times are in seconds and must rise strictly within a timeline, since sample() divides by the
// distance between neighbours.
struct Key {
    double time, value;
};

// Values are changes against the rest pose: degrees added for "rotate", units added to y for
// "translateY", and a factor for "scale" that applies to y while x gets 2 minus it.
struct Timeline {
    const char* bone;
    const char* kind;  // "rotate", "translateY", "scale"
    std::vector<Key> keys;
};

// The offsets let limbs overlap at the joints. The upper arm is 96 long and centred at 40, so it
// covers -8 to 88 along its bone, while the forearm's bone starts at 84 and its picture 8 before
// that.
const Part kParts[] = {{"armleft", 48, 150, 0, 0},  {"body", 210, 270, 0, 0},   {"head", 170, 180, 0, 78},
                       {"upperarm", 44, 96, 0, 40}, {"forearm", 40, 88, 0, 36}, {"hand", 56, 60, 0, 22}};

// The root stands at the doctor's feet; the waving arm is raised to the right (negative rotation)
// and its forearm swings back and forth.
const Bone kBones[] = {{"root", nullptr, 0, 0, 0},       {"torso", "root", 0, 135, 0},   {"head", "torso", 0, 150, 0},
                       {"armleft", "torso", -78, 40, 0}, {"arm", "torso", 80, 100, -40}, {"forearm", "arm", 0, 84, 20},
                       {"hand", "forearm", 0, 78, 0}};

// The left arm goes behind the body, the waving arm in front of it and the head over everything.
// Slot "upperarm" hangs on the bone called "arm", so the two names are not interchangeable.
const Slot kSlots[] = {{"armleft", "armleft"}, {"body", "torso"}, {"upperarm", "arm"},
                       {"forearm", "forearm"}, {"hand", "hand"},  {"head", "head"}};

const double kDuration = 1.2;
// Each track begins at 0 and ends at kDuration with the value it started with, which is what makes
// the loop seamless. The forearm and hand swing twice while the arm and head move once.
const Timeline kTimelines[] = {
    {"arm", "rotate", {{0, 0}, {0.6, -12}, {1.2, 0}}},
    {"forearm", "rotate", {{0, 0}, {0.3, -40}, {0.6, 0}, {0.9, -40}, {1.2, 0}}},
    {"hand", "rotate", {{0, 0}, {0.3, -15}, {0.6, 0}, {0.9, -15}, {1.2, 0}}},
    {"head", "rotate", {{0, 0}, {0.6, 6}, {1.2, 0}}},
    {"torso", "translateY", {{0, 0}, {0.3, 4}, {0.6, 0}, {0.9, 4}, {1.2, 0}}},
    {"torso", "scale", {{0, 1}, {0.6, 0.99}, {1.2, 1}}},
};

// Linear interpolation, held at the first and last values outside the key range. Halfway to the
// forearm's first swing, t = 0.15 gives u = 0.5 and -20 degrees. The list must hold at least one
// key.
double sample(const std::vector<Key>& keys, double t) {
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            double u = (t - keys[i - 1].time) / (keys[i].time - keys[i - 1].time);
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * u;
        }
    }
    return keys.back().value;
}

// Default stream formatting drops trailing zeros and keeps six significant digits, so 0.99 stays
// "0.99" and 150.0 becomes "150".
std::string num(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// Walks the same tables as drawPose(), so the exported file and the preview show the same motion.
// A change to how a kind of timeline is read has to be made in both.
std::string json() {
    std::ostringstream o;
    o << "{\"skeleton\":{\"width\":320,\"height\":480},\n\"bones\":[\n";
    bool first = true;
    for (auto& b : kBones) {
        o << (first ? " " : ",\n ") << "{\"name\":\"" << b.name << "\"";
        // The root is written with its name alone; its offset and rotation are zero in the table.
        if (b.parent)
            o << ",\"parent\":\"" << b.parent << "\",\"x\":" << num(b.x) << ",\"y\":" << num(b.y)
              << ",\"rotation\":" << num(b.rotation) << ",\"scaleX\":1,\"scaleY\":1";
        o << "}";
        first = false;
    }
    o << "\n],\n\"slots\":[\n";
    first = true;
    for (auto& s : kSlots) {
        o << (first ? " " : ",\n ") << "{\"name\":\"" << s.name << "\",\"bone\":\"" << s.bone << "\",\"attachment\":\""
          << s.name << "\"}";
        first = false;
    }
    o << "\n],\n\"attachments\":{\n";
    first = true;
    for (auto& p : kParts) {
        o << (first ? " " : ",\n ") << "\"" << p.name << "\":{\"region\":\"" << p.name << "\",\"x\":" << num(p.x)
          << ",\"y\":" << num(p.y) << ",\"rotation\":0,\"width\":" << p.w << ",\"height\":" << p.h << "}";
        first = false;
    }
    o << "\n},\n\"animations\":{\"Bye\":{\"duration\":" << num(kDuration) << ",\"bones\":{\n";
    // A bone may have several timelines, as the torso does, and they must end up in one object
    // because a JSON key should not repeat. The map groups them, while `order` keeps the table's
    // sequence, which the sorted map would lose.
    std::map<std::string, std::vector<const Timeline*>> byBone;
    std::vector<std::string> order;
    for (auto& t : kTimelines) {
        if (!byBone.count(t.bone)) order.push_back(t.bone);
        byBone[t.bone].push_back(&t);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        o << (i ? ",\n " : " ") << "\"" << order[i] << "\":{";
        bool firstKind = true;
        for (const Timeline* t : byBone[order[i]]) {
            std::string kind = t->kind;
            o << (firstKind ? "" : ",") << "\"" << (kind == "translateY" ? "translate" : kind) << "\":[";
            for (size_t k = 0; k < t->keys.size(); ++k) {
                o << (k ? "," : "") << "{\"time\":" << num(t->keys[k].time);
                double v = t->keys[k].value;
                // One stored value becomes the fields its kind needs. A scale of 0.99 is written
                // as x 1.01 and y 0.99, so the torso widens slightly as it sinks.
                if (kind == "rotate") o << ",\"angle\":" << num(v) << "}";
                else if (kind == "translateY") o << ",\"x\":0,\"y\":" << num(v) << "}";
                else o << ",\"x\":" << num(2 - v) << ",\"y\":" << num(v) << "}";
            }
            o << "]";
            firstKind = false;
        }
        o << "}";
    }
    // Closes, from the inside out, the bones, "Bye", the animations and the whole document.
    o << "\n}}}}\n";
    return o.str();
}

// One pose at time t, drawn with the root at (x, y) of the cairo surface (y down).
void drawPose(cairo_t* cr, cairo_surface_t* atlas, const std::vector<PackItem>& items, double t, double x, double y) {
    // For each bone, the matrix from its own space to the root's. It is filled in table order, so
    // a parent's entry is complete before a child reads it.
    std::map<std::string, cairo_matrix_t> world;
    for (auto& b : kBones) {
        double rot = b.rotation, ty = b.y, sx = 1, sy = 1;
        for (auto& tl : kTimelines) {
            if (std::string(tl.bone) != b.name) continue;
            std::string kind = tl.kind;
            double v = sample(tl.keys, t);
            if (kind == "rotate") rot += v;
            if (kind == "translateY") ty += v;
            if (kind == "scale") sx *= 2 - v, sy *= v;
        }
        cairo_matrix_t local;
        // Each cairo call here is applied before the earlier ones, so a point is scaled, then
        // rotated, then moved to the bone's offset in its parent.
        cairo_matrix_init_translate(&local, b.x, ty);
        cairo_matrix_rotate(&local, rot * M_PI / 180);
        cairo_matrix_scale(&local, sx, sy);
        cairo_matrix_t m = local;
        // cairo applies the first matrix and then the second: own transform, then the parent's.
        // The torso's bob and stretch thus carry over to the head and both arms.
        if (b.parent) cairo_matrix_multiply(&m, &local, &world[b.parent]);
        world[b.name] = m;
    }
    for (auto& s : kSlots) {
        size_t i = 0;
        while (std::string(kParts[i].name) != s.name) ++i;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Skeleton space has y up and cairo has it down. This flip covers the bone matrices, and
        // the second one, after moving to the part's centre, turns the picture itself upright
        // again.
        cairo_scale(cr, 1, -1);  // y up
        cairo_transform(cr, &world[s.bone]);
        cairo_translate(cr, kParts[i].x, kParts[i].y);
        cairo_scale(cr, 1, -1);  // images are stored top-down
        cairo_rectangle(cr, -kParts[i].w / 2.0, -kParts[i].h / 2.0, kParts[i].w, kParts[i].h);
        // The source is the whole atlas, so without this clip the neighbouring parts would be
        // painted as well.
        cairo_clip(cr);
        // Shifts the atlas so that the region's top left corner lands on the rectangle's corner at
        // (-w/2, -h/2).
        cairo_set_source_surface(cr, atlas, -kParts[i].w / 2.0 - items[i].x, -kParts[i].h / 2.0 - items[i].y);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

}  // namespace

// Packs the parts, draws them into one image, writes image, region list and skeleton under
// out/spine, then renders the preview into `contact`. Returns false with `error` set when the
// parts do not fit or the atlas image cannot be written.
bool generateSkeleton(const std::string& out, const std::string& contact, std::string& error) {
    std::vector<PackItem> items;
    for (auto& p : kParts) items.push_back({p.w, p.h, 0, 0});
    int aw = 0, ah = 0;
    // Fills in the positions and the atlas size. From here on items[i] must still belong to
    // kParts[i].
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
        // Clipping to the region keeps outlines from spilling into a neighbour, and the translate
        // lets drawDoctorPart() draw from its own origin.
        cairo_clip(cr);
        cairo_translate(cr, items[i].x, items[i].y);
        drawDoctorPart(cr, kParts[i].name, kParts[i].w, kParts[i].h);
        cairo_restore(cr);
        atlasText << "region " << kParts[i].name << "\n  xy: " << items[i].x << ", " << items[i].y
                  << "\n  size: " << kParts[i].w << ", " << kParts[i].h << "\n";
    }
    cairo_destroy(cr);
    std::string dir = out + "/spine";
    std::filesystem::create_directories(dir);
    bool ok = writePng(atlas, dir + "/bye.png");
    std::ofstream(dir + "/bye.atlas", std::ios::binary) << atlasText.str();
    std::ofstream(dir + "/bye.json", std::ios::binary) << json();

    // Review strip: the wave at five moments of the loop.
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 5 * 340, 520);
    cairo_t* sc = cairo_create(strip);
    cairo_set_source_rgb(sc, 1, 1, 1);
    cairo_paint(sc);
    // Samples times 0, 0.3, 0.6, 0.9 and 1.2, each in its own 340 wide column. The last pose
    // should match the first, which shows that the loop closes.
    for (int k = 0; k < 5; ++k) drawPose(sc, atlas, items, kDuration * k / 4, 170 + 340 * k, 500);
    cairo_destroy(sc);
    writePng(strip, contact + "/bye.png");
    cairo_surface_destroy(strip);
    // The atlas has to live until the strip is done, because drawPose() paints from it.
    cairo_surface_destroy(atlas);
    if (!ok) error = "cannot write spine/bye.png";
    return ok;
}

}  // namespace assetgen
