// SDL2_ttf's functions, from its shared library opened by the first font: the program's start
// loads neither it nor FreeType, HarfBuzz and GLib, which come with it (the first frames draw no
// text). The browser build links it.
#pragma once

#include <SDL_ttf.h>

namespace lantern::platform {

// Every SDL2_ttf function the font rasteriser calls, in one list.
// clang-format off
#define LANTERN_TTF_FUNCTIONS(X) \
    X(TTF_WasInit)               \
    X(TTF_Init)                  \
    X(TTF_OpenFontRW)            \
    X(TTF_CloseFont)             \
    X(TTF_SetFontOutline)        \
    X(TTF_SizeUTF8)              \
    X(TTF_FontLineSkip)          \
    X(TTF_RenderUTF8_Blended)
// clang-format on

struct TtfLibrary {
#define LANTERN_TTF_MEMBER(name) decltype(&::name) name;
    LANTERN_TTF_FUNCTIONS(LANTERN_TTF_MEMBER)
#undef LANTERN_TTF_MEMBER
};

// Loaded on the first call and kept; null (logged once) when SDL2_ttf cannot be loaded.
const TtfLibrary* ttfLibrary();

}  // namespace lantern::platform
