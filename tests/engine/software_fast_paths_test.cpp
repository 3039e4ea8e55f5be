// The software renderer's fast paths against its general path: the rectangle path for upright
// quads gives the very same pixels, and so does a frame filled in bands by several threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lantern/renderer.h"
#include "render/band_pool.h"
#include "render/pixel_blend.h"
#include "render/quad_log.h"
#include "render/quad_raster.h"
#include "render/software_frames.h"
#include "render/span_kernels.h"

namespace lantern {
namespace {

// Every alpha from clear to opaque, colours that differ texel by texel, odd sizes.
std::shared_ptr<Texture> patternTexture() {
    Image img(19, 13);
    // No red or green value wraps: x * 13 reaches 234 and y * 17 reaches 204. Each row starts with
    // four opaque texels and two clear ones, and from x = 6 alpha varies with both coordinates,
    // for example 174 at (6, 0).
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.set(x, y,
                    {uint8_t(x * 13), uint8_t(255 - y * 17), uint8_t((x * y * 7) % 256),
                     uint8_t(x < 4   ? 255
                             : x < 6 ? 0
                                     : (x * 29 + y * 43) % 256)});
    return std::make_shared<Texture>(std::move(img), "pattern");
}

// One quad and the state it is drawn under. The cases name only the fields they change, so the
// defaults here describe an untinted, unclipped quad at one pixel per point on an opaque
// background.
struct RectCase {
    const char* name = "";
    Rect points{};  // where the quad is drawn
    Rect uv{};      // texels shown, origin at the quad's top-left; empty: untextured
    bool flipX = false, flipY = false;
    Color4B color{255, 255, 255, 255};
    BlendMode blend = BlendMode::Normal;
    Color4B clear{30, 60, 90, 255};
    Rect clip{};  // empty: none
    float pixelsPerPoint = 1.0f;
    bool cornerColours = false;  // a different colour at each corner
};

// Fills the corners in the order bottom-left, bottom-right, top-right, top-left. Points grow
// upwards while v grows downwards, so the bottom corners take the larger v: points {5, 6, 19, 13}
// with the whole texture give q[0] = (5, 6) showing texel corner (0, 13). A flip exchanges the two
// u or the two v values and leaves the positions alone.
void rectCorners(const RectCase& c, Vertex q[4]) {
    const Rect& r = c.points;
    float u0 = c.uv.minX(), u1 = c.uv.maxX(), v0 = c.uv.minY(), v1 = c.uv.maxY();
    if (c.flipX) std::swap(u0, u1);
    if (c.flipY) std::swap(v0, v1);
    q[0] = {{r.minX(), r.minY()}, {u0, v1}, c.color};
    q[1] = {{r.maxX(), r.minY()}, {u1, v1}, c.color};
    q[2] = {{r.maxX(), r.maxY()}, {u1, v0}, c.color};
    q[3] = {{r.minX(), r.maxY()}, {u0, v0}, c.color};
    // Corner 0 keeps the case's own colour. The alphas differ as well as the colours, so opacity
    // is interpolated across the quad too.
    if (c.cornerColours) {
        q[1].color = {250, 10, 40, 200};
        q[2].color = {5, 240, 120, 90};
        q[3].color = {100, 100, 255, 255};
    }
}

// The size is in points. At the scales used here it gives whole pixels, 96 x 80 at 2 and 36 x 30
// at 0.75, so the conversions to int in takesRectPath lose nothing.
constexpr Size kScreen{48, 40};

// Draws the case alone in a new renderer with one thread, so two calls that differ in fastPaths
// differ in nothing else.
Image drawRect(const RectCase& c, const Texture* tex, bool fastPaths) {
    SoftwareRendererOptions options;
    options.threads = 1;
    options.fastPaths = fastPaths;
    auto r = createSoftwareRenderer(kScreen, c.pixelsPerPoint, options);
    r->beginFrame(c.clear);
    // A clip of zero width stands for no clip at all; passing it on would be a different request
    // from not setting one.
    if (c.clip.size.width > 0) r->setClip(c.clip);
    Vertex q[4];
    rectCorners(c, q);
    r->drawQuad(c.uv.size.width > 0 ? tex : nullptr, q, c.blend);
    r->endFrame();
    return r->readPixels();
}

// The quad's primitives as the renderer sets them up, with its fast paths.
raster::QuadPrimitives setupCorners(const raster::PixelVertex p[4], const Vertex q[4], const Image* texture,
                                    BlendMode blend, const raster::PixelBox& clip) {
    Vec2 uv[4];
    Color4B color[4];
    for (int i = 0; i < 4; ++i) uv[i] = q[i].uv, color[i] = q[i].color;
    return raster::setupQuad(p, uv, color, texture, blend, clip, true);
}

// Whether the quad takes the rectangle path (it must, or the comparison proves nothing).
bool takesRectPath(const RectCase& c, const Texture* tex) {
    Vertex q[4];
    rectCorners(c, q);
    const float height = kScreen.height * c.pixelsPerPoint;
    raster::PixelVertex p[4];
    for (int i = 0; i < 4; ++i) {
        // Pixel rows count down from the top, so y is turned over: at one pixel per point y = 6
        // becomes 40 - 6 = 34.
        p[i] = {q[i].position.x * c.pixelsPerPoint, height - q[i].position.y * c.pixelsPerPoint};
    }
    // The box is the whole screen even for the case with a clip. The question here is which path
    // the quad's shape leads to, not how much of it remains visible.
    const raster::PixelBox all{0, 0, int(kScreen.width * c.pixelsPerPoint), int(height)};
    const bool textured = c.uv.size.width > 0;
    const auto prims = setupCorners(p, q, textured ? &tex->image() : nullptr, c.blend, all);
    // The count is tested first, so items[0] is read only when there is exactly one primitive.
    return prims.count == 1 && prims.items[0].rect;
}

TEST(SoftwareFastPaths, UprightQuadsGiveTheGeneralPathsPixels) {
    const Rect whole{0, 0, 19, 13};
    const RectCase cases[] = {
        {.name = "1:1 at whole pixels", .points = {5, 6, 19, 13}, .uv = whole},
        {.name = "1:1 at half pixels", .points = {5.5f, 6.5f, 19, 13}, .uv = whole},
        {.name = "1:1 at a third of a pixel", .points = {5.33f, 6.71f, 19, 13}, .uv = whole},
        {.name = "doubled", .points = {2, 3, 38, 26}, .uv = whole},
        {.name = "shrunk", .points = {7, 7, 9.5f, 6.5f}, .uv = whole},
        {.name = "odd scale", .points = {3.2f, 1.9f, 26.1f, 17.3f}, .uv = whole},
        {.name = "partial texels", .points = {4, 4, 30, 20}, .uv = {2.5f, 1.25f, 11.3f, 8.6f}},
        {.name = "flipped x", .points = {5, 6, 19, 13}, .uv = whole, .flipX = true},
        {.name = "flipped y, scaled", .points = {5, 6, 28, 20}, .uv = whole, .flipY = true},
        {.name = "flipped both, half pixels",
         .points = {5.5f, 6.5f, 19, 13},
         .uv = whole,
         .flipX = true,
         .flipY = true},
        {.name = "faded", .points = {5, 6, 19, 13}, .uv = whole, .color = {255, 255, 255, 120}},
        {.name = "tinted", .points = {5, 6, 19, 13}, .uv = whole, .color = {200, 120, 40, 255}},
        {.name = "tinted and faded, scaled", .points = {1, 2, 40, 30}, .uv = whole, .color = {90, 200, 250, 77}},
        {.name = "additive", .points = {5, 6, 19, 13}, .uv = whole, .blend = BlendMode::Additive},
        {.name = "additive tinted",
         .points = {5, 6, 25, 17},
         .uv = whole,
         .color = {255, 100, 0, 180},
         .blend = BlendMode::Additive},
        {.name = "over a translucent target", .points = {5, 6, 19, 13}, .uv = whole, .clear = {30, 60, 90, 100}},
        {.name = "cut at the left and bottom edges", .points = {-7.5f, -4.25f, 19, 13}, .uv = whole},
        {.name = "cut at the right and top edges", .points = {38.5f, 31.75f, 19, 13}, .uv = whole},
        {.name = "larger than the screen", .points = {-20, -30, 100, 90}, .uv = whole},
        {.name = "clipped", .points = {5, 6, 30, 25}, .uv = whole, .clip = {10.5f, 9, 12, 11}},
        {.name = "two pixels per point", .points = {5.25f, 6, 19, 13}, .uv = whole, .pixelsPerPoint = 2.0f},
        {.name = "0.75 pixels per point", .points = {5.25f, 6, 19, 13}, .uv = whole, .pixelsPerPoint = 0.75f},
        {.name = "corner colours over a texture", .points = {5, 6, 19, 13}, .uv = whole, .cornerColours = true},
        {.name = "plain colour", .points = {3.5f, 4.5f, 20, 11}, .color = {200, 30, 10, 255}},
        {.name = "plain translucent colour", .points = {3.5f, 4.5f, 20, 11}, .color = {200, 30, 10, 128}},
        {.name = "plain translucent colour over a translucent target",
         .points = {3.5f, 4.5f, 20, 11},
         .color = {200, 30, 10, 128},
         .clear = {30, 60, 90, 100}},
        {.name = "plain faint colour, whole screen", .points = {-1, -1, 50, 42}, .color = {7, 250, 99, 3}},
        {.name = "plain gradient", .points = {3.5f, 4.5f, 20, 11}, .cornerColours = true},
        {.name = "less than a pixel wide", .points = {5.4f, 4, 0.3f, 10}, .uv = whole},
    };
    auto tex = patternTexture();
    for (const auto& c : cases) {
        // Without this check a quad that quietly fell back to the general path would be compared
        // with itself and the test would still pass.
        EXPECT_TRUE(takesRectPath(c, tex.get())) << c.name;
        const Image general = drawRect(c, tex.get(), false);
        const Image fast = drawRect(c, tex.get(), true);
        // The loop below indexes both images by the size of the first, so a difference in size has
        // to stop the test here.
        ASSERT_EQ(fast.pixels.size(), general.pixels.size()) << c.name;
        int differing = 0;
        for (size_t i = 0; i < fast.pixels.size(); i += 4) {
            // All four bytes must match exactly, alpha included; no rounding difference is allowed
            // between the paths. Counting the differing pixels gives one number per case instead
            // of a failure for each pixel.
            differing += std::memcmp(&fast.pixels[i], &general.pixels[i], 4) != 0;
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(SoftwareFastPaths, TurnedAndSkewedQuadsKeepTheGeneralPath) {
    auto tex = patternTexture();
    const Color4B white{255, 255, 255, 255};
    struct Case {
        const char* name;
        Vertex q[4];
    };
    // The first quad is a parallelogram with slanted edges. The second is an upright 13 x 19
    // rectangle, but v changes along its bottom edge, from 13 to 0, while u stays at 19, so
    // looking at the positions alone would wrongly choose the rectangle path.
    const Case cases[] = {
        {"turned a little",
         {{{5, 5}, {0, 13}, white}, {{24, 6}, {19, 13}, white}, {{23, 19}, {19, 0}, white}, {{4, 18}, {0, 0}, white}}},
        // Upright on screen, but the texture is turned a quarter (a rotated atlas frame).
        {"texture turned a quarter",
         {{{5, 5}, {19, 13}, white}, {{18, 5}, {19, 0}, white}, {{18, 24}, {0, 0}, white}, {{5, 24}, {0, 13}, white}}},
    };
    for (const auto& c : cases) {
        raster::PixelVertex p[4];
        for (int i = 0; i < 4; ++i) p[i] = {c.q[i].position.x, kScreen.height - c.q[i].position.y};
        const auto prims = setupCorners(p, c.q, &tex->image(), BlendMode::Normal, {0, 0, 48, 40});
        // Both quads must come out as a single primitive before items[0] can be looked at, so a
        // different count ends the test.
        ASSERT_EQ(prims.count, 1) << c.name;
        EXPECT_FALSE(prims.items[0].rect) << c.name;
    }
}

// A frame with something of everything, much of it across the bands' borders; the surface is
// drawn again after quad surfaceAgainAt of the frame (never when negative).
void busyFrame(Renderer& r, const std::shared_ptr<Texture>& tex, Texture& surface, int quads = 300,
               int surfaceAgainAt = -1) {
    const Color4B white{255, 255, 255, 255};
    r.beginFrame({10, 20, 30, 255});
    r.beginSurface(surface, {40, 30}, true);
    const Vertex stamp[4] = {
        {{2, 2}, {0, 13}, white}, {{30, 2}, {19, 13}, white}, {{30, 25}, {19, 0}, white}, {{2, 25}, {0, 0}, white}};
    r.drawQuad(tex.get(), stamp, BlendMode::Normal);
    r.endSurface();
    // The fixed seed makes each call draw the same quads, which is what lets pictures from
    // different renderers be compared byte for byte. The multiplication wraps as unsigned
    // arithmetic.
    uint32_t seed = 7;
    auto next = [&seed](float range) {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; divided by 2^24 they
        // give a fraction from 0 up to just below 1, which is then stretched to the range.
        return float(seed >> 8) / float(1 << 24) * range;
    };
    for (int i = 0; i < quads; ++i) {
        // The quads around this point tell whether the order is kept. With 1300, quad 1288 shows
        // the surface as it was before and quad 1302 shows it with the line added, so a band that
        // fills late must still use the old picture for the first.
        if (i == surfaceAgainAt) {
            r.beginSurface(surface, {40, 30}, false);
            const Vertex line[4] = {{{0, 14}, {0, 13}, white},
                                    {{40, 14}, {19, 13}, white},
                                    {{40, 16}, {19, 0}, white},
                                    {{0, 16}, {0, 0}, white}};
            r.drawQuad(nullptr, line, BlendMode::Normal);
            r.endSurface();
        }
        // Positions start up to 10 points outside the left and bottom edges, and sizes run from 4
        // to 64, so on a 240 x 230 screen some quads are cut by its borders. The declarators are
        // evaluated in order, which keeps the number sequence the same everywhere.
        const float x = next(260) - 10, y = next(250) - 10, w = 4 + next(60), h = 4 + next(60);
        const float turn = i % 5 == 0 ? next(12) - 6 : 0;  // a fifth slanted
        // Braced initialisers are evaluated left to right, so the draws from next keep a fixed
        // order. Alpha takes a number only when i is a multiple of 3; the other quads are opaque.
        const Color4B c{uint8_t(next(255)), uint8_t(next(255)), uint8_t(next(255)), uint8_t(i % 3 ? 255 : next(255))};
        const Vertex q[4] = {{{x, y}, {0, 13}, c},
                             {{x + w, y + turn}, {19, 13}, c},
                             {{x + w - turn, y + h + turn}, {19, 0}, c},
                             {{x - turn, y + h}, {0, 0}, c}};
        // The clip covers quads 150 to 219 of each run of 300, so it is switched on and off while
        // the frame is being recorded. A frame of 2400 quads goes through this eight times.
        if (i % 300 == 150) r.setClip({40, 50, 150, 120});
        if (i % 300 == 220) r.clearClip();
        // The plain case is tested first: quad 7 is a multiple of 7 but 7 % 4 is 3, so it has no
        // texture, while quad 14 shows the surface.
        const Texture* t = i % 4 == 3 ? nullptr : i % 7 == 0 ? &surface : tex.get();
        r.drawQuad(t, q, i % 6 == 0 ? BlendMode::Additive : BlendMode::Normal);
    }
    r.endFrame();
}

TEST(SoftwareFastPaths, BandsOnManyThreadsGiveTheOneThreadPicture) {
    auto tex = patternTexture();
    // Each picture has its own renderer and its own surface, so nothing carries over between
    // thread counts. The image is returned by value and outlives both.
    auto picture = [&](int threads) {
        SoftwareRendererOptions options;
        options.threads = threads;
        auto r = createSoftwareRenderer({240, 230}, 1.0f, options);
        Texture surface(Image(40, 30), "surface");
        busyFrame(*r, tex, surface);
        busyFrame(*r, tex, surface);  // a second frame over the first's buffers
        return r->readPixels();
    };
    const Image one = picture(1);
    for (int threads : {2, 3, 7}) {
        EXPECT_TRUE(picture(threads).pixels == one.pixels) << threads << " threads";
    }
}

// Bands that start while the frame is still recorded (at its first quad, or later) and follow the
// recording: the one-thread picture, over frames that reuse the log, in both byte orders, with a
// surface drawn mid-frame.
TEST(SoftwareFastPaths, StreamedBandsGiveTheOneThreadPicture) {
    auto tex = patternTexture();
    // One pool serves all the renderers made below and is only lent to them by pointer, so it is
    // declared first and destroyed after them. Its size equals the largest thread count tried.
    raster::BandPool pool(5);
    auto picture = [&](int threads, int streamAfter, PixelOrder order) {
        SoftwareRendererOptions options;
        options.threads = threads;
        options.streamAfter = streamAfter;
        options.order = order;
        auto r = createSoftwareFrames({240, 230}, 1.0f, options, &pool);
        Texture surface(Image(40, 30), "surface");
        for (int frame = 0; frame < 3; ++frame) busyFrame(*r, tex, surface, 2400, 1300);
        return r->readPixels();
    };
    const Image one = picture(1, 0, PixelOrder::Rgba);
    for (int threads : {3, 5}) {
        // All three values lie below the 2400 quads of a frame. 1 and 64 come before the surface
        // is redrawn at quad 1300, and 2000 comes after it.
        for (int streamAfter : {1, 64, 2000}) {
            for (PixelOrder order : {PixelOrder::Rgba, PixelOrder::Bgra}) {
                // The reference is RGBA for both orders, because readPixels gives RGBA whatever
                // order the frame is kept in.
                EXPECT_TRUE(picture(threads, streamAfter, order).pixels == one.pixels)
                    << threads << " threads, streaming after " << streamAfter << ", bgra "
                    << (order == PixelOrder::Bgra);
            }
        }
    }
}

// More quads than the log holds: the full log is filled mid-frame and the frame goes on.
TEST(SoftwareFastPaths, AFrameOverTheLogsSizeIsDrawnWhole) {
    raster::BandPool pool(4);
    auto picture = [&](int threads) {
        SoftwareRendererOptions options;
        options.threads = threads;
        options.streamAfter = 100;
        auto r = createSoftwareFrames({240, 230}, 1.0f, options, &pool);
        r->beginFrame({0, 0, 0, 255});
        for (size_t i = 0; i < raster::QuadLog::kCapacity + 5000; ++i) {
            // Quads step one pixel to the right and wrap to the next row after 240: quad 300 is at
            // (60, 1). They are 2 x 2, so neighbours overlap, and at half opacity the order of
            // drawing shows in the result.
            const float x = float(i % 240), y = float(i / 240 % 230);
            // The colour spells the quad's index in three bytes, for example 300 as red 44, green
            // 1, so quads that land on the same place later in the frame differ in colour.
            const Color4B c{uint8_t(i), uint8_t(i >> 8), uint8_t(i >> 16), 128};
            const Vertex q[4] = {{{x, y}, {}, c}, {{x + 2, y}, {}, c}, {{x + 2, y + 2}, {}, c}, {{x, y + 2}, {}, c}};
            r->drawQuad(nullptr, q, BlendMode::Normal);
        }
        r->endFrame();
        return r->readPixels();
    };
    EXPECT_TRUE(picture(4).pixels == picture(1).pixels);
}

TEST(SoftwareFastPaths, ABgraFrameIsTheRgbaPictureWithRedAndBlueExchanged) {
    auto tex = patternTexture();
    auto renderer = [&](int threads, PixelOrder order, bool fastPaths) {
        SoftwareRendererOptions options;
        options.threads = threads;
        options.order = order;
        options.fastPaths = fastPaths;
        return createSoftwareFrames({240, 230}, 1.0f, options);
    };
    for (const bool fastPaths : {true, false}) {
        auto rgba = renderer(1, PixelOrder::Rgba, fastPaths);
        Texture surface(Image(40, 30), "surface");
        busyFrame(*rgba, tex, surface);
        const Image expected = rgba->readPixels();
        for (int threads : {1, 3}) {
            auto bgra = renderer(threads, PixelOrder::Bgra, fastPaths);
            // This renderer draws into a surface of its own. With a shared one the comparison of
            // surfaces at the end would compare an image with itself.
            Texture bgraSurface(Image(40, 30), "surface");
            busyFrame(*bgra, tex, bgraSurface);
            // Screenshots read RGBA; the frame itself holds the window's order; surfaces stay RGBA.
            EXPECT_TRUE(bgra->readPixels().pixels == expected.pixels) << threads << " threads, fast " << fastPaths;
            const Image& frame = bgra->finishedFrame();
            ASSERT_EQ(frame.pixels.size(), expected.pixels.size());
            int differing = 0;
            for (size_t i = 0; i < frame.pixels.size(); i += 4) {
                // Bytes 0 and 2 are compared crosswise, 1 and 3 straight: an expected pixel of 10,
                // 20, 30, 255 has to be stored as 30, 20, 10, 255.
                differing += frame.pixels[i] != expected.pixels[i + 2] ||
                             frame.pixels[i + 1] != expected.pixels[i + 1] ||
                             frame.pixels[i + 2] != expected.pixels[i] || frame.pixels[i + 3] != expected.pixels[i + 3];
            }
            EXPECT_EQ(differing, 0) << threads << " threads";
            EXPECT_TRUE(bgraSurface.image().pixels == surface.image().pixels);
        }
    }
}

TEST(SoftwareFastPaths, OverlaySpansGiveTheBlendOfEveryPixel) {
    // Lengths around the kernels' steps of four and eight, targets opaque and not, every coverage.
    for (int n : {1, 3, 4, 7, 8, 9, 16, 31, 67}) {
        for (int a : {1, 2, 77, 128, 200, 254}) {
            std::vector<uint8_t> target(size_t(n) * 4), expected;
            for (size_t i = 0; i < target.size(); ++i) {
                target[i] = uint8_t(i * 37 + size_t(a));
                // Pixel 5 and each tenth one after it get alpha 90, the rest 255. From 7 pixels
                // on, a span therefore has a translucent target in the midst of opaque ones, and a
                // kernel cannot treat the whole run alike.
                if (i % 4 == 3) target[i] = i % 40 == 23 ? uint8_t(90) : uint8_t(255);
            }
            expected = target;
            const int rgb[3] = {250, 3, 128};
            // The reference is made one pixel at a time on a copy taken before the span is drawn,
            // since overlaySpan changes its target in place.
            for (int i = 0; i < n; ++i) raster::blendPixel(&expected[size_t(i) * 4], rgb[0], rgb[1], rgb[2], a, false);
            raster::overlaySpan(target.data(), n, rgb, a);
            EXPECT_TRUE(target == expected) << n << " pixels at " << a << " (" << raster::spanKernelName() << ")";
        }
    }
}

TEST(SoftwareFastPaths, ATextureDroppedBeforeTheFrameEndsIsStillDrawn) {
    auto r = createSoftwareRenderer({16, 16});
    r->beginFrame({0, 0, 0, 255});
    {
        // This block holds the only shared pointer made here, and drawQuad is given just the raw
        // one. When the block ends the frame is still open, so a renderer that fills later must
        // have kept what it needs from the texture.
        auto tex = std::make_shared<Texture>(Image(4, 4, {255, 0, 0, 255}), "dropped");
        const Color4B white{255, 255, 255, 255};
        const Vertex q[4] = {
            {{0, 0}, {0, 4}, white}, {{16, 0}, {4, 4}, white}, {{16, 16}, {4, 0}, white}, {{0, 16}, {0, 0}, white}};
        r->drawQuad(tex.get(), q, BlendMode::Normal);
    }
    r->endFrame();
    EXPECT_EQ(r->readPixels().at(8, 8), Color4B(255, 0, 0, 255));
}

}  // namespace
}  // namespace lantern
