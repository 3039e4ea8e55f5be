// The picture matching: eight pictures of four kinds in a ring; a line dragged from a picture to
// its twin joins the pair and stays drawn. Four pairs end a board; two boards set the colour
// test's mark.
#pragma once

#include <array>
#include <string>

#include "lantern/line_node.h"
#include "lantern/render_surface.h"
#include "scenes/treatments/shared/SubTestScene.h"

namespace lantern {
class Sprite;
}

// generateSoal() deals a board, onTouchMoved() finds the twin, and match() keeps the line and
// starts the timers that clear the board and deal the next. While frozen_ is set, no new touch
// begins.
class SceneRabunRingan5TesWarnaB : public SubTestScene {
public:
    // build() derives the kind as i / 2 + 1, so this has to stay twice kKinds.
    static constexpr int kPictures = 8;
    static constexpr int kKinds = 4;
    static constexpr int kBoards = 2;
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kBoardEndSeconds = 1.5f;
    // Counted, like kBoardEndSeconds, from the last match. cleanScreen() starts at 1.5 s and its
    // picture actions take 0.25 + 0.05 + 0.5 = 0.8 s, so the new board is dealt just as the old
    // one has shrunk away.
    static constexpr float kNextBoardSeconds = 2.3f;
    static constexpr float kClosingSeconds = 2.5f;
    static constexpr float kLineWidth = 5;

    SceneRabunRingan5TesWarnaB();
    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneRabunRingan5TesWarnaB"; }

    void generateSoal();
    void cleanScreen();
    void update(float dt) override;

    lantern::Sprite* picture(int i) const { return pictures_[size_t(i)]; }
    int kindOf(int i) const;
    // Kinds count from 1 here, and so does n in ink(), while picture() and kindOf() count from 0.
    bool pairDone(int kind) const { return pairDone_[size_t(kind - 1)]; }
    int pairsJoined() const { return pairsJoined_; }
    int boards() const { return boards_; }
    bool dragging() const { return dragging_; }
    lantern::LineNode* liveLine() const { return line_; }
    lantern::RenderSurface* ink(int n) const { return inks_[size_t(n - 1)]; }
    lantern::Color3B lineColour() const { return lineColour_; }
    static lantern::Color3B kindColour(int kind);

protected:
    void build() override;
    void playOpening() override;
    bool onTouchBegan(const lantern::Touch& touch) override;
    void onTouchMoved(const lantern::Touch& touch) override;
    void onTouchEnded(const lantern::Touch& touch) override;
    void onTouchCancelled(const lantern::Touch& touch) override { onTouchEnded(touch); }

private:
    void redrawLine(lantern::Vec2 to);
    void match(int reached);
    void celebrate(lantern::Node* node);

    bool dragging_ = false;
    std::array<bool, kKinds> pairDone_{};
    int startPicture_ = -1;
    // The unset values differ, -1 here and -2 in endKind_, so two unset kinds never look like a
    // match.
    int startKind_ = -1;
    int endKind_ = -2;
    int pairsJoined_ = 0;
    int boards_ = 0;
    lantern::Vec2 lineStart_;
    lantern::Vec2 finger_;
    lantern::Color3B lineColour_{0, 0, 0};
    lantern::Color3B startColour_{0, 0, 0};

    std::array<lantern::Sprite*, kPictures> pictures_{};
    // Filled in the order the pairs are joined, not by kind.
    std::array<lantern::RenderSurface*, kKinds> inks_{};
    lantern::LineNode* line_ = nullptr;
};
