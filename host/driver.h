// The script driver: runs test scripts against a headless Runtime (exit 0 pass, 1 fail, 2 bad script).
#pragma once

#include <istream>
#include <optional>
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
    Outcome run(const ScriptCommand& cmd);
    Outcome fail(const ScriptCommand& cmd, const std::string& why);
    // The exit status once the script is done or the game closed: a failure if it stopped itself.
    int endOfRun();
    // The commands about nodes by name, the grown-up check, opened addresses and the scripted
    // web view (driver_host_commands.cpp); nullopt for any other command.
    std::optional<Outcome> runHostCommand(const ScriptCommand& cmd);
    Outcome tapAt(lantern::Vec2 at);

    // Advances whole frames for about seconds of game time; Exited when the game closed itself.
    bool advance(float seconds);
    bool step();
    bool advanceUntil(float limit, const std::function<bool()>& done);

    lantern::Node* findImage(const std::string& image, int nth, bool visibleOnly) const;
    bool soundPlayedSinceLastCheck(const std::string& name);
    // The first effect played since the last sound check ("" when none), and the check moves on.
    std::string firstSoundSinceLastCheck();
    std::string musicNow() const;

    Runtime& rt_;
    size_t soundsChecked_ = 0;
    size_t openedChecked_ = 0;
    bool exited_ = false;
};

}  // namespace host
