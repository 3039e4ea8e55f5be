// SDL_Renderer backend: lazy texture uploads, quad batching, clipping, and the frame kept for
// read-back and repaint.
#include "platform/sdl_renderer/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lantern/log.h"

namespace lantern::platform {
namespace {

constexpr const char* kTag = "window";
// Uploads and surfaces use the order SDL's renderers draw from without converting.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
// Upload conversion goes this many bytes at a time, so a large atlas needs no second copy.
constexpr size_t kConvertChunkBytes = size_t{1} << 20;

// An SDL copy of a Texture, kept in Texture::backendData.
struct Upload {
    SDL_Texture* texture = nullptr;  // null when the upload failed (not retried)
    bool target = false;             // a surface drawn into, not a copy of the Texture's pixels
    // Mirrors the mode last set on the SDL texture, so setScaleMode can skip a call that changes
    // nothing. The starting value matches the linear mode textureFor and surfaceTarget set on a
    // new texture; change one and the other must follow.
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    // Weak, so that a Texture outliving the renderer does not keep the registry alive. Once the
    // renderer drops uploads_, lock() fails.
    std::weak_ptr<SdlRenderer::UploadRegistry> registry;

    // The SDL texture is destroyed only while the registry exists, because destroying the renderer
    // has already freed it otherwise. Erasing the record's address first keeps a later allocation
    // at that address from passing for a live upload.
    ~Upload() {
        if (auto reg = registry.lock()) {
            reg->live.erase(this);
            if (texture) SDL_DestroyTexture(texture);
        }
    }
};

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Two triangles per quad (corners bottom-left, bottom-right, top-right, top-left) in the order
// SDL's software renderer recognises as a rectangle and copies as one: (0 1 3) then (2 3 1).
constexpr int kRectIndices[6] = {0, 1, 3, 2, 3, 1};
// The same two triangles in an order it leaves as triangles: it fills the rectangles it finds
// without colour texture replacing what is below, which additive blending must not do.
constexpr int kTriangleIndices[6] = {0, 1, 2, 0, 2, 3};

// Corners bottom-left, bottom-right, top-right, top-left on an upright rectangle on screen.
bool uprightOnScreen(const SDL_FPoint p[4]) {
    // Exact comparison is enough here: toTarget does the same arithmetic on equal logical
    // coordinates, so edges that were straight in points stay exactly straight in pixels. A quad
    // rotated even slightly fails.
    return p[0].y == p[1].y && p[2].y == p[3].y && p[1].x == p[2].x && p[0].x == p[3].x;
}

// The corners' texels on an upright rectangle of the texture.
bool uprightInTexture(const Vertex corners[4]) {
    return corners[0].uv.x == corners[3].uv.x && corners[1].uv.x == corners[2].uv.x &&
           corners[0].uv.y == corners[1].uv.y && corners[2].uv.y == corners[3].uv.y;
}

// Both upright, one texel per pixel: nearest sampling shows the texels as they are, where linear
// would only blur them at a fractional position.
bool drawnOneToOne(const SDL_FPoint p[4], const Vertex corners[4]) {
    constexpr float kTolerance = 1e-3f;
    auto same = [](float a, float b) { return std::fabs(a - b) <= kTolerance; };
    // Sizes are compared without sign, so a mirrored picture still counts. A quad 32.0004 pixels
    // wide showing 32 texels passes, being 0.0004 off; one 32.5 wide fails and keeps linear
    // sampling.
    return same(std::fabs(p[1].x - p[0].x), std::fabs(corners[1].uv.x - corners[0].uv.x)) &&
           same(std::fabs(p[3].y - p[0].y), std::fabs(corners[3].uv.y - corners[0].uv.y));
}

// Full modulation leaves texels unchanged. It is the state every copy batch starts from and
// endCopies restores, so drawCopy can compare against it instead of asking SDL.
constexpr Color4B kNoMod{255, 255, 255, 255};

// SDL treats an empty clip rectangle as "no clip"; a 1-pixel rectangle off the target discards
// everything instead.
SDL_Rect nonEmptyClip(SDL_Rect r) { return r.w == 0 || r.h == 0 ? SDL_Rect{-2, -2, 1, 1} : r; }

}  // namespace

// The hint has to be set before the renderer is created, since SDL reads it then. On failure the
// reason is logged and null returned, leaving the caller to pick something else; on success the
// returned object owns the SDL_Renderer.
std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, Size logical, bool vsync) {
    // Quads are queued whichever driver is chosen (SDL turns batching off for a named one).
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) {
        logLine(kTag, std::string("no accelerated renderer: ") + SDL_GetError());
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, logical));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size logical)
    : renderer_(renderer), logical_(logical), uploads_(std::make_shared<UploadRegistry>()) {
    canTarget_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    SDL_RendererInfo info;
    // A failed query counts as not software, which sends textured quads down the geometry path
    // that works for either kind of renderer.
    copyRects_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!canTarget_) logLine(kTag, "renderer cannot draw into textures; read-back is best effort");
    // Room for 1024 quads, at four vertices and six indices each. The vectors are emptied with
    // clear(), which keeps their capacity, so later frames seldom allocate.
    frame_.vertices.reserve(size_t{4} * 1024);
    frame_.indices.reserve(size_t{6} * 1024);
    updateLayout();
    logLine(LogLevel::Info, kTag, std::string("video ") + SDL_GetCurrentVideoDriver() + ", renderer " + driverName());
}

