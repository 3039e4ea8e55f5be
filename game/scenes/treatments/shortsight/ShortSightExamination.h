// What both short-sight examinations are built of: five steps usable in any order, each with its
// tool and tick on the panel; the tapped tools' rule (a touch that begins on a tool whose tick is
// hidden presses it, it shows pressed while the finger stays on it, and a release on it starts its
// step: the tools leave, then the closing); the frame worn on the face, which leaves for any step
// but the frame choice; and completion, every marked step done with a frame worn.
#pragma once

#include <array>

#include "core/StepMarks.h"
#include "scenes/clinic/TreatmentFrame.h"

class ShortSightExamination : public TreatmentFrame {
public:
    static constexpr int kSteps = 5;
    static constexpr float kPressedScale = ToolPanel::kPressedScale;
    static constexpr float kClosingDelay = 0.75f;

    // One step's tool: its icon (and its image while carried), where it and its tick stand.
    struct StepTool {
        const char* image;
        const char* carried;   // "" for a tapped tool
        lantern::Vec2 at;      // design
        lantern::Vec2 tick;    // design
        const StepMark* mark;  // null: the frame step, judged by the frame worn
    };
    struct Layout {
        std::array<StepTool, kSteps> tools;  // in panel order; step i writes destination code i + 1
        std::array<int, kSteps> drawOrder;   // the steps whose tools are drawn first to last
        int frameStep;                       // the frame choice: the worn frame stays on for it
        int firstTapped;                     // the steps from this one on have tapped tools
    };

    void cleanScreen() override;

    // The frame on the face: hidden while none is chosen.
    lantern::Sprite* faceFrame() const { return faceFrame_; }
    // Decided at creation: every marked step done and a frame worn.
    bool complete() const { return complete_; }

protected:
    ShortSightExamination(FrameStyle style, const Layout& layout);

    void resetFlags() override;
    // The worn frame, the panel, the tools in draw order and the ticks in panel order, the done
    // steps ticked with their tools grey.
    void addSteps();
    bool allDone() const;

    lantern::Sprite* toolOf(int step) const { return toolPanel_.icon(tools_[size_t(step)]); }
    lantern::Sprite* tickOf(int step) const { return toolPanel_.tick(ticks_[size_t(step)]); }
    int toolIndex(int step) const { return tools_[size_t(step)]; }
    int tickIndex(int step) const { return ticks_[size_t(step)]; }
    bool isPressed(int step) const { return pressed_[size_t(step)]; }

    // The tapped tools' share of a touch, in layer coordinates. A release starts the step it
    // ends on only when `mayStart`.
    void pressTools(lantern::Vec2 at);
    void slideTools(lantern::Vec2 at);
    void releaseTools(lantern::Vec2 at, bool mayStart);
    // The tools leave, then the closing with the step's code. A step released inside before
    // the closing changes where it leads.
    virtual void start(int step);

    bool complete_ = false;

private:
    bool inside(int step, lantern::Vec2 at) const;

    const Layout& layout_;
    std::array<int, kSteps> tools_{};
    std::array<int, kSteps> ticks_{};
    std::array<bool, kSteps> pressed_{};
    lantern::Sprite* faceFrame_ = nullptr;
};
