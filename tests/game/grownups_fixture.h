// Shared by the parents' area and web page tests: a host that records the roads out of the game
// and hands out web views the test drives, and a world with the numbered packs loaded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MakerSettings.h"
#include "game_test_support.h"
#include "lantern/message_box.h"
#include "menu_fixture.h"

namespace grownups {

// A web view whose events the test fires.
class FakeWebView : public WebView {
public:
    struct Record {
        std::vector<std::string> loads;
        int backs = 0;
        bool canGoBack = false;
        bool visible = false;
        bool alive = true;
        lantern::Rect rect;
        Events events;
    };
    explicit FakeWebView(std::shared_ptr<Record> r) : r_(std::move(r)) {}
    ~FakeWebView() override { r_->alive = false; }

    void setEvents(Events events) override { r_->events = std::move(events); }
    void load(const std::string& address) override { r_->loads.push_back(address); }
    bool canGoBack() const override { return r_->canGoBack; }
    void goBack() override { ++r_->backs; }
    void setVisible(bool v) override { r_->visible = v; }
    void setRect(lantern::Rect rect) override { r_->rect = rect; }

private:
    std::shared_ptr<Record> r_;
};

class GrownUpsHost : public menutest::MenuHost {
public:
    bool webViews = true;  // false: the host has none
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, std::string>> events;
    int mails = 0;
    std::vector<std::shared_ptr<FakeWebView::Record>> views;  // every view made, in order

    bool openUrl(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    void showMail() override { ++mails; }
    void logEvent(const std::string& a, const std::string& b) override { events.emplace_back(a, b); }
    std::string versionString() override { return "9.8.7"; }
    std::unique_ptr<WebView> createWebView() override {
        if (!webViews) return nullptr;
        views.push_back(std::make_shared<FakeWebView::Record>());
        return std::make_unique<FakeWebView>(views.back());
    }
    FakeWebView::Record& lastView() { return *views.back(); }
};

// Every maker's address set, as a links file would (out of the box they are all empty).
inline MakerSettings exampleMaker() {
    MakerSettings m;
    m.site = "https://tarvo-klinik.example/";
    m.facebook = "https://tarvo-klinik.example/facebook";
    m.googlePlus = "https://tarvo-klinik.example/google";
    m.twitter = "https://tarvo-klinik.example/twitter";
    m.instagram = "https://tarvo-klinik.example/instagram";
    m.mail = "hello@tarvo-klinik.example";
    m.review = "https://tarvo-klinik.example/review";
    return m;
}

class GrownUpsWorld : public gametest::World {
public:
    explicit GrownUpsWorld(int language = 1, lantern::Size screen = {1024, 768}) : World(screen) {
        auto host = std::make_unique<GrownUpsHost>();
        host_ = host.get();
        HostBridge::install(std::move(host));
        gametest::loadNumberedPacks();
        GlobalVar::language = language;
        MakerSettings::current() = exampleMaker();
    }
    ~GrownUpsWorld() { MakerSettings::current() = MakerSettings{}; }

    // Runs the scene made by make and lets s seconds pass.
    void open(lantern::ScenePtr scene, float s) {
        stage().runScene(std::move(scene));
        stage().frame(gametest::kFrame);
        seconds(s);
    }
    bool shows(const std::string& image) { return !menutest::showing(stage().runningScene(), image).empty(); }
    bool tapImage(const std::string& image, size_t nth = 0) {
        auto nodes = menutest::showing(stage().runningScene(), image);
        if (nodes.size() <= nth) return false;
        tap(nodes[nth]->worldBoundingBox().center());
        return true;
    }
    // The first node of that name in the running scene, or null.
    lantern::Node* findNamed(const std::string& name) {
        std::function<lantern::Node*(lantern::Node*)> find = [&](lantern::Node* n) -> lantern::Node* {
            if (n->name() == name) return n;
            for (const auto& c : n->children()) {
                if (lantern::Node* hit = find(c.get())) return hit;
            }
            return nullptr;
        };
        return stage().runningScene() ? find(stage().runningScene()) : nullptr;
    }
    lantern::MessageBox* messageBox() {
        return dynamic_cast<lantern::MessageBox*>(findNamed(lantern::MessageBox::kName));
    }
    GrownUpsHost& host() { return *host_; }

private:
    GrownUpsHost* host_ = nullptr;
};

}  // namespace grownups
