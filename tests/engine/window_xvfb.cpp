// The SDL window on a real (virtual) X display: what is drawn is shown and read back at the right pixels,
// and real mouse and key input from xdotool arrives as touches and keys in logical points.
// Run under xvfb-run; every test skips when there is no display.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lantern/line_node.h"
#include "lantern/log.h"
#include "lantern/render_surface.h"
#include "lantern/sprite.h"
#include "lantern/window.h"
#include "window_draw_support.h"
#include "window_recorder.h"
#include "window_xvfb_harness.h"
#include "x_window_pixels.h"

namespace lantern {
namespace {

using namespace lantern::testing;

// Runs the accelerated SDL window on an X display and checks both directions: frames drawn through
// its Renderer are probed as pixels, and input sent by xdotool is compared with the lines an
// EventRecorder collects. Tests open their own window under a unique title, which is also how the
// xdotool commands address it. A drawing test goes through beginFrame, the draws and endFrame
// before it reads pixels; an input test sends commands first and then pumps events until the
// awaited state appears. With the defaults, 1024x768 at zoom 0.75 gives a 768x576 window, so one
// logical point is 0.75 pixels. Opening can give null, so tests assert the window before using it.
std::unique_ptr<Window> openWindow(const std::string& title, int w = 1024, int h = 768, float zoom = 0.75f) {
    WindowConfig config;
    config.title = title;
    config.screenWidth = w;
    config.screenHeight = h;
    config.frameZoom = zoom;
    config.backend = WindowBackend::Accelerated;  // SDL's renderer (the software presentation has its own tests)
    return Window::open(config);
}

// Fixture for the tests that need a display. WindowOpen at the end uses plain TEST instead, so it
// also runs where these skip.
class WindowXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, and GoogleTest then leaves the test body out, so
        // no body has to check for a display itself.
        if (!lantern::testing::haveDisplay()) GTEST_SKIP() << "no display";
        // ctest shows this program's output only when it fails, and then the log says why.
        setLogToStderr(true);
    }
};

// A place in logical points, origin bottom-left, and the colour the finished picture should have
// there. Being in points, it does not depend on the window's zoom.
struct Probe {
    Vec2 point;
    Color4B expected;
};

// One picture: draw runs between beginFrame and endFrame, and the probes are then checked in two
// images of the same frame. What draw leaves set on the renderer is not undone by the loop, so
// cases that set a clip also clear it.
struct DrawCase {
    const char* what;
    std::function<void(Renderer&, const Texture&)> draw;
    std::vector<Probe> probes;
};

