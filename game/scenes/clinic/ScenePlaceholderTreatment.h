// Stands in for a treatment or sub-test scene not built yet: the clinic background, a note that
// names it, and the Home button (and back key) to the roster, or for a sub-test back to the main
// scene of the treatment that opened it.
#pragma once

#include <optional>
#include <string>

#include "core/SceneBase.h"
#include "scenes/TreatmentRegistry.h"

class ScenePlaceholderTreatment : public SceneBase {
public:
    explicit ScenePlaceholderTreatment(std::string standsFor, std::optional<Treatment> returnTo = std::nullopt);

    // For complaint 1 to 6, or for a sub-test named by its scene class (returning to returnTo's
    // main scene when given).
    static lantern::ScenePtr scene(int complaint);
    static lantern::ScenePtr scene(const std::string& standsFor, std::optional<Treatment> returnTo = std::nullopt);
    std::string typeName() const override { return "ScenePlaceholderTreatment"; }

    // The class name of the screen this one stands for, and the note shown.
    const std::string& standsFor() const { return standsFor_; }
    const std::optional<Treatment>& returnTo() const { return returnTo_; }
    std::string note() const;

    void ButtonHomeCallback(lantern::MenuItem* sender);

protected:
    void build() override;
    void playOpening() override;
    void onBack() override { ButtonHomeCallback(nullptr); }
    std::vector<Route> routes() const override;

private:
    std::string standsFor_;
    std::optional<Treatment> returnTo_;
};
