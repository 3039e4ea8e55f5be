// The note: a dark card near the bottom of the screen that fades after kLinkNoteSeconds.
#include "link_note.h"

#include "core/GlobalVar.h"
#include "lantern/actions.h"
#include "lantern/color_layer.h"
#include "lantern/label.h"
#include "lantern/scene.h"
#include "lantern/stage.h"

namespace host {
namespace {

// Puts one timed card of text on the running scene. The scene owns the card once it is added, and
// the card's own action takes it away, so nothing here keeps a pointer or a timer.
constexpr const char* kFont = "fonts/Dimbo.ttf";
constexpr const char* kTexts[2] = {"Tautan ini tidak bisa dibuka di sini.", "This link cannot be opened here."};
constexpr lantern::Size kCard{640, 84};
constexpr int kNoteZ = 10002;  // above the grown-up check it follows

}  // namespace

bool showLinkNote() {
    lantern::Stage* stage = lantern::Stage::current();
    lantern::Scene* scene = stage ? stage->runningScene() : nullptr;
    if (!scene) return false;
    // An earlier note is found by its name alone, so every card needs that name for two notes not
    // to lie on top of each other.
    if (lantern::Node* old = scene->childByName(kLinkNoteName)) old->removeFromParent();
    const lantern::Size screen = stage->visibleSize();
    auto card = lantern::LayerColor::create({32, 36, 56, 230}, kCard);
    card->setName(kLinkNoteName);
    card->setPosition((screen.width - kCard.width) / 2, 60);
    auto label = lantern::Label::create(kTexts[GlobalVar::language == 1 ? 1 : 0], kFont, 34);
    label->setTextColor({255, 255, 255, 255});
    label->setPosition(kCard.width / 2, kCard.height / 2);
    card->add(std::move(label));
    // The order matters: the wait runs first, and then the card removes itself.
    scene->add(std::move(card), kNoteZ)
        ->runAction(lantern::sequence({lantern::delay(kLinkNoteSeconds), lantern::removeSelf()}));
    return true;
}

}  // namespace host