// One window, one renderer and one texture serve the whole table, so the cases also run on
// whatever state and upload the earlier ones left behind.
TEST_F(WindowXvfb, DrawnQuadsAreReadBackWhereTheyWereDrawn) {
    auto window = openWindow(uniqueTitle("draw"));
    ASSERT_TRUE(window);
    Renderer& r = window->renderer();
    EXPECT_EQ(window->windowSize(), Size(768, 576));
    EXPECT_EQ(r.logicalSize(), Size(1024, 768));
    EXPECT_FLOAT_EQ(r.pixelsPerPoint(), 0.75f);
    // An 8 x 8 texture in four blocks: red top left, green top right, blue bottom left, white
    // bottom right. No two quarters match, so any flip or swap shows up in the probes.
    Texture texture = fourColours();

    const DrawCase cases[] = {
        {"a red quad, origin bottom-left",
         [](Renderer& r, const Texture&) {
             // The probe at (150, 618) is the quad's centre mirrored, 768 - 150 = 618. It would be
             // red if y were taken from the top.
             quad(r, nullptr, {100, 100, 100, 100}, kRed);
         },
         {{{150, 150}, kRed}, {{50, 50}, kClear}, {{250, 150}, kClear}, {{150, 618}, kClear}, {{150, 250}, kClear}}},
        {"a texture keeps its top row up",
         [](Renderer& r, const Texture& t) {
             quad(r, &t, {400, 400, 200, 200}, kWhite);
         },
         {{{450, 550}, kRed}, {{550, 550}, kGreen}, {{450, 450}, kBlue}, {{550, 450}, kWhite}, {{350, 450}, kClear}}},
        {"a texture mirrored left to right and upside down, and half of it",
         [](Renderer& r, const Texture& t) {
             // Vertices pair a position in points, y up, with a texel position, y down from the
             // top row. Here the lower-left corner takes texel (8, 0), the top right, so both axes
             // are reversed and the upper-left quarter shows white.
             const Vertex mirrored[4] = {{{400, 400}, {8, 0}, kWhite},
                                         {{600, 400}, {0, 0}, kWhite},
                                         {{600, 600}, {0, 8}, kWhite},
                                         {{400, 600}, {8, 8}, kWhite}};
             r.drawQuad(&t, mirrored, BlendMode::Normal);
             // Texel x runs from 4 to 8 only, which leaves the right half of the texture: green
             // above white.
             const Vertex rightHalf[4] = {{{100, 100}, {4, 8}, kWhite},
                                          {{200, 100}, {8, 8}, kWhite},
                                          {{200, 300}, {8, 0}, kWhite},
                                          {{100, 300}, {4, 0}, kWhite}};
             r.drawQuad(&t, rightHalf, BlendMode::Normal);
         },
         {{{450, 550}, kWhite},
          {{550, 550}, kBlue},
          {{450, 450}, kGreen},
          {{550, 450}, kRed},
          {{150, 250}, kGreen},
          {{150, 150}, kWhite},
          {{250, 150}, kClear}}},
        {"a texture mirrored by the places of its corners",
         [](Renderer& r, const Texture& t) {
             // The texel corners come in the usual order, (0, 8) first, but the positions start at
             // the lower right. The mirroring thus lies in the places alone, and only left and
             // right change sides.
             const Vertex mirrored[4] = {{{600, 400}, {0, 8}, kWhite},
                                         {{400, 400}, {8, 8}, kWhite},
                                         {{400, 600}, {8, 0}, kWhite},
                                         {{600, 600}, {0, 0}, kWhite}};
             r.drawQuad(&t, mirrored, BlendMode::Normal);
         },
         {{{450, 550}, kGreen}, {{550, 550}, kRed}, {{450, 450}, kWhite}, {{550, 450}, kBlue}}},
        {"one texture's quads keep their own clip, blend and colour",
         [](Renderer& r, const Texture& t) {
             // The textured quads that follow share one texture but differ in clip, blend or
             // colour, so a renderer that gathers quads by texture must still keep these apart.
             // The additive quad lands on this red one: blue plus red gives (255, 0, 255) at (750,
             // 150).
             quad(r, nullptr, {700, 100, 200, 200}, kRed);
             r.setClip({100, 100, 100, 100});
             quad(r, &t, {100, 100, 200, 200}, kWhite);
             r.setClip({400, 100, 100, 100});
             quad(r, &t, {400, 100, 200, 200}, kWhite);
             r.clearClip();
             quad(r, &t, {700, 100, 200, 200}, kWhite, BlendMode::Additive);
             quad(r, &t, {100, 400, 200, 200}, kRed);
             quad(r, &t, {400, 400, 200, 200}, kWhite);
         },
         {{{150, 150}, kBlue},
          {{250, 150}, kClear},
          {{150, 250}, kClear},
          {{450, 150}, kBlue},
          {{550, 150}, kClear},
          {{750, 150}, {255, 0, 255, 255}},
          {{850, 250}, {255, 255, 0, 255}},
          {{150, 550}, kRed},
          {{250, 550}, {0, 0, 0, 255}},
          {{550, 550}, kGreen},
          {{450, 450}, kBlue}}},
        {"the vertex colour multiplies the texel",
         [](Renderer& r, const Texture& t) {
             // Channels are multiplied one by one: white times red stays red, while green times
             // red leaves nothing, so (550, 550) is black and still opaque.
             quad(r, &t, {400, 400, 200, 200}, kRed);
         },
         {{{550, 450}, kRed}, {{550, 550}, {0, 0, 0, 255}}, {{450, 550}, kRed}}},
        {"straight alpha blends over the clear colour",
         [](Renderer& r, const Texture&) {
             // Alpha 128 is about half. The clear colour has 64 in blue, so blue becomes 128 + 64
             // * 127 / 255, about 160, while red and green start from 0 and reach 128.
             quad(r, nullptr, {0, 0, 1024, 768}, {255, 255, 255, 128});
         },
         {{{512, 384}, {128, 128, 160, 255}}}},
        {"additive adds",
         [](Renderer& r, const Texture&) {
             quad(r, nullptr, {100, 100, 200, 200}, kRed);
             // The quads overlap from x 200 to 300, where red and green sum to yellow. At (350,
             // 150) the green falls on the clear colour alone and keeps its blue of 64.
             quad(r, nullptr, {200, 100, 200, 200}, kGreen, BlendMode::Additive);
         },
         {{{150, 150}, kRed}, {{250, 150}, {255, 255, 0, 255}}, {{350, 150}, {0, 255, 64, 255}}}},
        {"an additive texture adds",
         [](Renderer& r, const Texture& t) {
             quad(r, nullptr, {400, 400, 200, 200}, kRed);
             // Sums stop at 255: the red quarter over red stays red, and the white quarter stays
             // white.
             quad(r, &t, {400, 400, 200, 200}, kWhite, BlendMode::Additive);
         },
         {{{450, 550}, kRed},
          {{550, 550}, {255, 255, 0, 255}},
          {{450, 450}, {255, 0, 255, 255}},
          {{550, 450}, kWhite}}},
        {"a clip keeps drawing inside it until cleared",
         [](Renderer& r, const Texture&) {
             // The clip is a rectangle in points covering 100 to 300 on both axes, so (290, 290)
             // tests its far corner from inside. The green quad lies wholly outside it and can
             // appear only once the clip is cleared.
             r.setClip({100, 100, 200, 200});
             quad(r, nullptr, {0, 0, 1024, 768}, kRed);
             r.clearClip();
             quad(r, nullptr, {700, 700, 50, 50}, kGreen);
         },
         {{{150, 150}, kRed}, {{290, 290}, kRed}, {{50, 50}, kClear}, {{350, 350}, kClear}, {{725, 725}, kGreen}}},
        {"an empty clip draws nothing",
         [](Renderer& r, const Texture&) {
             // A clip of zero size has to cut everything away. Taking it for "no clip" would paint
             // the whole screen red.
             r.setClip({100, 100, 0, 0});
             quad(r, nullptr, {0, 0, 1024, 768}, kRed);
             r.clearClip();
         },
         {{{100, 100}, kClear}, {{512, 384}, kClear}}},
        {"a quad turned 45 degrees",
         [](Renderer& r, const Texture&) {
             // A point is inside when its x and y distances from (512, 384) add up to less than
             // 100. (570, 384) is 58 away and blue; (580, 454) gives 68 + 70 = 138 and stays
             // clear, although it lies within the diamond's bounding box.
             const Vertex diamond[4] = {
                 {{512, 284}, {}, kBlue}, {{612, 384}, {}, kBlue}, {{512, 484}, {}, kBlue}, {{412, 384}, {}, kBlue}};
             r.drawQuad(nullptr, diamond, BlendMode::Normal);
         },
         {{{512, 384}, kBlue}, {{570, 384}, kBlue}, {{580, 454}, kClear}, {{440, 310}, kClear}}},
        {"textured and plain quads interleave in drawing order",
         [](Renderer& r, const Texture& t) {
             quad(r, &t, {400, 400, 200, 200}, kWhite);
             // This covers the texture's blue quarter, so (420, 420) is green only if the plain
             // quad is drawn after the textured one before it. Sorting the draws by texture would
             // break that.
             quad(r, nullptr, {400, 400, 100, 100}, kGreen);
             quad(r, &t, {450, 450, 20, 20}, kWhite);
         },
         {{{420, 420}, kGreen}, {{550, 450}, kWhite}}},
    };
    const XClient x;
    ASSERT_TRUE(x.connected());
    for (const auto& c : cases) {
        r.beginFrame(kClear);
        c.draw(r, texture);
        r.endFrame();
        // What the window shows (drawn as the quads came), and the frame drawn again from what
        // the renderer kept of it.
        const std::pair<const char*, Image> pictures[] = {{"shown", x.shown(window->nativeHandle())},
                                                          {"read back", r.readPixels()}};
        for (const auto& [how, image] : pictures) {
            // The sizes are asserted before any probe, because a picture of another size would put
            // the points on other pixels.
            ASSERT_EQ(image.width, 768) << c.what << ", " << how;
            ASSERT_EQ(image.height, 576) << c.what << ", " << how;
            for (const auto& p : c.probes) {
                Color4B got = pixelAt(image, r.logicalSize(), p.point);
                // The tolerance of 3 leaves room for rounding in scaling and blending.
                EXPECT_TRUE(near(got, p.expected, 3))
                    << c.what << ", " << how << ", at (" << p.point.x << ", " << p.point.y << "): got " << describe(got)
                    << ", want " << describe(p.expected);
            }
        }
    }
}

