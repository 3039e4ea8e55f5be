// One game inside a foreign host: the desktop's Runtime with the host's bridge, the off-screen
// renderer and the letterbox between the host's output pixels and the logical screen.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "lantern/renderer.h"
#include "platform/letterbox.h"
#include "runtime.h"
#include "tarvo_klinik.h"

namespace host::embed {

class EmbeddedGame {
public:
    // Null, with why, when the game cannot start.
    static std::unique_ptr<EmbeddedGame> start(const tk_config& config, std::string& why);
    ~EmbeddedGame() = default;
    EmbeddedGame(const EmbeddedGame&) = delete;
    EmbeddedGame& operator=(const EmbeddedGame&) = delete;

    void setOutputSize(int width, int height);
    void touch(int phase, float x, float y);
    void key(int code, bool down);
    void acceleration(double x, double y, double z);
    void enterBackground();
    void enterForeground();
    // Hands over the video answer held since the last frame, then advances by dt: a negative or
    // non-finite step is none, a long one at most kMaxFrameSeconds.
    void frame(float dt);
    bool draw(uint8_t* rgba, int width, int height, int stride);
    // Any thread. Answers that come between two frames are one: the last one wins.
    void postVideoResult(bool success);

    bool exitRequested() const { return runtime_.exitRequested(); }
    std::string sceneName() const { return runtime_.sceneName(); }
    int savedInt(const std::string& key);

private:
    EmbeddedGame(const Options& options, const tk_config& config);
    void deliverVideoResult();

    Runtime runtime_;
    lantern::Size logical_;
    lantern::platform::Letterbox box_;
    std::unique_ptr<lantern::Renderer> renderer_;
    float rendererScale_ = 0;
    bool touching_ = false;
    std::mutex videoMutex_;
    std::optional<bool> videoResult_;  // success or cancel, the last one since the last frame
};

}  // namespace host::embed
