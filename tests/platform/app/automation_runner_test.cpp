/*
 * Runs small automation scripts against a fake host and checks the pointer events, the number of
 * frames, the failures and the printed report. RunScript parses the text, lets the runner work
 * through the commands and returns the outcome together with the captured output. The runner acts
 * through the host interface alone, so the fake decides what a node shows, where it lies and when
 * the application quits. Frame counts are compared exactly, so a change in how many steps a
 * command takes shows up here.
 */
#include "platform/app/automation_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/app_services.h"

using namespace reef;

namespace {

// A host over plain nodes: rects, labels and the pointer are recorded by name.
class FakeHost : public AutomationHost {
  public:
    // The engine is a member and therefore exists before this body creates nodes. Nodes left out
    // of the maps are left out on purpose: "buy" has no label and "cell0" no sprite, which the
    // failure tests use.
    FakeHost() {
        Node* canvas = Node::Create("Canvas");
        for (const char* n : {"buy", "title", "cell0", "cell1", "hidden"}) Node::Create(n, canvas);
        canvas->FindChild("hidden")->SetActive(false);
        points["buy"] = {100, 200};
        points["cell0"] = {0, 0};
        points["cell1"] = {120, 0};
        labels["title"] = "金币 3000";
    }
    void Step() override {
        ++frames;
        // A count of 0 means the fake does not quit by itself. The request goes in before the
        // engine step, so with 10 the tenth frame is the last one.
        if (quitAfterFrames && frames >= quitAfterFrames) engine.RequestQuit();
        engine.Step(AutomationRunner::kFrame);
    }
    bool HasQuit() const override { return engine.HasQuit(); }
    void RequestQuit() override { engine.RequestQuit(); }
    Node* FindNode(std::string_view path) override { return engine.FindNode(path); }
    std::optional<Vec2> CanvasPoint(Node& n) override {
        auto it = points.find(n.Name());
        // An empty result tells the runner that the node has no place on the canvas, which is
        // different from a place at 0,0 as "cell0" has.
        return it == points.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<std::string> LabelText(Node& n) override {
        auto it = labels.find(n.Name());
        return it == labels.end() ? std::nullopt : std::optional(it->second);
    }
    bool IsActive(Node& n) override { return n.ActiveInHierarchy(); }
    float DrawnAlpha(Node& n) override {
        // Nodes without an entry count as fully drawn. Asking with contains first keeps the map
        // from gaining an entry of 0 for them.
        return alphas.contains(n.Name()) ? alphas[n.Name()] : 1.0f;
    }
    std::optional<std::string> SpriteName(Node& n) override {
        auto it = sprites.find(n.Name());
        return it == sprites.end() ? std::nullopt : std::optional(it->second);
    }
    void PointerMove(Vec2 p) override { events.push_back(Fmt("move", p)); }
    void PointerDown(Vec2 p) override { events.push_back(Fmt("down", p)); }
    void PointerUp(Vec2 p) override { events.push_back(Fmt("up", p)); }
    void AdvanceClock(double s) override { clock += s; }
    bool Screenshot(const std::string& f) override {
        shots.push_back(f);
        // Writes no file; the one name "bad.png" stands for a picture that could not be saved.
        return f != "bad.png";
    }
    std::string SaveText() override { return save; }

    // Cuts the coordinates to whole numbers, so expected events can be written as short text.
    static std::string Fmt(const char* what, Vec2 p) {
        return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
               std::to_string(static_cast<int>(p.y));
    }

    Engine engine;
    std::map<std::string, Vec2> points;
    std::map<std::string, std::string> labels;
    std::map<std::string, float> alphas;
    std::map<std::string, std::string> sprites;
    std::vector<std::string> events, shots;
    std::string save;
    double clock = 0;
    int frames = 0;
    int quitAfterFrames = 0;
};

struct RunResult {
    ScriptOutcome outcome;
    std::string output;
};

RunResult RunScript(FakeHost& host, const char* script) {
    auto parsed = ParseScript(script);
    // An expectation rather than an assertion, because ASSERT_ can be used just in functions that
    // return nothing.
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    char* buf = nullptr;
    size_t len = 0;
    std::FILE* out = open_memstream(&buf, &len);
    AutomationRunner runner(host, "t.txt", out);
    RunResult r{runner.Run(parsed.commands), {}};
    // The stream has to be closed before the buffer is read, since open_memstream settles the
    // pointer and the length on a flush or close. The buffer then belongs to the caller, hence the
    // free below.
    std::fclose(out);
    r.output.assign(buf, len);
    free(buf);
    return r;
}

TEST(AutomationRunner, WaitsInFixedFramesAndClicksThroughThePointer) {
    FakeHost host;
    auto r = RunScript(host, "wait 0.5\nclick Canvas/buy\nadvance-clock 3600\n");
    EXPECT_EQ(r.outcome.ExitCode(), 0) << r.output;
    // Half a second is 30 frames at 60 per second, the click takes 2 and the clock command 1.
    EXPECT_EQ(host.frames, 30 + 2 + 1);
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"move 100,200", "down 100,200", "up 100,200"}));
    EXPECT_DOUBLE_EQ(host.clock, 3600);
}

