// Stand-in for the patient roster until the clinic screens land: says so, back to the menu.
#pragma once

#include "scenes/front/ComingLaterScreen.h"

class SceneDaftarPasien : public ComingLaterScreen {
public:
    static lantern::ScenePtr scene() { return makeScene<SceneDaftarPasien>(); }
    std::string typeName() const override { return "SceneDaftarPasien"; }

protected:
    std::string background() const override { return "BackdropDaftarPasien.png"; }
    std::pair<std::string, std::string> what() const override { return {"Daftar pasien", "Patient roster"}; }
    // The roster plays the gameplay theme; the menu's own comes back with it.
    void beforeMenu() const override;
};
