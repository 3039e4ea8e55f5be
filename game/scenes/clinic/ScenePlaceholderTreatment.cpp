// The placeholder treatment screen: a note naming the missing screen and a way back.
#include "scenes/clinic/ScenePlaceholderTreatment.h"

#include "core/CustomVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/label.h"
#include "lantern/log.h"
#include "lantern/sprite.h"
#include "scenes/TreatmentRegistry.h"
#include "scenes/clinic/SceneDaftarPasien.h"

namespace {

// Builds a simple screen that shows a note and offers one way out. Both scene() overloads go
// through sceneWith, which puts the layer into a new Scene; the text becomes the note and the
// optional treatment decides the exit. Home and the back key leave with the same code, which
// routes() ties to a target.
constexpr int kLeave = 1;

lantern::ScenePtr sceneWith(std::string standsFor, std::optional<Treatment> returnTo = std::nullopt) {
    auto scene = lantern::Scene::create();
    scene->addChild(lantern::Node::make<ScenePlaceholderTreatment>(std::move(standsFor), returnTo), 0,
                    SceneBase::kMainLayerTag);
    return scene;
}

}  // namespace

ScenePlaceholderTreatment::ScenePlaceholderTreatment(std::string standsFor, std::optional<Treatment> returnTo)
    : standsFor_(std::move(standsFor)), returnTo_(returnTo) {}

// A complaint without a treatment still gets a screen: the number is logged and takes the place of
// the scene name in the note.
lantern::ScenePtr ScenePlaceholderTreatment::scene(int complaint) {
    if (auto t = treatmentOf(complaint)) return sceneWith(mainSceneOf(*t).name);
    lantern::logLine("main", "no treatment for complaint " + std::to_string(complaint));
    return sceneWith("complaint " + std::to_string(complaint));
}

lantern::ScenePtr ScenePlaceholderTreatment::scene(const std::string& standsFor, std::optional<Treatment> returnTo) {
    return sceneWith(standsFor, returnTo);
}

std::string ScenePlaceholderTreatment::note() const { return standsFor_ + " \xE2\x80\x94 not built yet"; }

void ScenePlaceholderTreatment::build() {
    int p = CustomVar::IdPelanggan;
    // Odd patient numbers get BG1 and even ones BG2, the same rule as
    // TreatmentFrame::addBackground, so the room matches the patient's treatment.
    addAt(ZuvoRes::createSprite(p % 2 == 1 ? "BG1.png" : "BG2.png"), 512, 384);
    addAt(ZuvoRes::createSprite("PanelExit.png"), 512, 384);
    auto label = lantern::Label::create(note(), "fonts/Dimbo.ttf", 40, {700, 300});
    label->setTextColor({65, 38, 99, 255});
    addAt(label, 512, 384);
    addCornerHome([this](lantern::MenuItem* s) { ButtonHomeCallback(s); });
}

void ScenePlaceholderTreatment::playOpening() {
    frozen_ = true;
    afterDelay(0.25f, [this] { afterOpening(); });
}

void ScenePlaceholderTreatment::ButtonHomeCallback(lantern::MenuItem*) { leaveWith(kLeave); }

std::vector<SceneBase::Route> ScenePlaceholderTreatment::routes() const {
    // The treatment is copied into the function, so the route does not depend on this layer still
    // existing when it runs.
    if (returnTo_) return {{kLeave, [t = *returnTo_] { return sceneForTreatment(t); }}};
    return {{kLeave, &SceneDaftarPasien::scene}};
}