// Members are destroyed after this body, so uploads held by frame_, finished_ and batchSource_
// also find the registry gone and leave their textures alone. Dropping uploads_ later than this
// body would have them destroy textures already freed.
SdlRenderer::~SdlRenderer() {
    // Uploads still held by Textures must not touch SDL after this: the renderer frees them.
    uploads_.reset();
    SDL_DestroyRenderer(renderer_);
}

const char* SdlRenderer::driverName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

void SdlRenderer::updateLayout() {
    int w = 0, h = 0;
    // A failed query or an empty output, as a minimised window may report, keeps the last good
    // layout, so the scales are not computed from a zero size.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (w == outputWidth_ && h == outputHeight_) return;
    outputWidth_ = w;
    outputHeight_ = h;
    box_ = fitLetterbox(logical_, float(w), float(h));
    // The scales come from the rounded size, not the box's own, so the logical edges land on whole
    // pixels. With a logical width of 800 and a box 1023.6 wide, the picture is 1024 pixels,
    // scaleX_ is 1.28, and x = 800 falls exactly on its right edge.
    pictureWidth_ = std::max(1, int(std::lround(box_.width)));
    pictureHeight_ = std::max(1, int(std::lround(box_.height)));
    scaleX_ = float(pictureWidth_) / logical_.width;
    scaleY_ = float(pictureHeight_) / logical_.height;
    pictureRect_ = {int(std::lround(box_.x)), int(std::lround(box_.y)), pictureWidth_, pictureHeight_};
}

bool SdlRenderer::pictureFillsOutput() const {
    const SDL_Rect p = pictureRect_;
    return p.x == 0 && p.y == 0 && p.w == outputWidth_ && p.h == outputHeight_;
}

void SdlRenderer::clearPicture(const SDL_Rect& picture, Color4B clear) {
    // A clip left from the last frame would cut the picture's fill short, and with blending on a
    // clear colour of alpha below 255 would mix with the black laid down for the bars.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (picture.x == 0 && picture.y == 0 && picture.w == outputWidth_ && picture.h == outputHeight_) {
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the letterbox bars
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer_, &picture);
}

void SdlRenderer::beginFrame(Color4B clear) {
    // Any batch still open holds offsets into frame_'s vectors, so it has to be closed before they
    // are cleared below.
    flush();
    // Apart from the constructor this is the one place the layout changes, so all quads and clips
    // of a frame share one mapping, and frame_.picture stays true for the replay even if the
    // window is resized midway.
    updateLayout();
    inFrame_ = true;
    frame_.vertices.clear();
    frame_.indices.clear();
    frame_.copies.clear();
    frame_.batches.clear();
    frame_.uploads.clear();
    frame_.clear = clear;
    frame_.picture = pictureRect_;
    frame_.finished = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    clearPicture(frame_.picture, clear);
    clipped_ = false;
    applyClip();
}

