// The grown-up check before anything leaves the game: a panel over the running scene asks for
// three numbers written in words in the game's language, tapped in order on a keypad. Only a
// right answer lets the road through; a wrong key, Cancel or the back key (Esc) closes the panel
// and opens nothing. While it shows, the scene below gets neither touches nor keys. The question
// outlives a scene change: the panel moves to the new running scene with what was typed.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace lantern {
class Label;
class Node;
class Scene;
}  // namespace lantern

namespace host {

class GrownUpCheck {
public:
    static constexpr const char* kPanelName = "GrownUpCheck";
    static constexpr const char* kCancelName = "GrownUpCancel";
    static constexpr int kNumbers = 3;  // each 10 to 99: six keys in the right order
    static constexpr int kPanelZ = 10001;

    explicit GrownUpCheck(unsigned seed);

    // Shows the panel over the running scene (one at a time: a new question replaces an open
    // one); onRight runs once, after a right answer. False when no scene runs.
    bool ask(const std::string& what, std::function<void()> onRight);
    bool isShowing() const { return asking_; }

    // The keys to tap, in order, for the open question (empty when none shows).
    std::vector<int> answer() const { return isShowing() ? digits_ : std::vector<int>{}; }
    // Name of the key node of a digit: "GrownUpKey0" ... "GrownUpKey9".
    static std::string keyName(int digit);
    // The panel itself, for look-ups; null when none shows.
    lantern::Node* panel() const;

private:
    void showOn(lantern::Scene* scene);
    // Once a frame while asking: a scene change took the panel away, so it goes on the new one.
    void follow();
    void press(int digit);
    void close(const std::string& why);

    std::mt19937 random_;
    bool asking_ = false;
    std::vector<int> digits_;
    std::vector<std::string> words_;
    size_t entered_ = 0;
    std::function<void()> onRight_;
    std::string what_;
    std::weak_ptr<lantern::Node> panel_;
    std::weak_ptr<lantern::Node> held_;  // the scene's main layer, paused while the panel shows
    lantern::Label* progress_ = nullptr;
};

}  // namespace host
