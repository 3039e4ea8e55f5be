// The frame choice of both short-sight examinations: the patient's face at the left and a list
// of fourteen frame icons sliding in on the right. A touch on an icon puts that frame on the face;
// the close button, shown from the first touch on a cell, keeps it (CustomVar::indexFrame) and
// returns to the examination at once. Home leaves the previous choice as it was.
#pragma once

#include <string>

#include "lantern/table_list.h"
#include "scenes/treatments/shortsight/ShortSightStep.h"

namespace lantern {
class Sprite;
}

class SceneRabunRingan8PilihFrame : public ShortSightStep,
                                    public lantern::TableListSource,
                                    public lantern::TableListDelegate {
public:
    static constexpr lantern::Size kList{175, 400};
    static constexpr lantern::Size kCell{100, 100};
    static constexpr float kIconScale = 0.9f;
    static constexpr float kSlide = 400;
    static constexpr float kOpeningSeconds = 0.5f;
    static constexpr float kClosingSeconds = 1;

    explicit SceneRabunRingan8PilihFrame(std::optional<Treatment> back = std::nullopt);
    static lantern::ScenePtr scene();
    // Opened by an examination's route: back to that examination.
    static lantern::ScenePtr sceneFrom(Treatment back);
    std::string typeName() const override { return "SceneRabunRingan8PilihFrame"; }

    static std::string iconImage(int frame);

    // Frame 1 to 14 touched in this visit, 0 before any.
    int selected() const { return selected_; }
    lantern::Sprite* faceFrame() const { return faceFrame_; }
    lantern::TableList* list() const { return list_; }
    lantern::MenuItemImage* closeButton() const { return close_; }

    size_t cellCount(const lantern::TableList& list) const override;
    lantern::Size cellSize(const lantern::TableList& list, size_t index) const override;
    lantern::TableCellPtr cellAt(lantern::TableList& list, size_t index) override;
    void cellTouched(lantern::TableList& list, lantern::TableCell& cell) override;

    void ButtonCloseCallback(lantern::MenuItem* sender);

protected:
    void resetFlags() override;
    void build() override;
    void playOpening() override;
    void playClosing() override;
    void afterClosing() override;

private:
    void wear(int frame);

    int selected_ = 0;
    lantern::Sprite* faceFrame_ = nullptr;
    lantern::Sprite* sidePanel_ = nullptr;
    lantern::TableList* list_ = nullptr;
    lantern::MenuItemImage* close_ = nullptr;
};
