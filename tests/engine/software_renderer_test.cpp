// Pixel checks of the off-screen renderer: placement, coverage, clipping, blending, sampling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "lantern/renderer.h"

namespace lantern {
namespace {

// Draws small quads off-screen and compares the resulting pixels with values worked out by hand.
// Most tests build four corners with quadCorners, render them with drawOne in a renderer of their
// own, and look at single pixels or count matching ones. Tests that need several quads, a clip or
// two frames drive the renderer themselves, from beginFrame through the draws to endFrame and
// readPixels. Positions are in points from the bottom-left while image rows count from the top, so
// at one pixel per point y is found in row height - 1 - y. The last test checks textured drawing
// against blending formulas written out separately.
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// Corners go bottom-left, bottom-right, top-right, top-left, the order the per-corner tables below
// rely on. Without a uv rectangle all texture coordinates are zero, which suits untextured quads;
// with {0, 0, 2, 2} the bottom-left corner gets (0, 2).
void quadCorners(Vertex out[4], Rect r, Color4B c, Rect uv = {}) {
    // uv rect: origin is the texel corner shown at the top-left of the quad.
    out[0] = {{r.minX(), r.minY()}, {uv.minX(), uv.maxY()}, c};
    out[1] = {{r.maxX(), r.minY()}, {uv.maxX(), uv.maxY()}, c};
    out[2] = {{r.maxX(), r.maxY()}, {uv.maxX(), uv.minY()}, c};
    out[3] = {{r.minX(), r.maxY()}, {uv.minX(), uv.minY()}, c};
}

int countPixels(const Image& img, const std::function<bool(Color4B)>& pred) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (pred(img.at(x, y))) ++n;
    return n;
}

// Renders one quad in a new renderer, so no clip or pixels remain from an earlier case. The screen
// size is in points, and the image returned is ppp times as large each way. The frame is ended
// before the pixels are read, because readPixels gives the last finished frame.
Image drawOne(Size screen, const Texture* tex, const Vertex corners[4], BlendMode blend = BlendMode::Normal,
              Color4B clear = kBlack, float ppp = 1.0f) {
    auto r = createSoftwareRenderer(screen, ppp);
    r->beginFrame(clear);
    r->drawQuad(tex, corners, blend);
    r->endFrame();
    return r->readPixels();
}

TEST(SoftwareRenderer, FrameBufferHasLogicalSizeTimesPixelsPerPoint) {
    auto r = createSoftwareRenderer({100, 50}, 2.0f);
    r->beginFrame(kBlack);
    r->endFrame();
    Image img = r->readPixels();
    EXPECT_EQ(img.width, 200);
    EXPECT_EQ(img.height, 100);
}

TEST(SoftwareRenderer, RedQuadLandsWhereExpectedWithOriginBottomLeft) {
    Vertex q[4];
    quadCorners(q, {10, 5, 20, 10}, kRed);
    Image img = drawOne({100, 50}, nullptr, q);
    // Points (10..30, 5..15) from the bottom are rows 35..44 from the top.
    EXPECT_EQ(img.at(10, 44), kRed);
    // Column 29 and row 35 are the last ones inside; column 30 and row 34 lie just outside. Each
    // edge is thus tested from both sides, and 20 x 10 points make the 200 pixels counted.
    EXPECT_EQ(img.at(29, 35), kRed);
    EXPECT_EQ(img.at(9, 40), kBlack);
    EXPECT_EQ(img.at(30, 40), kBlack);
    EXPECT_EQ(img.at(20, 34), kBlack);
    EXPECT_EQ(img.at(20, 45), kBlack);
    EXPECT_EQ(countPixels(img, [](Color4B c) { return c == kRed; }), 200);
}

TEST(SoftwareRenderer, ScaledTargetCoversScaledPixels) {
    Vertex q[4];
    quadCorners(q, {10, 5, 20, 10}, kRed);
    Image img = drawOne({100, 50}, nullptr, q, BlendMode::Normal, kBlack, 2.0f);
    EXPECT_EQ(countPixels(img, [](Color4B c) { return c == kRed; }), 800);
    // The quad's bottom-left pixel: point (10, 5) is column 20, and with 100 rows it is row 100 -
    // 1 - 10 = 89.
    EXPECT_EQ(img.at(20, 89), kRed);
}

// Additive blending shows any pixel drawn twice, so exact coverage is checked with it.
struct CoverageCase {
    const char* name;
    Vec2 p[4];
    int expectedPixels;  // -1: only check that nothing is drawn twice
};

TEST(SoftwareRenderer, EveryCoveredPixelIsDrawnOnce) {
    const CoverageCase cases[] = {
        {"axis-aligned", {{0, 0}, {16, 0}, {16, 8}, {0, 8}}, 128},
        {"half-pixel offsets", {{0.5f, 0.5f}, {16.5f, 0.5f}, {16.5f, 8.5f}, {0.5f, 8.5f}}, 128},
        {"rotated square", {{20, 2}, {38, 20}, {20, 38}, {2, 20}}, -1},
        {"trapezoid", {{2, 2}, {40, 2}, {30, 30}, {12, 30}}, -1},
        {"kite", {{20, 1}, {39, 15}, {20, 39}, {3, 15}}, -1},
    };
    for (const auto& c : cases) {
        Vertex q[4];
        // Red 100 on black makes the number of draws readable: one gives 100 and two give 200,
        // still below the limit of 255.
        for (int i = 0; i < 4; ++i) q[i] = {c.p[i], {}, {100, 0, 0, 255}};
        Image img = drawOne({48, 48}, nullptr, q, BlendMode::Additive);
        int once = countPixels(img, [](Color4B px) { return px.r == 100; });
        int twice = countPixels(img, [](Color4B px) { return px.r > 100; });
        EXPECT_EQ(twice, 0) << c.name;
        // A quad that was not drawn at all would pass the check for double pixels, so something
        // must have been covered.
        EXPECT_GT(once, 0) << c.name;
        if (c.expectedPixels >= 0) {
            // With half-pixel offsets the edges run exactly through pixel centres. Only one of two
            // opposite edges may take its pixels, which gives 16 x 8 = 128; taking both would give
            // 17 x 9 = 153.
            EXPECT_EQ(once, c.expectedPixels) << c.name;
        }
    }
}

TEST(SoftwareRenderer, AdjacentQuadsLeaveNoGapAndNoOverlap) {
    auto r = createSoftwareRenderer({64, 64});
    r->beginFrame(kBlack);
    // Two rotated halves sharing a slanted edge.
    Vertex a[4] = {{{5, 5}, {}, {100, 0, 0, 255}},
                   {{30.3f, 9}, {}, {100, 0, 0, 255}},
                   {{27.1f, 50}, {}, {100, 0, 0, 255}},
                   {{4, 40}, {}, {100, 0, 0, 255}}};
    // The corners (30.3, 9) and (27.1, 50) are the same in both quads, so the two share that edge
    // exactly and any gap or overlap comes from the fill rule.
    Vertex b[4] = {{{30.3f, 9}, {}, {100, 0, 0, 255}},
                   {{60, 12}, {}, {100, 0, 0, 255}},
                   {{58, 55}, {}, {100, 0, 0, 255}},
                   {{27.1f, 50}, {}, {100, 0, 0, 255}}};
    r->drawQuad(nullptr, a, BlendMode::Additive);
    r->drawQuad(nullptr, b, BlendMode::Additive);
    r->endFrame();
    Image img = r->readPixels();
    EXPECT_EQ(countPixels(img, [](Color4B px) { return px.r > 100; }), 0);
    // Along the shared edge every row between the ends is covered on one side or the other.
    for (int y = 16; y < 46; ++y) {
        int row = 64 - 1 - y;
        int covered = 0;
        // The window of columns 20 to 39 and heights 16 to 45 lies wholly inside the two quads
        // together. Only exactly 100 counts, so a gap (0) and a double draw (200) both lower the
        // sum.
        for (int x = 20; x < 40; ++x) covered += img.at(x, row).r == 100;
        EXPECT_EQ(covered, 20) << "row " << row;
    }
}

TEST(SoftwareRenderer, ClipRectangleDiscardsOutside) {
    auto r = createSoftwareRenderer({100, 100});
    r->beginFrame(kBlack);
    // The clip is in points from the bottom-left and covers x 10 to 39 and y 20 to 59. Its lowest
    // row is 100 - 21 = 79, where the pixels at columns 10 and 9 are checked below.
    r->setClip({10, 20, 30, 40});
    Vertex q[4];
    quadCorners(q, {0, 0, 100, 100}, kRed);
    r->drawQuad(nullptr, q, BlendMode::Normal);
    r->clearClip();
    // This quad lies outside the old clip, so it only appears if clearClip took effect.
    quadCorners(q, {90, 90, 10, 10}, kGreen);
    r->drawQuad(nullptr, q, BlendMode::Normal);
    r->endFrame();
    Image img = r->readPixels();
    EXPECT_EQ(countPixels(img, [](Color4B c) { return c == kRed; }), 30 * 40);
    EXPECT_EQ(img.at(10, 100 - 21), kRed);
    EXPECT_EQ(img.at(9, 100 - 21), kBlack);
    EXPECT_EQ(countPixels(img, [](Color4B c) { return c == kGreen; }), 100);
}

struct BlendCase {
    const char* name;
    BlendMode mode;
    Color4B source;
    Color4B expected;  // over a (0, 0, 200) background
};

TEST(SoftwareRenderer, NormalAndAdditiveBlending) {
    // At alpha 128 red becomes 200 * 128 / 255, about 100, and the blue behind it keeps about 100
    // of its 200. Additive drawing leaves the background whole, and 200 + 100 stops at 255.
    const BlendCase cases[] = {
        {"normal opaque", BlendMode::Normal, {200, 0, 0, 255}, {200, 0, 0, 255}},
        {"normal half", BlendMode::Normal, {200, 0, 0, 128}, {100, 0, 100, 255}},
        {"normal transparent", BlendMode::Normal, {200, 0, 0, 0}, {0, 0, 200, 255}},
        {"additive opaque", BlendMode::Additive, {200, 100, 100, 255}, {200, 100, 255, 255}},
        {"additive half", BlendMode::Additive, {200, 0, 0, 128}, {100, 0, 200, 255}},
    };
    for (const auto& c : cases) {
        Vertex q[4];
        quadCorners(q, {0, 0, 4, 4}, c.source);
        Image img = drawOne({4, 4}, nullptr, q, c.mode, {0, 0, 200, 255});
        Color4B got = img.at(1, 1);
        // Colours may be one step off because of rounding, but alpha has to be exact.
        EXPECT_NEAR(got.r, c.expected.r, 1) << c.name;
        EXPECT_NEAR(got.g, c.expected.g, 1) << c.name;
        EXPECT_NEAR(got.b, c.expected.b, 1) << c.name;
        EXPECT_EQ(got.a, c.expected.a) << c.name;
    }
}

TEST(SoftwareRenderer, NormalBlendOverTransparentTargetKeepsSourceColour) {
    Vertex q[4];
    quadCorners(q, {0, 0, 4, 4}, {200, 40, 0, 128});
    Image img = drawOne({4, 4}, nullptr, q, BlendMode::Normal, {0, 0, 0, 0});
    // Colour is stored unweighted by alpha: a half-opaque red of 200 over nothing stays 200 and
    // does not become 100. Blending as if the target were opaque would mix in the black of the
    // clear pixels.
    EXPECT_EQ(img.at(2, 2), Color4B(200, 40, 0, 128));
}

TEST(SoftwareRenderer, UntexturedQuadInterpolatesCornerColours) {
    Vertex q[4];
    quadCorners(q, {0, 0, 64, 8}, kBlack);
    q[1].color = kWhite;
    q[2].color = kWhite;
    Image img = drawOne({64, 8}, nullptr, q);
    EXPECT_LT(img.at(0, 4).r, 8);
    EXPECT_GT(img.at(63, 4).r, 247);
    // Pixel 32 has its centre at 32.5 of 64, and 32.5 / 64 * 255 is about 129. Corners 1 and 2 are
    // the right-hand ones, so the colour runs from black on the left to white on the right.
    EXPECT_NEAR(img.at(32, 4).r, 129, 3);
    // Being less than the neighbour plus one means not greater than it: the ramp may stay level
    // between two pixels but never fall.
    EXPECT_LT(img.at(20, 4).r, img.at(21, 4).r + 1);
}

// A 2 x 2 texture: red top-left, green top-right, blue bottom-left, white bottom-right.
Texture quadrantTexture() {
    Image img(2, 2);
    img.set(0, 0, kRed);
    img.set(1, 0, kGreen);
    img.set(0, 1, kBlue);
    img.set(1, 1, kWhite);
    return Texture(std::move(img), "quadrants");
}

struct SamplingCase {
    const char* name;
    Vec2 uv[4];       // per corner: BL, BR, TR, TL
    Color4B seen[4];  // what the quad shows at its BL, BR, TR, TL quarter
};

TEST(SoftwareRenderer, TextureSamplingFollowsCornerCoordinates) {
    const SamplingCase cases[] = {
        {"upright", {{0, 2}, {2, 2}, {2, 0}, {0, 0}}, {kBlue, kWhite, kGreen, kRed}},
        {"flipped x", {{2, 2}, {0, 2}, {0, 0}, {2, 0}}, {kWhite, kBlue, kRed, kGreen}},
        {"flipped y", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {kRed, kGreen, kWhite, kBlue}},
        // Texture turned a quarter clockwise on screen: its top-left ends at the top-right.
        {"rotated", {{2, 2}, {2, 0}, {0, 0}, {0, 2}}, {kWhite, kGreen, kRed, kBlue}},
    };
    Texture tex = quadrantTexture();
    // Each texel covers 10 x 10 pixels, so these points sit near the middle of the quarters, well
    // away from texel borders. They follow the same corner order as the tables.
    const Vec2 probes[4] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    for (const auto& c : cases) {
        Vertex q[4];
        quadCorners(q, {0, 0, 20, 20}, kWhite);
        // quadCorners cannot express a quarter turn, so its coordinates are replaced corner by
        // corner.
        for (int i = 0; i < 4; ++i) q[i].uv = c.uv[i];
        Image img = drawOne({20, 20}, &tex, q);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(img.at(int(probes[i].x), 20 - 1 - int(probes[i].y)), c.seen[i]) << c.name << " corner " << i;
        }
    }
}