SDL_Texture* SdlRenderer::liveUpload(const Texture& texture, bool* target) const {
    // The owner pointer alone is not proof: a new renderer may be allocated at the address of a
    // destroyed one. The record must also be in this renderer's registry before it is cast and
    // read. *target is written only when a record is found, so callers initialise it to false.
    if (texture.backendOwner != this || !texture.backendData || !uploads_->live.count(texture.backendData.get())) {
        return nullptr;
    }
    const auto* upload = static_cast<const Upload*>(texture.backendData.get());
    if (target) *target = upload->target;
    return upload->texture;
}

// Returns the existing upload, or makes one from the Texture's pixels. The image must be non-empty
// with all its pixels present, which drawQuad checks first; a zero width would divide by zero in
// the band size.
SDL_Texture* SdlRenderer::textureFor(const Texture& texture) {
    if (texture.backendOwner == this && texture.backendData && uploads_->live.count(texture.backendData.get())) {
        return static_cast<Upload*>(texture.backendData.get())->texture;
    }
    auto upload = std::make_shared<Upload>();
    upload->registry = uploads_;
    const Image& image = texture.image();
    SDL_Texture* t = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) {
        logLine(kTag, "cannot upload texture " + texture.source() + ": " + SDL_GetError());
    } else {
        // Converted a band of rows at a time into the renderer's order.
        const int pitch = image.width * 4;
        // At least one row, however wide the image. A 2048 by 2048 image has a pitch of 8192
        // bytes, so a band is 128 rows and the upload takes 16 of them; the last band of other
        // heights is cut to what remains.
        const int rows = std::max(1, int(kConvertChunkBytes / size_t(pitch)));
        convert_.resize(size_t(std::min(rows, image.height)) * size_t(pitch));
        for (int y = 0; y < image.height; y += rows) {
            const int n = std::min(rows, image.height - y);
            SDL_ConvertPixels(image.width, n, SDL_PIXELFORMAT_RGBA32, image.pixels.data() + size_t(y) * size_t(pitch),
                              pitch, kPixelFormat, convert_.data(), pitch);
            const SDL_Rect band{0, y, image.width, n};
            SDL_UpdateTexture(t, &band, convert_.data(), pitch);
        }
        // Swapping with an empty vector gives the memory back, which clear() would not; a buffer
        // within the chunk size is kept for the next upload.
        if (convert_.capacity() > kConvertChunkBytes) std::vector<uint8_t>().swap(convert_);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        upload->texture = t;
        texture.releasePixels();  // the window draws from its copy: one copy of each atlas, not two
    }
    // A failed upload is registered too, with a null texture. The next call finds that record and
    // returns null at once, so the failure is logged once rather than for each quad.
    uploads_->live.insert(upload.get());
    texture.backendData = upload;
    texture.backendOwner = this;
    return t;
}

void SdlRenderer::setScaleMode(void* record, SDL_ScaleMode mode) {
    // Untextured batches come here with a null record and are ignored.
    auto* upload = static_cast<Upload*>(record);
    if (!upload || !upload->texture || upload->scale == mode) return;
    // Queued draws read the mode when they run: let those already queued run with theirs.
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(upload->texture, mode);
    upload->scale = mode;
}

// An ordinary upload of the same Texture cannot serve, as it was created static and SDL draws only
// into target textures. It is replaced by a transparent target, without copying its pixels. Making
// one leaves the render target and clip changed, which beginSurface then sets for itself.
SDL_Texture* SdlRenderer::surfaceTarget(Texture& surface) {
    bool target = false;
    if (SDL_Texture* t = liveUpload(surface, &target); t && target) return t;
    auto upload = std::make_shared<Upload>();
    upload->registry = uploads_;
    upload->target = true;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, surface.width(), surface.height());
    if (!t) {
        logLine(kTag, "cannot make a drawing surface " + surface.source() + ": " + SDL_GetError());
    } else {
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        // A new target holds undefined pixels until cleared.
        SDL_SetRenderTarget(renderer_, t);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        upload->texture = t;
    }
    uploads_->live.insert(upload.get());
    surface.backendData = upload;
    surface.backendOwner = this;
    return t;
}

