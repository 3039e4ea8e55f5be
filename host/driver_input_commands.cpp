// Driver commands that move the game: waiting, touches, keys, tilt, background and the video's
// answer.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "driver.h"
#include "lantern/events.h"
#include "lantern/node.h"
#include "lantern/stage.h"

namespace host {
namespace {

// Seconds that stand in when a script line leaves out its optional last number.
constexpr float kDefaultUntil = 30;
constexpr float kDefaultDragSeconds = 0.5f;
constexpr float kDefaultTiltSeconds = 1;

// %g drops trailing zeros, so a limit of 30 reads "30" in a failure message, not "30.000000". Its
// six significant digits fit easily in the buffer.
std::string formatNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

}  // namespace

ScriptDriver::Outcome ScriptDriver::wait(const ScriptCommand& c) {
    return advance(c.number(0)) ? Outcome::Ok : Outcome::Exited;
}

ScriptDriver::Outcome ScriptDriver::untilScene(const ScriptCommand& c) {
    const float limit = c.numberOr(1, kDefaultUntil);
    const std::string& want = c.args[0];
    const bool reached = advanceUntil(limit, [&] { return rt_.sceneName() == want; });
    // Tested before reached, so a game that closed while waiting gets its own message instead of a
    // scene mismatch.
    if (exited_) return fail(c, "the game closed before " + want);
    if (!reached)
        return fail(c, "scene is '" + rt_.sceneName() + "', not " + want + " after " + formatNumber(limit) + " s");
    return Outcome::Ok;
}

ScriptDriver::Outcome ScriptDriver::untilExit(const ScriptCommand& c) {
    const float limit = c.numberOr(0, kDefaultUntil);
    // The result is not needed, as exited_ itself is the answer. Here the game closing is the
    // hoped-for end, and running out of time is the failure.
    advanceUntil(limit, [&] { return exited_; });
    return exited_ ? Outcome::Exited : fail(c, "the game did not close itself within " + formatNumber(limit) + " s");
}

// The step between down and up gives the game a frame with the finger held. If the game closes in
// that frame, the up is not sent.
ScriptDriver::Outcome ScriptDriver::tapAt(lantern::Vec2 at) {
    rt_.stage().touchDown(at);
    if (!step()) return Outcome::Exited;
    rt_.stage().touchUp(at);
    return stepped();
}

ScriptDriver::Outcome ScriptDriver::tap(const ScriptCommand& c) { return tapAt({c.number(0), c.number(1)}); }

ScriptDriver::Outcome ScriptDriver::tapImage(const ScriptCommand& c) {
    lantern::Node* n = findImage(c.args[0], int(c.numberOr(1, 1)), true);
    if (!n) return fail(c, "no visible " + c.args[0]);
    // The centre is worked out once, before the touch, so the tap does not follow a node that
    // moves during the held frame.
    return tapAt(n->worldBoundingBox().center());
}

// Leaves the finger down when the command ends, so a script can build its own gesture from down,
// move and up with waits in between.
ScriptDriver::Outcome ScriptDriver::down(const ScriptCommand& c) {
    rt_.stage().touchDown({c.number(0), c.number(1)});
    return stepped();
}

ScriptDriver::Outcome ScriptDriver::move(const ScriptCommand& c) {
    rt_.stage().touchMove({c.number(0), c.number(1)});
    return stepped();
}

ScriptDriver::Outcome ScriptDriver::up(const ScriptCommand& c) {
    rt_.stage().touchUp({c.number(0), c.number(1)});
    return stepped();
}

// The 2 is where the target starts: args 0 and 1 are the start point, 2 and 3 the target, 4 the
// optional seconds.
ScriptDriver::Outcome ScriptDriver::drag(const ScriptCommand& c) { return dragFrom({c.number(0), c.number(1)}, c, 2); }

// The image name takes one argument where drag has two, so the target starts at index 1 and the
// optional seconds sit at index 3.
ScriptDriver::Outcome ScriptDriver::dragImage(const ScriptCommand& c) {
    lantern::Node* n = findImage(c.args[0], 1, true);
    if (!n) return fail(c, "no visible " + c.args[0]);
    return dragFrom(n->worldBoundingBox().center(), c, 1);
}

// A touch from `from` to the point at args[next], args[next + 1], moved once a frame for the
// seconds at args[next + 2].
ScriptDriver::Outcome ScriptDriver::dragFrom(lantern::Vec2 from, const ScriptCommand& c, size_t next) {
    auto& stage = rt_.stage();
    const lantern::Vec2 to{c.number(next), c.number(next + 1)};
    const float seconds = c.numberOr(next + 2, kDefaultDragSeconds);
    // At least one move, so a drag of zero seconds still gets to its target instead of skipping
    // the loop.
    const long frames = std::max(1L, std::lround(double(seconds) / Runtime::kFrameSeconds));
    stage.touchDown(from);
    if (!step()) return Outcome::Exited;
    for (long i = 1; i <= frames; ++i) {
        // Each point is computed from the start rather than added to the last one, so rounding
        // does not build up. With 4 frames the fractions are 1/4, 1/2, 3/4 and 1, so the finger is
        // at the target a frame before it lifts.
        stage.touchMove(from + (to - from) * (float(i) / float(frames)));
        if (!step()) return Outcome::Exited;
    }
    stage.touchUp(to);
    return stepped();
}

// Down and up go out in the same frame, unlike a tap, which holds for one.
ScriptDriver::Outcome ScriptDriver::back(const ScriptCommand&) {
    rt_.stage().keyDown(lantern::kKeyBack);
    rt_.stage().keyUp(lantern::kKeyBack);
    return stepped();
}

ScriptDriver::Outcome ScriptDriver::tilt(const ScriptCommand& c) {
    const long frames = std::max(1L, std::lround(double(c.numberOr(2, kDefaultTiltSeconds)) / Runtime::kFrameSeconds));
    for (long i = 0; i < frames; ++i) {
        // The same sample is repeated before every step, so the tilt holds for the whole time. No
        // level sample follows, so a script that wants one sends another tilt.
        rt_.stage().acceleration(c.number(0), c.number(1), 0);
        if (!step()) return Outcome::Exited;
    }
    return Outcome::Ok;
}

ScriptDriver::Outcome ScriptDriver::key(const ScriptCommand& c) {
    static const std::pair<const char*, int> kKeys[] = {{"Up", lantern::kKeyUp},
                                                        {"Down", lantern::kKeyDown},
                                                        {"Left", lantern::kKeyLeft},
                                                        {"Right", lantern::kKeyRight},
                                                        {"Back", lantern::kKeyBack}};
    // A name not in the table sends no key but still lets a frame pass. Any second word other than
    // "down" counts as a release.
    for (const auto& [keyName, code] : kKeys) {
        if (c.args[0] != keyName) continue;
        if (c.args[1] == "down") rt_.keyDown(code);
        else rt_.keyUp(code);
    }
    return stepped();
}

ScriptDriver::Outcome ScriptDriver::background(const ScriptCommand&) {
    rt_.enterBackground();
    return stepped();
}

ScriptDriver::Outcome ScriptDriver::foreground(const ScriptCommand&) {
    rt_.enterForeground();
    return stepped();
}

ScriptDriver::Outcome ScriptDriver::video(const ScriptCommand& c) {
    // Does nothing without a hook. The step that follows gives the game a frame to react to the
    // answer.
    if (rt_.hooks().videoResult) rt_.hooks().videoResult(c.args[0] == "success");
    return stepped();
}

}  // namespace host
