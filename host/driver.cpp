// Script commands against the running game: input, waiting, and checks of screen, sound and store.
#include "driver.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

#include "lantern/audio.h"
#include "lantern/events.h"
#include "lantern/node.h"
#include "lantern/screenshot.h"
#include "lantern/stage.h"
#include "scene_dump.h"

namespace host {
namespace {

constexpr float kDefaultUntil = 30;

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
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) forEachInDrawingOrder(kids[i].get(), fn);
    fn(n);
    for (; i < kids.size(); ++i) forEachInDrawingOrder(kids[i].get(), fn);
}

std::string formatNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

}  // namespace

ScriptDriver::ScriptDriver(Runtime& runtime) : rt_(runtime) {}

int ScriptDriver::runFile(const std::string& path) {
    std::error_code ec;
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
        if (size_t(line) > kMaxScriptLines) {
            std::printf("ERROR %d: more than %zu lines\n", line, kMaxScriptLines);
            return kMalformed;
        }
        auto& cmd = next.command;
        if (!error.empty()) {
            std::printf("ERROR %d: %s\n", line, error.c_str());
            return kMalformed;
        }
        if (cmd) commands.push_back(*cmd);
    }
    if (in.bad()) {
        std::printf("ERROR: cannot read script %s\n", path.c_str());
        return kMalformed;
    }
    for (const auto& cmd : commands) {
        Outcome o = run(cmd);
        if (o == Outcome::Failed) return rt_.failure().empty() ? kFailed : endOfRun();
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
        if (!error.empty()) {
            std::printf("ERROR %d: %s\n", line, error.c_str());
            std::fflush(stdout);
            return kMalformed;
        }
        if (!cmd) continue;
        Outcome o = run(*cmd);
        std::printf("OK %d\n", line);
        std::fflush(stdout);
        if (o == Outcome::Failed) return rt_.failure().empty() ? kFailed : endOfRun();
        if (o == Outcome::Exited) break;
    }
    return endOfRun();
}

int ScriptDriver::endOfRun() {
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
    if (exited_) return false;
    rt_.frame();
    if (rt_.exitRequested()) exited_ = true;
    return !exited_;
}

bool ScriptDriver::advance(float seconds) {
    long frames = std::lround(double(seconds) / Runtime::kFrameSeconds);
    for (long i = 0; i < frames; ++i) {
        if (!step()) return false;
    }
    return true;
}

bool ScriptDriver::advanceUntil(float limit, const std::function<bool()>& done) {
    long frames = std::lround(double(limit) / Runtime::kFrameSeconds);
    for (long i = 0; i <= frames; ++i) {
        if (done()) return true;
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
        if (found || n->imageName() != image) return;
        if (visibleOnly && !n->isVisibleInTree()) return;
        if (++seen == nth) found = n;
    });
    return found;
}

bool ScriptDriver::soundPlayedSinceLastCheck(const std::string& name) {
    auto* rec = dynamic_cast<lantern::RecordingSoundEngine*>(&rt_.sound());
    if (!rec) return false;
    const auto& played = rec->playedEffects();
    bool found = false;
    for (size_t i = soundsChecked_; i < played.size(); ++i) {
        if (withoutOgg(played[i].path) == name) found = true;
    }
    soundsChecked_ = played.size();
    return found;
}

std::string ScriptDriver::firstSoundSinceLastCheck() {
    auto* rec = dynamic_cast<lantern::RecordingSoundEngine*>(&rt_.sound());
    if (!rec) return {};
    const auto& played = rec->playedEffects();
    const std::string first = soundsChecked_ < played.size() ? withoutOgg(played[soundsChecked_].path) : "";
    soundsChecked_ = played.size();
    return first;
}

std::string ScriptDriver::musicNow() const {
    auto* rec = dynamic_cast<lantern::RecordingSoundEngine*>(&rt_.sound());
    if (!rec || rec->musicState() != lantern::MusicState::Playing) return "none";
    return withoutOgg(rec->musicPath());
}

