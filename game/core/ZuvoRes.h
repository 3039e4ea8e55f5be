// Sprites and image buttons from logical image names, and the loading of texture packs.
#pragma once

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
};
