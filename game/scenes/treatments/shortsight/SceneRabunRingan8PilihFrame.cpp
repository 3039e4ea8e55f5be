// The frame choice: the face with the worn frame, the list of frames and the close button.
#include "scenes/treatments/shortsight/SceneRabunRingan8PilihFrame.h"

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/menu.h"
#include "lantern/sprite.h"
#include "scenes/treatments/shortsight/FaceFrame.h"

namespace {

// Lets the player try frames on the patient's face and keep one. Building puts the previously
// chosen frame on the face and the list off screen to the right; the opening slides the list in. A
// touched cell sets the selection and redraws the worn frame, but the choice reaches
// CustomVar::indexFrame only through the close button, which also marks the step done and starts
// the closing. The frozen flag and a selection of 0 both block that button, so a choice is stored
// once and is never empty.
constexpr int kIconTag = 1;
constexpr lantern::Vec2 kIconInCell{75, 50};
// From the screen's right edge, before the opening slides them in by 400.
constexpr lantern::Vec2 kSidePanelFromRight{308, 269};
constexpr lantern::Vec2 kListFromRight{241, 65};  // the list's lower-left corner
// Already the final place, 180 inside the right edge: the opening does not move this button, and
// it stays hidden until a cell is touched.
constexpr lantern::Vec2 kCloseFromRight{-180, 505};
constexpr float kCloseScale = 0.75f;

// The margin relativeSize.x lies on both sides of the design area, so it counts twice: with a
// margin of 40 the edge is at the design width plus 80.
float rightEdge() { return GlobalVar::kDesignSize.width + 2 * GlobalVar::relativeSize.x; }

}  // namespace

SceneRabunRingan8PilihFrame::SceneRabunRingan8PilihFrame(std::optional<Treatment> back)
    : ShortSightStep(steps::mild::kFrameChoice, back) {}

lantern::ScenePtr SceneRabunRingan8PilihFrame::scene() { return makeScene<SceneRabunRingan8PilihFrame>(); }

lantern::ScenePtr SceneRabunRingan8PilihFrame::sceneFrom(Treatment back) {
    return makeScene<SceneRabunRingan8PilihFrame>(back);
}

std::string SceneRabunRingan8PilihFrame::iconImage(int frame) {
    return "SceneRabunBerat6PilihFrame/IconKacaMata" + std::to_string(frame) + ".png";
}

void SceneRabunRingan8PilihFrame::resetFlags() {
    CustomVar::fromPilihFrame = 1;
    // 0 means nothing touched in this visit, which keeps the close button from storing a frame.
    selected_ = 0;
}

void SceneRabunRingan8PilihFrame::build() {
    addBackdrop();
    addFigure();
    figure_.scalePupils(CustomVar::scalePupilKiri, CustomVar::scalePupilKanan);
    faceFrame_ = add(faceframe::make(CustomVar::indexFrame));
    addAt(ZuvoRes::createSprite("PanelAlatBawah.png"), 506, -20);
    if (auto panel = ZuvoRes::createSprite("PanelSamping.png")) {
        panel->setPosition(rightEdge() + kSidePanelFromRight.x, kSidePanelFromRight.y);
        sidePanel_ = add(std::move(panel));
    }
    auto list = lantern::TableList::create(kList, this, this);
    list->setFill(lantern::TableList::Fill::BottomUp);
    list->setPosition(rightEdge() + kListFromRight.x, kListFromRight.y);
    list->setOffset(0);
    list_ = add(std::move(list));

    auto home = ZuvoRes::createButton("ButtonHome1.png", [this](lantern::MenuItem* s) { ButtonHomeCallback(s); });
    if (home) home->setPosition(kCornerHomeRaw);
    auto close = ZuvoRes::createButton("ButtonClose1.png", [this](lantern::MenuItem* s) { ButtonCloseCallback(s); });
    if (close) {
        close->setPosition(rightEdge() + kCloseFromRight.x, kCloseFromRight.y);
        close->setScale(kCloseScale);
        close->setVisible(false);
    }
    // Either button may be null if its image could not be made, so later uses of close_ test it
    // first.
    home_ = home.get();
    close_ = close.get();
    addButtonMenu({home, close}, 1);
}

