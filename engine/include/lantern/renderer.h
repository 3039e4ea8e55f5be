// The one drawing interface: the SDL2 window and the off-screen software surface both implement it.
// Coordinates given to the renderer are logical screen points, origin bottom-left.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "lantern/color.h"
#include "lantern/geometry.h"
#include "lantern/image.h"

namespace lantern {

enum class BlendMode { Normal, Additive };

// Pixels to draw from. Textures live on the CPU so they can be made before (or without) any
// renderer; a backend keeps its own uploaded copy in backendData, keyed by its owner id.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    explicit Texture(Image image, std::string source = {})
        : width_(image.width), height_(image.height), image_(std::move(image)), source_(std::move(source)) {}
    // The pixels of an image file (TextureCache): they can be read again, so a backend that keeps
    // its own copy may free them.
    static std::shared_ptr<Texture> fromFile(Image image, std::string path);

    int width() const { return width_; }
    int height() const { return height_; }
    // A file texture whose pixels were released reads them from its file again (once).
    const Image& image() const;
    // For a backend holding its own uploaded copy: frees the CPU pixels of a file texture (the
    // size stays); other textures keep theirs.
    void releasePixels() const;
    bool pixelsReleased() const { return released_; }
    const std::string& source() const { return source_; }  // file it came from, for logs
    // The pixels a renderer draws into when this texture is an off-screen surface.
    Image& surfacePixels() { return image_; }

    mutable std::shared_ptr<void> backendData;
    mutable const void* backendOwner = nullptr;

private:
    int width_;
    int height_;
    mutable Image image_;
    std::string source_;
    bool fromFile_ = false;
    mutable bool released_ = false;
};

// One corner of a drawn quad: screen position in points, texture coordinate in texture pixels
// (ignored for untextured quads), and a colour that multiplies the texel (straight alpha).
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color4B color;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // The logical screen in points, and how many pixels one point covers on the target.
    virtual Size logicalSize() const = 0;
    virtual float pixelsPerPoint() const = 0;

    virtual void beginFrame(Color4B clear) = 0;
    // Quad corners in order: bottom-left, bottom-right, top-right, top-left. texture may be null
    // for a plain (per-corner coloured) fill. A renderer may draw the quad later in the frame: it
    // holds a texture that is owned by a shared_ptr until then; any other must outlive the frame.
    virtual void drawQuad(const Texture* texture, const Vertex corners[4], BlendMode blend) = 0;
    // Drawing outside the rectangle (in points) is discarded until clearClip().
    virtual void setClip(const Rect& points) = 0;
    virtual void clearClip() = 0;
    virtual void endFrame() = 0;

    // The last finished frame as pixels (for screenshots).
    virtual Image readPixels() = 0;

    // Off-screen surfaces (render_surface.h): until endSurface(), quads land in surface instead of
    // the frame, in its own points (points wide and high, origin bottom-left), unclipped (clips
    // asked for meanwhile are ignored); cleared to transparent first when clear is set. False when
    // this renderer cannot draw into textures; nothing is drawn into the surface then.
    virtual bool beginSurface(Texture& /*surface*/, Size /*points*/, bool /*clear*/) { return false; }
    virtual void endSurface() {}
};

// The byte order of the software renderer's frame: RGBA, or BGRA (a little-endian window's XRGB
// or ARGB words, which the window then copies as they are).
enum class PixelOrder { Rgba, Bgra };

struct SoftwareRendererOptions {
    // Bands of rows filled in parallel; 0: one per available core (at most 8). The picture is
    // the same for any number.
    int threads = 0;
    // Off: every quad takes the general polygon path (the reference the fast paths must match).
    bool fastPaths = true;
    // The frame's byte order; off-screen surfaces and readPixels() are RGBA either way, and the
    // picture is the same.
    PixelOrder order = PixelOrder::Rgba;
    // Once a frame holds this many quads its bands start filling while the rest is recorded
    // (with three threads or more); 0: a frame is filled at its end only.
    int streamAfter = 256;
};

// The off-screen software renderer used by headless runs and screenshots.
std::unique_ptr<Renderer> createSoftwareRenderer(Size logicalSize, float pixelsPerPoint = 1.0f);
std::unique_ptr<Renderer> createSoftwareRenderer(Size logicalSize, float pixelsPerPoint,
                                                 const SoftwareRendererOptions& options);

}  // namespace lantern
