// The lazy eye's accuracy game: two black fruit silhouettes per question and five coloured
// icons on the panel; the matching icon dragged onto a silhouette's drop square snaps in and
// the coloured fruit takes its place. Six questions set the game's done mark and lead back to
// the examination.
#pragma once

#include <array>
#include <string>

#include "lantern/geometry.h"
#include "scenes/treatments/lazyeye/FruitQuiz.h"
#include "scenes/treatments/shared/SubTestScene.h"

namespace lantern {
class Sprite;
}

class SceneMataMalasKetelitian : public SubTestScene {
public:
    static constexpr int kToExamination = kToMainScene;
    static constexpr lantern::Vec2 kLeftSpot{313, 393};   // design: the left silhouette
    static constexpr lantern::Vec2 kRightSpot{734, 391};  // design: the right silhouette
    static constexpr float kDropSquare = 80;              // from the silhouette's centre, up and to the right
    static constexpr float kQuestionFreeze = 0.5f;
    static constexpr float kNextQuestionDelay = 0.5f;
    static constexpr float kClosingDelay = 2;
    static constexpr float kHomePopSeconds = 0.5f;
    static constexpr int kSparkleZ = 1;
    static constexpr int kDraggedZ = 1;

    SceneMataMalasKetelitian();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneMataMalasKetelitian"; }

    void generateSoal();
    void initSoal();
    void showObjekKiri();
    void showObjekKanan();
    void showParticle();
    void sDone();
    void kudos();

    int question() const { return question_; }
    // The fruit index each silhouette asks for, -1 once it is solved.
    int leftAnswer() const { return answer_[kLeft]; }
    int rightAnswer() const { return answer_[kRight]; }
    int draggedIcon() const { return dragged_; }
    lantern::Sprite* icon(int fruit) const { return icons_.at(size_t(fruit)); }
    lantern::Vec2 iconHome(int fruit) const { return homes_.at(size_t(fruit)); }
    lantern::Sprite* leftSilhouette() const { return silhouettes_[kLeft]; }
    lantern::Sprite* rightSilhouette() const { return silhouettes_[kRight]; }
    lantern::Sprite* leftReveal() const { return reveals_[kLeft]; }
    lantern::Sprite* rightReveal() const { return reveals_[kRight]; }
    // A side's drop square in layer coordinates: lower-left corner at its silhouette's centre.
    lantern::Rect dropSquare(int side) const;

    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;

protected:
    void resetFlags() override;
    void build() override;
    // Frozen, the first question, and afterOpening at once: playable while it appears.
    void playOpening() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;

private:
    // The dragged icon snaps onto the side's silhouette, reveals its fruit and pops home.
    void match(int side);
    // The dragged icon back home: scale 0, at its home, regrowing in 0.5 s.
    void popHome();
    // The side's fruit revealed over its silhouette; the side solved, and the next question
    // 0.5 s after both are.
    void showObjek(int side);

    int question_ = 0;
    std::array<int, 2> answer_{-1, -1};
    std::array<bool, 2> snapping_{};  // matched, the icon still flying in
    int dragged_ = -1;
    int lastTouch_ = -1;
    lantern::Vec2 particleAt_;

    std::array<lantern::Sprite*, 2> silhouettes_{};
    std::array<lantern::Sprite*, 2> reveals_{};
    std::array<lantern::Sprite*, fruitquiz::kFruits> icons_{};
    std::array<lantern::Vec2, fruitquiz::kFruits> homes_{};
};
