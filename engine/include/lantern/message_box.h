// A message box drawn in the game: a title, a text and an OK button on a card over a lightly
// dimmed screen. The card takes the touches on it; OK closes the box. Touches beside the card
// reach the screen below, so its own buttons stay usable.
#pragma once

#include <functional>
#include <string>

#include "lantern/color_layer.h"

namespace lantern {

class Label;

class MessageBox : public LayerColor {
public:
    static constexpr const char* kName = "MessageBox";
    static constexpr const char* kOkName = "MessageBoxOK";
    static constexpr int kZOrder = 5000;

    // Adds a box to parent (usually the running scene) and returns it. onOk runs after it closed.
    static MessageBox* show(Node* parent, const std::string& title, const std::string& text,
                            const std::string& fontPath, std::function<void()> onOk = nullptr);

    const std::string& title() const { return title_; }
    const std::string& text() const { return text_; }
    // The OK button's area in screen points.
    Rect okBox() const;
    // Closes the box as its OK button does.
    void ok();

    std::string typeName() const override { return "MessageBox"; }
    std::string textContent() const override { return title_ + "\n" + text_; }

private:
    void build(Size screen, const std::string& fontPath);

    std::string title_, text_;
    std::function<void()> onOk_;
    Node* card_ = nullptr;
    Node* okButton_ = nullptr;
    bool closed_ = false;
};

}  // namespace lantern
