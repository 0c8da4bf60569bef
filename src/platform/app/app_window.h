// The game window: portrait, resizable, high-DPI aware; turns mouse input into pointer
// events in canvas units and a close into the application's quit request.
#pragma once

#include <string>

#include "platform/render/render_context.h"

struct SDL_Window;

namespace reef {

class Engine;

class AppWindow {
  public:
    static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;

    // Opens the window; false with the reason in *error (no display, …).
    bool Open(const std::string& title, std::string* error);
    ~AppWindow();

    SDL_Window* Window() const { return window_; }
    // Handles every pending event: mouse → pointer, close → engine.RequestQuit(), resize →
    // screen size. `viewport` maps output pixels to the canvas.
    void PumpEvents(Engine& engine, const CanvasViewport& viewport);

  private:
    Vec2 ToCanvas(int x, int y, const CanvasViewport& viewport) const;

    SDL_Window* window_ = nullptr;
};

}  // namespace reef
