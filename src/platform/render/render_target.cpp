/*
 * Creates SDL renderers that draw either into a memory surface or into a window, and reads their
 * output back as a PNG file or raw pixels. Both factories return null after logging when no
 * renderer can be made; otherwise the returned target owns the renderer. Offscreen targets also
 * enter their renderer and surface in a shared list, which lets a caller holding just the renderer
 * find the pixels behind it. That list has no lock.
 */
#include "platform/render/render_target.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace reef {

namespace {

// Live offscreen renderers and their surfaces.
std::vector<std::pair<SDL_Renderer*, SDL_Surface*>>& Surfaces() {
    static std::vector<std::pair<SDL_Renderer*, SDL_Surface*>> all;
    return all;
}

class SurfaceTarget final : public RenderTarget {
  public:
    SurfaceTarget(SDL_Surface* s, SDL_Renderer* r) : surface_(s), renderer_(r) {
        Surfaces().emplace_back(r, s);
    }
    ~SurfaceTarget() override {
        // The entry goes first, so a lookup can't return a dying surface. The renderer goes before
        // the surface because it draws into that memory.
        std::erase(Surfaces(), std::pair{renderer_, surface_});
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Renderer* Renderer() const override { return renderer_; }
    void Present() override { SDL_RenderPresent(renderer_); }

  private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

class WindowTarget final : public RenderTarget {
  public:
    explicit WindowTarget(SDL_Renderer* r) : renderer_(r) {}
    ~WindowTarget() override { SDL_DestroyRenderer(renderer_); }
    SDL_Renderer* Renderer() const override { return renderer_; }
    void Present() override { SDL_RenderPresent(renderer_); }

  private:
    SDL_Renderer* renderer_;
};

}  // namespace

// Null for window renderers, software ones included, since only offscreen targets are listed. The
// surface stays owned by its target, so the pointer must not outlive it.
SDL_Surface* SoftwareSurfaceOf(SDL_Renderer* renderer) {
    for (const auto& [r, s] : Surfaces())
        if (r == renderer) return s;
    return nullptr;
}

bool RenderTarget::SavePng(const std::string& file) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(Renderer(), &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok =
        SDL_RenderReadPixels(Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) {
        std::error_code ec;
        auto parent = std::filesystem::path(file).parent_path();
        // A failure here is left in ec and ignored; the PNG write below then fails and is logged.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        ok = IMG_SavePNG(s, file.c_str()) == 0;
    }
    if (!ok) Log::Error("screenshot: cannot write {}: {}", file, SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// Rows are packed without padding, 4 bytes a pixel: a 1080 × 1920 output gives 8,294,400 bytes. An
// empty output or a failed read gives an empty vector.
std::vector<uint8_t> RenderTarget::ReadPixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(Renderer(), &w, &h);
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    if (px.empty() ||
        SDL_RenderReadPixels(Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0)
        return {};
    return px;
}

std::unique_ptr<RenderTarget> MakeOffscreenTarget(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        Log::Error("render: cannot make an offscreen renderer: {}", SDL_GetError());
        // No target owns the surface yet, so it is freed here.
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    return std::make_unique<SurfaceTarget>(s, r);
}

std::unique_ptr<RenderTarget> MakeWindowTarget(SDL_Window* window, std::string_view driver,
                                               bool vsync) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r = nullptr;
    if (driver == "software") {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        if (driver == "gl") SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
        // Only an empty driver name falls back to software; with "gl" a failure returns null.
        if (!r && driver.empty()) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error("render: cannot make a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<WindowTarget>(r);
}

}  // namespace reef