TEST(AutomationRunner, DragMovesThroughIntermediatePointsOverSeveralFrames) {
    FakeHost host;
    auto r = RunScript(host, "drag //cell0 //cell1\n");
    EXPECT_EQ(r.outcome.ExitCode(), 0) << r.output;
    // The pointer first moves to the start and presses, then makes the moves of the drag and lets
    // go: 2, kDragFrames and 1.
    ASSERT_EQ(host.events.size(), 2u + AutomationRunner::kDragFrames + 1);
    EXPECT_EQ(host.events[1], "down 0,0");
    // The first move covers a twelfth of the 120 units between the cells.
    EXPECT_EQ(host.events[2], "move 10,0");
    EXPECT_EQ(host.events.back(), "up 120,0");
    EXPECT_EQ(host.frames, AutomationRunner::kDragFrames + 2);
}

TEST(AutomationRunner, HoldKeepsThePointerPressedUntilRelease) {
    FakeHost host;
    auto r = RunScript(host, "hold //cell0 //cell1\nwait 0.1\nrelease //cell0\n");
    EXPECT_EQ(r.outcome.ExitCode(), 0) << r.output;
    // The hold gives a move, a press and the drag moves but no release; the release command adds a
    // move and the letting go.
    ASSERT_EQ(host.events.size(), 2u + AutomationRunner::kDragFrames + 2);
    EXPECT_EQ(host.events[1], "down 0,0");
    EXPECT_EQ(host.events[1 + AutomationRunner::kDragFrames], "move 120,0") << "still pressed over the target";
    EXPECT_EQ(host.events[host.events.size() - 2], "move 0,0");
    EXPECT_EQ(host.events.back(), "up 0,0") << "let go where release says";
    // The hold takes 1 frame and its moves, the wait of 0.1 seconds 6 and the release 2.
    EXPECT_EQ(host.frames, 1 + AutomationRunner::kDragFrames + 6 + 2);
}

TEST(AutomationRunner, FailedExpectationsAreReportedAndTheRunGoesOn) {
    FakeHost host;
    host.save = R"({"coins": 3000.0, "levelNowList": [0, -1, 5]})";
    auto r = RunScript(host,
                       "expect-text //title \"金币 3000\"\n"
                       "expect-text //title \"金币 10\"\n"
                       "expect-active //hidden false\n"
                       "expect-active Canvas/hidden true\n"
                       "expect-save coins 3000\n"
                       "expect-save levelNowList[2] 4\n"
                       "expect-save levelNowList[9] 4\n"
                       "click //nothing\n"
                       "expect-text //buy \"x\"\n");
    EXPECT_EQ(r.outcome.failures, 6) << r.output;
    // The exit code is 1 however many expectations failed; the number itself is in the outcome.
    EXPECT_EQ(r.outcome.ExitCode(), 1);
    EXPECT_EQ(r.outcome.quitLine, 0);
    for (const char* s :
         {"t.txt:2: FAILED: expect-text //title \"金币 10\"", "found:    text \"金币 3000\"",
          "t.txt:4:", "found:    inactive", "levelNowList[2] = 5", "no field levelNowList[9]",
          "t.txt:8:", "no such node", "a node without a text label", "6 expectations failed"})
        EXPECT_NE(r.output.find(s), std::string::npos) << s << "\n" << r.output;
}

TEST(AutomationRunner, VisibilityIsActiveAndNotFadedOut) {
    FakeHost host;
    host.alphas["cell0"] = 0;
    // Barely visible still counts as visible; an alpha of 0 is what makes a node hidden.
    host.alphas["cell1"] = 0.004f;
    host.sprites["buy"] = "toggle_on";
    host.sprites["title"] = "";
    auto r = RunScript(host,
                       "expect-visible //buy true\n"
                       "expect-visible //cell0 false\n"
                       "expect-visible //cell1 true\n"
                       "expect-visible Canvas/hidden false\n"
                       "expect-visible //nothing false\n"
                       "expect-sprite //buy toggle_on\n"
                       "expect-sprite //title \"\"\n"
                       "expect-visible //cell0 true\n"
                       "expect-visible Canvas/hidden true\n"
                       "expect-sprite //buy toggle_off\n"
                       "expect-sprite //cell0 toggle_off\n");
    EXPECT_EQ(r.outcome.failures, 4) << r.output;
    for (const char* s :
         {"t.txt:8:", "drawn at alpha 0", "t.txt:9:", "found:    inactive",
          "t.txt:10:", "found:    sprite \"toggle_on\"", "t.txt:11:", "a node without an image"})
        EXPECT_NE(r.output.find(s), std::string::npos) << s << "\n" << r.output;
}

