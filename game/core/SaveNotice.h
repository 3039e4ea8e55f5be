// The grown-ups' notice that progress could not be saved: a band at the top of the screen, in
// the current language (following it while shown), once when saving starts to fail (again
// after a save succeeds).
#pragma once

#include <memory>

namespace lantern {
class Label;
class Node;
}  // namespace lantern

class SaveNotice {
public:
    static constexpr float kShowSeconds = 6;
    static constexpr int kZOrder = 10000;  // above every scene's own content
    static constexpr const char* kNodeName = "SaveNotice";
    static constexpr const char* kTextId = "Kemajuan permainan tidak dapat disimpan.";
    static constexpr const char* kTextEn = "Progress could not be saved.";

    // The outcome of every save of the protected store.
    static void saveResult(bool saved);
    // Back to the state of a fresh start (nothing shown, nothing pending).
    static void reset();
    static bool isShowing();

private:
    static void show();
    static void tick(float dt);

    static std::shared_ptr<lantern::Node> node_;
    static lantern::Label* label_;  // owned by node_
    static float remaining_;
    static bool told_;  // told about the current run of failed saves
};
