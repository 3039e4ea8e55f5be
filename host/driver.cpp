// The driver's run of a script, and its checks of screen, sound and store.
#include "driver.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "lantern/audio.h"
#include "lantern/node.h"
#include "lantern/screenshot.h"
#include "lantern/stage.h"
#include "scene_dump.h"

namespace host {
namespace {

// Plays a test script against the game and turns the outcome into an exit status. Commands from a
// file are parsed before any of them runs, while those from a stream run as they are read; both
// paths go through run and stop at the first failure or when the game closes. Game time moves only
// through step, which remembers that the game has closed and then refuses further frames. The
// checks read the current scene, values and audio, and the effect checks share one position in the
// list of played effects, so their order in a script matters.
std::string withoutOgg(const std::string& path) {
    const std::string ext = ".ogg";
    if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0) {
        return path.substr(0, path.size() - ext.size());
    }
    return path;
}

// Visits nodes in drawing order: children with z < 0, the node itself, then the other children.
void forEachInDrawingOrder(lantern::Node* n, const std::function<void(lantern::Node*)>& fn) {
    const auto& kids = n->children();
    // One index serves both loops: the second goes on where the first stopped. This relies on
    // children being in ascending z order. With z values -1, 0 and 2 the visits are -1, the node
    // itself, 0, 2; a negative child placed after a non-negative one would be visited after its
    // parent.
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) forEachInDrawingOrder(kids[i].get(), fn);
    fn(n);
    for (; i < kids.size(); ++i) forEachInDrawingOrder(kids[i].get(), fn);
}

}  // namespace

ScriptDriver::ScriptDriver(Runtime& runtime) : rt_(runtime) {}

int ScriptDriver::runFile(const std::string& path) {
    std::error_code ec;
    // The overload with an error code does not throw; a missing or unreadable path simply comes
    // out as not regular. Testing first also gives a directory a clear message, since opening one
    // as a stream can succeed and fail only on reading.
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::printf("ERROR: script %s is not a regular file\n", path.c_str());
        return kMalformed;
    }
    std::ifstream in(path);
    if (!in) {
        std::printf("ERROR: cannot read script %s\n", path.c_str());
        return kMalformed;
    }
    std::vector<ScriptCommand> commands;
    std::string error;
    for (int line = 1;; ++line) {
        auto next = readScriptCommand(in, line, error);
        if (next.end) break;
        // Tested after the end test, so a script of exactly kMaxScriptLines lines still passes.
        // Every line read counts, including those that yield no command.
        if (size_t(line) > kMaxScriptLines) {
            std::printf("ERROR %d: more than %zu lines\n", line, kMaxScriptLines);
            return kMalformed;
        }
        auto& cmd = next.command;
        if (!error.empty()) {
            std::printf("ERROR %d: %s\n", line, error.c_str());
            return kMalformed;
        }
        // A line may be valid and still hold no command; it is skipped, yet the line number goes
        // on counting, so messages match the file.
        if (cmd) commands.push_back(*cmd);
    }
    // The loop also ends when reading breaks off. Without this test a script cut short by a read
    // error would run as if it were complete and could pass.
    if (in.bad()) {
        std::printf("ERROR: cannot read script %s\n", path.c_str());
        return kMalformed;
    }
    for (const auto& cmd : commands) {
        Outcome o = run(cmd);
        // Both branches end in kFailed. Going through endOfRun adds the game's own reason for
        // stopping to the message that the command has already printed.
        if (o == Outcome::Failed) return rt_.failure().empty() ? kFailed : endOfRun();
        // A game that closes ends the script without running the remaining commands. Whether that
        // counts as a pass is decided by endOfRun.
        if (o == Outcome::Exited) break;
    }
    return endOfRun();
}

int ScriptDriver::runStream(std::istream& in) {
    std::string error;
    for (int line = 1;; ++line) {
        auto next = readScriptCommand(in, line, error);
        if (next.end) break;
        auto& cmd = next.command;
        // Unlike in a file, the commands before a malformed line have already run by now and their
        // effects remain.
        if (!error.empty()) {
            std::printf("ERROR %d: %s\n", line, error.c_str());
            std::fflush(stdout);
            return kMalformed;
        }
        if (!cmd) continue;
        Outcome o = run(*cmd);
        std::printf("OK %d\n", line);
        // Standard output is usually fully buffered when it goes to a pipe. Without the flush a
        // program that waits for this reply before sending its next line would wait forever.
        std::fflush(stdout);
        if (o == Outcome::Failed) return rt_.failure().empty() ? kFailed : endOfRun();
        if (o == Outcome::Exited) break;
    }
    return endOfRun();
}