TEST(AutomationRunner, SaveExpectationsBeforeTheRecordExistsFail) {
    FakeHost host;
    auto r = RunScript(host, "expect-save coins 1\ndump-save\n");
    // Just the expectation counts as a failure; dumping a save that is not there prints a
    // placeholder and goes on.
    EXPECT_EQ(r.outcome.failures, 1);
    EXPECT_NE(r.output.find("no save record yet"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("save = (none)"), std::string::npos) << r.output;
}

TEST(AutomationRunner, StopsWhereTheApplicationQuits) {
    {
        FakeHost host;
        auto r = RunScript(host, "wait 0.1\nquit\nexpect-text //title \"never checked\"\n");
        // The third line would fail if it ran, so an exit code of 0 shows that nothing is executed
        // after the quit.
        EXPECT_EQ(r.outcome.ExitCode(), 0) << r.output;
        EXPECT_EQ(r.outcome.quitLine, 2);
        EXPECT_NE(r.output.find("application quit at line 2"), std::string::npos) << r.output;
    }
    {
        // The game quits by itself in the middle of a wait.
        FakeHost host;
        host.quitAfterFrames = 10;
        auto r = RunScript(host, "expect-text //title \"wrong\"\nwait 5\nclick //buy\n");
        EXPECT_EQ(r.outcome.quitLine, 2);
        // Five seconds would be 300 frames, but the wait breaks off as soon as the host reports
        // the quit, and the click never happens.
        EXPECT_EQ(host.frames, 10);
        EXPECT_EQ(r.outcome.ExitCode(), 1) << "an earlier failure still counts";
        EXPECT_TRUE(host.events.empty());
    }
}

TEST(AutomationRunner, ScreenshotsThatCannotBeWrittenFail) {
    FakeHost host;
    auto r = RunScript(host, "screenshot good.png\nscreenshot bad.png\n");
    EXPECT_EQ(host.shots, (std::vector<std::string>{"good.png", "bad.png"}));
    EXPECT_EQ(r.outcome.failures, 1);
}

// wait-openers runs frames until the system opener (here a stand-in that gives up after a
// moment) has ended, so its failure step has run by the next line; with none running it
// runs no frame at all.
TEST(AutomationRunner, WaitOpenersRunsFramesUntilTheOpenerHasEnded) {
    namespace fs = std::filesystem;
    // The process number keeps test runs at the same time from sharing the directory.
    const fs::path bin = fs::temp_directory_path() / ("fm_opener_" + std::to_string(getpid()));
    fs::create_directories(bin);
    {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it is made executable and started.
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nsleep 0.3\nexit 3\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied, because the pointer from getenv may no longer hold the old value once setenv has
    // run.
    const std::string saved = oldPath ? oldPath : "";
    // The directory goes in front, so this opener is found first, while the shell and sleep are
    // still found through the rest of the path.
    setenv("PATH", (bin.string() + ":" + saved).c_str(), 1);

    FakeHost host;
    auto none = RunScript(host, "wait-openers\n");
    EXPECT_EQ(none.outcome.ExitCode(), 0) << none.output;
    EXPECT_EQ(host.frames, 0) << "nothing to wait for";

    bool failed = false;
    // True says that the opener was started. Its exit code of 3 comes about 0.3 seconds later and
    // reaches the callback while the script below runs frames.
    ASSERT_TRUE(AppServices::OpenUrl("https://example.org/doc", [&] { failed = true; }));
    EXPECT_EQ(AppServices::OpenersRunning(), 1);
    auto r = RunScript(host, "wait-openers\n");
    // The path is put back and the directory removed after the wait, when the opener no longer
    // needs either.
    setenv("PATH", saved.c_str(), 1);
    fs::remove_all(bin);
    EXPECT_EQ(r.outcome.ExitCode(), 0) << r.output;
    EXPECT_TRUE(failed) << "the opener's failure reached the game";
    EXPECT_EQ(AppServices::OpenersRunning(), 0);
    EXPECT_GT(host.frames, 0);
}

}  // namespace