TEST_F(WindowXvfb, ATextureDrawnOneToOneShowsItsTexelsUnblurred) {
    auto window = openWindow(uniqueTitle("one-to-one"));
    ASSERT_TRUE(window);
    Renderer& r = window->renderer();
    Texture texture = fourColours();
    // 0.75 pixels per point: the 8 x 8 texels on 8 x 8 pixels, a quarter pixel off the grid,
    // between two scaled draws of the same texture.
    const float side = 8 / 0.75f, x = 100.25f / 0.75f, y = 300.25f / 0.75f;
    r.beginFrame(kClear);
    quad(r, &texture, {400, 400, 200, 200}, kWhite);
    // The lower-left corner falls on pixel (100.25, 300.25) and the side is exactly 8 pixels. The
    // red and green halves meet at 104.25, inside column 104, where linear filtering would mix in
    // about a quarter of red.
    quad(r, &texture, {x, y, side, side}, kWhite);
    quad(r, &texture, {700, 100, 200, 200}, kWhite);
    r.endFrame();
    Image image = r.readPixels();
    // Pixel column 104 (centre 104.5) is a quarter texel into the right half: green, not a blend.
    const Color4B row = image.at(104, 576 - 306);
    // Image rows count from the top, so row 576 - 306 = 270 has its centre 305.5 pixels above the
    // bottom. That is over the quad's middle at 304.25, in the red and green half.
    EXPECT_TRUE(near(row, kGreen, 3)) << "got " << describe(row);
    EXPECT_TRUE(near(image.at(103, 576 - 306), kRed, 3)) << "got " << describe(image.at(103, 576 - 306));
    // Both points are the centres of the red quarters of the scaled quads, one drawn before and
    // one after the unscaled quad.
    for (Vec2 p : {Vec2{450, 550}, Vec2{750, 250}}) {
        EXPECT_TRUE(near(pixelAt(image, r.logicalSize(), p), kRed, 3))
            << "the scaled draws at (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(WindowXvfb, TexturesAreUploadedOnceAndBadOnesAreSkipped) {
    auto window = openWindow(uniqueTitle("upload"));
    ASSERT_TRUE(window);
    Renderer& r = window->renderer();
    Texture texture = fourColours();
    Texture empty(Image{}, "empty");
    Image huge;
    huge.width = 1 << 16;  // beyond any renderer's texture limit; pixels left out on purpose
    huge.height = 1;
    // 65536 texels of 4 bytes make 262144 bytes, so the buffer agrees with the stated width and
    // height.
    huge.pixels.assign(size_t(huge.width) * 4, 255);
    Texture tooBig(std::move(huge), "too-big");

    r.beginFrame(kClear);
    quad(r, &texture, {0, 0, 10, 10}, kWhite);
    // Holding a reference keeps the first upload alive. Without it, a second upload could be given
    // the same address and pass for the first one below.
    std::shared_ptr<void> first = texture.backendData;
    quad(r, &empty, {0, 0, 100, 100}, kWhite);
    quad(r, &tooBig, {0, 0, 100, 100}, kWhite);
    r.endFrame();
    r.beginFrame(kClear);
    quad(r, &texture, {0, 0, 10, 10}, kWhite);
    r.endFrame();

    EXPECT_EQ(texture.backendOwner, &r);
    // Needed before the comparison: if nothing had been uploaded, two null pointers would compare
    // equal.
    ASSERT_TRUE(first);
    EXPECT_EQ(texture.backendData, first);
    EXPECT_FALSE(empty.backendData);
    Image image = r.readPixels();
    EXPECT_TRUE(near(pixelAt(image, r.logicalSize(), {50, 50}), kClear, 0));
}

TEST_F(WindowXvfb, TexturesOutliveTheirWindow) {
    Texture texture = fourColours();
    {
        auto window = openWindow(uniqueTitle("outlive"));
        ASSERT_TRUE(window);
        window->renderer().beginFrame(kClear);
        quad(window->renderer(), &texture, {0, 0, 10, 10}, kWhite);
        window->renderer().endFrame();
    }
    // The first window is gone here, yet the texture still holds that window's upload. Without
    // this the second half would test nothing more than an ordinary first upload.
    ASSERT_TRUE(texture.backendData);
    // A second window may get the same address; the stale upload must not be taken for its own.
    auto window = openWindow(uniqueTitle("outlive2"));
    ASSERT_TRUE(window);
    Renderer& r = window->renderer();
    r.beginFrame(kClear);
    quad(r, &texture, {400, 400, 200, 200}, kWhite);
    r.endFrame();
    // The upper-left quarter is red only if the texture was uploaded anew for the second window.
    EXPECT_TRUE(near(pixelAt(r.readPixels(), r.logicalSize(), {450, 550}), kRed, 3));
}

// The window draws a file texture from its own copy: the CPU pixels go at the upload and are read
// from the file again for a window that has none.
TEST_F(WindowXvfb, AFileTextureKeepsOnlyTheWindowsCopyAndIsReadAgainWhenNeeded) {
    // The process id in the name keeps test processes running side by side from writing and
    // deleting one another's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("four-colours-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(savePng(fourColours().image(), path));
    // The path goes along with the pixels so that the texture can load them again after letting
    // them go.
    auto texture = Texture::fromFile(loadImageFile(path), path);
    {
        auto window = openWindow(uniqueTitle("file-a"));
        ASSERT_TRUE(window);
        window->renderer().beginFrame(kClear);
        quad(window->renderer(), texture.get(), {0, 0, 10, 10}, kWhite);
        window->renderer().endFrame();
        // The first draw uploads the texture and drops the CPU pixels; the width has to remain
        // known without them.
        EXPECT_TRUE(texture->pixelsReleased());
        EXPECT_EQ(texture->width(), 8);
    }
    auto window = openWindow(uniqueTitle("file-b"));
    ASSERT_TRUE(window);
    Renderer& r = window->renderer();
    r.beginFrame(kClear);
    quad(r, texture.get(), {400, 400, 200, 200}, kWhite);
    r.endFrame();
    // The file may go only now, because the draw above had to read it again for the second window.
    std::filesystem::remove(path);
    EXPECT_TRUE(near(pixelAt(r.readPixels(), r.logicalSize(), {450, 550}), kRed, 3));
    EXPECT_TRUE(texture->pixelsReleased());  // uploaded again, and let go again
}

// Draws root on the window and reads the picture back.
Image drawAndRead(Renderer& r, Node& root) {
    r.beginFrame(kClear);
    // Only the renderer is filled in; the rest of the context keeps its defaults, so root is drawn
    // as the top of the tree.
    DrawContext top;
    top.renderer = &r;
    root.visit(top);
    r.endFrame();
    return r.readPixels();
}

// Stamps are placed in the surface's own points, counted from its lower-left corner. The brush at
// (40, 40) therefore shows at (312 + 40, 284 + 40) = (352, 324) in the window.
TEST_F(WindowXvfb, SurfaceIsATargetTextureThatShowsItsStampsOnly) {
    auto window = openWindow(uniqueTitle("surface"));
    ASSERT_TRUE(window);
    Renderer& r = window->renderer();
    auto root = Node::create();
    // 400 x 200 points centred at (512, 384): lower-left corner at (312, 284).
    auto surface = RenderSurface::create({400, 200});
    surface->setPosition(512, 384);
    root->addChild(surface);
    auto brush = Sprite::createWithTexture(std::make_shared<Texture>(Image(40, 40, kRed), "brush"));
    brush->setPosition(40, 40);
    // No frame has been drawn yet, so the surface has not been visited with this renderer when it
    // takes its first stamps. They still have to show in the first frame.
    surface->stamp(*brush);
    auto line = LineNode::create();
    // The 20 is the full width of the line, y 140 to 160 in the surface. The probe at (512, 450)
    // is 16 points above the line's centre and must stay clear; it would be green if 20 were
    // counted to each side.
    line->drawSegment({100, 150}, {300, 150}, 20, kGreen);
    surface->stamp(*line);

    Image image = drawAndRead(r, *root);
    EXPECT_EQ(surface->texture()->backendOwner, &r) << "kept as the renderer's own texture";
    // Row 160 from the top of the 200 high image is 40 up from its bottom, the centre of the brush
    // stamp. Alpha 0 there shows that the stamp went to the renderer's texture only.
    EXPECT_TRUE(surface->texture()->image().at(40, 160).a == 0) << "the window never draws into the CPU copy";
    // (335, 307) lies just inside the brush's lower-left corner at (332, 304). (512, 384) is on
    // the surface but unstamped, so the background shows through, and (400, 500) is above the
    // surface's top edge at 484.
    const Probe probes[] = {{{352, 324}, kRed},   {{512, 434}, kGreen}, {{512, 384}, kClear}, {{335, 307}, kRed},
                            {{400, 500}, kClear}, {{200, 200}, kClear}, {{420, 434}, kGreen}, {{512, 450}, kClear}};
    for (const auto& p : probes) {
        Color4B got = pixelAt(image, r.logicalSize(), p.point);
        EXPECT_TRUE(near(got, p.expected, 3)) << "at (" << p.point.x << ", " << p.point.y << "): got " << describe(got)
                                              << ", want " << describe(p.expected);
    }

    // Kept across frames without new stamps; cleared to transparent on demand.
    image = drawAndRead(r, *root);
    EXPECT_TRUE(near(pixelAt(image, r.logicalSize(), {352, 324}), kRed, 3)) << "kept in the next frame";
    surface->clear();
    image = drawAndRead(r, *root);
    for (Vec2 p : {Vec2{352, 324}, Vec2{512, 434}}) {
        EXPECT_TRUE(near(pixelAt(image, r.logicalSize(), p), kClear, 3)) << "cleared at (" << p.x << ", " << p.y << ")";
    }
    // The same sprite is moved and stamped again, now at (312 + 360, 284 + 160) = (672, 444). The
    // old place must stay clear, so the clear may not bring back earlier stamps.
    brush->setPosition(360, 160);
    surface->stamp(*brush);
    image = drawAndRead(r, *root);
    EXPECT_TRUE(near(pixelAt(image, r.logicalSize(), {672, 444}), kRed, 3)) << "drawn into after a clear";
    EXPECT_TRUE(near(pixelAt(image, r.logicalSize(), {352, 324}), kClear, 3));
}

// One round of input and the lines it should produce. In the commands, %1 is xdotool's name for
// the first window its search found.
struct InputCase {
    const char* what;
    std::vector<std::string> xdotool;   // commands after the window search
    std::vector<std::string> expected;  // the lines reported, in order
};

TEST_F(WindowXvfb, RealMouseAndKeysArriveInLogicalPoints) {
    if (!lantern::testing::haveXdotool()) GTEST_SKIP() << "no xdotool";
    const std::string title = uniqueTitle("input");
    auto window = openWindow(title);
    ASSERT_TRUE(window);

    // The rows run in order on one window, and the last two belong together: Left stays held after
    // its keydown row until the keyup row releases it. In the drag, pixel (300, 300) is (400, 768
    // - 400) = (400, 368) and pixel (390, 210) is (520, 768 - 280) = (520, 488).
    const InputCase cases[] = {
        {"a click at window pixel (75, 501) is a touch at (100, 100)",
         {"mousemove", "--window", "%1", "75", "501", "click", "1"},
         {"down 100 100", "up 100 100"}},
        {"a click in the middle",
         {"mousemove", "--window", "%1", "384", "288", "click", "1"},
         {"down 512 384", "up 512 384"}},
        {"a drag reports the moves between",
         {"mousemove", "--window", "%1", "300", "300", "mousedown", "1", "mousemove", "--window", "%1", "390", "210",
          "mouseup", "1"},
         {"down 400 368", "move 520 488", "up 520 488"}},
        {"Esc is the back key", {"key", "Escape"}, {"key-down 6", "key-up 6"}},
        {"Backspace is the back key", {"key", "BackSpace"}, {"key-down 6", "key-up 6"}},
        {"a held arrow is key 21, once however long it is held", {"keydown", "Left"}, {"key-down 21"}},
        {"and its release", {"keyup", "Left"}, {"key-up 21"}},
    };
    for (const auto& c : cases) {
        // A fresh recorder per row, so lines recorded for an earlier row cannot satisfy the wait
        // for this one.
        EventRecorder events;
        ASSERT_TRUE(lantern::testing::xdotoolOn(title, c.xdotool)) << c.what;
        bool arrived =
            lantern::testing::pumpUntil(*window, events, [&] { return events.lines.size() >= c.expected.size(); });
        EXPECT_TRUE(arrived) << c.what;
        // Compare the first lines only: a window may report more (focus, exposure) meanwhile.
        const auto count = static_cast<std::ptrdiff_t>(std::min(events.lines.size(), c.expected.size()));
        // When fewer lines came than expected, count is the smaller number. The copy then stays
        // within the list, and the comparison fails showing what did arrive.
        std::vector<std::string> first(events.lines.begin(), events.lines.begin() + count);
        EXPECT_EQ(first, c.expected) << c.what;
    }
}

TEST_F(WindowXvfb, AResizedWindowLetterboxesPictureAndTouches) {
    if (!lantern::testing::haveXdotool()) GTEST_SKIP() << "no xdotool";
    const std::string title = uniqueTitle("resize");
    auto window = openWindow(title);
    ASSERT_TRUE(window);
    EventRecorder events;
    // The new size reaches the window through its event queue, so the clicks are sent only after
    // pumping has made windowSize report it.
    ASSERT_TRUE(lantern::testing::xdotoolOn(title, {"windowsize", "%1", "1000", "600"}));
    ASSERT_TRUE(lantern::testing::pumpUntil(*window, events, [&] { return window->windowSize() == Size(1000, 600); }));

    // 1024 x 768 points in 1000 x 600 pixels: 800 x 600 at x 100, bars left and right.
    ASSERT_TRUE(lantern::testing::xdotoolOn(title, {"mousemove", "--window", "%1", "50", "300", "click", "1",
                                                    "mousemove", "--window", "%1", "500", "150", "click", "1"}));
    // Pixel (500, 150) is (500 - 100) / 0.78125 = 512 across and 768 - 150 / 0.78125 = 576 up. The
    // click on the bar was sent first, so once this release is in, a touch from the bar would
    // already be listed.
    ASSERT_TRUE(lantern::testing::pumpUntil(*window, events, [&] { return events.has("up 512 576"); }));
    EXPECT_EQ(events.find("down"), "down 512 576");  // the click on the bar was no touch

    Renderer& r = window->renderer();
    r.beginFrame(kClear);
    quad(r, nullptr, {100, 100, 100, 100}, kRed);
    r.endFrame();
    Image image = r.readPixels();
    // The picture read back leaves the bars out: it is 800 wide, not the window's 1000, so probes
    // in points need no offset.
    EXPECT_EQ(image.width, 800);
    EXPECT_EQ(image.height, 600);
    EXPECT_FLOAT_EQ(r.pixelsPerPoint(), 0.78125f);
    EXPECT_EQ(r.logicalSize(), Size(1024, 768));
    EXPECT_TRUE(near(pixelAt(image, r.logicalSize(), {150, 150}), kRed, 3));
    EXPECT_TRUE(near(pixelAt(image, r.logicalSize(), {250, 150}), kClear, 3));
}

TEST_F(WindowXvfb, WideScreenGetsAWideLogicalScreen) {
    auto window = openWindow(uniqueTitle("wide"), 1280, 720, 0.5f);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowSize(), Size(640, 360));
    EXPECT_NEAR(window->logicalSize().width, 768.0f * 16 / 9, 1e-3);
    EXPECT_NEAR(window->renderer().pixelsPerPoint(), 360.0f / 768, 1e-6);
}