TEST(SoftwareRenderer, RotatedGeometrySamplesTextureUpright) {
    // The same texture on a quad whose corners are turned a quarter anticlockwise on screen.
    Texture tex = quadrantTexture();
    // Here the positions move and the texture coordinates stay in their usual order: the first
    // corner still shows the texture's bottom-left but stands at the screen's bottom-right.
    Vertex q[4] = {
        {{20, 0}, {0, 2}, kWhite}, {{20, 20}, {2, 2}, kWhite}, {{0, 20}, {2, 0}, kWhite}, {{0, 0}, {0, 0}, kWhite}};
    Image img = drawOne({20, 20}, &tex, q);
    // Texture top-left (red) now sits at the screen's bottom-left, top-right (green) at top-left.
    EXPECT_EQ(img.at(5, 14), kRed);
    EXPECT_EQ(img.at(5, 5), kGreen);
    EXPECT_EQ(img.at(14, 5), kWhite);
    EXPECT_EQ(img.at(14, 14), kBlue);
}

TEST(SoftwareRenderer, VertexColourTintsAndFadesTexels) {
    Texture tex = quadrantTexture();
    Vertex q[4];
    quadCorners(q, {0, 0, 20, 20}, {255, 0, 0, 255}, {0, 0, 2, 2});
    Image tinted = drawOne({20, 20}, &tex, q);
    EXPECT_EQ(tinted.at(15, 15), kRed);   // white texel times red
    EXPECT_EQ(tinted.at(15, 5), kBlack);  // green texel times red

    // With a vertex alpha of 0 even opaque texels must leave the background of 9 alone in all 20 x
    // 20 pixels.
    quadCorners(q, {0, 0, 20, 20}, {255, 255, 255, 0}, {0, 0, 2, 2});
    Image invisible = drawOne({20, 20}, &tex, q, BlendMode::Normal, {9, 9, 9, 255});
    EXPECT_EQ(countPixels(invisible, [](Color4B c) { return c == Color4B(9, 9, 9, 255); }), 400);
}

