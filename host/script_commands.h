// The script driver's commands, one row each: name, required and optional argument kinds, the
// choices of its 'c' arguments, the arguments as the help shows them, its help ("" when the
// arguments say it), and the driver's handler. The parser (script.cpp) and the help
// (script_help.cpp) read the rows' words; the driver (driver_commands.cpp) their handlers.
//
// Argument kinds, one letter each: s seconds, p a coordinate in points, g an acceleration in g, i
// a whole number (a stored value), k a count from 1, n a word read as a count, w a word (image,
// key, file, scene name), c a word from the choices ('|'-separated, a space before the next 'c').
#pragma once

// clang-format off
#define TK_SCRIPT_COMMANDS(X) \
    X("wait", "s", "", "", "S", "let S seconds of game time pass", wait) \
    X("until-scene", "w", "s", "", "NAME [S]", "wait until NAME runs (at most S, default 30)", untilScene) \
    X("expect-scene", "w", "", "", "NAME", "the running scene is NAME", expectScene) \
    X("tap", "pp", "", "", "X Y", "touch and let go at X Y", tap) \
    X("tap-image", "w", "k", "", "IMAGE [N]", "tap the N-th visible sprite showing IMAGE", tapImage) \
    X("down", "pp", "", "", "X Y", "a touch begins", down) \
    X("move", "pp", "", "", "X Y", "the touch moves", move) \
    X("up", "pp", "", "", "X Y", "the touch ends", up) \
    X("drag", "pppp", "s", "", "X1 Y1 X2 Y2 [S]", "a touch carried in a line (default 0.5 s)", drag) \
    X("drag-image", "wpp", "s", "", "IMAGE X Y [S]", "a drag from IMAGE's centre", dragImage) \
    X("back", "", "", "", "", "the back key", back) \
    X("tilt", "gg", "s", "", "AX AY [S]", "the device tilted for S seconds (default 1)", tilt) \
    X("key", "cc", "", "Up|Down|Left|Right|Back down|up", "KEY down|up", "the window's keys (a held arrow tilts)", key) \
    X("background", "", "", "", "", "the game sent to the background", background) \
    X("foreground", "", "", "", "", "and back", foreground) \
    X("video", "c", "", "success|cancel", "success|cancel", "the rewarded video's answer", video) \
    X("expect-image", "wc", "", "visible|hidden|absent", "IMAGE visible|hidden|absent", "", expectImage) \
    X("expect-int", "wi", "", "", "KEY V", "a stored whole number", expectInt) \
    X("expect-bool", "wc", "", "true|false", "KEY true|false", "a stored switch", expectBool) \
    X("expect-sound", "w", "", "", "NAME|none", "played since the last sound check", expectSound) \
    X("sounds", "", "", "", "", "the effects played since the last sound check, one a line (the check does not move)", sounds) \
    X("expect-music", "w", "", "", "NAME|none", "the music playing now", expectMusic) \
    X("until-exit", "", "s", "", "[S]", "the game closes itself within S (default 30)", untilExit) \
    X("screenshot", "w", "", "", "FILE.png", "", screenshot) \
    X("dump", "", "w", "", "[FILE]", "the scene tree as JSON", dump) \
    X("tap-name", "w", "n", "", "NAME [N]", "tap the N-th visible node named NAME", tapName) \
    X("tap-random", "n", "", "", "N", "N taps anywhere (their own generator, seeded by --seed)", tapRandom) \
    X("expect-name", "wc", "", "visible|hidden|absent", "NAME visible|hidden|absent", "", expectName) \
    X("expect-text", "wc", "", "visible|hidden|absent", "TEXT visible|hidden|absent", "a label showing exactly TEXT", expectText) \
    X("grown-up", "c", "", "right|wrong|cancel", "right|wrong|cancel", "answer the grown-up check", grownUp) \
    X("expect-opened", "w", "", "", "ADDRESS|nothing", "opened once since the last check", expectOpened) \
    X("web", "c", "", "loaded|failed", "loaded|failed", "the scripted web view's page ends", web) \
    X("web-link", "w", "", "", "ADDRESS", "the page follows a link", webLink) \
    X("expect-web", "c", "w", "visible|hidden|absent", "visible|hidden|absent [ADDRESS]", "", expectWeb) \
    X("net-settle", "", "s", "", "[S]", "up to S real seconds (default 10) for the downloads under way to end; no game time passes", netSettle) \
    X("expect-no-missing-assets", "", "", "", "", "no image, sound or font asked for so far was missing", expectNoMissingAssets)
// clang-format on
