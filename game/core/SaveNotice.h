// The grown-ups' notices about the saved progress: a band at the top of the screen, in the
// current language (following it while shown). "Could not be saved": for every failed save of
// the stars or a patient's done mark, and once for a run of other failed saves (again after a
// save succeeds). "Could not be read": once, at the start that found the store damaged and kept
// it aside.
#pragma once

#include <memory>
#include <string>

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
    static constexpr const char* kSetAsideTextId = "Kemajuan yang tersimpan tidak dapat dibaca; berkasnya disisihkan.";
    static constexpr const char* kSetAsideTextEn = "Saved progress could not be read; it was kept aside.";

    // The outcome of every save of the protected store, by its plain key.
    static void saveResult(const std::string& key, bool saved);
    // The store was found damaged at this start and kept aside (its name is in the log).
    static void tellSetAside();
    // Back to the state of a fresh start (nothing shown, nothing pending).
    static void reset();
    static bool isShowing();

private:
    struct Message {
        const char* id;
        const char* en;
    };
    static void show(const Message& message);
    static void tick(float dt);

    static std::shared_ptr<lantern::Node> node_;
    static lantern::Label* label_;  // owned by node_
    static Message message_;
    static float remaining_;
    static bool told_;  // told about the current run of failed saves
};
