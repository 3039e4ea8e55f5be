// Stand-in for the maker's store page until the web pages land: says so, back to the menu.
#pragma once

#include "scenes/front/ComingLaterScreen.h"

class SceneTokoZuvo : public ComingLaterScreen {
public:
    static lantern::ScenePtr scene() { return makeScene<SceneTokoZuvo>(); }
    std::string typeName() const override { return "SceneTokoZuvo"; }

protected:
    std::pair<std::string, std::string> what() const override { return {"Toko Tarvo", "Tarvo store"}; }
};
