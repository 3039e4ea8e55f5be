// The history card: complaint draw, visit reset, the 2 s card and its two ways out.
#include "scenes/clinic/SceneRiwayatPasien.h"

#include <algorithm>

#include "audio/ZuvoAudio.h"
#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/ZuvoRes.h"
#include "lantern/actions.h"
#include "lantern/log.h"
#include "scenes/TreatmentRegistry.h"
#include "scenes/clinic/SceneDaftarPasien.h"
#include "scenes/front/ZuvoGUI.h"

namespace {

constexpr int kToRoster = 0;
constexpr float kSlideSeconds = 0.5f;
constexpr lantern::Vec2 kCardAt{512, 317.5f};
constexpr float kPupilReset = 1.15f;
constexpr float kAfterLine = 0.4f;  // a breath between the spoken complaint and the treatment

int patientOrFirst() {
    int p = CustomVar::IdPelanggan;
    return p >= 1 && p <= CustomVar::kPatients ? p : 1;
}

}  // namespace

lantern::ScenePtr SceneRiwayatPasien::scene() { return makeScene<SceneRiwayatPasien>(); }

std::string SceneRiwayatPasien::packName(int patient, int language) {
    return "Riwayat" + std::to_string(patient) + "_" + std::to_string(language);
}

std::string SceneRiwayatPasien::cardImage(int patient, int complaint, int language) {
    return std::string("SceneRiwayatPasien/") + (language == 1 ? "EN_" : "") + "Id" + std::to_string(patient) +
           "Riwayat" + std::to_string(complaint) + ".png";
}

std::string SceneRiwayatPasien::voiceLine(int patient, int complaint) {
    return "sfx/riwayat" + std::to_string(patient) + "_" + std::to_string(complaint);
}

std::string SceneRiwayatPasien::texturePack() const { return packName(patientOrFirst(), GlobalVar::language); }

void SceneRiwayatPasien::resetFlags() {
    if (patientOrFirst() != CustomVar::IdPelanggan) {
        lantern::logLine("main", "SceneRiwayatPasien: patient " + std::to_string(CustomVar::IdPelanggan) +
                                     " out of range, showing patient 1");
    }
    p_ = patientOrFirst();
}

void SceneRiwayatPasien::build() {
    const bool fromRoster = ZuvoGUI::LASTSCENE == kFromRoster;
    const bool known = CustomVar::lastRandom >= 1 && CustomVar::lastRandom <= kComplaints;
    if (fromRoster || !known) {
        do {
            c_ = GlobalVar::getRandom(1, kComplaints);
        } while (c_ == CustomVar::lastRandom);
        CustomVar::lastRandom = c_;
    } else {
        c_ = CustomVar::lastRandom;
    }

    auto backdrop = ZuvoRes::createSprite("BackdropDaftarPasien.png");
    auto panel = ZuvoRes::createSprite("PanelTestWarna.png");
    auto card = ZuvoRes::createSprite(cardImage(p_, c_, GlobalVar::language));

    // A new visit: every step undone, no frame chosen, wide pupils, the opening line still due.
    CustomVar::ItemDone.fill(0);
    CustomVar::fromPilihFrame = 0;
    CustomVar::indexFrame = -1;
    CustomVar::scalePupilKanan = kPupilReset;
    CustomVar::scalePupilKiri = kPupilReset;
    CustomVar::fromMenu = 0;

    addAt(backdrop, 512, 384);
    panel_ = addAt(panel ? panel : lantern::Sprite::create(), kCardAt.x, kCardAt.y);
    card_ = addAt(card ? card : lantern::Sprite::create(), kCardAt.x, kCardAt.y);
}

void SceneRiwayatPasien::playOpening() {
    frozen_ = true;
    for (lantern::Node* n : {static_cast<lantern::Node*>(panel_), static_cast<lantern::Node*>(card_)}) {
        n->setPosition(n->position() - lantern::Vec2{0, kSlide});
        n->runAction(lantern::easeSineOut(lantern::moveBy(kSlideSeconds, {0, kSlide})));
    }
    // The patient reads the card out, and the card stays until the line has been spoken.
    const std::string line = voiceLine(p_, c_);
    voice_ = ZuvoAudio::playVoice(line);
    holdSeconds_ = voice_ >= 0 ? std::max(kCardSeconds, ZuvoAudio::voiceSeconds(line) + kAfterLine) : kCardSeconds;
    afterDelay(holdSeconds_, [this] {
        destination_ = c_;
        playClosing();
    });
    // The back key works during the whole two seconds.
    afterOpening();
}

void SceneRiwayatPasien::ButtonCloseCallback(lantern::MenuItem*) { leaveWith(kToRoster); }

void SceneRiwayatPasien::afterClosing() {
    // Also cancels a pending automatic close; a line cut short by the back key stops with it.
    stopAllActions();
    if (voice_ >= 0) ZuvoAudio::stop(voice_);
    ZuvoRes::unloadTexturePack(packName(p_, GlobalVar::language));
    ZuvoGUI::LASTSCENE = kLeftHistory;
    if (destination_ == kToRoster) replaceWith(SceneDaftarPasien::scene(), lantern::Transition::none());
    else replaceWith(sceneForComplaint(destination_), lantern::Transition::fade(0.25f));
}
