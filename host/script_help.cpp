// The text of --help-script: every command of the script driver.
#include "script_help.h"

namespace host {

std::string scriptHelpText() {
    return "Script commands (one a line, # comments): wait S, until-scene NAME [S], expect-scene NAME,\n"
           "tap X Y, tap-image IMAGE [N], down/move/up X Y, drag X1 Y1 X2 Y2 [S], drag-image IMAGE X Y [S],\n"
           "back, tilt AX AY [S], key Up|Down|Left|Right|Back down|up (the window's keys: a held arrow\n"
           "tilts as above), background, foreground, video success|cancel,\n"
           "expect-image IMAGE visible|hidden|absent, expect-int KEY V, expect-bool KEY true|false,\n"
           "expect-sound NAME|none, expect-music NAME|none, until-exit [S], screenshot FILE.png, dump [FILE],\n"
           "tap-name NAME [N], tap-random N, expect-name NAME visible|hidden|absent,\n"
           "expect-text TEXT visible|hidden|absent (a label showing exactly TEXT), grown-up right|wrong|cancel,\n"
           "expect-opened ADDRESS|nothing, web loaded|failed, web-link ADDRESS,\n"
           "expect-web visible|hidden|absent [ADDRESS], net-settle [S] (up to S real seconds, default 10, for\n"
           "the downloads under way to end; no game time passes), expect-no-missing-assets (no image,\n"
           "sound or font asked for so far was missing).\n";
}

}  // namespace host
