/* The game as a library a foreign host (a phone app) drives: one game at a time behind an opaque
 * handle, fed screen, touches, keys, tilt and the lifecycle, advanced a frame at a time, its
 * pictures read back as pixels. No window and no audio device: the picture comes from the
 * off-screen renderer, sounds go to the silent recording engine.
 *
 * Every call comes from one thread, the game's (the one that created it), except
 * tk_video_success and tk_video_canceled, which any thread may call: their answers are held and
 * reach the game at the start of the next frame; when several come between two frames, only the
 * last one does.
 *
 * A handle is a name, not an address. Once its game has ended (tk_destroy, or a newer tk_create
 * that replaced it), every call with it does nothing and returns 0, false or "" -- from any
 * thread for the two video calls, and a second tk_destroy too. Handles are never reused.
 *
 * What the host hands in is bounded: a frame step that is negative or not finite is no step, and
 * one longer than 0.1 s counts as 0.1 s; output sizes run from 1x1 to 7680x4320 pixels (width at
 * most 7680, height at most 4320), larger ones are refused. The game is landscape: an output
 * narrower than its 4:3 design area (a portrait one included) is accepted and shows the whole
 * design area letterboxed, with black bars above and below. */
#ifndef TARVO_KLINIK_H
#define TARVO_KLINIK_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define TK_API __attribute__((visibility("default")))
#else
#define TK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tk_game tk_game;

/* The host's answers to the game's questions (device facts, links, analytics, rewarded video).
 * Any pointer may be null: the game then gets 0, false or "" and goes on. user comes back as
 * the first argument of every call. Called on the game's thread, during tk_create and tk_frame
 * (and the input calls). */
typedef struct tk_host {
    void* user;
    int (*device_capability_code)(void* user); /* 1: a low-end device (half-size art) */
    /* UTF-8, kept valid by the host until its next package_name call; null: no answer. */
    const char* (*package_name)(void* user);
    int (*has_internet_access)(void* user);
    int (*is_tablet)(void* user);
    void (*show_rate)(void* user);
    void (*show_mail)(void* user);
    void (*open_other_app)(void* user, const char* id);
    int (*open_url)(void* user, const char* address); /* nonzero when it opened */
    void (*log_screen)(void* user, const char* name);
    void (*log_event)(void* user, const char* a, const char* b);
    /* provider 0 AdMob, 1 Unity; the answer to show comes later through tk_video_*. */
    int (*is_rewarded_video_loaded)(void* user, int provider);
    void (*show_rewarded_video)(void* user, int provider);
} tk_host;

typedef struct tk_config {
    const char* data_dir;   /* writable folder for the saved progress and logs (required) */
    const char* assets_dir; /* the generated asset tree (required) */
    int screen_width;       /* pixels; fixes the logical screen: 768 points high, the aspect kept */
                            /* (at least 4:3: a narrower output is letterboxed) */
    int screen_height;
    unsigned seed;            /* the game's random draws */
    const char* promo_server; /* cross-promotion server; null or "": none */
    const tk_host* host;      /* copied; null: a host that answers nothing */
} tk_config;

enum { TK_TOUCH_DOWN = 0, TK_TOUCH_MOVE = 1, TK_TOUCH_UP = 2, TK_TOUCH_CANCEL = 3 };
enum { TK_KEY_BACK = 6 };

/* Starts the game (the launch runs here, its first scene at the first frame). Null when it
 * cannot start, with the reason in error (up to error_size bytes, terminated). A game that still
 * exists is destroyed first: there is one at a time. */
TK_API tk_game* tk_create(const tk_config* config, char* error, size_t error_size);
/* Ends the game and everything it kept in the process; the saved progress stays on disk. */
TK_API void tk_destroy(tk_game* game);

/* A new output size in pixels; the logical screen keeps its size and the picture is
 * letterboxed into the new one. A size out of bounds is ignored (logged). */
TK_API void tk_set_screen_size(tk_game* game, int width, int height);
/* Touch phases at a pixel of the output (origin top-left, y down, as screens report them). */
TK_API void tk_touch(tk_game* game, int phase, float x, float y);
TK_API void tk_key(tk_game* game, int code, int down);
/* One accelerometer sample in g. */
TK_API void tk_accelerometer(tk_game* game, double x, double y, double z);
TK_API void tk_enter_background(tk_game* game);
TK_API void tk_enter_foreground(tk_game* game);

/* Advances the game by dt seconds (the host's frame time; 1/60 on a steady display). */
TK_API void tk_frame(tk_game* game, float dt);
/* Draws the current frame into rgba (width x height pixels, r g b a bytes, stride bytes a row,
 * top row first), letterboxed with black bars. 0 when the arguments do not fit (or the size
 * is out of bounds). */
TK_API int tk_draw(tk_game* game, uint8_t* rgba, int width, int height, int stride);

/* The rewarded video's outcome. Any thread. */
TK_API void tk_video_success(tk_game* game);
TK_API void tk_video_canceled(tk_game* game);

/* Nonzero once the game has closed itself (the goodbye): the host ends the app. */
TK_API int tk_exit_requested(const tk_game* game);
/* For the host's log and tests: the running screen's class name ("" during a transition).
 * Writes up to capacity bytes (not terminated) and returns the full length. */
TK_API size_t tk_scene_name(const tk_game* game, char* out, size_t capacity);
/* For tests: a protected value as saved on disk (0 when there is none). */
TK_API int tk_saved_int(tk_game* game, const char* key);

#ifdef __cplusplus
}
#endif

#endif