TEST(SoftwareRenderer, TransparentTexelsLeaveTargetUntouched) {
    // The left texel is clear and the right one green. Stretched over 10 pixels, columns 0 to 4
    // show the first and 5 to 9 the second, so columns 2 and 7 are away from the border.
    Image img(2, 1, {0, 0, 0, 0});
    img.set(1, 0, kGreen);
    Texture tex(std::move(img));
    Vertex q[4];
    quadCorners(q, {0, 0, 10, 10}, kWhite, {0, 0, 2, 1});
    Image out = drawOne({10, 10}, &tex, q, BlendMode::Normal, kBlue);
    EXPECT_EQ(out.at(2, 5), kBlue);
    EXPECT_EQ(out.at(7, 5), kGreen);
}

TEST(SoftwareRenderer, ReadPixelsReturnsLastFinishedFrame) {
    auto r = createSoftwareRenderer({8, 8});
    r->beginFrame(kRed);
    r->endFrame();
    r->beginFrame(kGreen);  // not finished yet
    // While the green frame is open, reading must still give the red one; only endFrame makes the
    // new frame the one that is read.
    EXPECT_EQ(r->readPixels().at(3, 3), kRed);
    r->endFrame();
    EXPECT_EQ(r->readPixels().at(3, 3), kGreen);
}

