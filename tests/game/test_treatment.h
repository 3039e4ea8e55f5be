// The one minimal treatment on the frame, for the tests and the benchmarks: two tools with ticks
// (the second not usable yet), finished by finishStep on each.
#pragma once

#include <string>

#include "lantern/scene.h"
#include "scenes/clinic/TreatmentFrame.h"

class TestTreatment : public TreatmentFrame {
public:
    explicit TestTreatment(FrameStyle style = {}) : TreatmentFrame(style) {}

    static lantern::ScenePtr scene(FrameStyle style = {}) { return makeScene<TestTreatment>(style); }
    std::string typeName() const override { return "TestTreatment"; }

    void finishStep(int step) {
        toolPanel_.markDone(step, step);
        if (toolPanel_.allTicksShown()) runFinishing(patientCheer());
    }
    ToolPanel& panel() { return toolPanel_; }
    PatientFigure& figureParts() { return figure_; }
    void pickUp(int tool, bool buttonSound = false, int carriedZ = -1) {
        toolPanel_.pickUp(tool, buttonSound, carriedZ);
    }
    void putBack(int tool, ToolPanel::Return how = ToolPanel::Return::Regrow) { toolPanel_.putBack(tool, how); }
    void setMouth(Mouth m) { figure_.setMouth(m); }
    bool isUsable(int tool) const { return toolPanel_.isUsable(tool); }

protected:
    void build() override {
        addBackground();
        addFigure(Mouth::InPain);
        addToolPanel();
        addTool("IconSenter.png", "AlatSenter.png", 320, 58);
        addTool("IconKacaMataMesin.png", "", 568, 64, false);
        addTick(326, 64);
        addTick(569, 64);
        addHomeButton();
    }
};
