// Helpers shared by the engine core tests: a stage with a running scene, frame stepping, and a
// probe node that records what happens to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lantern/node.h"
#include "lantern/scene.h"
#include "lantern/stage.h"

namespace coretest {

inline constexpr float kFrame = 1.0f / 60;

// Records lifecycle hooks and draws as "name:event" lines into a shared journal.
class Probe : public lantern::Node {
public:
    explicit Probe(std::shared_ptr<std::vector<std::string>> journal = nullptr) : journal_(std::move(journal)) {}

    void onEnter() override {
        note("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("leaving");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    void draw(const lantern::DrawContext& ctx) override {
        lastOpacity = ctx.opacity;
        lastColor = ctx.color;
        lastTransform = ctx.transform;
        note("draw");
    }
    std::string typeName() const override { return "Probe"; }

    uint8_t lastOpacity = 0;
    lantern::Color3B lastColor;
    lantern::Affine lastTransform;

private:
    void note(const std::string& what) {
        if (journal_) journal_->push_back(name() + ":" + what);
    }
    std::shared_ptr<std::vector<std::string>> journal_;
};

// A stage with one running scene, advanced in frames of 1/60 s.
struct World {
    lantern::Stage stage;
    lantern::ScenePtr scene;

    World() {
        scene = lantern::Scene::create();
        stage.runScene(scene);
    }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) stage.frame(dt);
    }
    template <class T = lantern::Node>
    std::shared_ptr<T> add(std::shared_ptr<T> n, int z = 0) {
        scene->addChild(n, z);
        return n;
    }
};

}  // namespace coretest