// The panel ends at 308 - 400 = -92 from the right edge and the list at 241 - 400 = -159.
// afterOpening() is called at once, not after the half second of the slide.
void SceneRabunRingan8PilihFrame::playOpening() {
    frozen_ = true;
    standFigure();
    for (lantern::Node* n : {static_cast<lantern::Node*>(sidePanel_), static_cast<lantern::Node*>(list_)}) {
        if (n) n->runAction(lantern::easeBackIn(lantern::moveBy(kOpeningSeconds, {-kSlide, 0})));
    }
    afterOpening();
}

size_t SceneRabunRingan8PilihFrame::cellCount(const lantern::TableList& list) const {
    // list_ is still null while build() creates and sets up the list, so a count asked for then
    // must also get the full number.
    return &list == list_ || !list_ ? size_t(faceframe::kFrames) : 0;
}

lantern::Size SceneRabunRingan8PilihFrame::cellSize(const lantern::TableList&, size_t) const { return kCell; }

// Cells are recycled: a dequeued one still shows another frame's icon, so its image is replaced
// and its scale set again. Index 0 stands for frame 1.
lantern::TableCellPtr SceneRabunRingan8PilihFrame::cellAt(lantern::TableList& list, size_t index) {
    const std::string image = iconImage(int(index) + 1);
    lantern::TableCellPtr cell = list.dequeueCell();
    if (cell) {
        if (auto* icon = cell->childByTagAs<lantern::Sprite>(kIconTag)) {
            ZuvoRes::initSprite(icon, image);
            icon->setScale(kIconScale);
        }
        return cell;
    }
    cell = lantern::TableCell::create();
    auto icon = ZuvoRes::createSprite(image);
    // An empty sprite takes the place of a missing image, so the cell still has a child under
    // kIconTag for later reuse.
    if (!icon) icon = lantern::Sprite::create();
    icon->setPosition(kIconInCell);
    icon->setScale(kIconScale);
    cell->addChild(std::move(icon), 0, kIconTag);
    return cell;
}

void SceneRabunRingan8PilihFrame::cellTouched(lantern::TableList& list, lantern::TableCell& cell) {
    ZuvoAudio::playEffect("sfx/button", false);
    if (&list != list_ || frozen_) return;
    if (close_) close_->setVisible(true);
    selected_ = int(cell.index()) + 1;
    wear(selected_);
}

void SceneRabunRingan8PilihFrame::wear(int frame) {
    ZuvoRes::initSprite(faceFrame_, faceframe::imageOf(frame));
    const faceframe::Place at = faceframe::placeOf(frame);
    faceFrame_->setPosition(GlobalVar::design(at.design.x, at.design.y));
    faceFrame_->setScale(at.scale);
    faceFrame_->setVisible(true);
}

void SceneRabunRingan8PilihFrame::ButtonCloseCallback(lantern::MenuItem*) {
    // playClosing() sets frozen_, so a second press during the closing stops here.
    if (frozen_ || selected_ == 0) return;
    CustomVar::indexFrame = selected_;
    markStepDone();
    playClosing();
    ZuvoAudio::playEffect("sfx/touch", false);
}

// Input is shut off first, so that neither a button nor the list can change anything during the
// slide. The close button leaves too, although it never slid in, and the route is followed once
// the second has passed.
void SceneRabunRingan8PilihFrame::playClosing() {
    frozen_ = true;
    if (menu_) menu_->setEnabled(false);
    if (list_) list_->setTouchEnabled(false);
    for (lantern::Node* n : {static_cast<lantern::Node*>(sidePanel_), static_cast<lantern::Node*>(list_),
                             static_cast<lantern::Node*>(close_)}) {
        if (n) n->runAction(lantern::easeBackOut(lantern::moveBy(kClosingSeconds, {kSlide, 0})));
    }
    afterDelay(kClosingSeconds, [this] { afterClosing(); });
}

void SceneRabunRingan8PilihFrame::afterClosing() {
    stopActionsAndEffects();
    followRoute();
}
