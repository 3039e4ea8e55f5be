// Lantern: the game's small 2D platform layer (scene graph, actions, input, scenes, rendering,
// audio, files, store, network). It knows nothing of any game.
//
// Naming: types are PascalCase, functions and variables camelCase, private members end in '_'.
// Everything lives in namespace lantern. Positions are logical points, origin bottom-left;
// angles are degrees, positive clockwise; times are seconds of game time.
#pragma once

#include "lantern/color.h"
#include "lantern/geometry.h"
#include "lantern/image.h"
#include "lantern/log.h"
#include "lantern/node.h"
#include "lantern/renderer.h"
