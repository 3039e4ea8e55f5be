// Looks SDL2_ttf's functions up by name in its shared library (the soname of its ABI 0); the
// browser build takes them as linked.
#include "platform/ttf_library.h"

#ifndef __EMSCRIPTEN__
#include "core/shared_library.h"
#endif

namespace lantern::platform {
namespace {

bool load(TtfLibrary& t) {
#ifdef __EMSCRIPTEN__
#define LANTERN_TTF_LINKED(name) t.name = &::name;
    LANTERN_TTF_FUNCTIONS(LANTERN_TTF_LINKED)
#undef LANTERN_TTF_LINKED
    return true;
#else
    static const SharedLibrary library("libSDL2_ttf-2.0.so.0", "font", "no text can be drawn");
    bool found = library.isOpen();
#define LANTERN_TTF_FIND(name) found = found && library.find(#name, t.name);
    LANTERN_TTF_FUNCTIONS(LANTERN_TTF_FIND)
#undef LANTERN_TTF_FIND
    return found;
#endif
}

}  // namespace

const TtfLibrary* ttfLibrary() {
    static TtfLibrary library{};
    static const bool loaded = load(library);
    return loaded ? &library : nullptr;
}

}  // namespace lantern::platform
