// The script driver: runs test scripts against a headless Runtime (exit 0 pass, 1 fail, 2 bad
// script). Its commands are one table (script_commands.h): name, arguments, help, handler.
#pragma once

#include <functional>
#include <istream>
#include <string>

#include "lantern/geometry.h"
#include "runtime.h"
#include "script.h"

namespace lantern {
class Node;
}

namespace host {

class ScriptDriver {
public:
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kMalformed = 2;

    explicit ScriptDriver(Runtime& runtime);

    // A file is checked whole before the first command runs.
    int runFile(const std::string& path);
    // Standard input: each line runs as it arrives, output flushed after each command.
    int runStream(std::istream& in);

private:
    enum class Outcome { Ok, Failed, Exited };
    // The command's handler, by its row of the table (driver_commands.cpp).
    Outcome run(const ScriptCommand& cmd);
    Outcome fail(const ScriptCommand& cmd, const std::string& why);
    Outcome stepped() { return step() ? Outcome::Ok : Outcome::Exited; }
    // The exit status once the script is done or the game closed: a failure if it stopped itself.
    int endOfRun();

    // Advances whole frames for about seconds of game time; false when the game closed itself.
    bool advance(float seconds);
    bool step();
    bool advanceUntil(float limit, const std::function<bool()>& done);

    lantern::Node* findImage(const std::string& image, int nth, bool visibleOnly) const;
    bool soundPlayedSinceLastCheck(const std::string& name);
    // The first effect played since the last sound check ("" when none), and the check moves on.
    std::string firstSoundSinceLastCheck();
    std::string musicNow() const;

    // Input and time (driver_input_commands.cpp).
    Outcome wait(const ScriptCommand& c);
    Outcome untilScene(const ScriptCommand& c);
    Outcome untilExit(const ScriptCommand& c);
    Outcome tap(const ScriptCommand& c);
    Outcome tapImage(const ScriptCommand& c);
    Outcome tapAt(lantern::Vec2 at);
    Outcome down(const ScriptCommand& c);
    Outcome move(const ScriptCommand& c);
    Outcome up(const ScriptCommand& c);
    Outcome drag(const ScriptCommand& c);
    Outcome dragImage(const ScriptCommand& c);
    Outcome dragFrom(lantern::Vec2 from, const ScriptCommand& c, size_t next);
    Outcome back(const ScriptCommand& c);
    Outcome tilt(const ScriptCommand& c);
    Outcome key(const ScriptCommand& c);
    Outcome background(const ScriptCommand& c);
    Outcome foreground(const ScriptCommand& c);
    Outcome video(const ScriptCommand& c);
    // Checks of screen, sound and store (driver.cpp).
    Outcome expectScene(const ScriptCommand& c);
    Outcome expectImage(const ScriptCommand& c);
    Outcome expectInt(const ScriptCommand& c);
    Outcome expectBool(const ScriptCommand& c);
    Outcome expectSound(const ScriptCommand& c);
    Outcome sounds(const ScriptCommand& c);
    Outcome expectMusic(const ScriptCommand& c);
    Outcome screenshot(const ScriptCommand& c);
    Outcome dump(const ScriptCommand& c);
    // Nodes by name and text, the grown-up check, opened addresses, the scripted web view, the
    // downloads and missing assets (driver_host_commands.cpp).
    Outcome tapName(const ScriptCommand& c);
    Outcome tapRandom(const ScriptCommand& c);
    Outcome expectName(const ScriptCommand& c);
    Outcome expectText(const ScriptCommand& c);
    Outcome grownUp(const ScriptCommand& c);
    Outcome expectOpened(const ScriptCommand& c);
    Outcome web(const ScriptCommand& c);
    Outcome webLink(const ScriptCommand& c);
    Outcome expectWeb(const ScriptCommand& c);
    Outcome netSettle(const ScriptCommand& c);
    Outcome expectNoMissingAssets(const ScriptCommand& c);

    Runtime& rt_;
    size_t soundsChecked_ = 0;
    size_t openedChecked_ = 0;
    bool exited_ = false;
};

}  // namespace host
