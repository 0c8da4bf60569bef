#include "platform/app/browser_loop.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/stack.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/engine_host.h"
#include "platform/core/engine.h"
#include "platform/render/render_context.h"

namespace reef {

namespace {

struct BrowserLoop {
    std::function<void()> frame;
    Engine* engine = nullptr;
    std::unique_ptr<EngineHost> host;  // lookups only: it never steps the engine
    const CanvasViewport* viewport = nullptr;
    std::string answer;                // the last hook answer, read by the page at once
};

BrowserLoop& Loop() {
    static BrowserLoop loop;
    return loop;
}

void OneFrame() {
    const double start = emscripten_get_now();
    Loop().frame();
    // The page counts frames and their work time (Module.fmFrameDone in tools/web/pre.js).
    EM_ASM({ if (Module.fmFrameDone) Module.fmFrameDone($0); }, emscripten_get_now() - start);
}

}  // namespace

[[noreturn]] void RunBrowserLoop(Engine& engine, const CanvasViewport& viewport,
                                 std::function<void()> frame) {
    BrowserLoop& loop = Loop();
    loop.frame = std::move(frame);
    loop.viewport = &viewport;
    loop.engine = &engine;
    loop.host = std::make_unique<EngineHost>(engine, [] {}, [](const std::string&) { return false; });
    // The simulated infinite loop below leaves this call by a JavaScript exception, which
    // keeps the C++ frames (and the caller's locals) but not the stack pointer: each
    // exception-handling call site on the way out restores its own, down to main's, and
    // later calls into the program would then reuse the caller's frames. The page moves
    // the pointer back below them once the exception is through (tools/web/pre.js), with
    // a margin for this frame's own calls.
    const uintptr_t keep = (emscripten_stack_get_current() - 1024) & ~uintptr_t{15};
    EM_ASM({
        Module.fmKeepStackBelow($0);
        if (Module.fmStarted) Module.fmStarted();
    }, keep);
    // 0 frames per second: the browser's own frame callback paces it.
    emscripten_set_main_loop(OneFrame, 0, 1);
    __builtin_unreachable();
}

}  // namespace reef

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* fm_node_json(const char* path) {
    using reef::Loop;
    nlohmann::json out = {{"found", false}};
    if (Loop().host) {
        reef::EngineHost& host = *Loop().host;
        if (reef::Node* node = host.FindNode(path)) {
            out["found"] = true;
            out["active"] = host.IsActive(*node);
            out["visible"] = host.IsActive(*node) && host.DrawnAlpha(*node) > 0;
            if (auto text = host.LabelText(*node)) out["text"] = *text;
            if (auto sprite = host.SpriteName(*node)) out["sprite"] = *sprite;
            const reef::CanvasViewport& v = *Loop().viewport;
            if (auto c = host.CanvasPoint(*node); c && v.outputW > 0 && v.outputH > 0) {
                reef::Vec2 px = v.ToOutput(*c);
                out["x"] = px.x / v.outputW;
                out["y"] = px.y / v.outputH;
            }
        }
    }
    Loop().answer = out.dump();
    return Loop().answer.c_str();
}

// The page is hidden or closing (tools/web/pre.js): a closed tab runs no quit steps.
EMSCRIPTEN_KEEPALIVE void fm_suspend() {
    if (reef::Loop().engine) reef::Loop().engine->Suspend();
}

EMSCRIPTEN_KEEPALIVE const char* fm_save_text() {
    using reef::Loop;
    Loop().answer = Loop().host ? Loop().host->SaveText() : std::string();
    return Loop().answer.c_str();
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
