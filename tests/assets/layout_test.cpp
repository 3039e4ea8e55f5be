// The asset sources against the game's layout tables: the body art is drawn around the face parts
// the manifest names, the scenes place them by the figure layout; the two must agree.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "layout/FigureLayout.h"
#include "manifest.h"

namespace {

// Holds the drawn bodies and the game's placement table together. The test loads the manifest,
// picks out the images with the "body" recipe, and uses each one's patient number to choose the
// table row to compare with. The face parts come as "x:y" text, which this helper turns into a
// vector; text without two numbers gives false and leaves the output alone.
bool point(const assetgen::Params& params, const char* key, lantern::Vec2& out) {
    double x = 0, y = 0;
    if (std::sscanf(assetgen::param(params, key).c_str(), "%lf:%lf", &x, &y) != 2) return false;
    out = {float(x), float(y)};
    return true;
}

TEST(LayoutTables, ManifestBodiesMatchTheGamesPlacements) {
    const assetgen::Manifest m = assetgen::loadManifest(TK_ASSET_SOURCES);
    std::set<int> patients;
    for (const auto& im : m.images) {
        if (im.recipe != "body") continue;
        const int p = int(assetgen::paramNum(im.params, "patient"));
        // An assertion that stops the test, because p - 1 indexes the table next; patient 0 would
        // wrap to a huge index.
        ASSERT_TRUE(p >= 1 && p <= 6) << im.where;
        EXPECT_TRUE(patients.insert(p).second) << im.where << ": patient " << p << " twice";
        const PatientPlacement& game = kPatientPlacements[size_t(p - 1)];
        struct Part {
            const char* key;
            lantern::Vec2 expected;
        };
        const Part parts[] = {{"mouth", game.mouth},
                              {"eyeA", game.eyeA},
                              {"eyeB", game.eyeB},
                              {"lidA", game.eyelidA},
                              {"lidB", game.eyelidB}};
        for (const Part& part : parts) {
            lantern::Vec2 art;
            ASSERT_TRUE(point(im.params, part.key, art)) << im.where << ": no " << part.key;
            EXPECT_EQ(art, part.expected) << im.where << ": " << part.key << " is " << art.x << ":" << art.y
                                          << ", the game's table " << part.expected.x << ":" << part.expected.y;
        }
        // A body without "d" reads as -1, so a forgotten offset is not mistaken for 0.
        EXPECT_EQ(float(assetgen::paramNum(im.params, "d", -1)), game.pupilOffset) << im.where << ": d";
    }
    // Duplicates were reported above, so a smaller set means a table row has no body image.
    EXPECT_EQ(patients.size(), kPatientPlacements.size());
}

}  // namespace
