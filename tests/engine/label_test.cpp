// Text rasterization and the label node: colours, outline, box alignment, wrapping, missing fonts.
#include <gtest/gtest.h>

#include <functional>

#include "lantern/assets_report.h"
#include "lantern/font.h"
#include "lantern/label.h"
#include "render_test_support.h"

namespace lantern {
namespace {

// Checks text drawing at two levels: renderText turning a string and a TextStyle into an Image,
// and a Label node drawn into a small scene image. Results are judged by counting pixels of a
// colour, by the extent of the visible ink and by sizes, with tolerances instead of stored
// pictures. The tests need this font file on the machine. Those that use a missing font share one
// global report of missing assets, so they clear it before and after.
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace
}  // namespace lantern

namespace lantern {
namespace {

using rendertest::countPixels;
using rendertest::near;

// Columns (or rows) that hold any visible pixel: first and last index.
std::pair<int, int> inkSpan(const Image& img, bool horizontal) {
    // Both stay -1 when nothing is visible, so callers can tell an empty image from ink at index
    // 0.
    int first = -1, last = -1;
    const int n = horizontal ? img.width : img.height;
    const int m = horizontal ? img.height : img.width;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) {
            // The indices swap so that i walks the measured axis; the alpha limit leaves out faint
            // smoothed edges.
            if ((horizontal ? img.at(i, j) : img.at(j, i)).a > 64) {
                if (first < 0) first = i;
                last = i;
                // One visible pixel settles this column or row; the outer loop goes on to find the
                // last one.
                break;
            }
        }
    }
    return {first, last};
}

TEST(TextRaster, OutlinedTextHasPixelsOfBothColours) {
    TextStyle style;
    style.fontPath = kFont;
    style.fontSize = 40;
    style.color = {0, 188, 221, 255};
    style.outlineWidth = 3;
    style.outlineColor = {65, 38, 99, 255};
    Image img = renderText("Mei 2024", style);
    ASSERT_FALSE(img.empty());
    // Only nearly opaque pixels count, because blended edge pixels belong to neither colour.
    int fill = countPixels(img, [&](Color4B c) { return c.a > 250 && near(c, style.color); });
    int outline = countPixels(img, [&](Color4B c) { return c.a > 250 && near(c, style.outlineColor); });
    EXPECT_GT(fill, 100);
    EXPECT_GT(outline, 100);

    style.outlineWidth = 0;
    Image plain = renderText("Mei 2024", style);
    EXPECT_EQ(countPixels(plain, [&](Color4B c) { return c.a > 250 && near(c, style.outlineColor); }), 0);
    EXPECT_EQ(img.width, plain.width + 6);  // the outline widens both sides
}

TEST(TextRaster, ScaleMultipliesPixelSize) {
    TextStyle style;
    style.fontPath = kFont;
    style.fontSize = 20;
    Image one = renderText("Halo", style, 1.0f);
    Image two = renderText("Halo", style, 2.0f);
    ASSERT_FALSE(one.empty());
    // Glyph sizes are rounded to whole pixels at each scale, so doubling is not exact.
    EXPECT_NEAR(two.height, one.height * 2, 2);
    EXPECT_NEAR(two.width, one.width * 2, 4);
}

// One alignment pair and the edges its ink should come near. In the 400 x 200 box used below, 25 %
// means the first or last 100 columns and 50 rows.
struct AlignCase {
    TextAlign align;
    TextVAlign vertical;
    bool inkLeft, inkRight, inkTop, inkBottom;  // ink within 25 % of that edge
};

TEST(TextRaster, BoxAlignmentPlacesTheText) {
    const AlignCase cases[] = {
        {TextAlign::Left, TextVAlign::Top, true, false, true, false},
        {TextAlign::Right, TextVAlign::Bottom, false, true, false, true},
        {TextAlign::Center, TextVAlign::Center, false, false, false, false},
    };
    for (const auto& c : cases) {
        TextStyle style;
        style.fontPath = kFont;
        style.fontSize = 20;
        style.box = {400, 200};
        style.align = c.align;
        style.verticalAlign = c.vertical;
        Image img = renderText("ok", style);
        ASSERT_EQ(img.width, 400);
        ASSERT_EQ(img.height, 200);
        auto [x0, x1] = inkSpan(img, true);
        auto [y0, y1] = inkSpan(img, false);
        // Without ink the span is -1, which would pass as near the left and top edges.
        ASSERT_GE(x0, 0);
        EXPECT_EQ(x0 < 100, c.inkLeft) << int(c.align);
        EXPECT_EQ(x1 >= 300, c.inkRight) << int(c.align);
        EXPECT_EQ(y0 < 50, c.inkTop) << int(c.vertical);
        EXPECT_EQ(y1 >= 150, c.inkBottom) << int(c.vertical);
        // The edge flags only say that centred text stays away from the edges, so its middle is
        // measured too, horizontally.
        if (c.align == TextAlign::Center) {
            EXPECT_NEAR((x0 + x1) / 2.0, 200, 6);
        }
    }
}

TEST(TextRaster, LineBreaksAndWordWrapAddLines) {
    TextStyle style;
    style.fontPath = kFont;
    style.fontSize = 20;
    Image one = renderText("one two three four", style);
    Image broken = renderText("one two\nthree four", style);
    ASSERT_FALSE(one.empty());
    // Two lines need more than one and a half times the height of one; the exact line spacing is
    // left open.
    EXPECT_GT(broken.height, one.height * 3 / 2);
    EXPECT_LT(broken.width, one.width);

    const int half = one.width / 2;
    // A height of 0 leaves the height to the text, while the width is fixed and forces wrapping.
    style.box = {float(half), 0};
    Image wrapped = renderText("one two three four", style);
    EXPECT_EQ(wrapped.width, half);
    EXPECT_GE(wrapped.height, one.height * 2);
    auto [x0, x1] = inkSpan(wrapped, true);
    EXPECT_LT(x1, wrapped.width);
    EXPECT_GE(x0, 0);
}

TEST(TextRaster, MissingFontIsReportedOnceAndGivesEmptyImage) {
    // The report outlives a single test, so entries from earlier ones would upset the count below.
    clearMissingAssets();
    TextStyle style;
    style.fontPath = "fonts/NoSuchFont.ttf";
    EXPECT_TRUE(renderText("hello", style).empty());
    // The second failure with the same font must not add a second entry.
    EXPECT_TRUE(renderText("again", style).empty());
    ASSERT_EQ(missingAssets().size(), 1u);
    EXPECT_EQ(missingAssets()[0].kind, "font");
    EXPECT_EQ(missingAssets()[0].name, "fonts/NoSuchFont.ttf");
    EXPECT_FALSE(fontLoads("fonts/NoSuchFont.ttf"));
    EXPECT_TRUE(fontLoads(kFont));
    clearMissingAssets();
}

TEST(TextRaster, EmptyTextGivesEmptyImageUnlessBoxed) {
    TextStyle style;
    style.fontPath = kFont;
    EXPECT_TRUE(renderText("", style).empty());
    style.box = {50, 20};
    Image boxed = renderText("", style);
    // With a box the image exists even without text, but every pixel stays transparent.
    EXPECT_EQ(boxed.width, 50);
    EXPECT_EQ(countPixels(boxed, [](Color4B c) { return c.a != 0; }), 0);
}

}  // namespace
}  // namespace lantern

