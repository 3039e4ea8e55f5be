// Texture packs into the frame cache: parsing, rotated frames, and broken or missing packs.
#include <gtest/gtest.h>

#include "lantern/assets_report.h"
#include "lantern/frame_cache.h"
#include "lantern/texture_cache.h"
#include "render/texture_pack.h"

namespace lantern {
namespace {

// Follows a pack from its list text to shared textures. The PackListing tests parse strings only;
// the others load files through the process-wide FrameCache, which shares its pixels through the
// equally global TextureCache and reports failures as missing assets. Ownership runs one way:
// frames hold the texture, and the texture cache finds it only while some frame or caller still
// does.
const std::string kData = TK_TEST_DATA_DIR "/render";

class FrameCacheTest : public ::testing::Test {
protected:
    // The tests below count exactly (two frames, one missing asset, no textures), so anything left
    // by an earlier test would break them.
    void SetUp() override {
        FrameCache::shared().clear();
        TextureCache::shared().clear();
        clearMissingAssets();
    }
    void TearDown() override { SetUp(); }
    FrameCache& cache() { return FrameCache::shared(); }
};

// Frame a gives the optional keys and b leaves out offset and source size, so one parse covers
// both. The index checks below also rely on frames keeping the order of the document.
TEST(PackListing, ReadsRegionsOffsetsRotationAndMetadata) {
    std::string error;
    auto listing = parsePackListing(R"(<plist><dict><key>frames</key><dict>
        <key>a.png</key><dict><key>frame</key><string>{{1,2},{30,40}}</string>
            <key>offset</key><string>{-1.5,2}</string><key>rotated</key><true/>
            <key>sourceSize</key><string>{33,44}</string></dict>
        <key>b.png</key><dict><key>frame</key><string>{{0,0},{5,6}}</string><key>rotated</key><false/></dict>
        </dict><key>metadata</key><dict><key>format</key><integer>2</integer>
        <key>textureFileName</key><string>P.png</string><key>size</key><string>{64,128}</string></dict>
        </dict></plist>)",
                                    error);
    ASSERT_TRUE(listing) << error;
    ASSERT_EQ(listing->frames.size(), 2u);
    const PackFrame& a = listing->frames[0];
    EXPECT_EQ(a.name, "a.png");
    EXPECT_EQ(a.rect, Rect(1, 2, 30, 40));
    EXPECT_TRUE(a.rotated);
    EXPECT_EQ(a.offset, Vec2(-1.5f, 2));
    EXPECT_EQ(a.sourceSize, Size(33, 44));
    const PackFrame& b = listing->frames[1];
    EXPECT_FALSE(b.rotated);
    EXPECT_EQ(b.sourceSize, Size(5, 6));  // untrimmed when no source size is given
    EXPECT_EQ(listing->textureFileName, "P.png");
    EXPECT_EQ(listing->textureSize, Size(64, 128));
}

// The inputs run from text that is no document to single bad values, such as a width of 0, a size
// with one number or an offset of x. The offset case matters because that key is optional: a value
// that is present but unreadable must reject the list, not fall back to a default.
TEST(PackListing, RejectsMalformedDocuments) {
    const char* bad[] = {
        "",
        "<plist><dict>",
        "<plist><dict><key>metadata</key><dict/></dict></plist>",
        "<plist><dict><key>frames</key><string>x</string></dict></plist>",
        "<plist><dict><key>frames</key><dict><key>a</key><string/></dict></dict></plist>",
        "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{0,4}}</string></dict></"
        "dict></dict></plist>",
        "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict></"
        "dict></dict></plist>",
        "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{4,4}}</"
        "string><key>offset</key><string>{x,1}</string></dict></dict></dict></plist>",
    };
    for (const char* xml : bad) {
        std::string error;
        EXPECT_FALSE(parsePackListing(xml, error)) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
}

TEST_F(FrameCacheTest, AddPackFillsFramesWithTextureFromTheList) {
    ASSERT_TRUE(cache().addPack(kData + "/pack.plist"));
    EXPECT_EQ(cache().size(), 2u);
    auto up = cache().frame("Pack/Upright.png");
    auto turned = cache().frame("Pack/Turned.png");
    ASSERT_TRUE(up && turned);
    EXPECT_EQ(up->texture, turned->texture);  // one texture for the whole pack
    EXPECT_EQ(up->texture->width(), 16);
    EXPECT_EQ(up->originalSize, Size(6, 4));
    EXPECT_EQ(up->offset, Vec2(1, -1));
    EXPECT_FALSE(up->rotated);
    EXPECT_TRUE(turned->rotated);
    // The size stays that of the upright picture, 4 x 2, though a quarter turn makes it cover 2 x
    // 4 pixels in the texture. Code that reads the texture must go by cornerUvs, not by the rect
    // alone.
    EXPECT_EQ(turned->rect.size, Size(4, 2));
    EXPECT_TRUE(missingAssets().empty());
}

TEST_F(FrameCacheTest, RotatedFrameCornersMapBackToTheUprightPicture) {
    ASSERT_TRUE(cache().addPack(kData + "/pack.plist", kData + "/pack.png"));
    auto up = cache().frame("Pack/Upright.png");
    auto turned = cache().frame("Pack/Turned.png");
    ASSERT_TRUE(up && turned);
    // Sample both pictures at the centres of their 4 x 2 pixels through the corner coordinates.
    auto sample = [](const SpriteFrame& f, float px, float py) {
        // Corners 0, 1 and 3 serve as bottom-left, bottom-right and top-left, in pixels rather
        // than 0 to 1. Walking from corner 0 along the two edges finds the right pixel whatever
        // the turn: px 3.5 and py 1.5 in a 4 x 2 frame give s 0.875 and t 0.75.
        Vec2 uv[4];
        f.cornerUvs(uv);
        const float s = px / f.rect.size.width, t = py / f.rect.size.height;  // t from the bottom
        Vec2 u = uv[0] + (uv[1] - uv[0]) * s + (uv[3] - uv[0]) * t;
        return f.texture->image().at(int(u.x), int(u.y));
    };
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Half-pixel steps keep the point off pixel borders, where the int conversion could
            // pick a neighbour.
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            EXPECT_EQ(sample(*turned, px, py), sample(*up, px, py)) << x << "," << y;
        }
    }
    // Agreement alone would also hold if both frames were read wrongly in the same way, so fixed
    // colours pin the orientation.
    EXPECT_EQ(sample(*turned, 0.5f, 1.5f), Color4B(0, 255, 0, 255));  // top-left is green
    EXPECT_EQ(sample(*turned, 3.5f, 1.5f), Color4B(255, 0, 0, 255));  // top row red
    EXPECT_EQ(sample(*turned, 3.5f, 0.5f), Color4B(0, 0, 255, 255));  // bottom row blue
}

