// Stand-in for the main menu, the opening's destination: the clinic background, the menu theme
// and a note that the real menu is coming.
#pragma once

#include "app/ZuvoVideoAds.h"
#include "core/SceneBase.h"

class SceneMenu : public SceneBase, public VideoRewardReceiver {
public:
    static constexpr const char* kNote = "Main menu \xE2\x80\x94 coming soon";

    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneMenu"; }

    void videoSuccess() override;
    void videoCanceled() override;

protected:
    void build() override;
    void playOpening() override;
};
