// The patient history card: the complaint drawn (never the same twice from the roster), the
// visit's state reset, the card read out by the patient and shown for at least 2 s, until the
// line has been spoken, then the complaint's treatment; back to the roster.
#pragma once

#include <string>

#include "core/SceneBase.h"
#include "lantern/sprite.h"
#include "scenes/TreatmentRegistry.h"

class SceneRiwayatPasien : public SceneBase {
public:
    static constexpr int kComplaints = ::kComplaints;
    static constexpr float kCardSeconds = 2;  // the least time the card is shown
    static constexpr float kSlide = 500;
    static constexpr int kFromRoster = 3;   // ZuvoGUI::LASTSCENE when the roster opened this card
    static constexpr int kLeftHistory = 4;  // ZuvoGUI::LASTSCENE once this card closes

    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneRiwayatPasien"; }

    // "Riwayat<p>_<language>".
    static std::string packName(int patient, int language);
    // "SceneRiwayatPasien/[EN_]Id<p>Riwayat<c>.png".
    static std::string cardImage(int patient, int complaint, int language);
    // "sfx/riwayat<p>_<c>": the card's complaint in the patient's voice.
    static std::string voiceLine(int patient, int complaint);

    int complaint() const { return c_; }
    lantern::Sprite* card() const { return card_; }
    // How long the card stays before the treatment opens.
    float holdSeconds() const { return holdSeconds_; }

    void ButtonCloseCallback(lantern::MenuItem* sender);

protected:
    std::string texturePack() const override;
    void resetFlags() override;
    void build() override;
    void playOpening() override;
    void afterClosing() override;
    void onBack() override { ButtonCloseCallback(nullptr); }

private:
    int p_ = 1;
    int c_ = 1;
    lantern::Sprite* panel_ = nullptr;
    lantern::Sprite* card_ = nullptr;
    int voice_ = -1;
    float holdSeconds_ = kCardSeconds;
};
