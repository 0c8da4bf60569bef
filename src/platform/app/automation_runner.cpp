/*
 * Plays a parsed automation script against an AutomationHost, one command after another. Run hands
 * each command to Execute, which looks up nodes, moves the pointer, compares what the host reports
 * or prints it. A failed expectation is counted and printed by Fail, and the script goes on; a
 * false from Execute means the application has quit or was told to, which ends the run. Frames
 * pass only through Frames(), so a command that feeds input or moves the clock steps at least one
 * frame afterwards to let the game react.
 */
#include "platform/app/automation_runner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/services/app_services.h"

namespace reef {

AutomationRunner::AutomationRunner(AutomationHost& host, std::string scriptName, std::FILE* out)
    : host_(host), name_(std::move(scriptName)), out_(out) {}

// Reports a failure without ending the script. The flush gets the report out even if a later
// command hangs or crashes the program.
void AutomationRunner::Fail(const ScriptCommand& c, const std::string& expected,
                            const std::string& found) {
    ++failures_;
    fmt::print(out_, "{}:{}: FAILED: {}\n  expected: {}\n  found:    {}\n", name_, c.line,
               EscapeText(c.source), EscapeText(expected), EscapeText(found));
    std::fflush(out_);
}

// Steps up to n frames and returns false once the application has quit. HasQuit is asked before
// each step, so no frame runs after the quit, and once more at the end to catch a quit in the last
// frame.
bool AutomationRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (host_.HasQuit()) return false;
        host_.Step();
    }
    return !host_.HasQuit();
}

// Finds the canvas point of a node. On failure it has already reported the problem and left `at`
// alone, so callers return true to carry on with the next command.
bool AutomationRunner::Target(const ScriptCommand& c, const std::string& path, Vec2& at) {
    Node* n = host_.FindNode(path);
    if (!n) {
        Fail(c, fmt::format("a node at \"{}\"", path), "no such node");
        return false;
    }
    auto p = host_.CanvasPoint(*n);
    if (!p) {
        Fail(c, fmt::format("\"{}\" to have a rect on the canvas", path), "a node without a rect");
        return false;
    }
    at = *p;
    return true;
}