struct BadPackCase {
    const char* plist;
    const char* texture;  // empty: the one the list names
};

// A good pack goes in first, so its two frames have to survive each failure. The last two cases
// pair that same list with an unusable texture: a pack already loaded must not hide the error.
TEST_F(FrameCacheTest, BrokenOrMissingPacksAreReportedAndLeaveCacheUnchanged) {
    ASSERT_TRUE(cache().addPack(kData + "/pack.plist"));
    const BadPackCase cases[] = {
        {"/no_such.plist", ""},
        {"/corrupt.plist", ""},
        {"/bad_region.plist", ""},
        {"/outside.plist", ""},
        {"/pack.plist", "/not_an_image.png"},
        {"/pack.plist", "/no_such.png"},
    };
    for (bool preload : {false, true}) {
        for (const auto& c : cases) {
            // Cleared for each case, so the count below also shows that a failed preload followed
            // by a failed add is reported once, not twice.
            clearMissingAssets();
            std::string texture = *c.texture ? kData + c.texture : std::string();
            if (preload) cache().preloadPack(kData + c.plist, texture);
            EXPECT_FALSE(cache().addPack(kData + c.plist, texture)) << c.plist << " " << c.texture << " " << preload;
            EXPECT_EQ(cache().size(), 2u) << c.plist;
            ASSERT_EQ(missingAssets().size(), 1u) << c.plist;
            EXPECT_EQ(missingAssets()[0].kind, "pack");
        }
    }
    EXPECT_FALSE(cache().hasFrame("Bad/Fine.png"));
}

