// A small demo game for the driver's and the window's self-tests: two screens, a button that
// fades to the second, the back key that returns (and on the first screen closes the program).
// Its pictures are drawn in code so it needs no asset tree.
#include <cmath>
#include <memory>

#include "app_factory.h"
#include "lantern/application.h"
#include "lantern/color_layer.h"
#include "lantern/events.h"
#include "lantern/files.h"
#include "lantern/image.h"
#include "lantern/label.h"
#include "lantern/layer.h"
#include "lantern/log.h"
#include "lantern/menu.h"
#include "lantern/scene.h"
#include "lantern/sprite.h"
#include "lantern/stage.h"
#include "runtime.h"

namespace host {
namespace {

// Runs two screens built from one layer class, told apart by its second_ flag. The application
// starts the first screen; the button and the back key then replace the whole scene with a freshly
// made one, so no state passes between screens except that flag. Pictures are computed pixel by
// pixel into textures when a layer is initialised.
constexpr int kMainLayerTag = 1;

// Declared ahead because DemoLayer's handlers make new scenes, while the definition needs the
// complete DemoLayer.
lantern::ScenePtr makeDemoScene(bool second);

// A filled disc of radius r with a soft edge, optionally with a white "play" triangle.
std::shared_ptr<lantern::Texture> discTexture(int r, lantern::Color4B fill, bool playMark) {
    lantern::Image img(2 * r, 2 * r);
    for (int y = 0; y < 2 * r; ++y) {
        for (int x = 0; x < 2 * r; ++x) {
            // Measured from the pixel's middle, hence the half: with r = 64, column 0 gives dx =
            // -63.5 and column 127 gives 63.5, so the disc is symmetric.
            float dx = float(x) + 0.5f - float(r), dy = float(y) + 0.5f - float(r);
            // Distance inward from the rim: zero or less is outside and the pixel is left
            // untouched.
            float edge = float(r) - std::sqrt(dx * dx + dy * dy);
            if (edge <= 0) continue;
            lantern::Color4B c = fill;
            // The triangle points right, narrowing to its tip at 0.45 r. For r = 64 it spans dx
            // from -19.2 to 28.8, and its half height at the left side is 48 * 0.66, about 31.7.
            bool inTriangle = playMark && dx > -0.3f * float(r) && dx < 0.45f * float(r) &&
                              std::fabs(dy) < (0.45f * float(r) - dx) * 0.66f;
            if (inTriangle) c = {255, 255, 255, 255};
            // Only the outermost pixel fades: an edge of 0.5 gives alpha 127, and 1 or more gives
            // 255. This replaces the alpha passed in fill.
            c.a = uint8_t(std::min(1.0f, edge) * 255);
            img.set(x, y, c);
        }
    }
    return std::make_shared<lantern::Texture>(std::move(img), "demo");
}

// When the asset font is not found, falls back to a system font path, so the labels do not depend
// on the asset tree.
std::string demoFont() {
    std::string font = lantern::files::fullPath("fonts/Dimbo.ttf");
    return font.empty() ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : font;
}

class DemoLayer : public lantern::Layer {
public:
    explicit DemoLayer(bool second) : second_(second) {}

    void init() override {
        Layer::init();
        lantern::Color4B sky = second_ ? lantern::Color4B{255, 214, 120} : lantern::Color4B{120, 200, 255};
        addChild(lantern::LayerGradient::create(sky, {255, 255, 255, 255}, contentSize()), -1);
        auto title = lantern::Label::create(second_ ? "Second screen" : "Tarvo Klinik", demoFont(), 72);
        title->setTextColor({40, 60, 120, 255});
        title->setPosition(contentSize().width / 2, 600);
        addChild(title);

        lantern::Color4B green{60, 180, 90, 255};
        auto button = lantern::Sprite::createWithTexture(discTexture(64, green, true), "demo/button.png");
        auto pressed = lantern::Sprite::createWithTexture(discTexture(64, green, true), "demo/button.png");
        // The pressed look is the same disc, shrunk to nine tenths and darkened to about 65
        // percent by the tint.
        pressed->setScale(0.9f);
        pressed->setColor({166, 166, 166});
        auto item = lantern::MenuItemImage::create(button, pressed, [this](lantern::MenuItem*) { onButton(); });
        item->setName("demo-button");
        item->setPosition(contentSize().width / 2, 300);
        auto menu = lantern::Menu::create({item});
        addChild(menu);

        auto star = lantern::Sprite::createWithTexture(discTexture(24, {255, 200, 0, 255}, false), "demo/star.png");
        star->setPosition(contentSize().width - 80, 80);
        // The star is created on both screens but shown only on the second, which gives them a
        // visible difference besides title and sky.
        star->setVisible(second_);
        addChild(star);

        auto keys = lantern::KeyListener::create();
        keys->onReleased = [this](int code) {
            if (code == lantern::kKeyBack) onBack();
        };
        addEventListener(keys);
    }

    std::string typeName() const override { return second_ ? "DemoSecond" : "DemoFirst"; }

private:
    void onButton() {
        lantern::logLine(lantern::LogLevel::Info, "demo", "button tapped");
        // Works both ways: the flag is inverted, so the second screen's button fades back to the
        // first.
        stage()->replaceScene(makeDemoScene(!second_), lantern::Transition::fade(0.5f));
    }

    void onBack() {
        lantern::logLine(lantern::LogLevel::Info, "demo", "back key");
        // The first screen has nowhere to return to, so back there asks the stage to end the
        // program.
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
    // The loop stopped here is started again by willEnterForeground; the two must stay paired or
    // the demo would remain frozen after returning.
    void didEnterBackground() override { rt_.stage().stopLoop(); }
    void willEnterForeground() override { rt_.stage().startLoop(); }

private:
    // Held by reference, so the runtime must outlive the application.
    Runtime& rt_;
};

}  // namespace

std::unique_ptr<lantern::Application> createDemoApplication(Runtime& runtime) {
    return std::make_unique<DemoApplication>(runtime);
}

}  // namespace host
