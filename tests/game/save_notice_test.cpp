// A save that fails reaches the game: the grown-ups are told once, in the current language, the
// notice follows the scene change, earlier progress stays on disk and the next save retries.
#include <gtest/gtest.h>

#include <cerrno>

#include "app/AppDelegate.h"
#include "core/SaveNotice.h"
#include "engine/io/temp_dir.h"
#include "game_test_support.h"
#include "io/fault_injection.h"
#include "lantern/frame_cache.h"
#include "lantern/label.h"
#include "persist/ZuvoDB.h"
#include "persist/ZuvoUserData.h"
#include "scenes/front/SceneBahasa.h"

namespace {

// Every write of a save fails, as on a full disk, while it lives.
class FullDisk {
public:
    FullDisk() {
        lantern::io::setFaultHook(
            [](lantern::io::FileStep s, const std::string&) { return s == lantern::io::FileStep::Write ? ENOSPC : 0; });
    }
    ~FullDisk() { lantern::io::setFaultHook(nullptr); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

std::string noticeText(gametest::World& w) {
    lantern::Node* notice = w.findNamed(SaveNotice::kNodeName);
    if (!notice || !notice->isVisibleInTree() || notice->children().empty()) return {};
    return notice->children()[0]->textContent();
}

class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_ASSET_TREE();
        app_ = std::make_unique<AppDelegate>();  // installs the notice as the saves' listener
        lantern::FrameCache::shared().addPack("tpack/TarvoKlinik-0.plist");
    }
    void TearDown() override { SaveNotice::reset(); }

    gametest::World w_;
    std::unique_ptr<AppDelegate> app_;
};

TEST_F(SaveNoticeTest, FullDiskAtTheLanguageChoiceIsToldOnceAndFollowsTheScene) {
    ASSERT_TRUE(ZuvoDB::incrementUserXP());
    const std::string before = lantern::testing::slurp(w_.store().filePath());
    w_.stage().runScene(SceneBahasa::scene());
    w_.seconds(1.5f);
    {
        FullDisk disk;
        w_.tap(w_.centreOf("SceneBahasa/ButtonEnglish.png"));
        EXPECT_FALSE(ZuvoDB::incrementUserXP());  // a second failure while it shows: one notice
    }
    w_.seconds(0.1f);
    EXPECT_EQ(noticeText(w_), SaveNotice::kTextId);  // the language in use is still Indonesian
    EXPECT_EQ(w_.findNamed(SaveNotice::kNodeName)->parent(), w_.stage().runningScene());
    ASSERT_TRUE(w_.until("SceneLoading", 3));
    w_.seconds(0.1f);
    // The opening takes the language picked (held in memory) and the notice follows it.
    EXPECT_EQ(GlobalVar::language, 1);
    EXPECT_EQ(noticeText(w_), SaveNotice::kTextEn);
    EXPECT_EQ(lantern::testing::slurp(w_.store().filePath()), before);
    EXPECT_EQ(lantern::Store(w_.store().filePath()).size(), 1u);  // UserXP only, as before

    w_.seconds(SaveNotice::kShowSeconds);
    EXPECT_EQ(noticeText(w_), "");
    // The next save writes everything memory held.
    EXPECT_TRUE(ZuvoDB::incrementUserXP());
    lantern::Store disk(w_.store().filePath(), lantern::Store::Access::ReadOnly);
    GameStore::use(&disk);
    EXPECT_EQ(ZuvoDB::getUserXP(), 3);
    EXPECT_EQ(ZuvoDB::getLanguage(), 1);
    GameStore::use(&w_.store());
}

TEST_F(SaveNoticeTest, TellsAgainInEnglishAfterASaveWentThrough) {
    w_.stage().runScene(SceneBahasa::scene());
    w_.seconds(0.1f);
    GlobalVar::language = 1;
    {
        FullDisk disk;
        EXPECT_FALSE(ZuvoDB::setLanguage(1));
    }
    w_.seconds(SaveNotice::kShowSeconds + 0.1f);
    EXPECT_TRUE(ZuvoDB::setLanguage(1));
    {
        FullDisk disk;
        EXPECT_FALSE(ZuvoDB::incrementUserXP());
    }
    w_.seconds(0.1f);
    EXPECT_EQ(noticeText(w_), SaveNotice::kTextEn);
}

TEST_F(SaveNoticeTest, EveryLostStarOrDoneMarkIsToldOtherFailuresOncePerRun) {
    w_.stage().runScene(SceneBahasa::scene());
    w_.seconds(0.1f);
    struct Step {
        const char* key;  // saved (with a full disk) after the last notice has gone
        bool told;
    };
    const Step steps[] = {{"LANGUAGE", true}, {"LANGUAGE", false},  {"UserXP", true},
                          {"done2", true},    {"generated", false}, {"done2", true}};
    FullDisk disk;
    for (const Step& step : steps) {
        EXPECT_FALSE(ZuvoUserData::SaveIntData(step.key, 1));
        w_.seconds(0.1f);
        EXPECT_EQ(noticeText(w_), step.told ? SaveNotice::kTextId : "") << step.key;
        w_.seconds(SaveNotice::kShowSeconds);
        EXPECT_EQ(noticeText(w_), "") << step.key;
    }
}

TEST_F(SaveNoticeTest, AStoreKeptAsideIsToldOnceInTheLanguageInUse) {
    w_.stage().runScene(SceneBahasa::scene());
    GlobalVar::language = 1;
    SaveNotice::tellSetAside();
    w_.seconds(0.1f);
    EXPECT_EQ(noticeText(w_), SaveNotice::kSetAsideTextEn);
    GlobalVar::language = 0;
    w_.seconds(0.1f);
    EXPECT_EQ(noticeText(w_), SaveNotice::kSetAsideTextId);
    w_.seconds(SaveNotice::kShowSeconds);
    EXPECT_EQ(noticeText(w_), "");
}

TEST(ProgressRecords, StarsAndDoneMarksAreWhatAFamilyWouldMiss) {
    for (const char* key : {"UserXP", "done0", "done5", "done12"}) EXPECT_TRUE(ZuvoDB::carriesProgress(key)) << key;
    for (const char* key : {"LANGUAGE", "bLang", "generated", "pasien1", "done", "doneX", "done1a", "xdone1", ""})
        EXPECT_FALSE(ZuvoDB::carriesProgress(key)) << key;
}

}  // namespace