TEST_F(WindowXvfb, LifecycleEventsArriveOncePerChange) {
    auto window = openWindow(uniqueTitle("lifecycle"));
    ASSERT_TRUE(window);
    // Puts a made-up event in SDL's queue. SDL_PushEvent copies it, so the local may go out of
    // scope; the other fields, the window id among them, stay zero.
    auto push = [&](Uint32 type, Uint8 what = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    EventRecorder events;
    window->pollEvents(events);  // drain what the window itself produced on opening
    events.lines.clear();

    // Paints a red frame first, so that the repaint on the exposed event has a last picture to
    // bring back.
    window->renderer().beginFrame(kRed);
    window->renderer().endFrame();
    // Losing focus and being minimized are two events for one change, and together they may report
    // "background" only once. Restoring and regaining focus below work the same way for
    // "foreground".
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED);  // repaints the last picture
    window->pollEvents(events);
    EXPECT_TRUE(window->inBackground());
    EXPECT_TRUE(near(pixelAt(window->renderer().readPixels(), window->logicalSize(), {512, 384}), kRed, 0));
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    push(SDL_QUIT);
    window->pollEvents(events);
    EXPECT_FALSE(window->inBackground());
    // The whole list is compared, so a doubled or additional line fails as much as one that is
    // absent or out of order.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"background", "foreground", "quit"}));
}

