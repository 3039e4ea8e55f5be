// The two vision checks, one class with two question sets: a picture rises at the lower left
// (a hand making a shadow figure, or a hand showing fingers), three different choices pop up on a
// panel at the right (silhouettes, or numbers), and the player touches the one that matches. Six
// right answers set the vision-check mark and lead back to the examination.
#pragma once

#include <array>
#include <string>

#include "scenes/treatments/shared/Sparkle.h"
#include "scenes/treatments/shortsight/ExaminationCheck.h"

namespace lantern {
class Label;
class Sprite;
}  // namespace lantern

// What differs between the silhouette check (A) and the finger count (B).
struct VisionQuestionSet {
    const char* name;           // the screen's class name as the registry and analytics know it
    const char* questionImage;  // prefix of "<prefix><k + 1>.png", the picture asked
    const char* choiceImage;    // the same for the answer to picture k
    int pictures;
    const char* captionEnglish;
    const char* captionIndonesian;
    bool captionBoxed;        // in a 500 x 52 box, or sized to its text
    lantern::Vec2 caption;    // x shifted by the margin
    lantern::Vec2 sidePanel;  // x shifted by twice the margin
    float sidePanelSlide;
    std::array<lantern::Vec2, 3> choices;  // x shifted by twice the margin
    int choiceZ;
    bool questionPanelOverChoices;  // drawn after the choices instead of before the side panel
    lantern::Vec2 picture;          // no margin
    bool speaksNumber;              // a right answer says "sfx/angka_<k + 1>" first
    float hideSeconds;
    SparkleStyle sparkle;
    bool sparkleLifeVariance;  // its life variance is its seconds, or the preset's
};

class SceneRabunRingan3PeriksaVisual : public ExaminationCheck {
public:
    static const VisionQuestionSet kSilhouettes;
    static const VisionQuestionSet kFingers;
    static constexpr int kRightAnswers = 6;
    static constexpr float kPressedScale = 0.8f;
    static constexpr int kChoices = 3;

    explicit SceneRabunRingan3PeriksaVisual(const VisionQuestionSet& set);
    static lantern::ScenePtr sceneA();  // the silhouette check
    static lantern::ScenePtr sceneB();  // the finger count
    std::string typeName() const override { return set_.name; }

    void GenerateSoal();
    void hideChoice(int choice);
    void showParticle();

    const VisionQuestionSet& questionSet() const { return set_; }
    int answer() const { return answer_; }
    int count() const { return count_; }
    // The picture index each choice shows (its tag).
    int shows(int choice) const;
    lantern::Sprite* choice(int choice) const { return choices_[size_t(choice)]; }
    lantern::Sprite* sidePanel() const { return sidePanel_; }
    lantern::Sprite* picture() const { return picture_; }
    lantern::Label* caption() const { return caption_; }
    std::string questionImage(int k) const;
    std::string choiceImage(int k) const;

protected:
    void resetFlags() override;
    void build() override;
    void playOpening() override;
    void update(float dt) override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;

private:
    // Keeps the side panel and the choices inside the visible screen.
    void fitColumnOnScreen();
    void judge(int choice);
    void finish();

    const VisionQuestionSet& set_;
    bool touching_ = false;
    lantern::Vec2 touchPoint_;
    int answer_ = 0, previousAnswer_ = -1, count_ = 0;

    lantern::Sprite* questionPanel_ = nullptr;
    lantern::Sprite* sidePanel_ = nullptr;
    std::array<lantern::Sprite*, kChoices> choices_{};
    lantern::Sprite* picture_ = nullptr;
    lantern::Label* caption_ = nullptr;
};
