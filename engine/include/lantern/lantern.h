// Lantern: the game's small 2D platform layer (scene graph, actions, input, scenes, rendering,
// audio, files, store). It knows nothing of any game.
//
// Naming: types are PascalCase, functions and variables camelCase, private members end in '_'.
// Everything lives in namespace lantern. Positions are logical points, origin bottom-left;
// angles are degrees, positive clockwise; times are seconds of game time.
#pragma once

#include "lantern/action.h"
#include "lantern/actions.h"
#include "lantern/application.h"
#include "lantern/assets_report.h"
#include "lantern/audio.h"
#include "lantern/clock.h"
#include "lantern/color.h"
#include "lantern/color_layer.h"
#include "lantern/display.h"
#include "lantern/easing.h"
#include "lantern/events.h"
#include "lantern/files.h"
#include "lantern/font.h"
#include "lantern/frame_cache.h"
#include "lantern/frame_pacer.h"
#include "lantern/geometry.h"
#include "lantern/image.h"
#include "lantern/label.h"
#include "lantern/layer.h"
#include "lantern/log.h"
#include "lantern/menu.h"
#include "lantern/node.h"
#include "lantern/progress_bar.h"
#include "lantern/random.h"
#include "lantern/renderer.h"
#include "lantern/scene.h"
#include "lantern/scheduler.h"
#include "lantern/screenshot.h"
#include "lantern/sprite.h"
#include "lantern/sprite_frame.h"
#include "lantern/stage.h"
#include "lantern/store.h"
#include "lantern/texture_cache.h"
#include "lantern/transition.h"
#include "lantern/window.h"
#include "lantern/zip.h"
