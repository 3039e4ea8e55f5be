// A minimal treatment built on the frame for the tests: two tools with ticks, finished by
// finishStep on each.
#pragma once

#include "lantern/scene.h"
#include "scenes/clinic/TreatmentFrame.h"

class TestTreatment : public TreatmentFrame {
public:
    explicit TestTreatment(FrameStyle style) : TreatmentFrame(style) {}

    static lantern::ScenePtr scene(FrameStyle style = {}) {
        // The treatment is wrapped in a scene at z 0 under kMainLayerTag, the tag that marks the
        // main layer.
        auto scene = lantern::Scene::create();
        scene->addChild(lantern::Node::make<TestTreatment>(style), 0, kMainLayerTag);
        return scene;
    }
    std::string typeName() const override { return "TestTreatment"; }

    // One number names both the tool and its tick, which works because build adds them in the same
    // order. Steps may come in either order; the one that shows the last missing tick starts the
    // finishing.
    void finishStep(int step) {
        markDone(step, step);
        if (allTicksShown()) runFinishing(patientCheer());
    }
    using TreatmentFrame::pickUp;
    using TreatmentFrame::putBack;
    using TreatmentFrame::setMouth;
    using TreatmentFrame::isUsable;

protected:
    void build() override {
        addBackground();
        addFigure(Mouth::InPain);
        addToolPanel();
        addTool("IconSenter.png", "AlatSenter.png", 320, 58);
        // The empty name means no separate carried image, and the final false leaves the tool
        // unusable at first.
        addTool("IconKacaMataMesin.png", "", 568, 64, false);
        addTick(326, 64);
        addTick(569, 64);
        addHomeButton();
    }
};