int ScriptDriver::endOfRun() {
    // An exit the game asked for is a pass; only a recorded failure text turns it into a failed
    // run.
    if (rt_.failure().empty()) return kPassed;
    std::printf("FAIL: the game stopped: %s\n", rt_.failure().c_str());
    std::fflush(stdout);
    return kFailed;
}

ScriptDriver::Outcome ScriptDriver::fail(const ScriptCommand& cmd, const std::string& why) {
    std::printf("FAIL %d: %s\n", cmd.line, why.c_str());
    std::fflush(stdout);
    return Outcome::Failed;
}

bool ScriptDriver::step() {
    // Once the game has closed no more frames are run, however often callers ask.
    if (exited_) return false;
    rt_.frame();
    // The frame that requests the exit has been run in full, but already returns false, so callers
    // stop at once.
    if (rt_.exitRequested()) exited_ = true;
    return !exited_;
}

bool ScriptDriver::advance(float seconds) {
    // Rounds to the nearest whole frame, so a time shorter than half a frame runs none and returns
    // true, even if the game has already closed.
    long frames = std::lround(double(seconds) / Runtime::kFrameSeconds);
    for (long i = 0; i < frames; ++i) {
        if (!step()) return false;
    }
    return true;
}

bool ScriptDriver::advanceUntil(float limit, const std::function<bool()>& done) {
    long frames = std::lround(double(limit) / Runtime::kFrameSeconds);
    // The condition is tested before each frame, so one that already holds costs no game time. A
    // limit of 0 still gives one frame: test, step, then the final test after the loop.
    for (long i = 0; i <= frames; ++i) {
        if (done()) return true;
        // If the game closes during the wait the result is false, without testing the condition
        // again.
        if (!step()) return false;
    }
    return done();
}

lantern::Node* ScriptDriver::findImage(const std::string& image, int nth, bool visibleOnly) const {
    lantern::Node* root = rt_.stage().runningScene();
    if (!root) return nullptr;
    lantern::Node* found = nullptr;
    int seen = 0;
    forEachInDrawingOrder(root, [&](lantern::Node* n) {
        // The walk cannot be broken off, so after a hit the remaining nodes are merely passed
        // over. Without the test on found, the count would go on for nothing.
        if (found || n->imageName() != image) return;
        if (visibleOnly && !n->isVisibleInTree()) return;
        // Counting starts at 1 and takes in only nodes that passed the tests above, so with
        // visibleOnly hidden copies do not use up a number. An nth of 0 finds nothing.
        if (++seen == nth) found = n;
    });
    return found;
}

bool ScriptDriver::soundPlayedSinceLastCheck(const std::string& name) {
    // Only the recording engine keeps a list of what was played. With another engine this reports
    // false, so an expected sound counts as not played.
    auto* rec = dynamic_cast<lantern::RecordingSoundEngine*>(&rt_.sound());
    if (!rec) return false;
    const auto& played = rec->playedEffects();
    bool found = false;
    for (size_t i = soundsChecked_; i < played.size(); ++i) {
        if (withoutOgg(played[i].path) == name) found = true;
    }
    // The position moves to the end whether or not the name was found. If a and b were played, a
    // check for b passes and consumes both, so a following check for a fails.
    soundsChecked_ = played.size();
    return found;
}

std::string ScriptDriver::firstSoundSinceLastCheck() {
    auto* rec = dynamic_cast<lantern::RecordingSoundEngine*>(&rt_.sound());
    if (!rec) return {};
    const auto& played = rec->playedEffects();
    // Must be read before the position moves on the next line. An empty text stands for no effect
    // at all, which is what the check for "none" tests.
    const std::string first = soundsChecked_ < played.size() ? withoutOgg(played[soundsChecked_].path) : "";
    soundsChecked_ = played.size();
    return first;
}