bool SdlRenderer::beginSurface(Texture& surface, Size points, bool clear) {
    // One surface at a time: nesting is refused. Writing the size tests as !(x > 0) also rejects
    // NaN, which would otherwise reach the divisions below.
    if (inSurface_ || !canTarget_ || surface.width() <= 0 || surface.height() <= 0 || !(points.width > 0) ||
        !(points.height > 0)) {
        return false;
    }
    // The window's open batch must be submitted while the window is still the target, and before
    // surfaceTarget can replace an upload that batch draws from.
    flush();
    SDL_Texture* t = surfaceTarget(surface);
    // surfaceTarget may have changed nothing or only failed to create; either way the window and
    // the frame's clip are put back, so the caller can go on drawing the frame.
    if (!t) {
        SDL_SetRenderTarget(renderer_, nullptr);
        applyClip();
        return false;
    }
    SDL_SetRenderTarget(renderer_, t);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (clear) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
    // Pixels per point in each direction, plus the height used to turn y over. A 256 by 256
    // texture covering 128 by 128 points gets sx = sy = 2, and toTarget maps the point (10, 100)
    // to pixel (20, 56).
    surface_ = {float(surface.width()) / points.width, float(surface.height()) / points.height, points.height};
    inSurface_ = true;
    surfaceTexture_ = &surface;
    return true;
}

void SdlRenderer::endSurface() {
    if (!inSurface_) return;
    // Must run while inSurface_ is still set: flush uses it to drop the surface's vertices instead
    // of recording them as part of the window's frame. applyClip below needs it cleared, since it
    // does nothing during a surface.
    flush();
    inSurface_ = false;
    surfaceTexture_ = nullptr;
    SDL_SetRenderTarget(renderer_, nullptr);
    applyClip();
}

SDL_FPoint SdlRenderer::toTarget(Vec2 p) const {
    // Target y grows downwards.
    if (inSurface_) return {p.x * surface_.sx, (surface_.height - p.y) * surface_.sy};
    return {float(pictureRect_.x) + p.x * scaleX_, float(pictureRect_.y) + (logical_.height - p.y) * scaleY_};
}

bool SdlRenderer::copyOf(const Vertex corners[4], Copy& copy, SDL_ScaleMode& scale) const {
    // Corners bottom-left, bottom-right, top-right, top-left: 0 and 2 are opposite.
    const Vertex &a = corners[0], &b = corners[1], &c = corners[2], &d = corners[3];
    // Compared exactly, so a rotated or skewed quad goes to the geometry path. All four colours
    // must agree because a copy has a single modulation and cannot blend between corners.
    if (a.position.y != b.position.y || c.position.y != d.position.y || b.position.x != c.position.x ||
        a.position.x != d.position.x || a.uv.x != d.uv.x || b.uv.x != c.uv.x || a.uv.y != b.uv.y || c.uv.y != d.uv.y ||
        !(a.color == b.color) || !(a.color == c.color) || !(a.color == d.color)) {
        return false;
    }
    constexpr float kMaxTexel = float(1 << 24);  // whole floats, and ints too
    // Checked before the conversion to int, which is undefined for values out of range. Written as
    // !(x < limit) so that NaN is refused as well.
    if (!(std::fabs(a.uv.x) < kMaxTexel && std::fabs(a.uv.y) < kMaxTexel && std::fabs(c.uv.x) < kMaxTexel &&
          std::fabs(c.uv.y) < kMaxTexel)) {
        return false;
    }
    const int u0 = int(a.uv.x), v0 = int(a.uv.y), u1 = int(c.uv.x), v1 = int(c.uv.y);
    // The source rectangle holds ints, so a quad starting at texel 10.5 cannot be expressed as a
    // copy and is drawn as triangles.
    if (float(u0) != a.uv.x || float(v0) != a.uv.y || float(u1) != c.uv.x || float(v1) != c.uv.y) return false;
    const SDL_FPoint p0 = toTarget(a.position), p1 = toTarget(c.position);
    const float x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
    int flip = SDL_FLIP_NONE;
    // Mirrored where the picture runs the other way across the screen than across the texture.
    if ((x1 > x0) != (u1 > u0)) flip |= SDL_FLIP_HORIZONTAL;
    if ((y1 > y0) != (v1 > v0)) flip |= SDL_FLIP_VERTICAL;
    copy = {{std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)},
            {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)},
            a.color,
            SDL_RendererFlip(flip)};
    constexpr float kTolerance = 1e-3f;
    const bool oneToOne = std::fabs(copy.dst.w - float(copy.src.w)) <= kTolerance &&
                          std::fabs(copy.dst.h - float(copy.src.h)) <= kTolerance;
    scale = oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    return true;
}

