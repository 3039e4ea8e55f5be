// Stand-in for the parents' menu until the parents' area lands: says so, back to the menu.
#pragma once

#include "scenes/front/ComingLaterScreen.h"

class SceneKhususOrangTua : public ComingLaterScreen {
public:
    static lantern::ScenePtr scene() { return makeScene<SceneKhususOrangTua>(); }
    std::string typeName() const override { return "SceneKhususOrangTua"; }

protected:
    std::string background() const override { return "BG2.png"; }
    std::pair<std::string, std::string> what() const override { return {"Khusus orang tua", "For parents"}; }
};
