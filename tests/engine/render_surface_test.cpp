// The off-screen surface and the line node in the software renderer: stamps show where they were
// drawn and nowhere else, a clear makes the surface transparent, lines have their width.
#include <gtest/gtest.h>

#include "lantern/line_node.h"
#include "lantern/render_surface.h"
#include "lantern/sprite.h"
#include "render_test_support.h"

namespace lantern {
namespace {

using namespace rendertest;

// Stamps brushes and lines into a RenderSurface, renders the scene holding it and counts or
// samples the resulting pixels. Stamps first wait as quads; rendering, or too many of them
// waiting, moves them into the surface's texture, where they stay until a clear. The line tests
// draw a LineNode directly and also stamp one into a surface. The background is a dark blue that
// differs from black by far more than the tolerance of near(), so black ink and bare background
// can be told apart.
constexpr Color4B kClear{0, 0, 64, 255};
constexpr Size kScreen{400, 300};

Image render(Node& root) { return renderNodeToImage(root, kScreen, 1, kClear); }

// A sprite is anchored at its centre, so a brush stamped at (20, 20) covers 15..25 on both axes.
SpritePtr brush(Color4B c) { return Sprite::createWithTexture(solidTexture(10, 10, c), "brush"); }

// A 200 x 100 surface centred at (200, 150): its lower-left corner is at (100, 100) on screen.
struct SurfaceScene {
    NodePtr root = Node::create();
    RenderSurfacePtr surface = RenderSurface::create({200, 100});
    SurfaceScene() {
        surface->setPosition(200, 150);
        root->addChild(surface);
    }
    // Takes p in the surface's own space, where the screen position is p + (100, 100). The node
    // needs no parent, and one brush can be moved and stamped repeatedly because each stamp keeps
    // the place it was made at.
    void stampAt(Node& n, Vec2 p) {
        n.setPosition(p);
        surface->stamp(n);
    }
};

TEST(RenderSurfaceTest, StampsShowWhereDrawnAndNothingElsewhere) {
    SurfaceScene s;
    auto red = brush(kRed);
    s.stampAt(*red, {20, 20});   // screen (115..125, 115..125)
    s.stampAt(*red, {180, 80});  // screen (275..285, 175..185)
    Image img = render(*s.root);
    EXPECT_TRUE(near(atPoint(img, 120, 120), kRed));
    // Two separate 10 x 10 stamps give 200 pixels.
    EXPECT_TRUE(near(atPoint(img, 280, 180), kRed));
    // Everything else shows what is under the transparent surface.
    EXPECT_EQ(countPixels(img, [](Color4B c) { return near(c, kRed); }), 200);
    EXPECT_TRUE(near(atPoint(img, 200, 150), kClear));
    EXPECT_TRUE(near(atPoint(img, 50, 50), kClear));
    EXPECT_EQ(s.surface->pendingQuads(), 0u) << "stamps are drawn into the picture once";
}

TEST(RenderSurfaceTest, StampsAccumulateAcrossFramesAndStayInsideTheSurface) {
    SurfaceScene s;
    auto green = brush(kGreen);
    s.stampAt(*green, {20, 20});
    // The returned image is ignored: this render is here to move the first stamp into the surface
    // before more are added.
    render(*s.root);
    s.stampAt(*green, {100, 50});
    s.stampAt(*green, {-30, 50});  // wholly outside: dropped at the surface's edge
    // The brush covers x 193..203 and the surface ends at 200, which leaves 7 columns of 10 rows,
    // the 70 in the count below.
    s.stampAt(*green, {198, 50});  // partly outside: only its 7 inside columns show
    Image img = render(*s.root);
    EXPECT_TRUE(near(atPoint(img, 120, 120), kGreen)) << "the first frame's stamp is kept";
    EXPECT_TRUE(near(atPoint(img, 200, 150), kGreen));
    EXPECT_TRUE(near(atPoint(img, 70, 150), kClear));
    EXPECT_TRUE(near(atPoint(img, 297, 150), kGreen));
    EXPECT_TRUE(near(atPoint(img, 302, 150), kClear));
    EXPECT_EQ(countPixels(img, [](Color4B c) { return near(c, kGreen); }), 100 + 100 + 70);
}

TEST(RenderSurfaceTest, TranslucentStampsBuildUpAndTakeTheNodesOpacity) {
    SurfaceScene s;
    auto black = brush(kBlack);
    // An opacity of 80 out of 255 lets about 69 percent of the background through. One stamp takes
    // blue from 64 to about 44; eight on the same spot leave about 3, hence the limits of 30 and 5
    // below.
    black->setOpacity(80);
    s.stampAt(*black, {20, 20});
    for (int i = 0; i < 8; ++i) s.stampAt(*black, {60, 20});
    Image img = render(*s.root);
    const Color4B once = atPoint(img, 120, 120), many = atPoint(img, 160, 120);
    EXPECT_LT(once.b, kClear.b);
    EXPECT_GT(once.b, 30);
    EXPECT_LT(many.b, 5) << "eight light dabs make nearly black ink";
    // The surface's own opacity applies when its picture is shown, so even ink already in the
    // pixels disappears.
    s.surface->setOpacity(0);
    EXPECT_TRUE(near(atPoint(render(*s.root), 160, 120), kClear));
}

TEST(RenderSurfaceTest, ClearedSurfaceIsTransparent) {
    SurfaceScene s;
    auto red = brush(kRed);
    s.stampAt(*red, {20, 20});
    // Rendering first puts the stamp into the pixels, so the clear has to wipe the texture and not
    // just a list of waiting quads.
    render(*s.root);
    s.surface->clear();
    EXPECT_EQ(s.surface->stampCount(), 0u);
    Image img = render(*s.root);
    EXPECT_EQ(countPixels(img, [](Color4B c) { return near(c, kRed); }), 0);
    // Image rows run from the top: surface point y = 20 in a height of 100 is row 100 - 1 - 20 =
    // 79.
    EXPECT_EQ(s.surface->texture()->image().at(20, 79).a, 0) << "the pixels themselves are cleared";
    s.stampAt(*red, {100, 50});
    img = render(*s.root);
    EXPECT_EQ(countPixels(img, [](Color4B c) { return near(c, kRed); }), 100) << "drawn into after a clear";
}

TEST(RenderSurfaceTest, StampedNodeKeepsItsChildrenScaleAndColour) {
    SurfaceScene s;
    auto white = brush(kWhite);
    white->setScale(2);
    white->setColor({0, 0, 255});
    auto child = brush(kRed);
    // With the scale of 2 the parent covers 90..110 by 40..60 on the surface and the child, also
    // 20 x 20, is centred on the corner (90, 40). They overlap in 10 x 10 pixels, which is the 100
    // taken off the 400 below.
    child->setPosition(0, 0);  // the parent's lower-left corner
    white->addChild(child);
    s.stampAt(*white, {100, 50});
    Image img = render(*s.root);
    EXPECT_TRUE(near(atPoint(img, 205, 155), kBlue));
    // Colour cascades to the child: red tinted blue is black.
    EXPECT_TRUE(near(atPoint(img, 192, 142), kBlack));
    EXPECT_EQ(countPixels(img, [](Color4B c) { return near(c, kBlue); }), 400 - 100);
}

TEST(RenderSurfaceTest, ALongTrailNeverDrawnIsKeptInThePixelsNotAsQuads) {
    SurfaceScene s;
    auto red = brush(kRed);
    // Goes past the limit with no render in between, so the surface has to draw the waiting quads
    // into its pixels by itself.
    for (size_t i = 0; i < RenderSurface::kMaxPendingQuads + 10; ++i) s.stampAt(*red, {20, 20});
    EXPECT_LT(s.surface->pendingQuads(), 20u);
    EXPECT_EQ(s.surface->texture()->image().at(20, 79), kRed) << "already in the pixels";
    s.stampAt(*red, {100, 50});
    Image img = render(*s.root);
    // The long trail lies on one spot and counts as 100 pixels; the last stamp adds the other 100.
    EXPECT_EQ(countPixels(img, [](Color4B c) { return near(c, kRed); }), 200);
}

struct LineCase {
    const char* what;
    Vec2 from, to;
    float width;
    Rect expected;  // the inked pixels' bounds
};

TEST(LineNodeTest, SegmentsAreDrawnAtTheirWidth) {
    const LineCase cases[] = {
        {"horizontal, 5 wide", {50, 100}, {250, 100}, 5, {50, 97.5f, 200, 5}},
        {"vertical, 2 wide", {300, 20}, {300, 220}, 2, {299, 20, 2, 200}},
        {"horizontal, 10 wide", {10, 200}, {110, 200}, 10, {10, 195, 100, 10}},
    };
    for (const auto& c : cases) {
        auto root = Node::create();
        auto line = LineNode::create();
        root->addChild(line);
        line->drawSegment(c.from, c.to, c.width, kRed);
        Image img = render(*root);
        Rect got = inkBounds(img, [](Color4B p) { return near(p, kRed); });
        // One pixel of slack is needed because a 5 wide line at y = 100 has its edges at 97.5 and
        // 102.5, in the middle of pixels.
        EXPECT_NEAR(got.minX(), c.expected.minX(), 1) << c.what;
        EXPECT_NEAR(got.minY(), c.expected.minY(), 1) << c.what;
        EXPECT_NEAR(got.size.width, c.expected.size.width, 1) << c.what;
        EXPECT_NEAR(got.size.height, c.expected.size.height, 1) << c.what;
    }
}

TEST(LineNodeTest, DiagonalLineHasItsWidthAcrossAndClearEmptiesIt) {
    auto root = Node::create();
    auto line = LineNode::create();
    root->addChild(line);
    // The width set here applies to drawLine; drawSegment is given its own.
    line->setLineWidth(6);
    line->drawLine({100, 100}, {200, 200}, kGreen);
    line->drawSegment({300, 50}, {300, 50}, 6, kGreen);  // no length: nothing
    Image img = render(*root);
    // Across a 45 degree line a row meets width * sqrt(2) pixels.
    int across = 0;
    // Samples pixel centres along one row, where about 6 * 1.414 = 8.5 pixels should be green.
    for (int x = 100; x < 200; ++x) across += near(atPoint(img, float(x) + 0.5f, 150.5f), kGreen) ? 1 : 0;
    EXPECT_NEAR(across, 6 * 1.414, 1);
    EXPECT_TRUE(near(atPoint(img, 150, 150), kGreen));
    // Ten points above the line is about 7 away measured across it, beyond the half width of 3.
    EXPECT_TRUE(near(atPoint(img, 150, 160), kClear));
    line->clear();
    EXPECT_EQ(countPixels(render(*root), [](Color4B p) { return near(p, kGreen); }), 0);
}

TEST(LineNodeTest, LineStampedIntoASurfaceStaysAfterTheLineIsCleared) {
    SurfaceScene s;
    auto line = LineNode::create();
    line->drawSegment({10, 50}, {190, 50}, 4, kRed);
    s.surface->stamp(*line);
    // Clearing before any render shows that the stamp took its own copy of the geometry and does
    // not look at the line again.
    line->clear();
    Image img = render(*s.root);
    EXPECT_EQ(countPixels(img, [](Color4B p) { return near(p, kRed); }), 180 * 4);
    EXPECT_TRUE(near(atPoint(img, 200, 150), kRed));
}

}  // namespace
}  // namespace lantern
