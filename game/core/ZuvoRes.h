// Sprites and image buttons from logical image names, and the loading of texture packs.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "lantern/geometry.h"
#include "lantern/menu.h"

namespace lantern {
class Node;
class Sprite;
}  // namespace lantern

class ZuvoRes {
public:
    // 1: names are frames of loaded packs; 0: files below "gfx/" (or "gfx_scaled/").
    static int mode;
    static constexpr float kPressedScale = 0.9f;
    static constexpr lantern::Color3B kPressedTint{166, 166, 166};

    // Null when the image is missing (the engine reports it).
    static std::shared_ptr<lantern::Sprite> createSprite(const std::string& name);
    // Swaps the image of a sprite in place (position, scale and parent stay).
    static void initSprite(lantern::Sprite* sprite, const std::string& name);

    // direct != 0 loads the images straight from the file path name (internal images).
    static std::shared_ptr<lantern::MenuItemImage> createButton(const std::string& name,
                                                                lantern::MenuItem::Callback callback,
                                                                int anchorMode = 0, int direct = 0);
    static std::shared_ptr<lantern::MenuItemImage> createButton(const std::string& name, int anchorMode = 0,
                                                                int direct = 0);
    static void initButton(lantern::MenuItemImage* button, const std::string& name,
                           lantern::MenuItem::Callback callback, int anchorMode = 0, int direct = 0);
    // Lower-left corner of the shrunken pressed image inside the button, by anchor mode.
    static lantern::Vec2 getButtonPosition(const lantern::Node* sprite, int anchorMode);
    // The grey pressed picture of a button made here (the selected image otherwise).
    static lantern::Node* pressedSprite(lantern::MenuItemImage* button);

    // "tpack<pathScale>/<pack>.plist" and ".png"; only in mode 1.
    static std::string texturePackBase(const std::string& pack);
    // A loose image path "internal%s/..." with the resolution suffix (pathScale) in place of "%s".
    static std::string internalPath(const std::string& pattern);
    // False when the pack (its list or its texture) could not be loaded (logged).
    static bool loadTexturePack(const std::string& pack);
    // Starts decoding the pack's texture in the background, so that its load only adds the frames
    // (only in mode 1; a problem is reported by the load).
    static void preloadTexturePack(const std::string& pack);
    static void unloadTexturePack(const std::string& pack);

    // One rule for the art the game needs: a pack or a loose image that is missing or does not
    // decode stops the game with this reason (the host shows it and ends the run), at the moment
    // it is needed (packs) or at start (the loose images, below).
    static void artBroken(const std::string& file);
    // loadTexturePack, stopping the game (artBroken, naming the list) when it fails.
    static bool requireTexturePack(const std::string& pack);
    // The loose images the game shows ("%s": the resolution suffix), checked at start.
    static constexpr std::array<const char*, 16> kLooseImages{
        "internal%s/ButtonClose.png",
        "internal%s/ButtonReload.png",
        "internal%s/Loader.png",
        "internal%s/PanelIconAds.png",
        "internal%s/ExitDialog/ID_ButtonExit.png",
        "internal%s/ExitDialog/EN_ButtonExit.png",
        "internal%s/ExitDialog/ID_ButtonInstall.png",
        "internal%s/ExitDialog/EN_ButtonInstall.png",
        "internal%s/MoreApps/ID_HeaderMore.png",
        "internal%s/MoreApps/EN_HeaderMore.png",
        "internal%s/ZuvoStore/ID_HeaderStore.png",
        "internal%s/ZuvoStore/EN_HeaderStore.png",
        "internal%s/MoreButton/PanelMoreGamesA.png",
        "internal%s/MoreButton/IconMore1.png",
        "internal%s/MoreButton/IconMore2.png",
        "internal%s/MoreButton/IconMore3.png",
    };
    // Starts decoding every loose image on the worker threads; checkLooseImages waits for them
    // and stops the game at the first that is missing or broken (false then).
    static void preloadLooseImages();
    static bool checkLooseImages();
};
