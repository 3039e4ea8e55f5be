// The three-star reward of the result panel: the shared star reward of the dialogs where it is
// built in; until then only its effect on the experience points, at the same moments.
#pragma once

namespace lantern {
class Layer;
}

class ResultStars {
public:
    static void show(lantern::Layer* layer, int stars);
    // True when the shared star reward draws the stars (false: points only).
    static bool drawsStars();
};
