// The grown-up check of the desktop host: number words, nothing leaving before a right answer,
// the scene below held still while it asks, --no-links, and random tapping that never gets out.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/MakerSettings.h"
#include "core/SceneBase.h"
#include "desktop_bridge.h"
#include "game_test_support.h"
#include "lantern/events.h"
#include "lantern/layer.h"
#include "lantern/scene.h"
#include "link_note.h"
#include "number_words.h"

namespace {

// Checks the number words, then works the grown-up check by tapping the nodes of its panel. The
// check's world installs a headless bridge that asks first, and runs a scene whose main layer
// counts the touches and keys that reach it. Opening an address then puts up a panel in place of
// leaving, and the tests tap the answer's digits one by one, or wrong ones. What got out is read
// from the bridge's list of opened addresses, and what leaked through to the screen below from the
// counts.
TEST(NumberWords, BothLanguages) {
    struct Case {
        int n;
        const char* indonesian;
        const char* english;
    };
    // Numbers up to 99 come as words; 100 is past the range and comes back as digits in both
    // languages.
    const Case cases[] = {
        {10, "sepuluh", "ten"},
        {11, "sebelas", "eleven"},
        {15, "lima belas", "fifteen"},
        {20, "dua puluh", "twenty"},
        {47, "empat puluh tujuh", "forty-seven"},
        {99, "sembilan puluh sembilan", "ninety-nine"},
        {0, "nol", "zero"},
        {100, "100", "100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::numberInWords(c.n, 0), c.indonesian);
        EXPECT_EQ(host::numberInWords(c.n, 1), c.english);
    }
}

// A screen that counts what reaches it.
class Counter : public lantern::Layer {
public:
    // Counted when a touch begins, so one tap adds exactly one.
    int touches = 0;
    int keys = 0;
    void init() override {
        Layer::init();
        auto t = lantern::TouchListener::create();
        t->swallowTouches = true;
        t->onBegan = [this](const lantern::Touch&) {
            ++touches;
            return true;
        };
        addEventListener(t);
        auto k = lantern::KeyListener::create();
        k->onPressed = [this](int) { ++keys; };
        addEventListener(k);
    }
};

struct CheckWorld {
    gametest::World w;
    // Borrowed, like screen below: the installed host owns the bridge and the scene owns the
    // layer.
    host::DesktopBridge* bridge = nullptr;
    Counter* screen = nullptr;

    explicit CheckWorld(bool noLinks = false, unsigned seed = 1) {
        host::DesktopBridgeConfig config;
        config.headless = true;
        config.askGrownUp = true;
        config.noLinks = noLinks;
        // A fixed seed, so that a failing run can be repeated with the same questions.
        config.checkSeed = seed;
        auto b = std::make_unique<host::DesktopBridge>(config);
        bridge = b.get();
        HostBridge::install(std::move(b));
        auto scene = SceneBase::makeScene<Counter>();
        screen = dynamic_cast<Counter*>(scene->childByTag(SceneBase::kMainLayerTag));
        w.stage().runScene(scene);
        w.seconds(0.1f);
    }
    host::GrownUpCheck& check() { return bridge->grownUpCheck(); }
    lantern::Node* named(const std::string& name) {
        lantern::Node* panel = check().panel();
        // A std::function, because the search calls itself. It goes depth first and stops at the
        // first node of that name.
        std::function<lantern::Node*(lantern::Node*)> find = [&](lantern::Node* n) -> lantern::Node* {
            if (n->name() == name) return n;
            for (const auto& c : n->children()) {
                if (lantern::Node* hit = find(c.get())) return hit;
            }
            return nullptr;
        };
        // With no panel up this is null, so tapNamed reports the missing name instead of crashing.
        return panel ? find(panel) : nullptr;
    }
    void tapNamed(const std::string& name) {
        lantern::Node* n = named(name);
        ASSERT_NE(n, nullptr) << name;
        // Tapped at the key's place on the screen, so the touch has to find its way to the key
        // past the scene's other listeners.
        w.tap(n->worldBoundingBox().center());
    }
};

TEST(GrownUpCheck, OnlyARightAnswerOpensTheAddressAndOnlyOnce) {
    enum class Answer { Right, WrongFirst, WrongLast, Cancel, BackKey };
    for (Answer a : {Answer::Right, Answer::WrongFirst, Answer::WrongLast, Answer::Cancel, Answer::BackKey}) {
        CheckWorld cw;
        // True already means that the question was put; the address itself is still held back, as
        // the checks below show.
        EXPECT_TRUE(cw.bridge->openUrl("https://maker.example/page"));
        EXPECT_TRUE(cw.check().isShowing());
        EXPECT_TRUE(cw.bridge->opened().empty());
        // Two digits for each number, tens first: 47 followed by 12 would be 4, 7, 1, 2.
        const std::vector<int> answer = cw.check().answer();
        ASSERT_EQ(answer.size(), 2u * host::GrownUpCheck::kNumbers);
        std::vector<int> keys = answer;
        // A single wrong key must end the question at once, so no more are tapped. The remainder
        // keeps it a digit: 9 becomes 0.
        if (a == Answer::WrongFirst) keys = {(answer[0] + 1) % 10};
        // All digits but the last are right, which shows that the last one is judged too.
        if (a == Answer::WrongLast) keys.back() = (keys.back() + 1) % 10;
        if (a == Answer::Cancel) {
            cw.tapNamed(host::GrownUpCheck::kCancelName);
            // The panel has gone by now, and tapping a key on it would fail the test.
            keys.clear();
        }
        if (a == Answer::BackKey) {
            cw.w.back();  // the back key cancels and does not reach the screen
            EXPECT_EQ(cw.screen->keys, 0);
            keys.clear();
        }
        for (int k : keys) cw.tapNamed(host::GrownUpCheck::keyName(k));
        const bool opens = a == Answer::Right;
        EXPECT_EQ(cw.bridge->opened(),
                  opens ? std::vector<std::string>{"https://maker.example/page"} : std::vector<std::string>{});
        EXPECT_FALSE(cw.check().isShowing());
        EXPECT_EQ(cw.check().panel(), nullptr);
        EXPECT_EQ(cw.screen->touches, 0) << "the keypad's taps stay on the panel";
        cw.w.tap({5, 5});
        cw.w.back();
        // Exactly one: the new tap arrives, and none of the keypad's taps turn up late.
        EXPECT_EQ(cw.screen->touches, 1) << "the screen takes input again";
        EXPECT_EQ(cw.screen->keys, 1);
    }
}

TEST(GrownUpCheck, AsksInTheGamesLanguage) {
    for (int language : {0, 1}) {
        CheckWorld cw;
        // Set after the bridge was built, so the language has to be read when the question is put.
        GlobalVar::language = language;
        MakerSettings::current().mail = "hello@tarvo-klinik.example";
        cw.bridge->showMail();
        // Cleared at once, because the settings are shared with other tests. The address must have
        // been taken up by then, as the right answer below still opens it.
        MakerSettings::current() = MakerSettings{};
        std::vector<std::string> texts;
        std::function<void(lantern::Node*)> walk = [&](lantern::Node* n) {
            if (!n->textContent().empty()) texts.push_back(n->textContent());
            for (const auto& c : n->children()) walk(c.get());
        };
        walk(cw.check().panel());
        const std::vector<int> a = cw.check().answer();
        for (int i = 0; i < host::GrownUpCheck::kNumbers; ++i) {
            // Joins the digits in pairs: 4 and 7 make 47, expected as "forty-seven" or "empat
            // puluh tujuh".
            const std::string words = host::numberInWords(a[size_t(2 * i)] * 10 + a[size_t(2 * i + 1)], language);
            EXPECT_NE(std::find(texts.begin(), texts.end(), words), texts.end()) << words;
        }
        EXPECT_NE(std::find(texts.begin(), texts.end(), language ? "Cancel" : "Batal"), texts.end());
        for (int k : a) cw.tapNamed(host::GrownUpCheck::keyName(k));
        EXPECT_EQ(cw.bridge->opened().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so 0 means that the
        // address begins with mailto:.
        EXPECT_EQ(cw.bridge->opened().front().rfind("mailto:", 0), 0u);
    }
}

// The question outlives the scene it was asked on (a page that starts over at once): the panel
// moves to the new scene with the keys typed so far, and a right answer there opens the address.
TEST(GrownUpCheck, TheQuestionFollowsASceneChangeUntilAnswered) {
    for (bool answer : {true, false}) {
        CheckWorld cw;
        EXPECT_TRUE(cw.bridge->openUrl("https://maker.example/app"));
        const std::vector<int> keys = cw.check().answer();
        // One key is typed before the scene changes. Only the others are tapped later, so the
        // answer comes out right only if this one was kept.
        cw.tapNamed(host::GrownUpCheck::keyName(keys[0]));
        auto next = SceneBase::makeScene<Counter>();
        auto* second = dynamic_cast<Counter*>(next->childByTag(SceneBase::kMainLayerTag));
        cw.w.stage().replaceScene(next);
        cw.w.seconds(0.1f);
        ASSERT_TRUE(cw.check().isShowing());
        ASSERT_NE(cw.check().panel(), nullptr);
        EXPECT_EQ(cw.check().panel()->parent(), cw.w.stage().runningScene());
        EXPECT_EQ(cw.check().answer(), keys) << "the same question";
        if (answer) {
            for (size_t i = 1; i < keys.size(); ++i) cw.tapNamed(host::GrownUpCheck::keyName(keys[i]));
            EXPECT_EQ(cw.bridge->opened(), std::vector<std::string>{"https://maker.example/app"});
        } else {
            cw.w.tap({5, 5});
            EXPECT_EQ(second->touches, 0) << "the new scene is held too";
            // Cancels the question on the new scene, which shows that the back key followed it
            // there as well.
            cw.w.back();
            EXPECT_TRUE(cw.bridge->opened().empty());
        }
        EXPECT_FALSE(cw.check().isShowing());
        cw.w.tap({5, 5});
        EXPECT_EQ(second->touches, 1);
    }
}

// Looks only among the running scene's direct children, which is where the note is put.
bool showsNote(CheckWorld& cw) { return cw.w.stage().runningScene()->childByName(host::kLinkNoteName) != nullptr; }

TEST(GrownUpCheck, NoLinksRefusesEveryRoadWithoutAskingAndSaysSo) {
    CheckWorld cw(true);
    EXPECT_FALSE(showsNote(cw));
    // False, unlike the asking case: the refusal is known at once and no question is pending.
    EXPECT_FALSE(cw.bridge->openUrl("https://maker.example/"));
    EXPECT_TRUE(showsNote(cw));
    cw.bridge->showRate();
    cw.bridge->showMail();
    cw.bridge->openOtherApp("org.example.other");
    EXPECT_FALSE(cw.check().isShowing());
    EXPECT_TRUE(cw.bridge->opened().empty());
    cw.w.seconds(host::kLinkNoteSeconds + 0.1f);
    EXPECT_FALSE(showsNote(cw)) << "the note goes by itself";
    for (int language : {0, 1}) {
        GlobalVar::language = language;
        // No time passes between the two rounds, so the second refusal comes while the first note
        // may still be up, and the lookup must give the note in the new language.
        cw.bridge->openUrl("https://maker.example/page");
        lantern::Node* note = cw.w.stage().runningScene()->childByName(host::kLinkNoteName);
        ASSERT_NE(note, nullptr);
        // Calling front() on an empty list is undefined, so the test stops here first.
        ASSERT_FALSE(note->children().empty());
        EXPECT_EQ(note->children().front()->textContent(),
                  language ? "This link cannot be opened here." : "Tautan ini tidak bisa dibuka di sini.");
    }
}

// A right answer with no program to open links: the note, and nothing counted as opened.
TEST(GrownUpCheck, ARightAnswerThatCannotBeCarriedOutShowsTheNote) {
    host::DesktopBridgeConfig config;
    config.headless = true;
    config.askGrownUp = true;
    config.opener = "/nonexistent/tarvo-opener";
    CheckWorld cw;
    auto b = std::make_unique<host::DesktopBridge>(config);
    // The world came with a bridge of its own. Its pointer must follow the new one, since check()
    // and tapNamed() go through it.
    cw.bridge = b.get();
    HostBridge::install(std::move(b));
    // The question is asked as usual; that the opener cannot be run shows only after the right
    // answer.
    EXPECT_TRUE(cw.bridge->openUrl("https://maker.example/"));
    EXPECT_FALSE(showsNote(cw));
    for (int k : cw.check().answer()) cw.tapNamed(host::GrownUpCheck::keyName(k));
    EXPECT_TRUE(showsNote(cw));
    EXPECT_TRUE(cw.bridge->opened().empty());
}

TEST(GrownUpCheck, AnAddressTheFilterRefusesIsNotEvenAsked) {
    CheckWorld cw;
    EXPECT_FALSE(cw.bridge->openUrl("file:///etc/passwd"));
    // The filter comes before the question, so a right answer could not let such an address
    // through.
    EXPECT_FALSE(cw.check().isShowing());
}

TEST(GrownUpCheck, TenThousandRandomTapsNeverOpenAnything) {
    CheckWorld cw(false, 20261224);
    // Fixed as well, so that the same taps meet the same questions on every run.
    std::mt19937 taps(7);
    const lantern::Size screen = cw.w.stage().visibleSize();
    std::uniform_real_distribution<float> x(0, screen.width), y(0, screen.height);
    int questions = 0;
    for (int i = 0; i < 10000; ++i) {
        // A wrong key or Cancel ends a question. A new one is put before the next tap, so a panel
        // is up at every tap and the screen's count must stay at 0.
        if (!cw.check().isShowing()) {
            // The number in the address tells which question was answered, should one ever open.
            cw.bridge->openUrl("https://maker.example/" + std::to_string(i));
            ++questions;
        }
        cw.w.tap({x(taps), y(taps)});
    }
    EXPECT_TRUE(cw.bridge->opened().empty());
    // Over 500 questions in 10000 taps means that one ended at least every 20 taps on average.
    // Taps that all missed the keys would open nothing either and prove nothing.
    EXPECT_GT(questions, 500) << "the taps reached the keypad";
    EXPECT_EQ(cw.screen->touches, 0);
}

}  // namespace