std::string ScriptDriver::musicNow() const {
    auto* rec = dynamic_cast<lantern::RecordingSoundEngine*>(&rt_.sound());
    // Any state but Playing gives "none", even if the engine still holds the path of a track.
    if (!rec || rec->musicState() != lantern::MusicState::Playing) return "none";
    return withoutOgg(rec->musicPath());
}

ScriptDriver::Outcome ScriptDriver::expectScene(const ScriptCommand& c) {
    return rt_.sceneName() == c.args[0] ? Outcome::Ok : fail(c, "scene is '" + rt_.sceneName() + "', not " + c.args[0]);
}

ScriptDriver::Outcome ScriptDriver::expectImage(const ScriptCommand& c) {
    const std::string& want = c.args[1];
    lantern::Node* any = findImage(c.args[0], 1, false);
    lantern::Node* shown = findImage(c.args[0], 1, true);
    // Any visible copy makes the image "visible", even when another copy is hidden. "hidden" means
    // that copies exist but none of them shows.
    std::string is = shown ? "visible" : any ? "hidden" : "absent";
    return is == want ? Outcome::Ok : fail(c, c.args[0] + " is " + is + ", not " + want);
}

ScriptDriver::Outcome ScriptDriver::expectInt(const ScriptCommand& c) {
    int have = rt_.hooks().readInt(c.args[0]);
    int want = c.integer(1);
    return have == want ? Outcome::Ok
                        : fail(c, c.args[0] + " is " + std::to_string(have) + ", not " + std::to_string(want));
}

ScriptDriver::Outcome ScriptDriver::expectBool(const ScriptCommand& c) {
    bool have = rt_.hooks().readBool(c.args[0]);
    bool want = c.args[1] == "true";
    return have == want ? Outcome::Ok : fail(c, c.args[0] + " is " + (have ? "true" : "false") + ", not " + c.args[1]);
}

ScriptDriver::Outcome ScriptDriver::expectSound(const ScriptCommand& c) {
    if (c.args[0] == "none") {
        const std::string first = firstSoundSinceLastCheck();
        return first.empty() ? Outcome::Ok : fail(c, first + " was played");
    }
    return soundPlayedSinceLastCheck(c.args[0]) ? Outcome::Ok : fail(c, c.args[0] + " was not played");
}

ScriptDriver::Outcome ScriptDriver::sounds(const ScriptCommand&) {
    if (auto* rec = dynamic_cast<lantern::RecordingSoundEngine*>(&rt_.sound())) {
        const auto& played = rec->playedEffects();
        // Lists the effects without moving the shared position, so printing them does not change
        // what the next sound check sees.
        for (size_t i = soundsChecked_; i < played.size(); ++i) std::printf("%s\n", withoutOgg(played[i].path).c_str());
    }
    std::fflush(stdout);
    return Outcome::Ok;
}

ScriptDriver::Outcome ScriptDriver::expectMusic(const ScriptCommand& c) {
    std::string now = musicNow();
    return now == c.args[0] ? Outcome::Ok : fail(c, "music is " + now + ", not " + c.args[0]);
}

ScriptDriver::Outcome ScriptDriver::screenshot(const ScriptCommand& c) {
    auto& stage = rt_.stage();
    return lantern::saveStageScreenshot(stage, c.args[0], stage.pixelsPerPoint())
               ? Outcome::Ok
               : fail(c, "cannot write " + c.args[0]);
}

ScriptDriver::Outcome ScriptDriver::dump(const ScriptCommand& c) {
    auto& stage = rt_.stage();
    DumpHeader h{stage.time(), rt_.sceneName(), stage.visibleSize().width, stage.visibleSize().height};
    std::string json = dumpSceneJson(h, stage.runningScene());
    // Without a file name the dump goes to standard output, flushed so that a waiting reader gets
    // all of it.
    if (c.args.empty()) {
        std::printf("%s\n", json.c_str());
        std::fflush(stdout);
        return Outcome::Ok;
    }
    std::ofstream out(c.args[0], std::ios::binary | std::ios::trunc);
    out << json << '\n';
    // Closing before the test matters: buffered text may reach the disk only now, and a failure
    // then, such as a full disk, would go unseen if the stream were tested earlier.
    out.close();
    return out ? Outcome::Ok : fail(c, "cannot write " + c.args[0]);
}

}  // namespace host