ScriptDriver::Outcome ScriptDriver::run(const ScriptCommand& c) {
    auto& stage = rt_.stage();
    const std::string& name = c.name;
    auto ok = [&](bool stillRunning) { return stillRunning ? Outcome::Ok : Outcome::Exited; };
    if (auto handled = runHostCommand(c)) return *handled;

    if (name == "wait") return ok(advance(c.number(0)));
    if (name == "until-scene" || name == "until-exit") {
        bool forExit = name == "until-exit";
        float limit = c.numberOr(forExit ? 0 : 1, kDefaultUntil);
        const std::string want = forExit ? "" : c.args[0];
        bool reached = advanceUntil(limit, [&] { return forExit ? exited_ : rt_.sceneName() == want; });
        if (forExit)
            return exited_ ? Outcome::Exited
                           : fail(c, "the game did not close itself within " + formatNumber(limit) + " s");
        if (exited_) return fail(c, "the game closed before " + want);
        if (!reached)
            return fail(c, "scene is '" + rt_.sceneName() + "', not " + want + " after " + formatNumber(limit) + " s");
        return Outcome::Ok;
    }
    if (name == "expect-scene") {
        return rt_.sceneName() == c.args[0] ? Outcome::Ok
                                            : fail(c, "scene is '" + rt_.sceneName() + "', not " + c.args[0]);
    }
    if (name == "tap" || name == "tap-image") {
        lantern::Vec2 at;
        if (name == "tap") {
            at = {c.number(0), c.number(1)};
        } else {
            lantern::Node* n = findImage(c.args[0], int(c.numberOr(1, 1)), true);
            if (!n) return fail(c, "no visible " + c.args[0]);
            at = n->worldBoundingBox().center();
        }
        stage.touchDown(at);
        if (!step()) return Outcome::Exited;
        stage.touchUp(at);
        return ok(step());
    }
    if (name == "down") {
        stage.touchDown({c.number(0), c.number(1)});
        return ok(step());
    }
    if (name == "move") {
        stage.touchMove({c.number(0), c.number(1)});
        return ok(step());
    }
    if (name == "up") {
        stage.touchUp({c.number(0), c.number(1)});
        return ok(step());
    }
    if (name == "drag" || name == "drag-image") {
        lantern::Vec2 from, to;
        size_t next = 0;
        if (name == "drag") {
            from = {c.number(0), c.number(1)};
            next = 2;
        } else {
            lantern::Node* n = findImage(c.args[0], 1, true);
            if (!n) return fail(c, "no visible " + c.args[0]);
            from = n->worldBoundingBox().center();
            next = 1;
        }
        to = {c.number(next), c.number(next + 1)};
        float seconds = c.numberOr(next + 2, 0.5f);
        long frames = std::max(1L, std::lround(double(seconds) / Runtime::kFrameSeconds));
        stage.touchDown(from);
        if (!step()) return Outcome::Exited;
        for (long i = 1; i <= frames; ++i) {
            stage.touchMove(from + (to - from) * (float(i) / float(frames)));
            if (!step()) return Outcome::Exited;
        }
        stage.touchUp(to);
        return ok(step());
    }
    if (name == "back") {
        stage.keyDown(lantern::kKeyBack);
        stage.keyUp(lantern::kKeyBack);
        return ok(step());
    }
    if (name == "tilt") {
        long frames = std::max(1L, std::lround(double(c.numberOr(2, 1)) / Runtime::kFrameSeconds));
        for (long i = 0; i < frames; ++i) {
            stage.acceleration(c.number(0), c.number(1), 0);
            if (!step()) return Outcome::Exited;
        }
        return Outcome::Ok;
    }
    if (name == "key") {
        static const std::pair<const char*, int> kKeys[] = {{"Up", lantern::kKeyUp},
                                                            {"Down", lantern::kKeyDown},
                                                            {"Left", lantern::kKeyLeft},
                                                            {"Right", lantern::kKeyRight},
                                                            {"Back", lantern::kKeyBack}};
        for (const auto& [keyName, code] : kKeys) {
            if (c.args[0] != keyName) continue;
            if (c.args[1] == "down") rt_.keyDown(code);
            else rt_.keyUp(code);
        }
        return ok(step());
    }
    if (name == "background") {
        rt_.enterBackground();
        return ok(step());
    }
    if (name == "foreground") {
        rt_.enterForeground();
        return ok(step());
    }
    if (name == "video") {
        if (rt_.hooks().videoResult) rt_.hooks().videoResult(c.args[0] == "success");
        return ok(step());
    }
    if (name == "expect-image") {
        const std::string& want = c.args[1];
        lantern::Node* any = findImage(c.args[0], 1, false);
        lantern::Node* shown = findImage(c.args[0], 1, true);
        std::string is = shown ? "visible" : any ? "hidden" : "absent";
        return is == want ? Outcome::Ok : fail(c, c.args[0] + " is " + is + ", not " + want);
    }
    if (name == "expect-int") {
        int have = rt_.hooks().readInt(c.args[0]);
        int want = c.integer(1);
        return have == want ? Outcome::Ok
                            : fail(c, c.args[0] + " is " + std::to_string(have) + ", not " + std::to_string(want));
    }
    if (name == "expect-bool") {
        bool have = rt_.hooks().readBool(c.args[0]);
        bool want = c.args[1] == "true";
        return have == want ? Outcome::Ok
                            : fail(c, c.args[0] + " is " + (have ? "true" : "false") + ", not " + c.args[1]);
    }
    if (name == "expect-sound") {
        if (c.args[0] == "none") {
            const std::string first = firstSoundSinceLastCheck();
            return first.empty() ? Outcome::Ok : fail(c, first + " was played");
        }
        return soundPlayedSinceLastCheck(c.args[0]) ? Outcome::Ok : fail(c, c.args[0] + " was not played");
    }
    if (name == "expect-music") {
        std::string now = musicNow();
        return now == c.args[0] ? Outcome::Ok : fail(c, "music is " + now + ", not " + c.args[0]);
    }
    if (name == "screenshot") {
        return lantern::saveStageScreenshot(stage, c.args[0], stage.pixelsPerPoint())
                   ? Outcome::Ok
                   : fail(c, "cannot write " + c.args[0]);
    }
    if (name == "dump") {
        DumpHeader h{stage.time(), rt_.sceneName(), stage.visibleSize().width, stage.visibleSize().height};
        std::string json = dumpSceneJson(h, stage.runningScene());
        if (c.args.empty()) {
            std::printf("%s\n", json.c_str());
            std::fflush(stdout);
            return Outcome::Ok;
        }
        std::ofstream out(c.args[0], std::ios::binary | std::ios::trunc);
        out << json << '\n';
        out.close();
        return out ? Outcome::Ok : fail(c, "cannot write " + c.args[0]);
    }
    return fail(c, "unhandled command " + name);
}

}  // namespace host
