// A small demo game that stands in until the real start-up exists: two screens, a button that
// fades to the second, the back key that returns (and on the first screen closes the program).
#include <memory>

#include "app_factory.h"
#include "lantern/application.h"
#include "lantern/events.h"
#include "lantern/layer.h"
#include "lantern/log.h"
#include "lantern/menu.h"
#include "lantern/scene.h"
#include "lantern/stage.h"
#include "runtime.h"

namespace host {
namespace {

constexpr int kMainLayerTag = 1;

lantern::ScenePtr makeDemoScene(bool second);

class DemoLayer : public lantern::Layer {
public:
    explicit DemoLayer(bool second) : second_(second) {}

    void init() override {
        Layer::init();
        auto button = lantern::Node::create();
        button->setContentSize({240, 96});
        auto pressed = lantern::Node::create();
        pressed->setContentSize({240, 96});
        auto item = lantern::MenuItemImage::create(button, pressed, [this](lantern::MenuItem*) { onButton(); });
        item->setName("demo-button");
        item->setPosition(contentSize().width / 2, 300);
        auto menu = lantern::Menu::create({item});
        addChild(menu);

        auto keys = lantern::KeyListener::create();
        keys->onReleased = [this](int code) {
            if (code == lantern::kKeyBack) onBack();
        };
        addEventListener(keys);
    }

    std::string typeName() const override { return second_ ? "DemoSecond" : "DemoFirst"; }

private:
    void onButton() {
        lantern::logLine("demo", "button tapped");
        stage()->replaceScene(makeDemoScene(!second_), lantern::Transition::fade(0.5f));
    }

    void onBack() {
        lantern::logLine("demo", "back key");
        if (second_) stage()->replaceScene(makeDemoScene(false), lantern::Transition::fade(0.5f));
        else stage()->requestExit();
    }

    bool second_;
};

lantern::ScenePtr makeDemoScene(bool second) {
    auto scene = lantern::Scene::create();
    scene->addChild(lantern::Node::make<DemoLayer>(second), 0, kMainLayerTag);
    return scene;
}

class DemoApplication : public lantern::Application {
public:
    explicit DemoApplication(Runtime& rt) : rt_(rt) {}
    bool didFinishLaunching() override {
        rt_.stage().runScene(makeDemoScene(false));
        return true;
    }
    void didEnterBackground() override { rt_.stage().stopLoop(); }
    void willEnterForeground() override { rt_.stage().startLoop(); }

private:
    Runtime& rt_;
};

}  // namespace

std::unique_ptr<lantern::Application> createApplication(Runtime& runtime) {
    return std::make_unique<DemoApplication>(runtime);
}

}  // namespace host
