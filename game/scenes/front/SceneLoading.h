// The opening title sequence shown at every start: loads the language, assembles the title
// while a scan sound loops, speaks the product name and goes on to the main menu.
#pragma once

#include <string>

#include "core/SceneBase.h"

namespace lantern {
class Sprite;
}

class SceneLoading : public SceneBase {
public:
    static constexpr float kAssemblySeconds = 4.5f;
    static constexpr float kSpokenNameSeconds = 3.5f;
    static constexpr float kMenuFadeSeconds = 0.5f;

    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneLoading"; }

    int scanSound() const { return scanId_; }
    const std::string& titlePrefix() const { return prefix_; }

protected:
    bool takesInput() const override { return false; }
    void resetFlags() override;
    void build() override;
    void playOpening() override;
    void afterOpening() override;
    void playClosing() override;
    std::vector<Route> routes() const override;

private:
    std::string titleImage(int number) const;

    int scanId_ = -1;
    std::string prefix_;
    lantern::Sprite* background_ = nullptr;
    lantern::Sprite* title_ = nullptr;
};
