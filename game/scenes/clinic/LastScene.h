// The scene hand-over marker (ZuvoGUI::LASTSCENE): the roster writes 3 before it opens the
// history card, the card 4 when it closes. Held here until the dialogs' class lands.
#pragma once

#if __has_include("scenes/front/ZuvoGUI.h")
#include "scenes/front/ZuvoGUI.h"
inline int& lastSceneMarker() { return ZuvoGUI::LASTSCENE; }
#else
inline int& lastSceneMarker() {
    static int marker = 0;
    return marker;
}
#endif