TEST(SoftwareRenderer, HugeQuadCoversTheScreen) {
    Vertex q[4];
    quadCorners(q, {-1e6f, -1e6f, 2e6f, 2e6f}, kRed);
    Image img = drawOne({32, 16}, nullptr, q);
    EXPECT_EQ(countPixels(img, [](Color4B c) { return c == kRed; }), 32 * 16);
}

TEST(SoftwareRenderer, BrokenTextureCoordinatesStayInsideTheTexture) {
    Texture tex = quadrantTexture();
    Vertex q[4];
    quadCorners(q, {0, 0, 8, 8}, kWhite, {0, 0, 2, 2});
    // A float that is NaN or too large for an int has no defined conversion to one, so coordinates
    // have to be bounded before they become texel indices. The test does not say which texel
    // appears, only that all 64 pixels show one of the four.
    q[0].uv = {NAN, 1e30f};
    q[1].uv = {-1e30f, NAN};
    Image img = drawOne({8, 8}, &tex, q);
    const Color4B texels[] = {kRed, kGreen, kBlue, kWhite};
    EXPECT_EQ(
        countPixels(img,
                    [&](Color4B c) { return std::find(std::begin(texels), std::end(texels), c) != std::end(texels); }),
        64);
}

TEST(SoftwareRenderer, DegenerateAndOffscreenQuadsDrawNothing) {
    // In order: four equal corners, corners on one line, a quad beyond the bottom-left of the
    // screen, one far beyond the top-right, one with a single NaN coordinate, and one made of NaN
    // alone. A single NaN is enough for the whole quad to be dropped, although its other corners
    // are on screen.
    const Vec2 shapes[][4] = {
        {{5, 5}, {5, 5}, {5, 5}, {5, 5}},
        {{0, 0}, {10, 10}, {20, 20}, {30, 30}},
        {{-50, -50}, {-40, -50}, {-40, -40}, {-50, -40}},
        {{1e9f, 1e9f}, {2e9f, 1e9f}, {2e9f, 2e9f}, {1e9f, 2e9f}},
        {{NAN, 0}, {10, 0}, {10, 10}, {0, 10}},
        {{NAN, NAN}, {NAN, NAN}, {NAN, NAN}, {NAN, NAN}},
    };
    for (const auto& s : shapes) {
        Vertex q[4];
        for (int i = 0; i < 4; ++i) q[i] = {s[i], {}, kRed};
        Image img = drawOne({16, 16}, nullptr, q);
        EXPECT_EQ(countPixels(img, [](Color4B c) { return c == kRed; }), 0);
    }
}

}  // namespace
}  // namespace lantern

