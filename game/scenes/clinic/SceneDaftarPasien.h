// The patient roster: the day's three patients chosen, stored and restored across restarts,
// revealed from silhouettes on a new day, greyed once treated; a touch opens the history card.
#pragma once

#include <array>
#include <string>

#include "core/SceneBase.h"
#include "lantern/label.h"
#include "lantern/sprite.h"
#include "layout/RosterLayout.h"

class SceneDaftarPasien : public SceneBase {
public:
    static constexpr int kDestinationMenu = 0;
    static constexpr int kDestinationHistory = 1;
    static constexpr lantern::Color3B kFinishedTint{50, 50, 50};
    static constexpr auto kRowSlots = kRosterRowSlots;
    static constexpr auto kGrid = kRosterGrid;

    static lantern::ScenePtr scene();
    std::string typeName() const override { return "SceneDaftarPasien"; }

    // "%d - %s - %d": day, the month's short name in that language (0/1), four-digit year.
    static std::string dateText(int day, int month, int year, int language);

    lantern::Sprite* card(int index) const { return cards_[size_t(index)]; }
    lantern::Label* dateLabel() const { return date_; }

    void firstGenerate();
    void sPop();
    void ButtonCloseCallback(lantern::MenuItem* sender);

protected:
    void build() override;
    void playOpening() override;
    void afterClosing() override;
    bool onTouchBegan(const lantern::Touch& t) override;
    void onTouchMoved(const lantern::Touch& t) override;
    void onTouchEnded(const lantern::Touch& t) override;
    void onBack() override { ButtonCloseCallback(nullptr); }

private:
    void restoreDay();
    // Visible, still to be treated, and holding the point.
    bool cardTakes(int index, lantern::Vec2 point) const;

    std::array<lantern::Sprite*, 6> cards_{};
    lantern::MenuItemImage* close_ = nullptr;
    lantern::Label* date_ = nullptr;
};
