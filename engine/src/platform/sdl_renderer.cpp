// SDL_Renderer backend: lazy texture uploads, quad batching, clipping and read-back.
#include "platform/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lantern/log.h"

namespace lantern::platform {
namespace {

// Draws textured and plain quads through an SDL_Renderer, normally into an off-screen picture that
// endFrame fits onto the window between black bars. drawQuad queues quads sharing a texture and
// blend mode, and flush sends them; switching surface or clip flushes first, or queued quads would
// be drawn under the wrong state. Textures are uploaded on first use and keep a record of their
// SDL copy, while the renderer's registry tells which records are still its own. beginSurface and
// endSurface redirect the same queue to a texture and back.
constexpr const char* kTag = "window";

// An SDL copy of a Texture, kept in Texture::backendData.
struct Upload {
    SDL_Texture* texture = nullptr;  // null when the upload failed (not retried)
    bool target = false;             // a surface drawn into, not a copy of the Texture's pixels
    std::weak_ptr<SdlRenderer::UploadRegistry> registry;

    // The weak pointer expires when the renderer goes, so a Texture that outlives it drops this
    // record without touching SDL. Erasing the address keeps the registry from matching a later
    // allocation at the same place.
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

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, Size logical, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) {
        logLine(kTag, std::string("no accelerated renderer (") + SDL_GetError() + "), using software");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        logLine(kTag, std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, logical));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size logical)
    : renderer_(renderer), logical_(logical), uploads_(std::make_shared<UploadRegistry>()) {
    useTarget_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    if (!useTarget_) logLine(kTag, "renderer cannot draw into textures; read-back is best effort");
    // Room for 1024 quads before the batch has to reallocate; flush empties the vectors but keeps
    // their capacity.
    vertices_.reserve(size_t{4} * 1024);
    indices_.reserve(size_t{6} * 1024);
    updateLayout();
    logLine(kTag, std::string("video ") + SDL_GetCurrentVideoDriver() + ", renderer " + driverName());
}

SdlRenderer::~SdlRenderer() {
    // Uploads still held by Textures must not touch SDL after this: the renderer frees them.
    uploads_.reset();
    SDL_DestroyRenderer(renderer_);
}

const char* SdlRenderer::driverName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

// Refits the picture when the output size changes. A failed query or a zero size keeps the last
// layout, and an unchanged size returns early only if the picture exists or is not wanted.
void SdlRenderer::updateLayout() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (w == outputWidth_ && h == outputHeight_ && (picture_ || !useTarget_)) return;
    outputWidth_ = w;
    outputHeight_ = h;
    box_ = fitLetterbox(logical_, float(w), float(h));
    // The picture gets whole pixels, and the scales come from the rounded size so that the logical
    // area fills it exactly: a box 900.4 wide for 480 points gives pw = 900 and scaleX_ = 1.875.
    int pw = std::max(1, int(std::lround(box_.width)));
    int ph = std::max(1, int(std::lround(box_.height)));
    scaleX_ = float(pw) / logical_.width;
    scaleY_ = float(ph) / logical_.height;
    if (useTarget_ && (!picture_ || pw != pictureWidth_ || ph != pictureHeight_)) {
        if (picture_) SDL_DestroyTexture(picture_);
        picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, pw, ph);
        if (!picture_) {
            logLine(kTag, std::string("cannot make the off-screen picture: ") + SDL_GetError());
            useTarget_ = false;
        } else {
            // With blending off, the copy to the window replaces the black there instead of mixing
            // with it where the picture is not opaque.
            SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
        }
    }
    pictureWidth_ = pw;
    pictureHeight_ = ph;
}

// The drawing area in the frame target's own coordinates: the whole picture when off-screen, or
// the letterbox rectangle when drawing straight to the window.
SDL_Rect SdlRenderer::pictureRect() const {
    if (useTarget_) return {0, 0, pictureWidth_, pictureHeight_};
    return {int(std::lround(box_.x)), int(std::lround(box_.y)), pictureWidth_, pictureHeight_};
}

