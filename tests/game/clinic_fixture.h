// Helpers for the clinic tests: a headless world with the numbered packs loaded, the store key
// set, and look-ups of what the running scene shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/ZuvoAudio.h"
#include "game_test_support.h"
#include "lantern/frame_cache.h"
#include "lantern/random.h"
#include "lantern/sprite_frame.h"
#include "persist/ZuvoUserData.h"

namespace clinictest {

// The full-resolution numbered packs, as the splash leaves them on a normal device. Loaded once
// per program, and again after a test left the half-resolution frames in the shared cache.
inline void loadNumberedPacks() {
    auto& cache = lantern::FrameCache::shared();
    auto background = cache.frame("BG1.png");
    if (background && background->originalSize.width >= 1366 && cache.hasFrame("SceneChara/Pupil.png")) return;
    gametest::loadNumberedPacks();
}

class ClinicWorld : public gametest::World {
public:
    explicit ClinicWorld(lantern::Size screen = {1024, 768}, uint32_t seed = 7) : World(screen) {
        loadNumberedPacks();
        ZuvoAudio::setLanguageSource([] { return GlobalVar::language; });
        lantern::random::seed(seed);
    }
    ~ClinicWorld() { ZuvoAudio::setLanguageSource(nullptr); }

    // Runs a new scene at once and lets one frame pass.
    void run(lantern::ScenePtr scene) {
        stage().replaceScene(std::move(scene));
        stage().frame(gametest::kFrame);
    }
    template <class T>
    T* main() {
        return dynamic_cast<T*>(stage().mainLayer());
    }
    // Taps the centre of a node (layer and screen coincide: the main layer sits at the origin).
    void tapNode(const lantern::Node* n) { tap(n->worldBoundingBox().center()); }
};

// Every node of the subtree, in drawing order.
inline void collect(lantern::Node* n, std::vector<lantern::Node*>& out) {
    out.push_back(n);
    for (const auto& c : n->children()) collect(c.get(), out);
}

inline std::vector<lantern::Node*> nodesShowing(lantern::Node* root, const std::string& image) {
    std::vector<lantern::Node*> all, out;
    collect(root, all);
    for (lantern::Node* n : all) {
        if (n->imageName() == image) out.push_back(n);
    }
    return out;
}

}  // namespace clinictest
