// Runs a parsed automation script against a host: fixed frames, the real pointer path,
// expectations that are checked and reported.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/automation_host.h"
#include "platform/app/script.h"

namespace reef {

struct ScriptOutcome {
    int failures = 0;  // expectations (and commands) that did not hold
    int quitLine = 0;  // the line at which the application quit; 0 when it ran to the end
    int ExitCode() const { return failures ? 1 : 0; }
};

class AutomationRunner {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    // How long `wait-openers` waits for document openers on the wall clock.
    static constexpr std::chrono::seconds kOpenerWait{30};
    static constexpr int kDragFrames = 12;  // intermediate pointer moves of a drag

    // Reports go to `out` (failures, "application quit at line N", dump-save).
    AutomationRunner(AutomationHost& host, std::string scriptName, std::FILE* out = stdout);
    ScriptOutcome Run(const std::vector<ScriptCommand>& commands);

  private:
    // Runs one command; false when the application quit during it.
    bool Execute(const ScriptCommand& c);
    bool Frames(int n);
    void Fail(const ScriptCommand& c, const std::string& expected, const std::string& found);
    // The node and its centre, or a reported failure.
    bool Target(const ScriptCommand& c, const std::string& path, Vec2& at);

    AutomationHost& host_;
    std::string name_;
    std::FILE* out_;
    int failures_ = 0;
};

}  // namespace reef
