// The frame the six treatment scenes are built on, put together from its parts (the patient
// figure, the tool panel, the result panel): the background, the opening with its spoken line,
// the finishing sequence, cleanScreen, the result with its mark and stars, the Home / Replay
// buttons and the routing. The layout tables of the figure live here.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/SceneBase.h"
#include "lantern/action.h"
#include "lantern/geometry.h"
#include "lantern/sprite.h"
#include "layout/FigureLayout.h"
#include "scenes/TreatmentRegistry.h"
#include "scenes/clinic/IdleHint.h"
#include "scenes/clinic/PatientFigure.h"
#include "scenes/clinic/ResultPanel.h"
#include "scenes/clinic/ToolPanel.h"

// The treatment's opening line, from its registry row.
const OpeningLine& openingLineOf(Treatment t);
// The voice to speak for that treatment, language (0/1) and patient (1 to 6).
std::string openingVoice(Treatment t, int language, int patient);

// How a scene's frame differs from the common one.
struct FrameStyle {
    Treatment treatment = Treatment::Squint;
    const BodyHeights* bodyHeights = &kBodyHeightsExamination;
    float toolRiseSeconds = 0.5f;  // severe and mild short sight 1 s
    bool toolRiseBackOut = false;  // false: back-in (discharge, irritation, squint, lazy eye)
    float cleanDrop = 200;         // cleanScreen moves tools and ticks this far down (lazy eye 250)
    bool resultGlow = true;        // severe short sight shows no glow
};

class TreatmentFrame : public SceneBase {
public:
    static constexpr lantern::Vec2 kBodyDesign = PatientFigure::kBodyDesign;
    static constexpr float kBodyScale = PatientFigure::kBodyScale;
    static constexpr lantern::Color3B kUnusable = ToolPanel::kUnusable;
    static constexpr lantern::Color3B kUsable = ToolPanel::kUsable;
    static constexpr int kReplayCode = 6;
    static constexpr int kResultZ = ResultPanel::kZ;
    static constexpr float kBetweenSounds = 0.15f;  // between the result's cheer, applause and voice

    explicit TreatmentFrame(FrameStyle style);

    int patient() const { return p_; }
    const FrameStyle& style() const { return style_; }
    // The code the Home button and the back key write: 1, or 7 for mild short sight and lazy eye.
    int rosterCode() const;

    lantern::Sprite* background() const { return background_; }
    const PatientFigure& figure() const { return figure_; }
    lantern::Sprite* body() const { return figure_.body(); }
    lantern::Sprite* eyeA() const { return figure_.eyeA(); }
    lantern::Sprite* eyeB() const { return figure_.eyeB(); }
    lantern::Sprite* pupilA() const { return figure_.pupilA(); }
    lantern::Sprite* pupilB() const { return figure_.pupilB(); }
    lantern::Sprite* mouth() const { return figure_.mouth(); }
    const ToolPanel& toolPanelPart() const { return toolPanel_; }
    lantern::Sprite* toolPanel() const { return toolPanel_.panel(); }
    const std::vector<Tool>& tools() const { return toolPanel_.tools(); }
    const std::vector<lantern::Sprite*>& ticks() const { return toolPanel_.ticks(); }
    lantern::Sprite* dimmer() const { return dimmer_; }
    lantern::MenuItemImage* homeButton() const { return home_; }
    const ResultPanel& result() const { return result_; }
    lantern::MenuItemImage* resultHomeButton() const { return result_.homeButton(); }
    lantern::MenuItemImage* replayButton() const { return result_.replayButton(); }
    lantern::Sprite* resultPanel() const { return result_.panel(); }
    lantern::Sprite* reportCard() const { return result_.reportCard(); }
    int reportNumber() const { return result_.reportNumber(); }

    // --- The frame's members with the names every treatment scene has -----------------------
    void ButtonHomeCallback(lantern::MenuItem* sender);
    void ButtonHomeReportCallback(lantern::MenuItem* sender);
    void ButtonReplayCallback(lantern::MenuItem* sender);
    virtual void cleanScreen();
    virtual void showResult();
    virtual void sResult(int report);
    void onExitTransitionDidStart() override;
    // The idle hint is added as the screen enters.
    void onEnter() override;
    IdleHint* idleHint() const { return hint_; }

protected:
    // --- Building, called from the scene's build() in this order -----------------------------
    // p from CustomVar::IdPelanggan; BG1/BG2 by parity at design (512, 384).
    lantern::Sprite* addBackground(int z = 0);
    // The patient figure for p (PatientFigure::build) at z, its eyes at eyeZ.
    lantern::Sprite* addFigure(Mouth mouth, int z = 0, int eyeZ = -1);
    // "PanelAlatBawah.png" at design (506, 52).
    lantern::Sprite* addToolPanel(int z = 0);
    // A tool icon at design (x, y); its home is stored at once. Returns its index.
    int addTool(const std::string& iconImage, const std::string& carriedImage, float x, float y, bool usable = true,
                int z = 0);
    // A hidden "Marked.png" at design (x, y). Returns its index.
    int addTick(float x, float y, int z = 0);
    // "Transparan.png" centred on the screen, stretched to its width, hidden.
    lantern::Sprite* addDimmer(int z = 0);
    // The corner Home button at raw (61, 710) in the screen's button menu, z-order 1.
    void addHomeButton();

    // --- Opening ------------------------------------------------------------------------------
    // Frozen; body height and shift; tools, ticks and panel rise; openingExtras(); then the line
    // (once per visit) and afterOpening after its delay, or afterOpening at once.
    void playOpening() override;
    virtual void openingExtras() {}
    // Clears the frozen flag, unless a finishing sequence started while the scene was built
    // (back from the last sub-test): that one ends frozen until the result is shown.
    void afterOpening() override;

    // --- Finishing ----------------------------------------------------------------------------
    // Frozen; then in sequence: cheer steps, cleanScreen, 0.5 s, showResult, unfreeze.
    void runFinishing(std::vector<lantern::ActionPtr> cheer);
    // The discharge / irritation cheer: smiling mouth and "sfx/chara_yeah<p>".
    std::vector<lantern::ActionPtr> patientCheer();
    // Plays an effect the result must not speak over: the applause waits for its end, and the
    // report's voice for the applause's (a gap of kBetweenSounds each), so no two are heard at once.
    void playHeard(const std::string& name);

    // --- Leaving ------------------------------------------------------------------------------
    void onBack() override { ButtonHomeCallback(nullptr); }
    // The treatment's column of the routing table.
    std::vector<Route> routes() const override;

    FrameStyle style_;
    int p_ = 1;
    lantern::Sprite* background_ = nullptr;
    PatientFigure figure_;
    ToolPanel toolPanel_;
    ResultPanel result_;
    lantern::Sprite* dimmer_ = nullptr;
    lantern::MenuItemImage* home_ = nullptr;

private:
    // The music showResult paused goes on (in sResult, or as the scene leaves before it).
    void resumeResultMusic();
    // Seconds until the last sound played through playHeard ends (0 when none is heard).
    float heardLeft() const;
    // The hint's next tool: the leftmost usable one at rest, while steps are left; -1 for none.
    int hintTool() const;
    bool resultPausedMusic_ = false;
    double heardUntil_ = 0;  // stage time
    IdleHint* hint_ = nullptr;
    int hintTool_ = -1;
    bool finishing_ = false;
};
