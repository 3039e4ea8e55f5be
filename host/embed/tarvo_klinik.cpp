// The C entry surface over EmbeddedGame. A handle is a number, never a pointer: the live games
// are kept in a registry under a lock, so a handle whose game has ended (destroyed, or replaced
// by a newer one) finds nothing there and every call with it does nothing, from any thread.
#include "tarvo_klinik.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "c_host_bridge.h"
#include "embedded_game.h"
#include "lantern/log.h"

namespace {

using host::embed::EmbeddedGame;

// Which handle holds which game. The video answers may come from any thread: they post under
// this lock, and a game leaves the registry under it before it ends.
std::mutex gRegistryMutex;
std::map<uintptr_t, std::unique_ptr<EmbeddedGame>> gGames;
// Handles are never reused in a process, so a stale one can never name a newer game. Odd, so no
// handle is ever a real, aligned address either.
uintptr_t gNextHandle = 0x7c01;

uintptr_t idOf(const tk_game* handle) { return reinterpret_cast<uintptr_t>(handle); }

// Cuts the text to size - 1 bytes and adds the terminator: with size 4, "abcdef" is stored as
// "abc" and a zero byte. Size 0 must return first, or size - 1 would wrap to a huge count.
void copyError(const std::string& why, char* error, size_t size) {
    if (!error || size == 0) return;
    const size_t n = why.size() < size - 1 ? why.size() : size - 1;
    std::memcpy(error, why.data(), n);
    error[n] = '\0';
}

// The game's thread only: the pointer stays valid until that thread ends the game.
EmbeddedGame* live(const tk_game* handle) {
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    auto it = gGames.find(idOf(handle));
    return it == gGames.end() ? nullptr : it->second.get();
}

// Takes the game out of the registry (so no answer reaches it any more) and ends it outside the
// lock: its end runs no video answer.
void endGame(uintptr_t id) {
    std::unique_ptr<EmbeddedGame> ending;
    {
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        auto it = gGames.find(id);
        if (it == gGames.end()) return;
        ending = std::move(it->second);
        gGames.erase(it);
    }
    ending.reset();
}

void postVideo(const tk_game* handle, bool success) {
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    auto it = gGames.find(idOf(handle));
    if (it != gGames.end()) it->second->postVideoResult(success);
}

}  // namespace

extern "C" {

tk_game* tk_create(const tk_config* config, char* error, size_t error_size) {
    if (!config) {
        copyError("no configuration", error, error_size);
        return nullptr;
    }
    uintptr_t previous = 0;
    {
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        if (!gGames.empty()) previous = gGames.begin()->first;
    }
    if (previous) {
        lantern::logLine("embed", "a new game replaces the running one");
        endGame(previous);
    }
    std::string why;
    auto game = EmbeddedGame::start(*config, why);
    if (!game) {
        copyError(why, error, error_size);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    const uintptr_t id = gNextHandle;
    gNextHandle += 2;
    gGames.emplace(id, std::move(game));
    copyError("", error, error_size);
    return reinterpret_cast<tk_game*>(id);
}

void tk_destroy(tk_game* game) { endGame(idOf(game)); }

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
