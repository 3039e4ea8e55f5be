// Writes {"time", "scene", "screen", "root"} with one object per node, in drawing order.
#include "scene_dump.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "lantern/node.h"

namespace host {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Empty becomes null, so a reader of the dump can tell a node without image or text by type;
// "name", in contrast, is written as an empty string.
void writeOptionalText(Writer& w, const std::string& s) {
    if (s.empty()) w.Null();
    else w.String(s.c_str(), rapidjson::SizeType(s.size()));
}

void writeNode(Writer& w, const lantern::Node& n) {
    // A position is relative to the parent, so the parent converts it: with an unscaled, unrotated
    // parent whose origin is at 100,50 in the world, a child at 10,5 is written as 110,55. A node
    // without a parent is taken as already in world coordinates.
    lantern::Vec2 at = n.parent() ? n.parent()->convertToWorldSpace(n.position()) : n.position();
    lantern::Rect box = n.worldBoundingBox();
    w.StartObject();
    w.Key("type");
    w.String(n.typeName().c_str());
    w.Key("image");
    writeOptionalText(w, n.imageName());
    w.Key("text");
    writeOptionalText(w, n.textContent());
    w.Key("tag");
    w.Int(n.tag());
    w.Key("name");
    w.String(n.name().c_str());
    w.Key("x");
    w.Double(at.x);
    w.Key("y");
    w.Double(at.y);
    w.Key("box");
    // Least x, least y, width and height, not two corners.
    w.StartArray();
    w.Double(box.minX());
    w.Double(box.minY());
    w.Double(box.size.width);
    w.Double(box.size.height);
    w.EndArray();
    w.Key("visible");
    w.Bool(n.isVisible());
    w.Key("opacity");
    w.Int(n.opacity());
    w.Key("scale");
    w.StartArray();
    w.Double(n.scaleX());
    w.Double(n.scaleY());
    w.EndArray();
    w.Key("rotation");
    w.Double(n.rotation());
    w.Key("z");
    w.Int(n.localZOrder());
    w.Key("children");
    w.StartArray();
    // Recurses one level per generation; a leaf gets an empty array, so the key is there for every
    // node.
    for (const auto& c : n.children()) writeNode(w, *c);
    w.EndArray();
    w.EndObject();
}

}  // namespace

std::string dumpSceneJson(const DumpHeader& header, const lantern::Node* root) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    // Has to be set before the first number is written; it shortens 12.34567 to 12.345.
    w.SetMaxDecimalPlaces(3);
    w.StartObject();
    w.Key("time");
    w.Double(header.time);
    w.Key("scene");
    w.String(header.scene.c_str());
    w.Key("screen");
    w.StartArray();
    w.Double(header.screenWidth);
    w.Double(header.screenHeight);
    w.EndArray();
    w.Key("root");
    if (root) writeNode(w, *root);
    else w.Null();
    w.EndObject();
    return buffer.GetString();
}

}  // namespace host
