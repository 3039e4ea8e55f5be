// Progress records: defaults of a fresh installation and values that outlive a restart.
#include <climits>

#include "persist/ZuvoDB.h"
#include "persist_fixture.h"

namespace {

// Checks progress records by writing through ZuvoDB, then reading back through it and looking into
// the raw store for what was kept. The base fixture is set up before ZuvoUserData::init() runs,
// and restart() stands between saving and reading where a value must outlive one. Reading alone
// must leave the store empty: defaults are answered, not saved.
class RecordsTest : public PersistFixture {
protected:
    void SetUp() override {
        PersistFixture::SetUp();
        ZuvoUserData::init();
    }
};

TEST_F(RecordsTest, FreshInstallationStartsInEnglishWithNoStars) {
    EXPECT_EQ(ZuvoDB::getLanguage(), 1);
    EXPECT_EQ(ZuvoDB::getUserXP(), 0);
    EXPECT_EQ(store().size(), 0u);
}

TEST_F(RecordsTest, ThreeIncrementsGiveThreeAlsoAfterARestart) {
    for (int i = 0; i < 3; ++i) ZuvoDB::incrementUserXP();
    EXPECT_EQ(ZuvoDB::getUserXP(), 3);
    restart();
    EXPECT_EQ(ZuvoDB::getUserXP(), 3);
    EXPECT_EQ(store().size(), 1u);
}

TEST_F(RecordsTest, LanguageSurvivesARestart) {
    // 0 goes first because 1 is also the default; the 1 that follows has to replace a stored 0.
    for (int language : {0, 1}) {
        ZuvoDB::setLanguage(language);
        restart();
        EXPECT_EQ(ZuvoDB::getLanguage(), language);
    }
}

TEST_F(RecordsTest, RecordsAreHiddenUnderTheirStoredKeys) {
    ZuvoDB::setLanguage(0);
    ZuvoDB::incrementUserXP();
    const auto keys = store().keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(store().has(*ZuvoUserData::_EncryptString(ZuvoDB::VAR_LANGUAGE, true)), true);
    EXPECT_EQ(store().has(*ZuvoUserData::_EncryptString(ZuvoDB::VAR_USERXP, true)), true);
    for (const auto& k : keys) {
        EXPECT_EQ(k.find("LANGUAGE"), std::string::npos);
        EXPECT_EQ(k.find("UserXP"), std::string::npos);
    }
}

TEST_F(RecordsTest, ExperienceStopsAtTheLargestInt) {
    ZuvoUserData::SaveIntData(ZuvoDB::VAR_USERXP, INT_MAX);
    ZuvoDB::incrementUserXP();
    EXPECT_EQ(ZuvoDB::getUserXP(), INT_MAX);
}

TEST_F(RecordsTest, ValuesSavedUnderOneKeyTextAreUnreadableUnderTheOther) {
    ZuvoUserData::setKeyText("kunci-rahasia-tarvo");
    ZuvoDB::setLanguage(0);
    ZuvoUserData::setKeyText("lain-sekali-kuncinya");
    // The 0 can't be read under this key text, so the default 1 comes back. The entry itself must
    // stay, as the return to the first text shows.
    EXPECT_EQ(ZuvoDB::getLanguage(), 1);
    ZuvoUserData::setKeyText("kunci-rahasia-tarvo");
    EXPECT_EQ(ZuvoDB::getLanguage(), 0);
}

}  // namespace
