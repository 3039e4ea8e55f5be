// The frame the six treatment scenes are built on: the patient figure placed by the tables, the
// tool panel and its tools and ticks, the opening with its spoken line, cleanScreen, the result
// panel with report card, stars and particles, the Home / Replay buttons and the routing.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/SceneBase.h"
#include "lantern/action.h"
#include "lantern/geometry.h"
#include "lantern/sprite.h"
#include "scenes/TreatmentRegistry.h"

// Where the face parts sit on the body, in the body's own coordinates, for patient p = 1 to 6.
struct PatientPlacement {
    lantern::Vec2 mouth;
    lantern::Vec2 eyeA;     // the eye on the left of the screen
    lantern::Vec2 eyeB;
    lantern::Vec2 eyelidA;  // inside the eyelid's parent (an eye or a redness overlay)
    lantern::Vec2 eyelidB;
    float pupilOffset;      // d: pupil A sits d right of eye A's centre, pupil B d left of eye B's
};

inline constexpr std::array<PatientPlacement, 6> kPatientPlacements{{
    {{433, 250}, {310, 386}, {531, 384}, {45, 123}, {70, 124}, 5},   // 1 Ali
    {{402, 358}, {295, 515}, {498, 516}, {35, 110}, {62, 115}, 10},  // 2 Cemanis
    {{395, 302}, {290, 449}, {492, 448}, {68, 133}, {75, 133}, 5},   // 3 Dika
    {{390, 347}, {277, 505}, {503, 506}, {60, 112}, {65, 112}, 10},  // 4 Mila
    {{403, 250}, {280, 403}, {492, 403}, {60, 135}, {75, 134}, 5},   // 5 Tito
    {{396, 361}, {269, 515}, {515, 513}, {74, 93}, {76, 98}, 15},    // 6 Shinta
}};

// Body y by patient (index p - 1), applied by the opening.
using BodyHeights = std::array<float, 6>;
inline constexpr BodyHeights kBodyHeightsDischarge{420, 300, 360, 300, 390, 300};    // discharge, irritation
inline constexpr BodyHeights kBodyHeightsExamination{420, 320, 385, 320, 420, 320};  // squint, lazy eye

enum class Mouth { Smiling = 0, InPain = 1, Startled = 2 };

// The treatment's opening line, from its registry row.
const OpeningLine& openingLineOf(Treatment t);
// The voice to speak for that treatment, language (0/1) and patient (1 to 6).
std::string openingVoice(Treatment t, int language, int patient);

// How a scene's frame differs from the common one.
struct FrameStyle {
    Treatment treatment = Treatment::Squint;
    const BodyHeights* bodyHeights = &kBodyHeightsExamination;
    float toolRiseSeconds = 0.5f;
    bool toolRiseBackOut = false;  // false: back-in (discharge, irritation, squint, lazy eye)
    float cleanDrop = 200;         // cleanScreen moves tools and ticks this far down (lazy eye 250)
    bool resultGlow = true;        // severe short sight shows no glow
};

// One tool of the panel: its icon, the image it shows while carried, and where it rests.
struct Tool {
    lantern::Sprite* icon = nullptr;
    std::string iconImage;
    std::string carriedImage;  // empty: the icon keeps its image when picked up
    lantern::Vec2 home;        // layer coordinates, stored after layout
    int savedZ = 0;
    bool raised = false;  // carried above the rest; savedZ restores it
};

class TreatmentFrame : public SceneBase {
public:
    static constexpr lantern::Vec2 kBodyDesign{458, 420};
    static constexpr float kBodyScale = 0.85f;
    static constexpr float kPatientShift = 25;      // every patient but Ali stands a bit to the right
    static constexpr lantern::Color3B kUnusable{50, 50, 50};
    static constexpr lantern::Color3B kUsable{255, 255, 255};
    static constexpr int kReplayCode = 6;
    static constexpr int kResultZ = 5;

    explicit TreatmentFrame(FrameStyle style);

    int patient() const { return p_; }
    const FrameStyle& style() const { return style_; }
    // The code the Home button and the back key write: 1, or 7 for mild short sight and lazy eye.
    int rosterCode() const;

    lantern::Sprite* background() const { return background_; }
    lantern::Sprite* body() const { return body_; }
    lantern::Sprite* eyeA() const { return eyeA_; }
    lantern::Sprite* eyeB() const { return eyeB_; }
    lantern::Sprite* pupilA() const { return pupilA_; }
    lantern::Sprite* pupilB() const { return pupilB_; }
    lantern::Sprite* mouth() const { return mouth_; }
    lantern::Sprite* toolPanel() const { return panel_; }
    lantern::Sprite* dimmer() const { return dimmer_; }
    lantern::MenuItemImage* homeButton() const { return home_; }
    lantern::MenuItemImage* resultHomeButton() const { return resultHome_; }
    lantern::MenuItemImage* replayButton() const { return replay_; }
    lantern::Sprite* resultPanel() const { return resultPanel_; }
    lantern::Sprite* reportCard() const { return report_; }
    int reportNumber() const { return reportNumber_; }
    const std::vector<Tool>& tools() const { return tools_; }
    const std::vector<lantern::Sprite*>& ticks() const { return ticks_; }

