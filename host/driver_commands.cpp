// The driver's command table: each command's name, arguments (kinds for the parser, words for
// the help), help and handler. The parser, the driver and --help-script all read it.
#include <array>

#include "driver.h"

namespace host {

std::span<const CommandRule> ScriptDriver::commands() {
    using D = ScriptDriver;
    static constexpr std::array kTable = {
        CommandRule{"wait", "s", "", "", "S", "let S seconds of game time pass", &D::wait},
        CommandRule{"until-scene", "w", "s", "", "NAME [S]", "wait until NAME runs (at most S, default 30)",
                    &D::untilScene},
        CommandRule{"expect-scene", "w", "", "", "NAME", "the running scene is NAME", &D::expectScene},
        CommandRule{"tap", "pp", "", "", "X Y", "touch and let go at X Y", &D::tap},
        CommandRule{"tap-image", "w", "k", "", "IMAGE [N]", "tap the N-th visible sprite showing IMAGE", &D::tapImage},
        CommandRule{"down", "pp", "", "", "X Y", "a touch begins", &D::down},
        CommandRule{"move", "pp", "", "", "X Y", "the touch moves", &D::move},
        CommandRule{"up", "pp", "", "", "X Y", "the touch ends", &D::up},
        CommandRule{"drag", "pppp", "s", "", "X1 Y1 X2 Y2 [S]", "a touch carried in a line (default 0.5 s)", &D::drag},
        CommandRule{"drag-image", "wpp", "s", "", "IMAGE X Y [S]", "a drag from IMAGE's centre", &D::dragImage},
        CommandRule{"back", "", "", "", "", "the back key", &D::back},
        CommandRule{"tilt", "gg", "s", "", "AX AY [S]", "the device tilted for S seconds (default 1)", &D::tilt},
        CommandRule{"key", "cc", "", "Up|Down|Left|Right|Back down|up", "KEY down|up",
                    "the window's keys (a held arrow tilts)", &D::key},
        CommandRule{"background", "", "", "", "", "the game sent to the background", &D::background},
        CommandRule{"foreground", "", "", "", "", "and back", &D::foreground},
        CommandRule{"video", "c", "", "success|cancel", "success|cancel", "the rewarded video's answer", &D::video},
        CommandRule{"expect-image", "wc", "", "visible|hidden|absent", "IMAGE visible|hidden|absent", "",
                    &D::expectImage},
        CommandRule{"expect-int", "wi", "", "", "KEY V", "a stored whole number", &D::expectInt},
        CommandRule{"expect-bool", "wc", "", "true|false", "KEY true|false", "a stored switch", &D::expectBool},
        CommandRule{"expect-sound", "w", "", "", "NAME|none", "played since the last sound check", &D::expectSound},
        CommandRule{"sounds", "", "", "", "",
                    "the effects played since the last sound check, one a line (the check does not move)", &D::sounds},
        CommandRule{"expect-music", "w", "", "", "NAME|none", "the music playing now", &D::expectMusic},
        CommandRule{"until-exit", "", "s", "", "[S]", "the game closes itself within S (default 30)", &D::untilExit},
        CommandRule{"screenshot", "w", "", "", "FILE.png", "", &D::screenshot},
        CommandRule{"dump", "", "w", "", "[FILE]", "the scene tree as JSON", &D::dump},
        CommandRule{"tap-name", "w", "n", "", "NAME [N]", "tap the N-th visible node named NAME", &D::tapName},
        CommandRule{"tap-random", "n", "", "", "N", "N taps anywhere (their own generator, seeded by --seed)",
                    &D::tapRandom},
        CommandRule{"expect-name", "wc", "", "visible|hidden|absent", "NAME visible|hidden|absent", "", &D::expectName},
        CommandRule{"expect-text", "wc", "", "visible|hidden|absent", "TEXT visible|hidden|absent",
                    "a label showing exactly TEXT", &D::expectText},
        CommandRule{"grown-up", "c", "", "right|wrong|cancel", "right|wrong|cancel", "answer the grown-up check",
                    &D::grownUp},
        CommandRule{"expect-opened", "w", "", "", "ADDRESS|nothing", "opened once since the last check",
                    &D::expectOpened},
        CommandRule{"web", "c", "", "loaded|failed", "loaded|failed", "the scripted web view's page ends", &D::web},
        CommandRule{"web-link", "w", "", "", "ADDRESS", "the page follows a link", &D::webLink},
        CommandRule{"expect-web", "c", "w", "visible|hidden|absent", "visible|hidden|absent [ADDRESS]", "",
                    &D::expectWeb},
        CommandRule{"net-settle", "", "s", "", "[S]",
                    "up to S real seconds (default 10) for the downloads under way to end; no game time passes",
                    &D::netSettle},
        CommandRule{"expect-no-missing-assets", "", "", "", "", "no image, sound or font asked for so far was missing",
                    &D::expectNoMissingAssets},
    };
    return kTable;
}

std::span<const CommandRule> scriptCommands() { return ScriptDriver::commands(); }

}  // namespace host