TEST_F(FrameCacheTest, RemovePackDropsOnlyItsFrames) {
    ASSERT_TRUE(cache().addPack(kData + "/pack.plist"));
    auto other = SpriteFrame::wholeTexture(std::make_shared<Texture>(Image(2, 2)));
    cache().addFrame("Other.png", other);
    auto kept = cache().frame("Pack/Upright.png");
    cache().removePack(kData + "/pack.plist");
    EXPECT_FALSE(cache().hasFrame("Pack/Upright.png"));
    EXPECT_FALSE(cache().hasFrame("Pack/Turned.png"));
    EXPECT_EQ(cache().frame("Other.png"), other);
    EXPECT_EQ(kept->texture->width(), 16);  // frames held elsewhere stay valid
    cache().removePack(kData + "/no_such.plist");
    EXPECT_EQ(cache().size(), 1u);
}

TEST_F(FrameCacheTest, UnloadedPackFreesItsTextureWithTheLastFrameThatShowsIt) {
    ASSERT_TRUE(cache().addPack(kData + "/pack.plist"));
    // A weak pointer watches the texture without keeping it alive, so expired() tells when the
    // last owner is gone.
    std::weak_ptr<Texture> atlas = cache().frame("Pack/Upright.png")->texture;
    auto shown = cache().frame("Pack/Turned.png");  // as a sprite on screen holds it
    cache().removePack(kData + "/pack.plist");
    EXPECT_FALSE(atlas.expired());
    // Loaded again meanwhile: the same texture, not a second decoded copy.
    ASSERT_TRUE(cache().addPack(kData + "/pack.plist"));
    // The frame in shown kept the texture alive, so the second add can find it; a cache that
    // forgot it in removePack would decode the file again.
    EXPECT_EQ(cache().frame("Pack/Upright.png")->texture, atlas.lock());
    cache().removePack(kData + "/pack.plist");
    shown.reset();
    // If the texture cache owned its textures, this would stay false. Its size() and find() must
    // not count the dead entry either.
    EXPECT_TRUE(atlas.expired());
    EXPECT_EQ(TextureCache::shared().size(), 0u);
    EXPECT_EQ(TextureCache::shared().find(kData + "/pack.png"), nullptr);
}

TEST_F(FrameCacheTest, PreloadedPackHasTheSameFramesAndPixels) {
    ASSERT_TRUE(cache().addPack(kData + "/pack.plist"));
    const Image direct = cache().frame("Pack/Upright.png")->texture->image();
    cache().removePack(kData + "/pack.plist");
    // With the first texture still cached, the second add could reuse it and the preload would go
    // untested.
    ASSERT_EQ(TextureCache::shared().size(), 0u);
    cache().preloadPack(kData + "/pack.plist");  // the texture the list names
    ASSERT_TRUE(cache().addPack(kData + "/pack.plist"));
    EXPECT_TRUE(TextureCache::shared().ready(kData + "/pack.png"));
    ASSERT_TRUE(cache().hasFrame("Pack/Turned.png"));
    EXPECT_EQ(cache().frame("Pack/Upright.png")->texture->image().pixels, direct.pixels);
    EXPECT_EQ(TextureCache::shared().size(), 1u);
}

TEST_F(FrameCacheTest, TextureCacheSharesOneTexturePerFile) {
    auto a = TextureCache::shared().load(kData + "/pack.png");
    auto b = TextureCache::shared().load(kData + "/pack.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(TextureCache::shared().find(kData + "/pack.png"), a);
    EXPECT_EQ(TextureCache::shared().load(kData + "/no_such.png"), nullptr);
    EXPECT_EQ(TextureCache::shared().load(kData + "/not_an_image.png"), nullptr);
    // Both a and b still hold the texture here, so the null from find() shows that remove() drops
    // the entry at once rather than waiting for the last owner.
    TextureCache::shared().remove(kData + "/pack.png");
    EXPECT_EQ(TextureCache::shared().find(kData + "/pack.png"), nullptr);
}

}  // namespace
}  // namespace lantern

namespace lantern {
namespace {

// The replacement takes over a name the pack had registered. removePack therefore cannot go by the
// names in the list alone; it has to leave a frame that is no longer the pack's own.
TEST_F(FrameCacheTest, RemovingAPackKeepsNamesAnotherPackTookOver) {
    ASSERT_TRUE(cache().addPack(kData + "/pack.plist"));
    auto replacement = SpriteFrame::wholeTexture(std::make_shared<Texture>(Image(3, 3)));
    cache().addFrame("Pack/Turned.png", replacement);
    cache().removePack(kData + "/pack.plist");
    EXPECT_FALSE(cache().hasFrame("Pack/Upright.png"));
    EXPECT_EQ(cache().frame("Pack/Turned.png"), replacement);
}

}  // namespace
}  // namespace lantern
