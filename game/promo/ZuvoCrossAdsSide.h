// The side bar of the main menu: the more-games button and, once all four pictures are there,
// four promoted-app icons sliding in from the left edge.
#pragma once

#include <array>

namespace lantern {
class Node;
}

class ZuvoCrossAdsSide {
public:
    static constexpr const char* kName = "SIDE_ADS";
    static constexpr std::array<const char*, 4> kUnits{"icon_ads1", "icon_ads2", "icon_ads3", "icon_ads4"};
    static constexpr float kBarWidth = 130;

    // position 0: the left edge (the only layout the game uses).
    static void add(lantern::Node* layer, int position, int zOrder);
    static void setVisible(lantern::Node* layer, bool visible);
    static bool isVisible(lantern::Node* layer);
    static void setZOrder(lantern::Node* layer, int z);
    static int getZOrder(lantern::Node* layer);
};
