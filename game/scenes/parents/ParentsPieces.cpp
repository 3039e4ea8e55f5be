// Shared pieces of the parents' screens.
#include "scenes/parents/ParentsPieces.h"

#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/color_layer.h"
#include "lantern/sprite.h"

namespace parents {

// Builds the dimmed backdrop and the small scale and fade actions that the parents' screens run.
// Nothing is kept between calls: each one adds new nodes to the given layer or returns a new
// action for the caller to run.
void addBackdrop(lantern::Node* layer) {
    if (auto backdrop = ZuvoRes::createSprite("BackdropDaftarPasien.png")) {
        backdrop->setPosition(GlobalVar::design(512, 384));
        layer->addChild(backdrop);
    }
    layer->addChild(lantern::LayerColor::create({0, 0, 0, kDimOpacity}, GlobalVar::winSize));
    if (auto panel = ZuvoRes::createSprite("PanelKhususOrangTua.png")) {
        panel->setPosition(GlobalVar::design(512, panel->contentSize().height / 2));
        layer->addChild(panel);
    }
}

lantern::ActionPtr press(float to, float back) {
    return lantern::sequence({lantern::scaleTo(0.15f, to), lantern::easeBackOut(lantern::scaleTo(0.25f, back))});
}

lantern::ActionPtr popIn(float seconds) {
    return lantern::spawn({lantern::fadeIn(seconds), lantern::easeBackOut(lantern::scaleTo(seconds, 1))});
}

lantern::ActionPtr growAfter(float wait) {
    // The zero scale is the sequence's first step, so a node keeps its scale until the action
    // runs; callFuncN hands over the running node, which spares capturing a pointer.
    return lantern::sequence({lantern::callFuncN([](lantern::Node* n) { n->setScale(0); }), lantern::delay(wait),
                              lantern::easeBackOut(lantern::scaleTo(0.5f, 1))});
}

}  // namespace parents
