// Looks SDL2_mixer's functions up by name in its shared library (the soname of its ABI 0); the
// browser build takes them as linked.
#include "platform/mixer_library.h"

#ifndef __EMSCRIPTEN__
#include "core/shared_library.h"
#endif

namespace lantern::platform {
namespace {

bool load(MixerLibrary& m) {
#ifdef __EMSCRIPTEN__
#define LANTERN_MIXER_LINKED(name) m.name = &::name;
    LANTERN_MIXER_FUNCTIONS(LANTERN_MIXER_LINKED)
#undef LANTERN_MIXER_LINKED
    return true;
#else
    static const SharedLibrary library("libSDL2_mixer-2.0.so.0", "audio", "no sound");
    bool found = library.isOpen();
#define LANTERN_MIXER_FIND(name) found = found && library.find(#name, m.name);
    LANTERN_MIXER_FUNCTIONS(LANTERN_MIXER_FIND)
#undef LANTERN_MIXER_FIND
    return found;
#endif
}

}  // namespace

const MixerLibrary* mixerLibrary() {
    static MixerLibrary library{};
    static const bool loaded = load(library);
    return loaded ? &library : nullptr;
}

}  // namespace lantern::platform