// Finds the quad's SDL texture, uploading it on first use, decides between a copy and two
// triangles, then adds it to the open batch or starts a new one when texture, blend, sampling or
// kind differs. Order is kept: quads join only the latest batch, so overlaps come out as they were
// drawn.
void SdlRenderer::drawQuad(const Texture* texture, const Vertex corners[4], BlendMode blend) {
    if (batchOpen_ && batch_.copies && texture == batchSource_.texture && blend == batch_.blend &&
        texture->backendData == batchSource_.upload) {
        // Another copy of the open batch's texture, the common case on SDL's software renderer.
        Copy c;
        SDL_ScaleMode scale;
        if (copyOf(corners, c, scale) && scale == batch_.scale) {
            addCopy(c);
            return;
        }
    }
    SDL_Texture* sdlTexture = nullptr;
    float uScale = 0, vScale = 0;
    bool target = false;
    if (inSurface_ && texture == surfaceTexture_) return;  // a surface never draws itself into itself
    // The upload is compared as well as the Texture's address, because the same Texture can be
    // given a new upload, or another Texture can take a freed one's address.
    if (texture && batchOpen_ && texture == batchSource_.texture && texture->backendData == batchSource_.upload) {
        // The open batch's texture: the upload it holds is the one found before.
        sdlTexture = batch_.texture;
        uScale = batchSource_.uScale;
        vScale = batchSource_.vScale;
    } else if (texture && (sdlTexture = liveUpload(*texture, &target)) && target) {
        // A surface's picture exists only in its target texture, so the check for CPU pixels in
        // the next branch must not apply to it. The scales turn texel coordinates into the 0 to 1
        // range SDL_RenderGeometry expects.
        uScale = 1.0f / float(texture->width());
        vScale = 1.0f / float(texture->height());
    } else if (texture) {
        if (!sdlTexture) {  // not uploaded yet (an uploaded texture's CPU pixels are gone)
            const Image& image = texture->image();
            if (image.empty() || image.pixels.size() < size_t(image.width) * size_t(image.height) * 4) {
                if (!warnedEmptyTexture_) {
                    logLine(kTag, "skipping quads of an empty texture " + texture->source());
                    warnedEmptyTexture_ = true;
                }
                return;
            }
            sdlTexture = textureFor(*texture);
            if (!sdlTexture) return;
        }
        uScale = 1.0f / float(texture->width());
        vScale = 1.0f / float(texture->height());
    }

    SDL_FPoint at[4];
    for (int i = 0; i < 4; ++i) at[i] = toTarget(corners[i].position);
    Copy c;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    const bool copy = copyRects_ && texture && copyOf(corners, c, scale);
    if (!copy && texture && uprightOnScreen(at) && uprightInTexture(corners) && drawnOneToOne(at, corners)) {
        scale = SDL_ScaleModeNearest;
    }

    // Scale is compared only for textured quads, as plain colour is not sampled and a difference
    // there would split batches for nothing.
    if (!batchOpen_ || sdlTexture != batch_.texture || blend != batch_.blend || copy != batch_.copies ||
        (texture && scale != batch_.scale)) {
        openBatch(texture, sdlTexture, uScale, vScale, blend, scale, copy);
    }
    if (copy) {
        addCopy(c);
        return;
    }
    SDL_Vertex out[4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = corners[i];
        out[i].position = at[i];
        out[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out[i].tex_coord = {v.uv.x * uScale, v.uv.y * vScale};
    }
    // Indices count from the batch's first vertex, because submit passes SDL a pointer to that
    // vertex. If the batch starts at 8 and the frame holds 12 vertices, base is 4 and the
    // rectangle order gives 4 5 7 6 7 5.
    const int base = int(frame_.vertices.size() - batch_.firstVertex);
    frame_.vertices.insert(frame_.vertices.end(), out, out + 4);
    const int* order = !texture && blend == BlendMode::Additive ? kTriangleIndices : kRectIndices;
    const int indices[6] = {base + order[0], base + order[1], base + order[2],
                            base + order[3], base + order[4], base + order[5]};
    frame_.indices.insert(frame_.indices.end(), indices, indices + 6);
}

void SdlRenderer::openBatch(const Texture* texture, SDL_Texture* sdlTexture, float uScale, float vScale,
                            BlendMode blend, SDL_ScaleMode scale, bool copies) {
    // Comes first: within a surface flush shortens the vertex and index vectors, so the offsets
    // taken below would be wrong if read before it.
    flush();
    void* upload = texture ? texture->backendData.get() : nullptr;
    if (texture) {
        setScaleMode(upload, scale);
        auto& kept = frame_.uploads;
        // The frame's hold on the upload lets finished_ be replayed after the Texture itself has
        // died. Comparing with the last entry skips immediate repeats; textures that alternate are
        // listed again, which costs a pointer and no more.
        if (!inSurface_ && (kept.empty() || kept.back() != texture->backendData)) kept.push_back(texture->backendData);
        batchSource_ = {texture, texture->backendData, uScale, vScale};
    }
    batch_ = {};
    batch_.texture = sdlTexture;
    batch_.upload = upload;
    batch_.blend = blend;
    batch_.scale = scale;
    batch_.copies = copies;
    batch_.firstVertex = frame_.vertices.size();
    batch_.firstIndex = frame_.indices.size();
    batch_.firstCopy = frame_.copies.size();
    // The clip is stored with the batch so a replay can set it again. setClip and clearClip flush
    // before changing it, so one batch has one clip.
    batch_.clipped = clipped_;
    batch_.clip = clip_;
    batchOpen_ = true;
    if (copies) {
        // Copies are queued as they come: the texture's blend mode is read when each is queued.
        SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
        copyMod_ = kNoMod;
    }
}

void SdlRenderer::addCopy(const Copy& copy) {
    // Testing with !(x > 0) also drops a NaN size. A dropped copy is not recorded either.
    if (!(copy.dst.w > 0) || !(copy.dst.h > 0) || copy.src.w == 0 || copy.src.h == 0) return;  // nothing shows
    // Drawn straight away rather than at flush, which is why flush does not submit a copy batch
    // but only resets its modulation.
    drawCopy(batch_.texture, copy, 0, 0, copyMod_);
    if (!inSurface_) frame_.copies.push_back(copy);
}

void SdlRenderer::drawCopy(SDL_Texture* texture, const Copy& copy, float dx, float dy, Color4B& mod) {
    // Modulation is state on the texture, so it is set only when the colour changes. Ten white
    // glyphs followed by one red one set it once, and endCopies resets it once.
    if (!(copy.color == mod)) {
        SDL_SetTextureColorMod(texture, copy.color.r, copy.color.g, copy.color.b);
        SDL_SetTextureAlphaMod(texture, copy.color.a);
        mod = copy.color;
    }
    const SDL_FRect dst{copy.dst.x + dx, copy.dst.y + dy, copy.dst.w, copy.dst.h};
    const int failed = copy.flip == SDL_FLIP_NONE
                           ? SDL_RenderCopyF(renderer_, texture, &copy.src, &dst)
                           : SDL_RenderCopyExF(renderer_, texture, &copy.src, &dst, 0, nullptr, copy.flip);
    // The flag is shared with submit and is not reset, so a renderer that keeps failing writes one
    // log line instead of one per draw.
    if (failed != 0 && !warnedDrawFailure_) {
        logLine(kTag, std::string("drawing failed: ") + SDL_GetError());
        warnedDrawFailure_ = true;
    }
}

// Textures are left unmodulated between copy batches (geometry takes its colours from vertices).
void SdlRenderer::endCopies(SDL_Texture* texture, Color4B& mod) {
    if (mod == kNoMod) return;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    mod = kNoMod;
}

// Draws a recorded batch moved by (dx, dy). flush calls it for triangle batches with no offset;
// replayIntoPicture calls it for either kind, with an offset from window to picture pixels. Blend
// and sampling are set again here because batches drawn since may have changed them on the same
// texture.
void SdlRenderer::submit(const FrameRecord& record, const Batch& batch, float dx, float dy) {
    if (batch.copies) {
        // Drawn again (the frame's own copies were queued as they came).
        SDL_SetTextureBlendMode(batch.texture, sdlBlend(batch.blend));
        setScaleMode(batch.upload, batch.scale);
        Color4B mod = kNoMod;
        for (size_t i = batch.firstCopy; i < batch.firstCopy + batch.copyCount; ++i) {
            drawCopy(batch.texture, record.copies[i], dx, dy, mod);
        }
        endCopies(batch.texture, mod);
        return;
    }
    if (batch.texture) {
        SDL_SetTextureBlendMode(batch.texture, sdlBlend(batch.blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batch.blend));
    }
    setScaleMode(batch.upload, batch.scale);
    const SDL_Vertex* vertices = record.vertices.data() + batch.firstVertex;
    const int* indices = record.indices.data() + batch.firstIndex;
    const int vertexCount = int(batch.vertexCount);
    if (dx != 0 || dy != 0) {
        // The offset goes into a scratch copy, since the record must keep its window positions for
        // further replays.
        shifted_.assign(vertices, vertices + vertexCount);
        for (auto& v : shifted_) {
            v.position.x += dx;
            v.position.y += dy;
        }
        vertices = shifted_.data();
    }
    if (SDL_RenderGeometry(renderer_, batch.texture, vertices, vertexCount, indices, int(batch.indexCount)) != 0) {
        if (!warnedDrawFailure_) logLine(kTag, std::string("drawing failed: ") + SDL_GetError());
        warnedDrawFailure_ = true;
    }
}

// Closes the open batch and does nothing without one, so it can be called freely before a change
// of target, clip or texture. The batch's counts are the growth of the frame's vectors since
// openBatch noted their sizes.
void SdlRenderer::flush() {
    if (!batchOpen_) return;
    batchOpen_ = false;
    batchSource_ = {};
    batch_.vertexCount = frame_.vertices.size() - batch_.firstVertex;
    batch_.indexCount = frame_.indices.size() - batch_.firstIndex;
    batch_.copyCount = frame_.copies.size() - batch_.firstCopy;
    if (batch_.copies) {
        endCopies(batch_.texture, copyMod_);
    } else {
        submit(frame_, batch_, 0, 0);
    }
    if (inSurface_) {
        // A surface keeps what was drawn into it; only the window's own quads are kept.
        frame_.vertices.resize(batch_.firstVertex);
        frame_.indices.resize(batch_.firstIndex);
    } else {
        // Stored in drawing order, which the replay depends on for overlaps and blending.
        frame_.batches.push_back(batch_);
    }
}

void SdlRenderer::applyClip() {
    if (inSurface_) return;  // the frame's clip comes back with the frame's target
    SDL_Rect picture = pictureRect_;
    if (!clipped_) {
        // The picture's rectangle keeps quads out of the letterbox bars.
        SDL_RenderSetClipRect(renderer_, pictureFillsOutput() ? nullptr : &picture);
        return;
    }
    SDL_Rect r;
    // A clip wholly outside the picture must hide everything. The empty rectangle set here would
    // mean no clip to SDL, so nonEmptyClip turns it into one off the target.
    if (!SDL_IntersectRect(&clip_, &picture, &r)) r = {picture.x, picture.y, 0, 0};
    r = nonEmptyClip(r);
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::setClip(const Rect& points) {
    if (inSurface_) return;  // a surface is drawn whole
    // Quads already batched were drawn under the old clip and must be submitted before it changes.
    flush();
    SDL_Rect picture = pictureRect_;
    // Edges are rounded rather than position and size, so two clips sharing an edge in points
    // share it in pixels, with no gap or overlap. y is turned over: with a height of 600, a scale
    // of 1.5 and the picture at y = 50, points 100 to 200 become rows 650 to 800.
    int x0 = picture.x + int(std::lround(points.minX() * scaleX_));
    int x1 = picture.x + int(std::lround(points.maxX() * scaleX_));
    int y0 = picture.y + int(std::lround((logical_.height - points.maxY()) * scaleY_));
    int y1 = picture.y + int(std::lround((logical_.height - points.minY()) * scaleY_));
    // An inverted rectangle becomes an empty one, which applyClip makes hide everything.
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    clipped_ = true;
    applyClip();
}

void SdlRenderer::clearClip() {
    if (inSurface_) return;
    flush();
    clipped_ = false;
    applyClip();
}

void SdlRenderer::endFrame() {
    flush();
    inFrame_ = false;
    SDL_RenderPresent(renderer_);
    frame_.finished = true;
    // Swapping hands over the frame without copying and returns the older record's storage for
    // reuse. That older record's uploads are released next, so textures it alone kept alive can
    // go.
    std::swap(frame_, finished_);
    frame_.uploads.clear();
}

bool SdlRenderer::replayIntoPicture() {
    if (!canTarget_ || !finished_.finished) return false;
    const SDL_Rect& picture = finished_.picture;
    // The target is reused while the picture keeps its size, so repeated read-backs create no new
    // textures.
    if (!picture_ || pictureTextureWidth_ != picture.w || pictureTextureHeight_ != picture.h) {
        if (picture_) SDL_DestroyTexture(picture_);
        picture_ = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, picture.w, picture.h);
        pictureTextureWidth_ = picture.w;
        pictureTextureHeight_ = picture.h;
        if (!picture_) {
            logLine(kTag, std::string("cannot make the off-screen picture: ") + SDL_GetError());
            return false;
        }
        // The picture replaces what is under it when shown; with blending, a clear colour that is
        // not opaque would let the black beneath through.
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, picture_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const Color4B c = finished_.clear;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    // Recorded positions are window pixels, but this target begins at the picture's corner. With
    // the picture at (171, 0), dx is -171 and a quad at x = 271 lands at 100; the clips below are
    // moved the same way.
    const float dx = -float(picture.x), dy = -float(picture.y);
    for (const Batch& batch : finished_.batches) {
        if (batch.clipped) {
            const SDL_Rect shifted{batch.clip.x - picture.x, batch.clip.y - picture.y, batch.clip.w, batch.clip.h};
            const SDL_Rect whole{0, 0, picture.w, picture.h};
            SDL_Rect r{0, 0, 0, 0};
            if (!SDL_IntersectRect(&shifted, &whole, &r)) r = {0, 0, 0, 0};
            r = nonEmptyClip(r);
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            // The texture is exactly the picture's size, so its edges cut off what the letterbox
            // clip did in the window.
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        submit(finished_, batch, dx, dy);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

void SdlRenderer::presentPicture(const Letterbox& box) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_FRect dst{box.x, box.y, box.width, box.height};
    SDL_RenderCopyF(renderer_, picture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::repaint() {
    // Refused during a frame, because it would switch the target away and present the window half
    // drawn.
    if (inFrame_ || !replayIntoPicture()) return;
    // The window may have been resized meanwhile: fit the old picture without remaking it.
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    presentPicture(fitLetterbox(logical_, float(w), float(h)));
}

// Returns the picture without its letterbox bars, as RGBA bytes in tightly packed rows. Before any
// frame has ended it takes the current layout's rectangle from the window. The pixels start at
// zero, so a failed read gives a transparent image of the right size.
Image SdlRenderer::readPixels() {
    flush();
    Image image;
    const SDL_Rect picture = finished_.finished ? finished_.picture : pictureRect_;
    image.width = picture.w;
    image.height = picture.h;
    image.pixels.assign(size_t(picture.w) * size_t(picture.h) * 4, 0);
    // This may be called in the middle of a frame or a surface, and the replay changes both target
    // and clip, so the caller's are remembered.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Rect previousClip{};
    SDL_RenderGetClipRect(renderer_, &previousClip);
    const bool wasClipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (replayIntoPicture()) {
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), picture.w * 4) != 0) {
            logLine(kTag, std::string("cannot read the picture back: ") + SDL_GetError());
        }
    } else {
        // Without target textures: what the window holds now.
        SDL_RenderReadPixels(renderer_, &picture, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), picture.w * 4);
    }
    // The target goes back first, since the clip is applied to whichever target is current.
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, wasClipped ? &previousClip : nullptr);
    return image;
}

}  // namespace lantern::platform
