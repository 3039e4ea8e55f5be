// The patient roster: a day of three patients kept in the protected store, its reveal or
// restore, the card touches and both exits.
#include "scenes/clinic/SceneDaftarPasien.h"

#include "app/HostBridge.h"
#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/log.h"
#include "persist/ZuvoUserData.h"
#include "scenes/clinic/SceneRiwayatPasien.h"
#include "scenes/front/SceneMenu.h"
#include "scenes/front/ZuvoGUI.h"

namespace {

// The stored day has three parts: this flag says a day was chosen, the keys below hold its
// patients as indices from 0, and doneKey(i) holds 1 for a patient with nothing left to treat.
constexpr const char* kGenerated = "generated";
constexpr const char* kDayKeys[3] = {"pasien1", "pasien2", "pasien3"};
// The order is shared: index i here is the same patient as cards_[i], kGrid[i] and
// CustomVar::patientDone[i], while CustomVar::IdPelanggan is i + 1.
constexpr const char* kCardImages[6] = {
    "SceneDaftarPasien/Patient1Ali.png",  "SceneDaftarPasien/Patient2Cemanis.png",
    "SceneDaftarPasien/Patient3Dika.png", "SceneDaftarPasien/Patient4Mila.png",
    "SceneDaftarPasien/Patient5Tito.png", "SceneDaftarPasien/Patient6Shinta.png",
};
constexpr const char* kMonths[2][12] = {
    {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agt", "Sep", "Okt", "Nov", "Des"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
};

constexpr float kPressed = 0.8f;
// The third restored card starts at 2 * 0.25 = 0.5 s and has grown by 1.0 s, so touches open half
// a second after the row stands.
constexpr float kRestoreFrozen = 1.5f;
constexpr float kPopStep = 0.25f;
constexpr float kGrowSeconds = 0.5f;
// Equals kLineUpDelay + kLineUpSeconds (1.5 + 0.5): touches open when the chosen cards reach the
// row. Change them together.
constexpr float kNewDayFrozen = 2;
// Reveal of a new day: silhouette fade delays for the first, second and third patient, and the
// fade's length (named apart from SceneBase::kFadeSeconds, which would hide it in the members).
constexpr float kSilhouetteFadeDelays[3] = {0.5f, 0.75f, 1.0f};
constexpr float kSilhouetteFadeSeconds = 0.5f;
// The last silhouette has faded at 1.0 + 0.5 = 1.5 s, so no card moves out from under its
// silhouette before it is revealed.
constexpr float kLineUpDelay = 1.5f;
constexpr float kLineUpSeconds = 0.5f;
constexpr float kHideOthers = 0.5f;
constexpr float kShrinkDelay = 1;
constexpr float kShrinkSeconds = 0.5f;

constexpr float kCloseDelay = 1;
constexpr float kMenuFadeSeconds = 0.5f;
constexpr float kPageTurnSeconds = 0.75f;

std::string doneKey(int i) { return "done" + std::to_string(i); }

}  // namespace

lantern::ScenePtr SceneDaftarPasien::scene() { return makeScene<SceneDaftarPasien>(); }

// A language other than 1 uses the first row of names, and a month outside 1 to 12 shows "?"
// instead of reading past the table. Day 5 of month 8 starts "5 - Agt - " in language 0 and "5 -
// Aug - " in language 1.
std::string SceneDaftarPasien::dateText(int day, int month, int year, int language) {
    const int lang = language == 1 ? 1 : 0;
    const char* name = month >= 1 && month <= 12 ? kMonths[lang][month - 1] : "?";
    return std::to_string(day) + " - " + name + " - " + std::to_string(year);
}

void SceneDaftarPasien::build() {
    addAt(ZuvoRes::createSprite("BackdropDaftarPasien.png"), kRosterBackdrop.x, kRosterBackdrop.y);
    addAt(ZuvoRes::createSprite("PanelTestWarna.png"), kRosterPanel.x, kRosterPanel.y);
    for (size_t i = 0; i < cards_.size(); ++i) {
        auto card = ZuvoRes::createSprite(kCardImages[i]);
        // An image that fails to load becomes an empty sprite, so cards_ holds no null; the day
        // logic and the touch code below use the cards unchecked. The cards must also exist before
        // firstGenerate or restoreDay runs.
        cards_[i] = addAt(card ? card : lantern::Sprite::create(), kGrid[i].x, kGrid[i].y);
    }
    addAt(ZuvoRes::createSprite(GlobalVar::language == 1 ? "SceneDaftarPasien/EN_TitlePatients.png"
                                                         : "SceneDaftarPasien/TitlePatients.png"),
          kRosterTitle.x, kRosterTitle.y);

    const bool generated = ZuvoUserData::LoadBoolData(kGenerated, false);
    // Becomes false as soon as one patient is still to be treated. The patients not chosen for a
    // day are stored as done, so this stays true once the day's three have been treated.
    bool dayOver = true;
    for (int i = 0; i < CustomVar::kPatients; ++i) {
        CustomVar::patientDone[size_t(i)] = ZuvoUserData::LoadIntData(doneKey(i), 0);
        if (CustomVar::patientDone[size_t(i)] == 0) dayOver = false;
    }
    if (!generated) {
        firstGenerate();
    } else if (dayOver) {
        // The flag is lowered while the new day's keys are written; firstGenerate raises it again
        // after the third key.
        ZuvoUserData::SaveBoolData(kGenerated, false);
        firstGenerate();
    } else {
        restoreDay();
    }

    auto close = ZuvoRes::createButton("ButtonClose1.png", [this](lantern::MenuItem* s) { ButtonCloseCallback(s); });
    if (close) close->setPosition(GlobalVar::design(kRosterClose.x, kRosterClose.y));
    close_ = close.get();
    addButtonMenu({close}, 1);

    const CalendarDate today = HostBridge::current().today();
    auto date =
        lantern::Label::create(today.day > 0 ? dateText(today.day, today.month, today.year, GlobalVar::language) : "",
                               "fonts/CANTEDFX BOLD.ttf", 32);
    date->setTextColor({0, 188, 221, 255});
    date->enableOutline({65, 38, 99, 255}, 3);
    date_ = addAt(date, kRosterDate.x, kRosterDate.y);
}

// Shows the stored day without the silhouette reveal: the three cards pop up in their row slots in
// stored order, treated ones greyed. An unusable day is replaced by a new one.
void SceneDaftarPasien::restoreDay() {
    std::array<int, 3> day{};
    for (size_t i = 0; i < day.size(); ++i) day[i] = ZuvoUserData::LoadIntData(kDayKeys[i], 0);
    // Every index must be in range, since it selects a card below, and differ from those before
    // it: {2, 4, 2} fails at i = 2, j = 0. Three keys read as 0 fail as duplicates.
    const bool valid = [&] {
        for (size_t i = 0; i < day.size(); ++i) {
            if (day[i] < 0 || day[i] >= CustomVar::kPatients) return false;
            for (size_t j = 0; j < i; ++j) {
                if (day[j] == day[i]) return false;
            }
        }
        return true;
    }();
    if (!valid) {
        lantern::logLine("main", "SceneDaftarPasien: stored day is not three different patients, choosing a new day");
        // This happens before the freeze and its timer are set up here. Otherwise the 1.5 s timer
        // would unfreeze the scene during the 2 s reveal that firstGenerate starts.
        firstGenerate();
        return;
    }
    frozen_ = true;
    afterDelay(kRestoreFrozen, [this] { unfreeze(); });
    CustomVar::patient = day;
    // Hides the whole grid first; the loop below brings back the day's three, which grow from this
    // scale of 0. The others stay invisible and so fail cardTakes.
    for (lantern::Sprite* card : cards_) {
        card->setScale(0);
        card->setVisible(false);
    }
    for (size_t i = 0; i < day.size(); ++i) {
        lantern::Sprite* card = cards_[size_t(day[i])];
        card->setVisible(true);
        card->setPosition(GlobalVar::design(kRowSlots[i].x, kRowSlots[i].y));
        // The pops start at 0, 0.25 and 0.5 s. The spawn starts the sound together with the
        // growth, not after it.
        card->runAction(lantern::sequence({lantern::delay(kPopStep * float(i)),
                                           lantern::spawn({lantern::easeBackOut(lantern::scaleTo(kGrowSeconds, 1)),
                                                           lantern::callFunc([this] { sPop(); })})}));
        if (CustomVar::patientDone[size_t(day[i])] == 1) card->setColor(kFinishedTint);
    }
}

// Draws three different patients, stores them and plays the reveal. It expects the cards at their
// grid places, because the silhouettes copy those positions; restoreDay therefore calls it before
// moving anything.
void SceneDaftarPasien::firstGenerate() {
    using namespace lantern;
    frozen_ = true;
    std::array<Sprite*, 6> silhouettes{};
    for (size_t i = 0; i < cards_.size(); ++i) {
        auto s = ZuvoRes::createSprite(kCardImages[i]);
        if (!s) s = Sprite::create();
        s->setColor({0, 0, 0});
        s->setPosition(cards_[i]->position());
        silhouettes[i] = add(s);
    }
    const int a = GlobalVar::getRandom(0, 5);
    int b = GlobalVar::getRandom(0, 5);
    while (b == a) b = GlobalVar::getRandom(0, 5);
    int c = GlobalVar::getRandom(0, 5);
    while (c == a || c == b) c = GlobalVar::getRandom(0, 5);
    // The order of the draw is the order of the row: {4, 0, 2} sends card 4 to the first slot,
    // card 0 to the second and card 2 to the third.
    const int chosen[3] = {a, b, c};
    for (size_t i = 0; i < 3; ++i) ZuvoUserData::SaveIntData(kDayKeys[i], chosen[i]);
    ZuvoUserData::SaveBoolData(kGenerated, true);

    for (size_t i = 0; i < 3; ++i) {
        const size_t k = size_t(chosen[i]);
        silhouettes[k]->runAction(sequence({delay(kSilhouetteFadeDelays[i]), fadeOut(kSilhouetteFadeSeconds)}));
        cards_[k]->runAction(
            sequence({delay(kLineUpDelay), moveTo(kLineUpSeconds, GlobalVar::design(kRowSlots[i].x, kRowSlots[i].y))}));
    }
    afterDelay(kNewDayFrozen, [this] { unfreeze(); });
    // Patients outside the day are marked done in memory and in the store, which lets build
    // recognise a finished day by checking every flag. For {4, 0, 2}, patients 1, 3 and 5 get 1.
    for (int i = 0; i < CustomVar::kPatients; ++i) {
        const bool today = i == a || i == b || i == c;
        CustomVar::patientDone[size_t(i)] = today ? 0 : 1;
        ZuvoUserData::SaveIntData(doneKey(i), today ? 0 : 1);
        if (today) continue;
        // The card vanishes at 0.5 s behind its silhouette, which starts shrinking at 1 s; a card
        // still visible then would show around the shrinking shape.
        cards_[size_t(i)]->runAction(sequence({delay(kHideOthers), hide()}));
        silhouettes[size_t(i)]->runAction(sequence({delay(kShrinkDelay), scaleTo(kShrinkSeconds, 0), removeSelf()}));
    }
}

void SceneDaftarPasien::sPop() { ZuvoAudio::playEffect("sfx/pop", false); }

void SceneDaftarPasien::playOpening() {
    // The day logic sets and clears the frozen flag; the opening only brings in Close.
    if (!close_) return;
    close_->setScale(0);
    close_->runAction(
        lantern::sequence({lantern::delay(kCloseDelay), lantern::easeBackOut(lantern::scaleTo(0.5f, 1))}));
}

bool SceneDaftarPasien::cardTakes(int index, lantern::Vec2 point) const {
    const lantern::Sprite* card = cards_[size_t(index)];
    // Judged at rest size, so a card shrunk by the press still takes a release on its edge.
    return card->isVisible() && CustomVar::patientDone[size_t(index)] == 0 &&
           card->boundingBoxAtScale(1, 1).contains(point);
}

bool SceneDaftarPasien::onTouchBegan(const lantern::Touch& t) {
    if (frozen_) return false;
    for (int i = 0; i < CustomVar::kPatients; ++i) {
        // A card with a running action is not pressed, because a pop still growing would overwrite
        // the pressed scale.
        if (cardTakes(i, t.location) && cards_[size_t(i)]->runningActionCount() == 0) {
            cards_[size_t(i)]->setScale(kPressed);
            break;
        }
    }
    // The touch is taken even when it began beside the cards, so a finger sliding onto one still
    // shrinks it in onTouchMoved and can pick it on release.
    return true;
}

void SceneDaftarPasien::onTouchMoved(const lantern::Touch& t) {
    // Sets the scale of every card on each move, so a card the finger has left returns to full
    // size.
    for (int i = 0; i < CustomVar::kPatients; ++i) cards_[size_t(i)]->setScale(cardTakes(i, t.location) ? kPressed : 1);
}

void SceneDaftarPasien::onTouchEnded(const lantern::Touch& t) {
    for (int i = 0; i < CustomVar::kPatients; ++i) {
        if (cardTakes(i, t.location)) {
            // The patient number counts from 1: card index 3 becomes patient 4. It and
            // destination_ are set before playClosing because afterClosing and the history card
            // depend on them.
            CustomVar::IdPelanggan = i + 1;
            destination_ = kDestinationHistory;
            playClosing();
            ZuvoAudio::playEffect("sfx/button", false);
        }
        // Once the scene is frozen the loop ends: no later card is considered, and a card just
        // picked keeps its pressed size while the scene closes.
        if (frozen_) break;
        cards_[size_t(i)]->setScale(1);
    }
}

void SceneDaftarPasien::ButtonCloseCallback(lantern::MenuItem*) { leaveWith(kDestinationMenu); }

void SceneDaftarPasien::afterClosing() {
    stopActionsAndEffects();
    if (destination_ == kDestinationMenu) {
        ZuvoAudio::stopBackgroundMusic();
        ZuvoAudio::playMainTheme();
        replaceWith(SceneMenu::scene(), lantern::Transition::fade(kMenuFadeSeconds));
    } else if (destination_ == kDestinationHistory) {
        // SceneRiwayatPasien::build reads this value and draws a new complaint for it, so it must
        // be set before that scene is created. The music is left running on this way out, unlike
        // the way to the menu.
        ZuvoGUI::LASTSCENE = SceneRiwayatPasien::kFromRoster;
        // Back pressed during the page turn reaches the history card, which returns here: a wrong
        // card picked can still be taken back at once.
        replaceWith(SceneRiwayatPasien::scene(), lantern::Transition::pageTurn(kPageTurnSeconds).withKeysToIncoming());
    }
}
