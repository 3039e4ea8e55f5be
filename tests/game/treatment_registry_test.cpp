// The treatment registry: each row opens the scene it names, the
// six complaint codes each have one main scene, and the code <-> treatment conversion holds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "clinic_fixture.h"
#include "scenes/TreatmentRegistry.h"
#include "scenes/treatments/shared/SubTestScene.h"
#include "scenes/treatments/shortsight/ShortSightStep.h"

namespace {

using clinictest::ClinicWorld;

// What a row's scene shows: its main layer's class.
std::string shownName(const lantern::ScenePtr& scene) {
    // Tag 1 is where these tests expect a scene's main layer. A null scene is tolerated here, so a
    // row that opens nothing yields the placeholder text and a readable mismatch instead of a
    // crash.
    lantern::Node* layer = scene ? scene->childByTag(1) : nullptr;
    return layer ? layer->typeName() : "<no main layer>";
}

// A template because the main-scene rows and the sub-test rows are different types that share
// openRow() and a name. Each call builds its own world, so one row's scene cannot affect the next.
template <class Row>
void expectOpensWhatItNames(const Row& row) {
    ClinicWorld w;
    CustomVar::IdPelanggan = 3;
    CustomVar::fromMenu = 1;
    EXPECT_EQ(shownName(openRow(row)), row.name);
}

TEST(TreatmentRegistryTest, EveryMainSceneRowOpensTheSceneItNames) {
    REQUIRE_ASSET_TREE();
    for (const MainSceneRow& row : mainScenes()) expectOpensWhatItNames(row);
}

TEST(TreatmentRegistryTest, EverySubTestRowOpensTheSceneItNames) {
    REQUIRE_ASSET_TREE();
    for (const SubTestRow& row : subTests()) expectOpensWhatItNames(row);
}

TEST(TreatmentRegistryTest, EverySubTestReturnsToTheTreatmentOfItsRow) {
    REQUIRE_ASSET_TREE();
    for (const SubTestRow& row : subTests()) {
        // The world has to exist before openRow() builds the scene, and it ends with each pass of
        // the loop.
        ClinicWorld w;
        auto scene = openRow(row);
        auto* subTest = dynamic_cast<SubTestScene*>(scene->childByTag(1));
        // Checked fatally because the next line dereferences the pointer; the first row off the
        // sub-test base therefore ends the whole test.
        ASSERT_NE(subTest, nullptr) << row.name << " is not on the sub-test base";
        EXPECT_EQ(subTest->treatment(), row.treatment) << row.name;
    }
}

// The shared short-sight steps go back to the examination whose route opened them, whatever the
// flag says; made without a route, to the one the flag names.
TEST(TreatmentRegistryTest, SharedStepsReturnToTheExaminationThatOpenedThem) {
    REQUIRE_ASSET_TREE();
    for (Destination d : {Destination::LensFitting, Destination::FrameChoice}) {
        for (Treatment from : {Treatment::Mild, Treatment::Severe}) {
            // Two destinations, two examinations and two flags give eight runs. For a fixed
            // examination the routed step must give the same answer under flag 1 and flag 2, while
            // the plain step's answer must change with the flag.
            for (int flag : {1, 2}) {
                ClinicWorld w;
                CustomVar::rabunState = flag;
                auto opened = sceneFor(d, from);
                auto plain = sceneFor(d);
                auto* step = dynamic_cast<ShortSightStep*>(opened->childByTag(1));
                auto* plainStep = dynamic_cast<ShortSightStep*>(plain->childByTag(1));
                ASSERT_TRUE(step && plainStep) << int(d);
                EXPECT_EQ(step->returnTreatment(), from) << int(d) << " flag " << flag;
                // The flag is itself a complaint code, so it is compared with the code of the
                // treatment the step returns to.
                EXPECT_EQ(complaintOf(plainStep->returnTreatment()), flag) << int(d);
            }
        }
    }
}

TEST(TreatmentRegistryTest, ComplaintCodesOneToSixEachHaveOneMainScene) {
    // A multiset keeps duplicates, so two rows sharing a code show up as a count of 2; a plain set
    // would hide them.
    std::multiset<int> codes;
    std::set<std::string> names;
    for (const MainSceneRow& row : mainScenes()) {
        codes.insert(complaintOf(row.treatment));
        names.insert(row.name);
        EXPECT_EQ(treatmentOf(complaintOf(row.treatment)), row.treatment);
        // Compares addresses: the lookup must hand back the table's own row, not an equal copy.
        EXPECT_EQ(&mainSceneOf(row.treatment), &row);
    }
    for (int code = 1; code <= kComplaints; ++code) EXPECT_EQ(codes.count(code), 1u) << code;
    // With every code from 1 to kComplaints found once, an equal total leaves no room for a row
    // with a code outside that range.
    EXPECT_EQ(codes.size(), size_t(kComplaints));
    EXPECT_EQ(names.size(), size_t(kComplaints));
    for (int bad : {0, 7, -1}) EXPECT_FALSE(treatmentOf(bad).has_value()) << bad;
}

TEST(TreatmentRegistryTest, SubTestsHaveOneRowPerPickAndNamesOnce) {
    std::set<std::string> names;
    // The key is destination plus pick, so the same pick number may recur under different
    // destinations but not twice under one.
    std::set<std::pair<int, int>> picks;
    for (const SubTestRow& row : subTests()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(picks.insert({int(row.destination), row.pick}).second) << row.name;
        // These three destinations must not be the target of a sub-test row.
        EXPECT_NE(row.destination, Destination::None);
        EXPECT_NE(row.destination, Destination::Roster);
        EXPECT_NE(row.destination, Destination::History);
    }
    // The two destinations drawn 1 in 2 have picks 1 and 2.
    for (Destination d : {Destination::VisionCheck, Destination::ColourTest}) {
        EXPECT_TRUE(picks.count({int(d), 1}) && picks.count({int(d), 2})) << int(d);
    }
}

TEST(TreatmentRegistryTest, AnUnknownComplaintIsLoggedAndLeadsToTheRoster) {
    REQUIRE_ASSET_TREE();
    ClinicWorld w;
    for (int bad : {0, 7, 9}) EXPECT_EQ(shownName(sceneForComplaint(bad)), "SceneDaftarPasien") << bad;
    // None is the one destination tried here that yields no scene at all, unlike an unknown
    // complaint, which still gets a usable one.
    EXPECT_EQ(sceneFor(Destination::None), nullptr);
}

}  // namespace
