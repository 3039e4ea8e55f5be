// The Snellen chart: the eye cover is dragged down over one eye, the chart slides in and a voice
// names a letter of its current row; only the named letter answers. Six letters an eye, then
// the cover goes sideways over the other eye and the chart comes in from the other side.
#pragma once

#include <array>
#include <string>

#include "scenes/treatments/shortsight/ExaminationCheck.h"

namespace lantern {
class Sprite;
}

class SceneRabunRingan2KartuSnelen : public ExaminationCheck {
public:
    static constexpr int kLetters = 26;
    static constexpr int kChartLetters = 9;  // row 1 (2), row 2 (3), row 3 (4)
    static constexpr int kQuestionsPerEye = 6;
    static constexpr float kCoverLift = 150;  // the cover hangs this far above the finger
    static constexpr float kCoverCeiling = 850;
    static constexpr float kCoverPlacedBelow = 600;   // first eye: y
    static constexpr float kSecondCoverLeftOf = 475;  // second eye: x, design
    static constexpr float kClosingDelay = 1.5f;

    SceneRabunRingan2KartuSnelen();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneRabunRingan2KartuSnelen"; }

    void generateSoal();
    void showSoal1();
    void showSoal2();
    void showSoal3();
    void sfxAlphabet();
    void notReady() { ready_ = false; }
    void secondReady() { secondCoverPending_ = true; }

    int target() const { return target_; }
    int eye() const { return eye_; }
    int row() const { return row_; }
    bool coverPending() const { return firstCoverPending_ || secondCoverPending_; }
    // Index into letters() of the letter showing the target, -1 before the first question.
    int markedLetter() const { return marked_; }
    lantern::Sprite* cover() const { return cover_; }
    lantern::Sprite* chartBox() const { return box_; }
    lantern::Sprite* bigLetter() const { return big_; }
    const std::array<lantern::Sprite*, kChartLetters>& letters() const { return letters_; }
    static std::string letterImage(int letter);

protected:
    void resetFlags() override;
    void build() override;
    void playOpening() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;

private:
    void showRow(int row);
    void answer();
    // Where the cover stands with its paddle over the eye (the right one first, then the left).
    lantern::Vec2 coverOver(const lantern::Sprite* eye) const;
    void placeCover(lantern::Vec2 at, float chartSlide);
    void endFirstEye();
    void endSecondEye();
    void shrinkLetters();

    bool firstCoverPending_ = true, secondCoverPending_ = false;
    bool dragging_ = false;
    int target_ = 0, previousTarget_ = -1;
    int row_ = 1, eye_ = 0;
    std::array<int, 2> asked_{};
    int marked_ = -1;

    lantern::Sprite* cover_ = nullptr;
    lantern::Sprite* firstArrow_ = nullptr;
    lantern::Sprite* secondArrow_ = nullptr;
    lantern::Sprite* box_ = nullptr;
    std::array<lantern::Sprite*, kChartLetters> letters_{};
    lantern::Sprite* big_ = nullptr;
};
