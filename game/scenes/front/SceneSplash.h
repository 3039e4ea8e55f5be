// The first screen: the maker's animated logo with its jingle, then a loading bar while the
// numbered texture packs load; on to the language choice (first start) or the opening.
#pragma once

#include "core/SceneBase.h"

namespace lantern {
class ProgressBar;
class Sprite;
}  // namespace lantern

class SceneSplash : public SceneBase {
public:
    static constexpr int kPacks = 15;
    static constexpr int kPacksLowDevice = 4;
    static constexpr int kStreaks = 7;

    static lantern::ScenePtr scene();
    // How many numbered packs this device loads.
    static int packCount();
    // "TarvoKlinik-<index>".
    static std::string packName(int index);

    std::string typeName() const override { return "SceneSplash"; }
    lantern::ProgressBar* loadingBar() const { return bar_; }

protected:
    bool takesInput() const override { return false; }
    void build() override;
    void playOpening() override;

private:
    static void checkFontsAndDecode();
    void playZuvoworks();
    void loadAsset();
    void loadPack(int index, int count);
    void finish();

    lantern::Sprite* stroke_ = nullptr;
    lantern::Sprite* name_ = nullptr;
    lantern::Sprite* link_ = nullptr;
    lantern::Sprite* logoZ_ = nullptr;
    lantern::Sprite* logoW_ = nullptr;
    lantern::ProgressBar* bar_ = nullptr;
    float streaksEnd_ = 0;  // the delay after the last streak
};
