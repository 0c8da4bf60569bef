/*
 * Carries out the automation host's requests on a live engine. Node queries go to the engine and
 * the UI bridge helpers, pointer calls become pointer actions, and both text dumps share one line
 * format. Step is the one place here that calls the engine's frame step; the other methods read
 * state or pass a request on.
 */
#include "platform/app/engine_host.h"

#include <fmt/format.h>

#include "platform/app/automation_runner.h"
#include "platform/app/ui_bridge.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/services/settings.h"

namespace reef {

// The engine is held by reference and must outlive this host. Either callback may be empty: Step
// then skips the hook, and Screenshot returns false.
EngineHost::EngineHost(Engine& engine, std::function<void()> beforeFrame,
                       std::function<bool(const std::string&)> screenshot)
    : engine_(engine), beforeFrame_(std::move(beforeFrame)), screenshot_(std::move(screenshot)) {}

// The time step is a constant 1/60 s however long the frame really took, so 60 calls feed the
// engine one second.
void EngineHost::Step() {
    if (beforeFrame_) beforeFrame_();
    engine_.Step(AutomationRunner::kFrame);
}

bool EngineHost::HasQuit() const { return engine_.HasQuit(); }
void EngineHost::RequestQuit() { engine_.RequestQuit(); }
Node* EngineHost::FindNode(std::string_view path) { return engine_.FindNode(path); }
std::optional<Vec2> EngineHost::CanvasPoint(Node& node) { return NodeCanvasCenter(node); }
std::optional<std::string> EngineHost::LabelText(Node& node) { return NodeLabelText(node); }
bool EngineHost::IsActive(Node& node) { return node.ActiveInHierarchy(); }
float EngineHost::DrawnAlpha(Node& node) { return NodeDrawnAlpha(node); }
std::optional<std::string> EngineHost::SpriteName(Node& node) { return NodeSpriteName(node); }
void EngineHost::PointerMove(Vec2 p) { SendPointer(PointerAction::Move, p); }
void EngineHost::PointerDown(Vec2 p) { SendPointer(PointerAction::Down, p); }
void EngineHost::PointerUp(Vec2 p) { SendPointer(PointerAction::Up, p); }
void EngineHost::AdvanceClock(double seconds) { WallClock::Advance(seconds); }
bool EngineHost::Screenshot(const std::string& file) { return screenshot_ && screenshot_(file); }

namespace {
// "path<TAB>text", the text's line breaks written "\n".
void AppendText(const ActiveText& t, std::string& out) {
    out += t.path;
    out += '\t';
    // A raw line break would split one label over two lines of the dump.
    for (char c : t.text) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
}
}  // namespace

std::string EngineHost::TextsDump() {
    std::string out;
    for (const ActiveText& t : ActiveTextLabels(engine_)) {
        AppendText(t, out);
        out += '\n';
    }
    return out;
}

std::string EngineHost::OverflowDump() {
    std::string out;
    for (const ActiveText& t : ActiveTextLabels(engine_)) {
        // Overflow on either axis is enough: (12, -4) is listed as "12.0 -4.0", while (0, -4) is
        // skipped.
        if (t.overflow.x <= 0 && t.overflow.y <= 0) continue;
        AppendText(t, out);
        out += fmt::format("\t{:.1f} {:.1f}\n", t.overflow.x, t.overflow.y);
    }
    return out;
}

std::string EngineHost::SaveText() {
    return Settings::Has(kSaveKey) ? Settings::GetString(kSaveKey) : std::string();
}

}  // namespace reef
