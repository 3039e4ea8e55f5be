// The store page and the more-apps page against a web view the test drives: the loader, the
// page shown on load, the message box on failure or offline, the navigation rules of each page,
// reload, close and the back key.
#include <gtest/gtest.h>

#include "grownups_fixture.h"
#include "lantern/sprite.h"
#include "scenes/web/SceneMore.h"
#include "scenes/web/SceneTokoZuvo.h"
#include "scenes/web/WebViewNode.h"

namespace {

using grownups::GrownUpsWorld;

constexpr const char* kStore = "https://store.example";
// The address expected from the store base: the base, then the package name, then the platform.
constexpr const char* kStorePage = "https://store.example/test.package/android";

// Null when the main layer is not a web page, for instance after the menu has taken over.
WebPageScene* page(GrownUpsWorld& w) { return dynamic_cast<WebPageScene*>(w.stage().mainLayer()); }

// Sets the shared settings both pages take their addresses from, so it has to run before the page
// is opened.
GrownUpsWorld& withStore(GrownUpsWorld& w) {
    MakerSettings::current().storeBase = kStore;
    MakerSettings::current().moreBase = "https://apps.example";
    return w;
}

TEST(WebPagesTest, OfflineTheLoaderSpinsUnderTheMessageBoxAndReloadStartsOver) {
    REQUIRE_ASSET_TREE();
    struct Case {
        const char* why;
        bool hostHasViews;
        bool addressSet;
    };
    // Each case lacks exactly one of the two things a page needs, an address or a host with web
    // views, and both must end in the same message. With two scenes that makes four runs.
    for (Case c : {Case{"no address", true, false}, Case{"no web view", false, true}}) {
        for (auto make : {&SceneTokoZuvo::scene, &SceneMore::scene}) {
            GrownUpsWorld w;
            if (c.addressSet) withStore(w);
            // Set before opening, because the page asks for its web view as it starts.
            w.host().webViews = c.hostHasViews;
            w.open(make(), 0.02f);
            ASSERT_NE(w.messageBox(), nullptr) << c.why;
            EXPECT_EQ(w.messageBox()->title(), WebPageScene::kFailedTitle);
            EXPECT_EQ(w.messageBox()->text(), WebPageScene::kFailedText);
            lantern::Sprite* loader = page(w)->loader();
            ASSERT_NE(loader, nullptr);
            EXPECT_TRUE(loader->isVisible());
            const float before = loader->rotation();
            // 0.3 seconds is time for four loader steps of 0.075 s. The tolerance is in degrees
            // and allows for frames that do not line up exactly with the steps.
            w.seconds(0.075f * 4);
            EXPECT_NEAR(loader->rotation() - before, 4 * WebPageScene::kLoaderStepDegrees, 31) << "the loader spins";
            // OK closes the box; the page stays.
            w.tap(w.messageBox()->okBox().center());
            // The box must be gone before reload is tapped, so that the one found afterwards is
            // known to be new.
            EXPECT_EQ(w.messageBox(), nullptr);
            EXPECT_TRUE(w.tapImage("internal/ButtonReload.png"));
            w.seconds(0.02f);
            EXPECT_NE(w.messageBox(), nullptr) << "reload tried again";
        }
    }
}

TEST(WebPagesTest, CloseReturnsToTheMenuAndASecondTapDoesNothing) {
    REQUIRE_ASSET_TREE();
    for (auto make : {&SceneTokoZuvo::scene, &SceneMore::scene}) {
        GrownUpsWorld w;
        withStore(w);
        w.open(make(), 0.1f);
        // The host's record of the view is kept by reference and read after the close, when the
        // page itself has let go of its view.
        auto& view = w.host().lastView();
        EXPECT_TRUE(w.tapImage("internal/ButtonClose.png"));
        EXPECT_FALSE(view.alive) << "the web view leaves with the close";
        // The result is ignored on purpose: whether or not the button can still be hit, neither
        // this tap nor the back key may have an effect.
        w.tapImage("internal/ButtonClose.png");
        w.back();
        // One touch sound for two taps and a back key shows that the first tap alone was acted on.
        EXPECT_EQ(w.timesPlayed("sfx/touch"), 1);
        EXPECT_TRUE(w.until("SceneMenu", 1));
    }
}

TEST(WebPagesTest, TheStorePageShowsWhenLoadedOverItsRectangle) {
    REQUIRE_ASSET_TREE();
    // Language 0 expects the ID header picture and 1 the EN one.
    for (int language : {0, 1}) {
        GrownUpsWorld w(language, {1920, 1080});
        withStore(w);
        w.open(SceneTokoZuvo::scene(), 0.1f);
        auto& view = w.host().lastView();
        // Comparing the whole list also proves that the page was requested once and not twice.
        EXPECT_EQ(view.loads, std::vector<std::string>{kStorePage});
        EXPECT_TRUE(
            w.shows(language ? "internal/ZuvoStore/EN_HeaderStore.png" : "internal/ZuvoStore/ID_HeaderStore.png"));
        EXPECT_FALSE(view.visible);
        EXPECT_TRUE(page(w)->loader()->isVisible());
        // The test plays the host's part: nothing reports a finished load until this call, which
        // is why the view is still hidden and the loader visible above.
        view.events.loaded();
        EXPECT_TRUE(view.visible);
        EXPECT_FALSE(page(w)->loader()->isVisible());
        EXPECT_FALSE(dynamic_cast<SceneTokoZuvo*>(page(w))->stillLoading());
        EXPECT_EQ(view.rect, lantern::Rect(0, 0, GlobalVar::winSize.width, WebPageScene::kWebViewHeight));
        // A failure after a successful load must hide the view again, so the message box is not
        // left beneath it.
        view.events.failed();
        EXPECT_FALSE(view.visible);
        EXPECT_NE(w.messageBox(), nullptr);
    }
}

TEST(WebPagesTest, TheStoreKeepsItsDomainInsideAndSendsOtherAddressesOut) {
    REQUIRE_ASSET_TREE();
    GrownUpsWorld w;
    withStore(w);
    w.open(SceneTokoZuvo::scene(), 0.1f);
    auto& view = w.host().lastView();
    view.events.loaded();
    // The return value answers the web view: true lets the navigation go on inside, false refuses
    // it. An accepted one hides the view and brings the loader back until the next loaded event.
    EXPECT_TRUE(view.events.starting("https://store.example/another"));
    EXPECT_FALSE(view.visible);
    EXPECT_TRUE(page(w)->loader()->isVisible());
    EXPECT_TRUE(w.host().opened.empty());
    // Finishes the inside navigation first, so the view is visible again and the refused one below
    // can be seen to leave it so.
    view.events.loaded();
    EXPECT_FALSE(view.events.starting("https://elsewhere.example/"));
    EXPECT_EQ(w.host().opened, std::vector<std::string>{"https://elsewhere.example/"});
    EXPECT_TRUE(view.visible) << "a refused navigation leaves the page as it was";
}

TEST(WebPagesTest, TheStoresBackKeyWalksBackBeforeItCloses) {
    REQUIRE_ASSET_TREE();
    GrownUpsWorld w;
    withStore(w);
    w.open(SceneTokoZuvo::scene(), 0.1f);
    auto& view = w.host().lastView();
    // The view claims to have history although nothing has loaded, which separates the two
    // conditions: history alone does not make the back key walk back.
    view.canGoBack = true;
    w.back();
    EXPECT_EQ(view.backs, 0) << "before the first page has loaded, back closes";
    EXPECT_TRUE(w.until("SceneMenu", 1));

    // A second visit in the same world, this time with the page loaded before the back key is
    // used.
    w.open(SceneTokoZuvo::scene(), 0.1f);
    auto& second = w.host().lastView();
    second.events.loaded();
    second.canGoBack = true;
    w.back();
    w.back();
    // Two key presses make two steps and the scene stays, because the test keeps canGoBack true
    // throughout.
    EXPECT_EQ(second.backs, 2);
    EXPECT_EQ(w.sceneName(), "SceneTokoZuvo");
    // With no history left, the same key closes the page.
    second.canGoBack = false;
    w.back();
    EXPECT_TRUE(w.until("SceneMenu", 1));
}

TEST(WebPagesTest, TheStoresReloadMakesANewPage) {
    REQUIRE_ASSET_TREE();
    GrownUpsWorld w;
    withStore(w);
    w.open(SceneTokoZuvo::scene(), 0.1f);
    // Kept for its address alone; after the reload the node may be gone, so it must not be
    // dereferenced.
    lantern::Node* first = w.stage().mainLayer();
    ASSERT_TRUE(w.tapImage("internal/ButtonReload.png"));
    // The old view is the first one the host made, and it is already dead before the next frame
    // runs.
    EXPECT_FALSE(w.host().views.front()->alive);
    // The new scene takes over during a frame, so the main layer is compared after one has passed.
    w.stage().frame(gametest::kFrame);
    EXPECT_NE(w.stage().mainLayer(), first);
    EXPECT_EQ(w.sceneName(), "SceneTokoZuvo");
    // The latest view has one load, so the reload made a fresh view and did not load twice in the
    // old one.
    EXPECT_EQ(w.host().lastView().loads, std::vector<std::string>{kStorePage});
}

TEST(WebPagesTest, MoreAppsOpensALinkOfTheLoadedListOutsideAndStartsOver) {
    REQUIRE_ASSET_TREE();
    for (int language : {0, 1}) {
        GrownUpsWorld w(language);
        withStore(w);
        w.open(SceneMore::scene(), 0.1f);
        auto& view = w.host().lastView();
        // The list address carries the language as a query, en for 1 and id for 0.
        const std::string list =
            std::string("https://apps.example/brand/vozidavevedidir?lang=") + (language ? "en" : "id");
        EXPECT_EQ(view.loads, std::vector<std::string>{list});
        EXPECT_TRUE(w.shows(language ? "internal/MoreApps/EN_HeaderMore.png" : "internal/MoreApps/ID_HeaderMore.png"));
        // Before the list has loaded a navigation on its own server only brings the loader back;
        // any other goes out like any road out, and the page keeps loading.
        EXPECT_TRUE(view.events.starting("https://apps.example/redirect"));
        EXPECT_TRUE(w.host().opened.empty());
        // This host starts with the page's own server name but belongs to another domain. A plain
        // prefix comparison would accept it, so the host has to be matched to its end.
        EXPECT_FALSE(view.events.starting("https://apps.example.evil.example/"));
        EXPECT_EQ(w.host().opened, std::vector<std::string>{"https://apps.example.evil.example/"});
        // Emptied so that the check after loading sees just the link opened then.
        w.host().opened.clear();
        EXPECT_EQ(w.sceneName(), "SceneMore");
        view.events.loaded();
        EXPECT_TRUE(view.visible);
        lantern::Node* first = w.stage().mainLayer();
        // After, a link goes out (refused inside: the outside page never loads in the game).
        EXPECT_FALSE(view.events.starting("https://play.example/app"));
        EXPECT_EQ(w.host().opened, std::vector<std::string>{"https://play.example/app"});
        // Starting over is carried out in the next frame; until then the old page is still the
        // main layer.
        w.stage().frame(gametest::kFrame);
        EXPECT_NE(w.stage().mainLayer(), first) << "a new list page";
        EXPECT_EQ(w.sceneName(), "SceneMore");
        // Reload loads the list again in the same view.
        auto& fresh = w.host().lastView();
        // The reference is taken again because the new list page has its own view; the earlier one
        // belongs to the page that was replaced.
        ASSERT_TRUE(w.tapImage("internal/ButtonReload.png"));
        // Two entries in one view, the first load and the reload. The store's reload differs: it
        // builds a new page whose view has a single load.
        EXPECT_EQ(fresh.loads, (std::vector<std::string>{list, list}));
    }
}

}  // namespace