void SdlRenderer::beginFrame(Color4B clear) {
    updateLayout();
    inFrame_ = true;
    if (useTarget_) {
        SDL_SetRenderTarget(renderer_, picture_);
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    clipped_ = false;
    applyClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    if (useTarget_) {
        SDL_RenderClear(renderer_);
    } else {
        // SDL_RenderClear ignores the clip and would paint the bars too, so only the picture's
        // rectangle is filled.
        SDL_Rect r = pictureRect();
        SDL_RenderFillRect(renderer_, &r);
    }
}

// Finds the copy this renderer holds, or null. The registry is checked as well as the owner
// because a new renderer could sit at the address of a destroyed one, and its registry would not
// know the old copy. Without a live copy, target is left untouched.
SDL_Texture* SdlRenderer::liveUpload(const Texture& texture, bool* target) const {
    if (texture.backendOwner != this || !texture.backendData || !uploads_->live.count(texture.backendData.get())) {
        return nullptr;
    }
    const auto* upload = static_cast<const Upload*>(texture.backendData.get());
    if (target) *target = upload->target;
    return upload->texture;
}

SDL_Texture* SdlRenderer::textureFor(const Texture& texture) {
    // A live record with a null texture counts as found, so a failed upload gives null again
    // without another try.
    if (texture.backendOwner == this && texture.backendData && uploads_->live.count(texture.backendData.get())) {
        return static_cast<Upload*>(texture.backendData.get())->texture;
    }
    auto upload = std::make_shared<Upload>();
    upload->registry = uploads_;
    const Image& image = texture.image();
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
    if (!t) {
        logLine(kTag, "cannot upload texture " + texture.source() + ": " + SDL_GetError());
    } else {
        SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        upload->texture = t;
        texture.releasePixels();  // the window draws from its copy: one copy of each atlas, not two
    }
    // The new record is registered while any older one still exists, so their addresses differ and
    // the old destructor removes only its own.
    uploads_->live.insert(upload.get());
    texture.backendData = upload;
    texture.backendOwner = this;
    return t;
}

SDL_Texture* SdlRenderer::surfaceTarget(Texture& surface) {
    bool target = false;
    // Reuses only a live render target. A plain uploaded copy, or an earlier failure, is replaced
    // by a new target.
    if (SDL_Texture* t = liveUpload(surface, &target); t && target) return t;
    auto upload = std::make_shared<Upload>();
    upload->registry = uploads_;
    upload->target = true;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, surface.width(),
                                       surface.height());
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

// Redirects drawing to the surface, with points as its logical size. Surfaces do not nest: a call
// inside another is refused and leaves the outer one active, so endSurface must be paired only
// with a true result.
bool SdlRenderer::beginSurface(Texture& surface, Size points, bool clear) {
    if (inSurface_ || !useTarget_ || surface.width() <= 0 || surface.height() <= 0 || !(points.width > 0) ||
        !(points.height > 0)) {
        return false;
    }
    flush();
    SDL_Texture* t = surfaceTarget(surface);
    if (!t) {
        if (inFrame_) SDL_SetRenderTarget(renderer_, picture_);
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
    // A surface 200 pixels wide for 100 points gets sx = 2; the height in points is kept to flip
    // the y axis.
    surface_ = {float(surface.width()) / points.width, float(surface.height()) / points.height, points.height};
    inSurface_ = true;
    surfaceTexture_ = &surface;
    return true;
}

void SdlRenderer::endSurface() {
    if (!inSurface_) return;
    flush();
    inSurface_ = false;
    surfaceTexture_ = nullptr;
    SDL_SetRenderTarget(renderer_, inFrame_ ? picture_ : nullptr);
    // Clip changes made while the surface was active were only stored. They take effect here,
    // which needs inSurface_ to be false already.
    applyClip();
}

void SdlRenderer::drawQuad(const Texture* texture, const Vertex corners[4], BlendMode blend) {
    SDL_Texture* sdlTexture = nullptr;
    float uScale = 0, vScale = 0;
    bool target = false;
    if (inSurface_ && texture == surfaceTexture_) return;  // a surface never draws itself into itself
    // A render target is drawn from its SDL texture alone; the CPU image is neither needed nor
    // checked.
    if (texture && (sdlTexture = liveUpload(*texture, &target)) && target) {
        // Texture coordinates arrive in pixels: 32 in a texture 128 wide becomes 0.25.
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
    // flush reads batchTexture_ and batchBlend_, so it has to run before they are overwritten.
    if (!vertices_.empty() && (sdlTexture != batchTexture_ || blend != batchBlend_)) flush();
    batchTexture_ = sdlTexture;
    batchBlend_ = blend;

    float ox = useTarget_ ? 0.0f : float(pictureRect().x);
    float oy = useTarget_ ? 0.0f : float(pictureRect().y);
    float sx = scaleX_, sy = scaleY_, height = logical_.height;
    if (inSurface_) {
        ox = oy = 0;
        sx = surface_.sx;
        sy = surface_.sy;
        height = surface_.height;
    }
    int base = int(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = corners[i];
        SDL_Vertex out;
        // Points have y going up, SDL has it going down. With height 320, scale 2 and no offset, y
        // = 300 lands at 40.
        out.position = {ox + v.position.x * sx, oy + (height - v.position.y) * sy};
        out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord = {v.uv.x * uScale, v.uv.y * vScale};
        vertices_.push_back(out);
    }
    // Corners come bottom-left, bottom-right, top-right, top-left: two triangles share 0-2.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void SdlRenderer::flush() {
    if (vertices_.empty()) return;
    // SDL takes the blend mode of textured geometry from the texture, and of plain geometry from
    // the renderer's draw state.
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, sdlBlend(batchBlend_));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batchBlend_));
    }
    if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size())) != 0) {
        if (!warnedDrawFailure_) logLine(kTag, std::string("drawing failed: ") + SDL_GetError());
        warnedDrawFailure_ = true;
    }
    // A batch that failed is dropped too, so it is not sent again with the next quads.
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::applyClip() {
    if (inSurface_) return;  // the frame's clip comes back with the frame's target
    SDL_Rect picture = pictureRect();
    if (!clipped_) {
        // Without a target the picture's rectangle keeps quads out of the letterbox bars.
        SDL_RenderSetClipRect(renderer_, useTarget_ ? nullptr : &picture);
        return;
    }
    SDL_Rect r;
    if (!SDL_IntersectRect(&clip_, &picture, &r)) r = {picture.x, picture.y, 0, 0};
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip rectangle as "no clip"; a 1-pixel rectangle off the picture
        // discards everything instead.
        r = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::setClip(const Rect& points) {
    flush();
    SDL_Rect picture = pictureRect();
    // The edges are rounded, not the width, so neighbouring clips that share an edge meet without
    // a gap. Top and bottom swap as y flips: with height 320, scale 2 and picture.y = 0, points 20
    // to 120 give rows 400 to 600.
    int x0 = picture.x + int(std::lround(points.minX() * scaleX_));
    int x1 = picture.x + int(std::lround(points.maxX() * scaleX_));
    int y0 = picture.y + int(std::lround((logical_.height - points.maxY()) * scaleY_));
    int y1 = picture.y + int(std::lround((logical_.height - points.minY()) * scaleY_));
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    clipped_ = true;
    applyClip();
}

void SdlRenderer::clearClip() {
    flush();
    clipped_ = false;
    applyClip();
}

void SdlRenderer::endFrame() {
    flush();
    inFrame_ = false;
    if (useTarget_) {
        presentPicture(box_);
    } else {
        SDL_RenderPresent(renderer_);
    }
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
    if (inFrame_ || !useTarget_ || !picture_) return;
    // The window may have been resized meanwhile: fit the old picture without remaking it.
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // The new box is not stored, so the next beginFrame still sees the changed size and refits the
    // picture.
    presentPicture(fitLetterbox(logical_, float(w), float(h)));
}

// Flushes first so that queued quads are included. The image starts as zeros, so a failed read is
// logged and still returns an image of the right size.
Image SdlRenderer::readPixels() {
    flush();
    Image image;
    SDL_Rect rect = pictureRect();
    image.width = rect.w;
    image.height = rect.h;
    image.pixels.assign(size_t(rect.w) * size_t(rect.h) * 4, 0);
    if (useTarget_) SDL_SetRenderTarget(renderer_, picture_);
    if (SDL_RenderReadPixels(renderer_, useTarget_ ? nullptr : &rect, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             rect.w * 4) != 0) {
        logLine(kTag, std::string("cannot read the picture back: ") + SDL_GetError());
    }
    // Outside a frame the window becomes the target again, as endFrame left it.
    if (useTarget_ && !inFrame_) SDL_SetRenderTarget(renderer_, nullptr);
    if (useTarget_ && inFrame_) applyClip();
    return image;
}

}  // namespace lantern::platform