namespace lantern {
namespace {

using namespace rendertest;

TEST(LabelNode, OutlinedLabelDrawsBothColoursAroundItsAnchor) {
    auto label = Label::create("12 - Mei - 2024", kFont, 32);
    label->setTextColor({0, 188, 221, 255});
    label->enableOutline({65, 38, 99, 255}, 3);
    // The middle of the 300 x 100 image, where the ink is expected to be centred.
    label->setPosition(150, 50);
    Image img = renderNodeToImage(*label, {300, 100});
    int fill = countPixels(img, [](Color4B c) { return near(c, {0, 188, 221, 255}); });
    int outline = countPixels(img, [](Color4B c) { return near(c, {65, 38, 99, 255}); });
    EXPECT_GT(fill, 200);
    EXPECT_GT(outline, 200);
    // The background is black, so any other colour is ink, outline included.
    Rect ink = inkBounds(img, [](Color4B c) { return c != kBlack; });
    EXPECT_NEAR(ink.midX(), 150, 3);
    // The vertical tolerance is wider because glyphs need not fill their line evenly above and
    // below.
    EXPECT_NEAR(ink.midY(), 50, 8);
    EXPECT_LE(ink.size.width, label->contentSize().width);
    EXPECT_EQ(label->typeName(), "Label");
}

TEST(LabelNode, ChangingTextResizesAtOnce) {
    auto label = Label::create("999", kFont, 25);
    // A copy, because the label's own size changes with the next call.
    const Size three = label->contentSize();
    label->setString("7");
    EXPECT_EQ(label->textContent(), "7");
    EXPECT_LT(label->contentSize().width, three.width);
    // The height comes from the font's line and not from the digits shown, so it does not change
    // with the text.
    EXPECT_EQ(label->contentSize().height, three.height);
    label->setDimensions({100, 30});
    EXPECT_EQ(label->contentSize(), Size(100, 30));
    label->setFont(kFont, 50);
    EXPECT_EQ(label->contentSize(), Size(100, 30));  // the box stays; the text is cropped to it
}

TEST(LabelNode, MissingFontGivesAnEmptyLabelThatStillKnowsItsText) {
    clearMissingAssets();
    auto label = Label::create("Manakah bayangan yang tepat?", "fonts/Missing.ttf", 40, {500, 52});
    ASSERT_TRUE(label);
    EXPECT_EQ(label->textContent(), "Manakah bayangan yang tepat?");
    // The size comes from the box passed to create, so layout holds even when no glyph can be
    // drawn.
    EXPECT_EQ(label->contentSize(), Size(500, 52));
    label->setPosition(250, 50);
    Image img = renderNodeToImage(*label, {500, 100});
    EXPECT_EQ(countPixels(img, [](Color4B c) { return c != kBlack; }), 0);
    ASSERT_EQ(missingAssets().size(), 1u);
    EXPECT_EQ(missingAssets()[0].kind, "font");
    clearMissingAssets();
}

TEST(LabelNode, NodeColourAndOpacityApplyToTheText) {
    auto label = Label::create("HHHH", kFont, 40);
    label->setPosition(100, 50);
    label->setColor({255, 0, 0});
    label->setOpacity(255);
    Image img = renderNodeToImage(*label, {200, 100});
    // Exact red is expected, so only pixels fully covered by a glyph count; the wide strokes of H
    // give plenty.
    EXPECT_GT(countPixels(img, [](Color4B c) { return c == kRed; }), 100);
    label->setOpacity(0);
    Image hidden = renderNodeToImage(*label, {200, 100});
    EXPECT_EQ(countPixels(hidden, [](Color4B c) { return c != kBlack; }), 0);
}

}  // namespace
}  // namespace lantern
