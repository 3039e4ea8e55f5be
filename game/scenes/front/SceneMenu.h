// Stand-in for the main menu, the opening's destination: the clinic background, the menu theme,
// a note that the real menu is coming, and the play button on to the patient roster.
#pragma once

#include "app/ZuvoVideoAds.h"
#include "core/SceneBase.h"

class SceneMenu : public SceneBase, public VideoRewardReceiver {
public:
    static constexpr const char* kNote = "Main menu \xE2\x80\x94 coming soon";

    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneMenu"; }

    static constexpr int kToRoster = 2;

    void ButtonPlayCallback(lantern::MenuItem* sender);
    void videoSuccess() override;
    void videoCanceled() override;

protected:
    void build() override;
    void playOpening() override;
    std::vector<Route> routes() const override;
};