namespace lantern {
namespace {

// Reference straight-alpha "over" onto an opaque target.
Color4B overOpaque(Color4B s, Color4B d) {
    // The weights s.a and 255 - s.a add up to 255, so the sum fits a byte after the division.
    // Adding 127 first rounds to nearest instead of down.
    auto ch = [&](int sc, int dc) { return uint8_t((sc * s.a + dc * (255 - s.a) + 127) / 255); };
    return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), 255};
}

struct TexturedBlendCase {
    const char* name;
    float scale;         // screen pixels per texel
    // An opaque background has its colours and alpha checked; a translucent one under normal
    // blending has only its alpha checked.
    Color4B background;  // opaque, or translucent to take the per-pixel path
    Color4B vertex;      // tint and opacity
    BlendMode blend = BlendMode::Normal;
};

// Multiplies two values where 255 means one, rounded to nearest: 200 and 180 give 36127 / 255 =
// 141, and 255 leaves the other value unchanged.
uint8_t mul255(int a, int b) { return uint8_t((a * b + 127) / 255); }

TEST(SoftwareRenderer, TexturedRowsMatchReferenceBlending) {
    // Every alpha value across the texture, with varied colour, at widths that are not a
    // multiple of four.
    Image img(37, 9);
    // The alphas are mixed by x * 9 + y * 31, while blue wraps once, from 288 to 32 at the last
    // texel. A width of 37 leaves one pixel over after groups of four, and 74, when doubled,
    // leaves two.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.set(x, y, {uint8_t(x * 7), uint8_t(255 - y * 20), uint8_t(x * y), uint8_t((x * 9 + y * 31) % 256)});
    for (int x = 0; x < 8; ++x) img.set(x, 0, {10, 20, 30, 255});  // a fully opaque run
    for (int x = 8; x < 16; ++x) img.set(x, 0, {10, 20, 30, 0});   // a fully clear run
    // The image is not moved into the texture, because the loops below still read its texels as
    // the reference.
    Texture tex(img);
    const TexturedBlendCase cases[] = {
        {"unscaled", 1.0f, {40, 80, 120, 255}, kWhite},
        {"doubled", 2.0f, {40, 80, 120, 255}, kWhite},
        {"faded", 1.0f, {40, 80, 120, 255}, {255, 255, 255, 100}},
        {"tinted and faded", 2.0f, {40, 80, 120, 255}, {200, 100, 50, 180}},
        {"unscaled over translucent", 1.0f, {40, 80, 120, 200}, kWhite},
        {"additive", 1.0f, {40, 80, 120, 255}, kWhite, BlendMode::Additive},
        {"additive tinted over translucent", 2.0f, {240, 80, 120, 30}, {200, 100, 50, 180}, BlendMode::Additive},
    };
    for (const auto& c : cases) {
        const float w = float(img.width) * c.scale, h = float(img.height) * c.scale;
        Vertex q[4];
        quadCorners(q, {0, 0, w, h}, c.vertex, {0, 0, float(img.width), float(img.height)});
        Image out = drawOne({w, h}, &tex, q, c.blend, c.background);
        int wrong = 0;
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                // Screen pixels go back to texels by rounding down: at scale 2, pixels 4 and 5
                // both show texel 2. Rows need no turning over, since the quad fills the screen
                // and row 0 shows the top of the texture.
                const Color4B raw = img.at(int(float(x) / c.scale), int(float(y) / c.scale));
                // The tint is applied to the texel first and the result is then blended. This
                // rounds twice, so the colour comparisons below allow a difference of one.
                const Color4B texel{mul255(raw.r, c.vertex.r), mul255(raw.g, c.vertex.g), mul255(raw.b, c.vertex.b),
                                    mul255(raw.a, c.vertex.a)};
                const Color4B got = out.at(x, y);
                if (c.blend == BlendMode::Additive) {
                    // The colour is weighted by the tinted alpha and then added, stopping at 255.
                    // Alpha itself is added unweighted and compared exactly: 30 behind a texel
                    // alpha of 141 gives 171.
                    auto add = [&](int dc, int sc) { return std::min(255, dc + mul255(sc, texel.a)); };
                    wrong += std::abs(got.r - add(c.background.r, texel.r)) > 1 ||
                             std::abs(got.g - add(c.background.g, texel.g)) > 1 ||
                             std::abs(got.b - add(c.background.b, texel.b)) > 1 ||
                             got.a != std::min(255, c.background.a + texel.a);
                } else if (c.background.a == 255) {
                    const Color4B want = overOpaque(texel, c.background);
                    wrong += std::abs(got.r - want.r) > 1 || std::abs(got.g - want.g) > 1 ||
                             std::abs(got.b - want.b) > 1 || got.a != 255;
                } else {
                    // What the texel leaves open lets the background's alpha through: 100 over 200
                    // gives 100 + 200 * 155 / 255 = 221.
                    const int wantA = texel.a + c.background.a * (255 - texel.a) / 255;
                    wrong += std::abs(got.a - wantA) > 1;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

}  // namespace
}  // namespace lantern
