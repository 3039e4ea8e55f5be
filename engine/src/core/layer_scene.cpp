// Layer and Scene: full-screen containers sized to the current stage's visible area.
#include "lantern/layer.h"
#include "lantern/scene.h"
#include "lantern/stage.h"

namespace lantern {

namespace {
void makeFullScreen(Node& n) {
    n.setIgnoreAnchorForPosition(true);
    n.setAnchorPoint({0.5f, 0.5f});
    Stage* s = Stage::current();
    n.setContentSize(s ? s->visibleSize() : Stage::kDesignSize);
}
}  // namespace

void Layer::init() { makeFullScreen(*this); }

void Scene::init() { makeFullScreen(*this); }

}  // namespace lantern
