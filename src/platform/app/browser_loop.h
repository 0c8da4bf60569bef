// The browser build's frame loop and the page's hooks into the running game.
#pragma once

#include <functional>

namespace reef {

class Engine;
struct CanvasViewport;

// Runs `frame` from the browser's frame callback (requestAnimationFrame), for good: the
// call does not return, and the caller's locals stay alive for the page's lifetime. Before
// the first frame it installs the page hooks (Module.fishmerge in tools/web/pre.js):
//   node(path)  the node's state as JSON: {"found","active","visible","text","sprite",
//               "x","y"} with x and y its centre as fractions of the canvas (0…1, y down)
//   save()      the saved game record's JSON text ("" before the first save)
// and gives the page fm_suspend(), which runs the engine's suspend steps when the page is
// hidden or closing.
// Only the browser build has it; elsewhere it is not defined.
[[noreturn]] void RunBrowserLoop(Engine& engine, const CanvasViewport& viewport,
                                 std::function<void()> frame);

}  // namespace reef
