// Menus of tappable items: image buttons with normal/selected/disabled images, and toggles.
// A tap is a touch down and up on the same item; the item shows its selected image while held.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lantern/layer.h"

namespace lantern {

class TouchListener;
struct Touch;

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    void setCallback(Callback cb) { callback_ = std::move(cb); }
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool v);
    bool isSelected() const { return selected_; }
    virtual void selected();
    virtual void unselected();
    // What a completed tap does: runs the callback.
    virtual void activate();
    // Hit area in the menu's space.
    Rect rect() const { return boundingBox(); }

    std::string typeName() const override { return "MenuItem"; }

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item shown by any nodes (sprites usually). The content size is the normal image's; each
// image is centred in the item. Missing selected/disabled images fall back to the normal one.
class MenuItemImage : public MenuItem {
public:
    static std::shared_ptr<MenuItemImage> create(std::shared_ptr<Node> normal, std::shared_ptr<Node> selected,
                                                 std::shared_ptr<Node> disabled, Callback cb);
    static std::shared_ptr<MenuItemImage> create(std::shared_ptr<Node> normal, std::shared_ptr<Node> selected,
                                                 Callback cb) {
        return create(std::move(normal), std::move(selected), nullptr, std::move(cb));
    }

    void setNormalImage(std::shared_ptr<Node> n);
    void setSelectedImage(std::shared_ptr<Node> n);
    void setDisabledImage(std::shared_ptr<Node> n);
    Node* normalImage() const { return normal_.get(); }
    Node* selectedImage() const { return selectedImg_.get(); }
    Node* disabledImage() const { return disabled_.get(); }

    void setEnabled(bool v) override;
    void selected() override;
    void unselected() override;
    std::string typeName() const override { return "MenuItemImage"; }

private:
    void replaceImage(std::shared_ptr<Node>& slot, std::shared_ptr<Node> n, int z);
    void updateShown();

    std::shared_ptr<Node> normal_, selectedImg_, disabled_;
};

// Cycles through sub-items: each tap advances the selected index, then runs the callback.
class MenuItemToggle : public MenuItem {
public:
    static std::shared_ptr<MenuItemToggle> create(std::vector<std::shared_ptr<MenuItem>> items, Callback cb);

    size_t selectedIndex() const { return index_; }
    void setSelectedIndex(size_t i);
    MenuItem* selectedItem() const;
    size_t itemCount() const { return items_.size(); }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool v) override;
    std::string typeName() const override { return "MenuItemToggle"; }

private:
    std::vector<std::shared_ptr<MenuItem>> items_;
    size_t index_ = 0;
};

// Holds items as children and takes touches on them. A disabled menu ignores every touch.
class Menu : public Layer {
public:
    static std::shared_ptr<Menu> create(std::vector<std::shared_ptr<MenuItem>> items = {});

    void init() override;
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool v);
    void addItem(std::shared_ptr<MenuItem> item, int z = 0, int tag = kInvalidTag);
    std::string typeName() const override { return "Menu"; }

private:
    bool touchBegan(const Touch& t);
    void touchMoved(const Touch& t);
    void touchEnded(const Touch& t);
    void touchCancelled(const Touch& t);
    MenuItem* itemAt(Vec2 world) const;
    MenuItem* pressedItem() const;

    std::shared_ptr<TouchListener> listener_;
    std::weak_ptr<Node> pressed_;
    Vec2 restScale_{1, 1};  // the pressed item's scale before it was pressed
    bool enabled_ = true;
};

using MenuPtr = std::shared_ptr<Menu>;

}  // namespace lantern
