// The off-screen surface: stamps are recorded as quads and replayed into the surface's texture by
// whichever renderer draws it next (the window keeps a target texture, the software renderer the
// texture's pixels).
#include "lantern/render_surface.h"

#include <algorithm>
#include <cmath>

#include "lantern/log.h"
#include "quad_draw.h"

namespace lantern {
namespace {

// Takes the quads a stamped node draws, in surface points.
class SurfaceRecorder final : public Renderer {
public:
    SurfaceRecorder(Size points, std::vector<RenderSurface::Quad>& out) : points_(points), out_(out) {}

    Size logicalSize() const override { return points_; }
    float pixelsPerPoint() const override { return 1; }
    void beginFrame(Color4B) override {}
    void drawQuad(const Texture* texture, const Vertex corners[4], BlendMode blend) override {
        RenderSurface::Quad q;
        if (texture) {
            q.texture = texture->weak_from_this().lock();
            if (!q.texture) {
                if (!warned_) logLine("render", "a stamp's texture is not shared; skipped " + texture->source());
                warned_ = true;
                return;
            }
        }
        std::copy(corners, corners + 4, q.corners);
        q.blend = blend;
        out_.push_back(std::move(q));
    }
    void setClip(const Rect&) override {}
    void clearClip() override {}
    void endFrame() override {}
    Image readPixels() override { return {}; }

private:
    Size points_;
    std::vector<RenderSurface::Quad>& out_;
    bool warned_ = false;
};

}  // namespace

std::shared_ptr<RenderSurface> RenderSurface::create(Size points, float pixelsPerPoint) {
    auto s = make<RenderSurface>();
    const Size size{std::max(1.0f, points.width), std::max(1.0f, points.height)};
    const float ppp = pixelsPerPoint > 0 ? pixelsPerPoint : 1.0f;
    const int w = std::max(1, int(std::lround(size.width * ppp)));
    const int h = std::max(1, int(std::lround(size.height * ppp)));
    s->texture_ = std::make_shared<Texture>(Image(w, h), "drawing surface");
    s->setContentSize(size);
    s->setAnchorPoint({0.5f, 0.5f});
    return s;
}

void RenderSurface::stamp(Node& node) {
    SurfaceRecorder recorder(contentSize(), pending_);
    DrawContext ctx;
    ctx.renderer = &recorder;
    node.visit(ctx);
    ++stamps_;
    // Only a texture no window renderer keeps is drawn into on the CPU: the window's copy is its own.
    if (pending_.size() >= kMaxPendingQuads && !texture_->backendOwner) {
        auto cpu = createSoftwareRenderer(contentSize());
        flush(*cpu);
    }
}

void RenderSurface::clear() {
    pending_.clear();
    clearPending_ = true;
    stamps_ = 0;
}

void RenderSurface::flush(Renderer& renderer) {
    if ((clearPending_ || !pending_.empty()) && renderer.beginSurface(*texture_, contentSize(), clearPending_)) {
        for (const Quad& q : pending_) renderer.drawQuad(q.texture.get(), q.corners, q.blend);
        renderer.endSurface();
        clearPending_ = false;
    }
    pending_.clear();
}

void RenderSurface::draw(const DrawContext& ctx) {
    if (!ctx.renderer) return;
    flush(*ctx.renderer);
    if (stamps_ == 0) return;  // nothing to show yet
    const Color4B color = displayedVertexColor(ctx);
    if (color.a == 0) return;
    const float w = float(texture_->width()), h = float(texture_->height());
    const Vec2 uv[4] = {{0, h}, {w, h}, {w, 0}, {0, 0}};
    const Size cs = contentSize();
    drawTexturedRect(ctx, {0, 0, cs.width, cs.height}, texture_.get(), uv, color, BlendMode::Normal);
}

}  // namespace lantern