    // --- The frame's members with the names every treatment scene has -----------------------
    void ButtonHomeCallback(lantern::MenuItem* sender);
    void ButtonHomeReportCallback(lantern::MenuItem* sender);
    void ButtonReplayCallback(lantern::MenuItem* sender);
    virtual void cleanScreen();
    virtual void showResult();
    virtual void sResult(int report);

protected:
    // --- Building, called from the scene's build() in this order -----------------------------
    // p from CustomVar::IdPelanggan; BG1/BG2 by parity at design (512, 384).
    lantern::Sprite* addBackground(int z = 0);
    // Body at design (458, 420), scale 0.85; eyes (z eyeZ), pupils at the eye centres and the
    // mouth (z 0, Cemanis' own mouths for p = 2) as children of the body by the placement table.
    // The scene moves the pupils where it wants them (placePupils, or reparent).
    lantern::Sprite* addFigure(Mouth mouth, int z = 0, int eyeZ = -1);
    // Eyelids (KelopakNew) as children of the given parents at the eyelid offsets; redness
    // overlays (IritasiNew) over the eyes. Only the discharge and irritation scenes use them.
    std::array<lantern::Sprite*, 2> addEyelids(lantern::Node* parentA, lantern::Node* parentB, int z = 0);
    std::array<lantern::Sprite*, 2> addRedness(int z = 0);
    void setMouth(Mouth mouth);
    // Pupils at (eye x + dx, eye y + dy) of their own eye, in the body's coordinates.
    void placePupils(lantern::Vec2 offsetA, lantern::Vec2 offsetB);
    void scalePupils(float scaleA, float scaleB);
    // Moves node under newParent at pos (in newParent's coordinates), keeping it alive.
    static void reparent(lantern::Node* node, lantern::Node* newParent, lantern::Vec2 pos, int z);

    // "PanelAlatBawah.png" at design (506, 52).
    lantern::Sprite* addToolPanel(int z = 0);
    // A tool icon at design (x, y); its home is stored at once. Returns its index.
    int addTool(const std::string& iconImage, const std::string& carriedImage, float x, float y,
                bool usable = true, int z = 0);
    // A hidden "Marked.png" at design (x, y). Returns its index.
    int addTick(float x, float y, int z = 0);
    // "Transparan.png" centred on the screen, stretched to its width, hidden.
    lantern::Sprite* addDimmer(int z = 0);
    // The corner Home button at raw (61, 710) in the screen's button menu, z-order 1.
    void addHomeButton();

    // --- Tool conventions ---------------------------------------------------------------------
    // Swaps to the carried image; plays "sfx/drag" (or "sfx/button").
    void pickUp(int tool, bool buttonSound = false, int carriedZ = -1);
    // Back to its icon and home: scale 0 growing to 1 with back-out in `seconds`.
    void putBack(int tool, float seconds = 0.5f);
    void setUsable(int tool, bool usable);
    bool isUsable(int tool) const;
    // Shows the tick and greys the tool that did the step.
    void markDone(int tick, int tool);
    bool tickShown(int tick) const;
    bool allTicksShown() const;
    bool toolHolds(int tool, lantern::Vec2 point) const;

    // --- Opening ------------------------------------------------------------------------------
    // Frozen; body height and shift; tools, ticks and panel rise; openingExtras(); then the line
    // (once per visit) and afterOpening after its delay, or afterOpening at once.
    void playOpening() override;
    virtual void openingExtras() {}

    // --- Finishing ----------------------------------------------------------------------------
    // Frozen; then in sequence: cheer steps, cleanScreen, 0.5 s, showResult, unfreeze.
    void runFinishing(std::vector<lantern::ActionPtr> cheer);
    // The discharge / irritation cheer: smiling mouth and "sfx/chara_yeah<p>".
    std::vector<lantern::ActionPtr> patientCheer();

    // --- Leaving ------------------------------------------------------------------------------
    void onBack() override { ButtonHomeCallback(nullptr); }
    // The treatment's column of the routing table.
    std::vector<Route> routes() const override;

    FrameStyle style_;
    int p_ = 1;
    lantern::Sprite* background_ = nullptr;
    lantern::Sprite* body_ = nullptr;
    lantern::Sprite* eyeA_ = nullptr;
    lantern::Sprite* eyeB_ = nullptr;
    lantern::Sprite* pupilA_ = nullptr;
    lantern::Sprite* pupilB_ = nullptr;
    lantern::Sprite* mouth_ = nullptr;
    lantern::Sprite* panel_ = nullptr;
    lantern::Sprite* dimmer_ = nullptr;
    std::vector<Tool> tools_;
    std::vector<lantern::Sprite*> ticks_;
    lantern::MenuItemImage* home_ = nullptr;

    lantern::Sprite* resultPanel_ = nullptr;
    lantern::Sprite* glow_ = nullptr;
    lantern::Sprite* report_ = nullptr;
    lantern::MenuItemImage* resultHome_ = nullptr;
    lantern::MenuItemImage* replay_ = nullptr;
    lantern::Menu* resultMenu_ = nullptr;
    int reportNumber_ = 0;
};