TEST_F(WindowXvfb, F11TogglesFullscreen) {
    if (!lantern::testing::haveXdotool()) GTEST_SKIP() << "no xdotool";
    const std::string title = uniqueTitle("fullscreen");
    auto window = openWindow(title);
    ASSERT_TRUE(window);
    ASSERT_FALSE(window->isFullscreen());
    EventRecorder events;
    // The pointer is moved into the window first because X, when focus follows the pointer, gives
    // key presses to the window beneath it.
    ASSERT_TRUE(lantern::testing::xdotoolOn(title, {"mousemove", "--window", "%1", "10", "10", "key", "F11"}));
    EXPECT_TRUE(lantern::testing::pumpUntil(*window, events, [&] { return window->isFullscreen(); }));
    // The window uses F11 itself: neither the key nor the change to fullscreen is reported to the
    // listener.
    EXPECT_TRUE(events.lines.empty());
    // The direct call takes effect at once; isFullscreen is checked without pumping events in
    // between.
    window->toggleFullscreen();
    EXPECT_FALSE(window->isFullscreen());
}

// With fullscreenToggle off, F11 must change nothing. The config is filled in here because
// openWindow has no parameter for either fullscreen setting.
TEST_F(WindowXvfb, F11LeavesAKioskFullscreen) {
    if (!lantern::testing::haveXdotool()) GTEST_SKIP() << "no xdotool";
    const std::string title = uniqueTitle("kiosk");
    WindowConfig config;
    config.title = title;
    config.frameZoom = 0.75f;
    config.fullscreen = true;
    config.fullscreenToggle = false;
    config.backend = WindowBackend::Accelerated;
    auto window = Window::open(config);
    ASSERT_TRUE(window);
    // Asserted before the key is sent, since the last check would mean nothing for a window that
    // never was fullscreen.
    ASSERT_TRUE(window->isFullscreen());
    EventRecorder events;
    // Esc after F11: once its back key arrives, F11 has been handled too.
    ASSERT_TRUE(
        lantern::testing::xdotoolOn(title, {"mousemove", "--window", "%1", "10", "10", "key", "F11", "Escape"}));
    EXPECT_TRUE(lantern::testing::pumpUntil(*window, events, [&] { return events.has("key-up 6"); }));
    EXPECT_TRUE(window->isFullscreen());
}

// The environment for one attempt to open a window. A null driver unsets its variable, just as a
// null display does.
struct NoDisplayCase {
    const char* what;
    const char* display;  // null: unset
    const char* driver;
};

TEST(WindowOpen, WithoutADisplayOpenGivesNull) {
    const NoDisplayCase cases[] = {
        {"an X display that is not there", ":nonexistent", "x11"},
        {"no display at all (SDL would fall back to drawing nowhere)", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // In a child, so the display of the other tests stays untouched.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The 1 makes setenv replace a value that is already there, such as the DISPLAY
            // inherited from xvfb-run.
            auto put = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
            put("DISPLAY", c.display);
            put("SDL_VIDEODRIVER", c.driver);
            // Otherwise SDL could still find a Wayland session in the second row, where no driver
            // is named.
            unsetenv("WAYLAND_DISPLAY");
            // The exit code is the result: 0 when open gave null, 1 when it gave a window. _exit
            // leaves at once, without running the exit handlers and buffered output the child
            // inherited from the test program.
            _exit(Window::open(WindowConfig{}) ? 1 : 0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // WIFEXITED is false for a child killed by a signal, so a crash in open fails the case as
        // well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
    }
}

}  // namespace
}  // namespace lantern
