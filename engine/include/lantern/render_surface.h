// An off-screen drawing surface: a transparent picture of a given size in points that nodes
// (brush stamps, lines) are drawn into between frames, and that is itself drawn like a sprite.
#pragma once

#include <memory>
#include <vector>

#include "lantern/node.h"
#include "lantern/renderer.h"

namespace lantern {

class RenderSurface : public Node {
public:
    // Stamps kept for a surface that is not drawn (headless runs) are put into its pixels on the
    // CPU once this many quads wait, so a long trail never holds more.
    static constexpr size_t kMaxPendingQuads = 4096;

    // A transparent surface of size points, pixelsPerPoint pixels to a point (at least one pixel).
    static std::shared_ptr<RenderSurface> create(Size points, float pixelsPerPoint = 1);

    // Draws node and its children into the surface as if node were its child: node's position is
    // in the surface's points, origin bottom-left. Kept as quads and put into the picture when the
    // surface is next drawn, so a stamp costs its quads once, however long the picture grows.
    void stamp(Node& node);
    // Makes the surface transparent again (stamps not yet drawn are dropped).
    void clear();
    // Stamps since the last clear.
    size_t stampCount() const { return stamps_; }
    // Quads waiting for the next draw.
    size_t pendingQuads() const { return pending_.size(); }

    const std::shared_ptr<Texture>& texture() const { return texture_; }

    std::string typeName() const override { return "RenderSurface"; }
    void draw(const DrawContext& ctx) override;

    // One recorded quad; public for the recorder in render_surface.cpp.
    struct Quad {
        std::shared_ptr<const Texture> texture;
        Vertex corners[4];
        BlendMode blend;
    };

private:
    // Replays the pending quads into the texture through renderer (cleared first if asked).
    void flush(Renderer& renderer);

    std::shared_ptr<Texture> texture_;
    std::vector<Quad> pending_;
    bool clearPending_ = true;
    size_t stamps_ = 0;
};

using RenderSurfacePtr = std::shared_ptr<RenderSurface>;

}  // namespace lantern
