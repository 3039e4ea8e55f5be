// The exit panel: one promoted app, shown instead of the plain exit dialog every other time the
// player tries to leave.
#pragma once

#include <functional>
#include <string>

#include "lantern/geometry.h"
#include "lantern/menu.h"

namespace lantern {
class Node;
class Scene;
}  // namespace lantern

// Static interface and settings of the exit panel, of which one is tracked at a time. Callers
// check isExitAdsLoaded, adjust scales and offsets, then call showExitAds, and later hideExitAds
// with the same layer. The settings last from one showing to the next until they are changed or
// reset.
class ZuvoCrossAdsDialog {
public:
    static constexpr const char* kName = "ZUVO_EXIT_ADS";
    static constexpr const char* kUsedName = "LAYER_USED";
    static constexpr const char* kCloseName = "CLOSE";
    static constexpr const char* kMenuName = "MENU";
    static constexpr int kShadeTag = 5;
    static constexpr float kStretchPanel = -100;  // _exitAdsPanelScale: stretch to kPanelSize
    static constexpr lantern::Size kPanelSize{723, 547};
    static constexpr float kHideSeconds = 0.35f;

    // Cleared by showExitAds; within this class only reset sets it again.
    static bool shouldShowExitAds;
    static bool isExitAdsShown;
    static float _exitAdsPanelScale;
    static float _exitAdsImageScale;
    // Offsets are added to the built-in positions, so zero keeps the standard layout.
    static lantern::Vec2 _exitAdsPanelOffset;
    static lantern::Vec2 _exitAdsImageOffset;
    static lantern::Vec2 _exitAdsInstallBtnOffset;
    static lantern::Vec2 _exitAdsExitBtnOffset;
    static lantern::Vec2 _exitAdsCloseBtnOffset;
    // Called after the hide animation with the running scene, or null when there is no stage; it
    // may be left empty.
    static std::function<void(lantern::Scene*)> _exitAdsClosedCallback;

    static void reset();  // the initial values
    static void setExitAdsPanelOffset(lantern::Vec2 v) { _exitAdsPanelOffset = v; }
    static void setExitAdsImageOffset(lantern::Vec2 v) { _exitAdsImageOffset = v; }
    static void setExitAdsInstallBtnOffset(lantern::Vec2 v) { _exitAdsInstallBtnOffset = v; }
    static void setExitAdsExitBtnOffset(lantern::Vec2 v) { _exitAdsExitBtnOffset = v; }
    static void setExitAdsCloseBtnOffset(lantern::Vec2 v) { _exitAdsCloseBtnOffset = v; }

    // The promoted unit for the current language.
    static const char* exitUnit();
    static bool isExitAdsLoaded();
    // Stays true while the panel is still animating out.
    static bool isShowingExitAds() { return isExitAdsShown; }
    static void showExitAds(lantern::Node* layer, const std::string& panelImageName, const std::string& closeImageName,
                            lantern::MenuItem::Callback closeCallback, int zOrder);
    static void hideExitAds(lantern::Node* layer);
};
