// The C entry surface over EmbeddedGame. A handle outlives its game: when a new game replaces
// it, the old handle stays valid and does nothing until the host destroys it.
#include "tarvo_klinik.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "c_host_bridge.h"
#include "embedded_game.h"
#include "lantern/log.h"

// Forwards each C call to the EmbeddedGame inside the handle, or answers 0 or does nothing when
// the handle is null or its game is gone. Input, frames and drawing reach the game through live()
// without a lock, because the header keeps them on the thread that also creates and destroys.
// Video answers take gLiveMutex instead, and endGame takes it too before it empties a handle.
// gLive remembers the handle tk_create must end before it starts the next game.
struct tk_game {
    std::unique_ptr<host::embed::EmbeddedGame> game;
};

namespace {

// Guards which handle holds the live game: the video answers may come from any thread.
std::mutex gLiveMutex;
// Does not own: the host frees the handle with tk_destroy. Null while no game runs.
tk_game* gLive = nullptr;

// Cuts the text to size - 1 bytes and adds the terminator: with size 4, "abcdef" is stored as
// "abc" and a zero byte. Size 0 must return first, or size - 1 would wrap to a huge count.
void copyError(const std::string& why, char* error, size_t size) {
    if (!error || size == 0) return;
    const size_t n = why.size() < size - 1 ? why.size() : size - 1;
    std::memcpy(error, why.data(), n);
    error[n] = '\0';
}

host::embed::EmbeddedGame* live(tk_game* handle) { return handle ? handle->game.get() : nullptr; }
const host::embed::EmbeddedGame* live(const tk_game* handle) { return handle ? handle->game.get() : nullptr; }

void endGame(tk_game* handle) {
    std::unique_ptr<host::embed::EmbeddedGame> ending;
    {
        std::lock_guard<std::mutex> lock(gLiveMutex);
        // Moving the pointer out under the lock means a video answer finds either the whole game
        // or none. On a handle that was already replaced this moves out null, so tk_destroy ends
        // nothing twice.
        ending = std::move(handle->game);
        if (gLive == handle) gLive = nullptr;
    }
    ending.reset();  // outside the lock: the game's end runs no video answer
}

void postVideo(tk_game* handle, bool success) {
    std::lock_guard<std::mutex> lock(gLiveMutex);
    if (auto* game = live(handle)) game->postVideoResult(success);
    else lantern::logLine("embed", "video answer for a game that has ended: ignored");
}

}  // namespace

extern "C" {

tk_game* tk_create(const tk_config* config, char* error, size_t error_size) {
    if (!config) {
        copyError("no configuration", error, error_size);
        return nullptr;
    }
    tk_game* previous = nullptr;
    {
        // The lock covers just this read, since endGame locks the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(gLiveMutex);
        previous = gLive;
    }
    if (previous) {
        lantern::logLine("embed", "a new game replaces the running one");
        endGame(previous);
    }
    std::string why;
    // The old game is already gone here, so a failed start leaves no game at all.
    auto game = host::embed::EmbeddedGame::start(*config, why);
    if (!game) {
        copyError(why, error, error_size);
        return nullptr;
    }
    auto* handle = new tk_game{std::move(game)};
    std::lock_guard<std::mutex> lock(gLiveMutex);
    gLive = handle;
    copyError("", error, error_size);
    return handle;
}

void tk_destroy(tk_game* game) {
    if (!game) return;
    endGame(game);
    delete game;
}

void tk_set_screen_size(tk_game* game, int width, int height) {
    if (auto* g = live(game)) g->setOutputSize(width, height);
}

void tk_touch(tk_game* game, int phase, float x, float y) {
    if (auto* g = live(game)) g->touch(phase, x, y);
}

void tk_key(tk_game* game, int code, int down) {
    if (auto* g = live(game)) g->key(code, down != 0);
}

void tk_accelerometer(tk_game* game, double x, double y, double z) {
    if (auto* g = live(game)) g->acceleration(x, y, z);
}

void tk_enter_background(tk_game* game) {
    if (auto* g = live(game)) g->enterBackground();
}

void tk_enter_foreground(tk_game* game) {
    if (auto* g = live(game)) g->enterForeground();
}

void tk_frame(tk_game* game, float dt) {
    if (auto* g = live(game)) g->frame(dt);
}

int tk_draw(tk_game* game, uint8_t* rgba, int width, int height, int stride) {
    auto* g = live(game);
    return g && g->draw(rgba, width, height, stride) ? 1 : 0;
}

void tk_video_success(tk_game* game) { postVideo(game, true); }

void tk_video_canceled(tk_game* game) { postVideo(game, false); }

int tk_exit_requested(const tk_game* game) {
    const auto* g = live(game);
    return g && g->exitRequested() ? 1 : 0;
}

size_t tk_scene_name(const tk_game* game, char* out, size_t capacity) {
    const auto* g = live(game);
    return host::embed::writeText(g ? g->sceneName() : std::string(), out, capacity);
}

int tk_saved_int(tk_game* game, const char* key) {
    auto* g = live(game);
    return g && key ? g->savedInt(key) : 0;
}

}  // extern "C"
