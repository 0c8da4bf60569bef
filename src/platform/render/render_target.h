// Where frames go: a window's renderer, or a software surface for headless runs and
// screenshots. Both hand out an SDL_Renderer the RenderContext draws with.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace reef {

class RenderTarget {
  public:
    virtual ~RenderTarget() = default;
    virtual SDL_Renderer* Renderer() const = 0;
    // Shows the frame (a window) or does nothing (a surface).
    virtual void Present() = 0;
    // Writes what was drawn last as a PNG; false (logged) on failure.
    bool SavePng(const std::string& file) const;
    // What was drawn last, as ARGB8888 rows of the whole output (empty when SDL cannot read it).
    std::vector<uint8_t> ReadPixels() const;
};

// A software renderer drawing into a width × height RGBA surface; needs no video driver.
// Null (logged) when SDL cannot make it.
std::unique_ptr<RenderTarget> MakeOffscreenTarget(int width = 1080, int height = 1920);

// The surface a renderer made by MakeOffscreenTarget draws into, or null for any other
// renderer: software drawing may write its pixels directly.
SDL_Surface* SoftwareSurfaceOf(SDL_Renderer* renderer);

// A hardware renderer (software fallback) for an existing window, presenting with vsync.
// `driver` "gl" asks for SDL's OpenGL renderer, "software" for its software one, empty for
// the best available; `vsync` false lets frames run unpaced (benchmarks).
std::unique_ptr<RenderTarget> MakeWindowTarget(SDL_Window* window, std::string_view driver = {},
                                               bool vsync = true);

}  // namespace reef