bool AutomationRunner::Execute(const ScriptCommand& c) {
    switch (c.op) {
        case ScriptOp::Wait:
            // Rounds to the nearest whole frame; a wait shorter than half of kFrame steps none.
            return Frames(static_cast<int>(std::lround(c.seconds / kFrame)));
        case ScriptOp::Click: {
            Vec2 at;
            if (!Target(c, c.path, at)) return true;
            host_.PointerMove(at);
            host_.PointerDown(at);
            // Pointer events reach the UI on the next frame, so press and release each get their
            // own. The release uses the point found before the press, even if the node has moved
            // since.
            if (!Frames(1)) return false;
            host_.PointerUp(at);
            return Frames(1);
        }
        case ScriptOp::Drag:
        case ScriptOp::Hold: {
            Vec2 from, to;
            // Both ends are resolved before the press, so a missing node leaves the pointer
            // untouched. The || stops at the first missing end, which gives one failure rather
            // than two.
            if (!Target(c, c.path, from) || !Target(c, c.path2, to)) return true;
            host_.PointerMove(from);
            host_.PointerDown(from);
            if (!Frames(1)) return false;
            for (int i = 1; i <= kDragFrames; ++i) {
                // i runs from 1 to kDragFrames, so the first move already leaves `from` and the
                // last has fraction 1, landing on `to`. The cast keeps the division in floating
                // point.
                host_.PointerMove(Lerp(from, to, static_cast<float>(i) / kDragFrames));
                if (!Frames(1)) return false;
            }
            if (c.op == ScriptOp::Hold) return true;  // still pressed: a screenshot shows the drag
            host_.PointerUp(to);
            return Frames(1);
        }
        // Ends a press left down by Hold. The move has a frame of its own, so the UI sees the
        // pointer over the target before the button goes up. With the target missing, nothing is
        // released.
        case ScriptOp::Release: {
            Vec2 at;
            if (!Target(c, c.path, at)) return true;
            host_.PointerMove(at);
            if (!Frames(1)) return false;
            host_.PointerUp(at);
            return Frames(1);
        }
        case ScriptOp::ExpectText: {
            Node* n = host_.FindNode(c.path);
            // Compares the text as it is now, without stepping a frame. An empty label still has a
            // value here, so it isn't mistaken for a node without one.
            auto text = n ? host_.LabelText(*n) : std::nullopt;
            std::string want = fmt::format("text \"{}\"", c.text);
            if (!n)
                Fail(c, want, "no such node");
            else if (!text)
                Fail(c, want, "a node without a text label");
            else if (*text != c.text)
                Fail(c, want, fmt::format("text \"{}\"", *text));
            return true;
        }
        case ScriptOp::ExpectActive: {
            // A missing node is as good as an inactive one (a "//" step sees active ones only).
            Node* n = host_.FindNode(c.path);
            bool active = n && host_.IsActive(*n);
            if (active != c.active)
                Fail(c, c.active ? "active" : "inactive",
                     n ? (active ? "active" : "inactive")
                       : (c.path.find("//") != std::string::npos ? "no active node of that name"
                                                                 : "no such node"));
            return true;
        }
        case ScriptOp::ExpectVisible: {
            // Visible: active, and not faded out to nothing by a canvas group.
            Node* n = host_.FindNode(c.path);
            bool active = n && host_.IsActive(*n);
            float alpha = active ? host_.DrawnAlpha(*n) : 0;
            bool visible = active && alpha > 0;
            // c.active holds the wanted visibility. An active node at alpha 0 passes "not visible"
            // and fails "visible" with "drawn at alpha 0"; a missing node counts as not visible.
            if (visible != c.active)
                Fail(c, c.active ? "visible" : "not visible",
                     !n ? "no such node"
                        : (active ? fmt::format("drawn at alpha {:.3g}", alpha) : "inactive"));
            return true;
        }
        case ScriptOp::ExpectSprite: {
            Node* n = host_.FindNode(c.path);
            // An image without a sprite yields "", so expecting "" passes for it but fails for a
            // node that has no image.
            auto name = n ? host_.SpriteName(*n) : std::nullopt;
            std::string want = fmt::format("sprite \"{}\"", c.text);
            if (!n)
                Fail(c, want, "no such node");
            else if (!name)
                Fail(c, want, "a node without an image");
            else if (*name != c.text)
                Fail(c, want, fmt::format("sprite \"{}\"", *name));
            return true;
        }
        case ScriptOp::ExpectSave: {
            std::string text = host_.SaveText();
            std::string want = fmt::format("{} = {}", c.text, c.value.dump());
            // Tested before parsing, so that a game not yet saved is told apart from a record that
            // can't be parsed.
            if (text.empty()) {
                Fail(c, want, "no save record yet");
                return true;
            }
            Json record = json_detail::Parse(text);
            if (record.is_discarded()) {
                Fail(c, want, "a save record that is not JSON");
                return true;
            }
            Json found = LookupField(record, c.field);
            if (found.is_discarded())
                Fail(c, want, fmt::format("no field {} in the save record", c.text));
            else if (!SaveValueMatches(found, c.value))
                Fail(c, want, fmt::format("{} = {}", c.text, found.dump()));
            return true;
        }
        case ScriptOp::AdvanceClock:
            host_.AdvanceClock(c.seconds);
            return Frames(1);
        case ScriptOp::WaitOpeners: {
            // Openers are other processes: their end is waited for on the wall clock, a
            // frame at a time, so their outcome reaches the game as it would a player's.
            using Clock = std::chrono::steady_clock;
            // The steady clock isn't moved by changes to the system time, so the deadline holds.
            const auto until = Clock::now() + kOpenerWait;
            while (AppServices::OpenersRunning() > 0 && Clock::now() < until) {
                if (!Frames(1)) return false;
                // Keeps the loop from spinning. A pass steps a 60 Hz frame but sleeps only 2 ms,
                // so game time can run ahead of real time here.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // Asks again after the loop, so an opener that ended during the last pass isn't
            // reported.
            if (int left = AppServices::OpenersRunning(); left > 0)
                Fail(c, "every document opener to have ended",
                     fmt::format("{} still running after {} s", left,
                                 std::chrono::duration_cast<std::chrono::seconds>(kOpenerWait).count()));
            return true;
        }
        case ScriptOp::Screenshot:
            if (!host_.Screenshot(c.path))
                Fail(c, fmt::format("a screenshot in {}", c.path), "it could not be written");
            return true;
        case ScriptOp::DumpSave: {
            std::string text = host_.SaveText();
            Json record = json_detail::Parse(text);
            // Prints and never fails: "(none)" without a save, the raw text if it isn't JSON,
            // otherwise the record indented by two.
            fmt::print(out_, "{}:{}: save = {}\n", name_, c.line,
                       record.is_discarded() ? (text.empty() ? "(none)" : EscapeText(text))
                                             : record.dump(2));
            std::fflush(out_);
            return true;
        }
        case ScriptOp::DumpTexts:
            fmt::print(out_, "{}", host_.TextsDump());
            std::fflush(out_);
            return true;
        case ScriptOp::DumpOverflow:
            fmt::print(out_, "{}", host_.OverflowDump());
            std::fflush(out_);
            return true;
        case ScriptOp::ExpectFit:
            if (std::string spills = host_.OverflowDump(); !spills.empty()) {
                spills.pop_back();  // the last line break
                Fail(c, "every text inside its rectangle", "texts that do not fit:\n" + spills);
            }
            return true;
        case ScriptOp::Quit:
            host_.RequestQuit();
            // Gives the host a frame to act on the request. The result doesn't matter, since the
            // script ends here either way.
            Frames(1);
            return false;
    }
    return true;
}

// Runs the commands in order until one ends the run; those after it are skipped and not counted as
// failures. failures_ isn't reset here, so running again on the same object adds to the earlier
// count.
ScriptOutcome AutomationRunner::Run(const std::vector<ScriptCommand>& commands) {
    ScriptOutcome r;
    for (const ScriptCommand& c : commands) {
        // HasQuit is asked as well because an expectation returns true without looking at whether
        // the application is still running.
        if (!Execute(c) || host_.HasQuit()) {
            r.quitLine = c.line;
            break;
        }
    }
    if (r.quitLine) fmt::print(out_, "{}: application quit at line {}\n", name_, r.quitLine);
    r.failures = failures_;
    fmt::print(out_, "{}: {}\n", name_,
               failures_
                   ? fmt::format("{} expectation{} failed", failures_, failures_ == 1 ? "" : "s")
                   : std::string("every expectation held"));
    std::fflush(out_);
    return r;
}

}  // namespace reef
