// Menu items: the tappable base, image buttons and toggles.
#include <algorithm>

#include "lantern/log.h"
#include "lantern/menu.h"

namespace lantern {

// --- MenuItem ------------------------------------------------------------------------------------

void MenuItem::setEnabled(bool v) { enabled_ = v; }

// Only records the flag. Menu::touchMoved reads isSelected() first, so a finger sliding inside the
// item does not call this again on each move.
void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

// Passes the item itself to the callback, so one callback can serve several items. A disabled
// item, or one with no callback, does nothing.
void MenuItem::activate() {
    if (enabled_ && callback_) callback_(this);
}

// --- MenuItemImage -------------------------------------------------------------------------------

std::shared_ptr<MenuItemImage> MenuItemImage::create(std::shared_ptr<Node> normal, std::shared_ptr<Node> selected,
                                                     std::shared_ptr<Node> disabled, Callback cb) {
    auto item = make<MenuItemImage>();
    item->setAnchorPoint({0.5f, 0.5f});
    if (!normal) logLine("menu", "MenuItemImage without a normal image: it has no size and cannot be tapped");
    item->setNormalImage(std::move(normal));
    item->setSelectedImage(std::move(selected));
    item->setDisabledImage(std::move(disabled));
    item->setCallback(std::move(cb));
    return item;
}

// The slot is a reference to one of the three image members. Setting the node already in the slot
// works, because n still holds it while removeChild lets go of it.
void MenuItemImage::replaceImage(std::shared_ptr<Node>& slot, std::shared_ptr<Node> n, int z) {
    if (slot) removeChild(slot.get(), true);
    slot = std::move(n);
    if (slot) {
        // A node handed in may still hang under another parent, so it is detached before it is
        // added here.
        if (slot->parent()) slot->removeFromParent(false);
        addChild(slot, z);
    }
}

void MenuItemImage::setNormalImage(std::shared_ptr<Node> n) {
    replaceImage(normal_, std::move(n), 0);
    // The normal image alone sets the item's size, and so the area Menu::itemAt tests. This comes
    // before updateShown, which centres the images from that size.
    setContentSize(normal_ ? normal_->contentSize() : Size{});
    updateShown();
}

void MenuItemImage::setSelectedImage(std::shared_ptr<Node> n) {
    replaceImage(selectedImg_, std::move(n), 0);
    updateShown();
}

void MenuItemImage::setDisabledImage(std::shared_ptr<Node> n) {
    replaceImage(disabled_, std::move(n), 0);
    updateShown();
}

void MenuItemImage::setEnabled(bool v) {
    MenuItem::setEnabled(v);
    updateShown();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateShown();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateShown();
}

// Shows exactly one image, centred in the item; a missing one falls back to the normal image.
void MenuItemImage::updateShown() {
    // Being disabled outranks being selected. An item that is both, with no disabled image, shows
    // the normal image and not the selected one.
    Node* shown = normal_.get();
    if (!enabled_ && disabled_) shown = disabled_.get();
    else if (enabled_ && selected_ && selectedImg_) shown = selectedImg_.get();
    Size s = contentSize();
    for (Node* img : {normal_.get(), selectedImg_.get(), disabled_.get()}) {
        if (!img) continue;
        // Repeated on every update because a replaced image brings its own anchor and position. In
        // a 200 by 80 item each image is placed at (100, 40).
        img->setAnchorPoint({0.5f, 0.5f});
        img->setIgnoreAnchorForPosition(false);
        img->setPosition(s.width / 2, s.height / 2);
        img->setVisible(img == shown);
    }
}

// --- MenuItemToggle ------------------------------------------------------------------------------

std::shared_ptr<MenuItemToggle> MenuItemToggle::create(std::vector<std::shared_ptr<MenuItem>> items, Callback cb) {
    auto t = make<MenuItemToggle>();
    t->setAnchorPoint({0.5f, 0.5f});
    // The other methods dereference entries of items_ without a check, so null items are dropped
    // before the list is stored.
    std::erase_if(items, [](const auto& i) { return !i; });
    t->items_ = std::move(items);
    t->setCallback(std::move(cb));
    t->setSelectedIndex(0);
    return t;
}

MenuItem* MenuItemToggle::selectedItem() const { return index_ < items_.size() ? items_[index_].get() : nullptr; }

// Swaps which item is the toggle's child and does not run the callback; only activate does that.
// An empty list or an index out of range changes nothing.
void MenuItemToggle::setSelectedIndex(size_t i) {
    if (items_.empty()) return;
    if (i >= items_.size()) {
        logLine("menu", "MenuItemToggle: index out of range; kept");
        return;
    }
    // On the call from create no item has been added yet, and the parent check then skips the
    // removal.
    if (MenuItem* old = selectedItem(); old && old->parent() == this) removeChild(old, false);
    index_ = i;
    MenuItem* cur = items_[index_].get();
    addChild(items_[index_]);
    Size s = cur->contentSize();
    // The toggle takes the size of the item now shown, so its touch area can change with each
    // switch.
    setContentSize(s);
    cur->setAnchorPoint({0.5f, 0.5f});
    cur->setIgnoreAnchorForPosition(false);
    cur->setPosition(s.width / 2, s.height / 2);
    cur->setEnabled(enabled_);
}

// Steps to the next item before the callback runs, so the callback sees the new choice. With two
// items the index goes 0, 1, 0.
void MenuItemToggle::activate() {
    if (!enabled_ || items_.empty()) return;
    setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    // Passed on to the shown item, which is the one that draws the pressed look.
    if (MenuItem* cur = selectedItem()) cur->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* cur = selectedItem()) cur->unselected();
}

void MenuItemToggle::setEnabled(bool v) {
    MenuItem::setEnabled(v);
    // Reaches the hidden items too, so they already have the right state when their turn comes.
    for (auto& i : items_) i->setEnabled(v);
}

}  // namespace lantern
