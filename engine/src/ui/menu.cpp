// Menu: finds the item under a touch and turns a down-and-up on the same item into a tap.
#include "lantern/menu.h"

#include "lantern/events.h"

namespace lantern {

std::shared_ptr<Menu> Menu::create(std::vector<std::shared_ptr<MenuItem>> items) {
    auto m = make<Menu>();
    for (auto& i : items) m->addItem(std::move(i));
    return m;
}

void Menu::init() {
    Layer::init();
    listener_ = TouchListener::create();
    listener_->swallowTouches = true;
    listener_->onBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onEnded = [this](const Touch& t) { touchEnded(t); };
    listener_->onCancelled = [this](const Touch& t) { touchCancelled(t); };
    addEventListener(listener_);
}

void Menu::setEnabled(bool v) {
    enabled_ = v;
    if (!v)
        if (MenuItem* p = pressedItem()) {
            p->unselected();
            pressed_.reset();
        }
}

void Menu::addItem(std::shared_ptr<MenuItem> item, int z, int tag) {
    if (item) addChild(std::move(item), z, tag);
}

MenuItem* Menu::pressedItem() const {
    auto n = pressed_.lock();
    return n && n->parent() == this ? static_cast<MenuItem*>(n.get()) : nullptr;
}

// The top-most visible, enabled item whose rectangle holds the point. The pressed item is
// judged at the scale it had before it was pressed: a button that shrinks while held still
// takes a release on its outer edge.
MenuItem* Menu::itemAt(Vec2 world) const {
    const MenuItem* pressed = pressedItem();
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(world);
        if (item == pressed) {
            Affine rest = item->nodeToParentTransformAtScale(restScale_.x, restScale_.y);
            local = rest.inverse().apply(convertToNodeSpace(world));
        }
        Size s = item->contentSize();
        if (Rect(0, 0, s.width, s.height).contains(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& t) {
    if (!enabled_ || !isVisibleInTree() || pressedItem()) return false;
    MenuItem* item = itemAt(t.location);
    if (!item) return false;
    pressed_ = item->weak_from_this();
    restScale_ = {item->scaleX(), item->scaleY()};
    item->selected();
    return true;
}

void Menu::touchMoved(const Touch& t) {
    MenuItem* p = pressedItem();
    if (!p) return;
    bool over = itemAt(t.location) == p;
    if (over && !p->isSelected()) p->selected();
    else if (!over && p->isSelected()) p->unselected();
}

void Menu::touchEnded(const Touch& t) {
    MenuItem* p = pressedItem();
    bool over = p && itemAt(t.location) == p;
    pressed_.reset();
    if (!p) return;
    p->unselected();
    if (over && enabled_) {
        auto keep = p->shared_from_this();  // the callback may remove the item
        p->activate();
    }
}

void Menu::touchCancelled(const Touch&) {
    if (MenuItem* p = pressedItem()) p->unselected();
    pressed_.reset();
}

}  // namespace lantern
