/*
 * Wraps an SDL renderer, bound to a window or to an in-memory surface, behind one interface and
 * reads its pixels back as raw bytes or a PNG file. The Make functions build the SDL objects and
 * hand them to a target that destroys them with itself. Offscreen targets also stay in a shared
 * list while they live, which is how a bare renderer pointer is traced to its surface. Saving goes
 * from renderer to temporary surface to in-memory PNG to disk, and one error string decides
 * whether the file is written.
 */
#include "platform/render/render_target.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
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
        // Leaves the list before the renderer is freed, so a later renderer at the same address
        // cannot be matched to this surface.
        std::erase(Surfaces(), std::pair{renderer_, surface_});
        // The renderer draws into the surface's pixels, so it must go first.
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

// An SDL stream that appends what is written to a string: the PNG is made in memory, so
// every byte reaching the file is checked by WriteWhole (SDL's file stream drops the errors
// of its last buffered write).
SDL_RWops* StringSink(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Only the address is kept: the string must outlive the stream.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* r) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(r->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is answered: the writer never goes back.
        const auto end =
            static_cast<Sint64>(static_cast<std::string*>(r->hidden.unknown.data1)->size());
        // Writes only append, so the current position and the end are the same number.
        if (offset == 0 && whence != RW_SEEK_SET) return end;
        return SDL_SetError("the PNG buffer cannot seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* r, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(r->hidden.unknown.data1)
            ->append(static_cast<const char*>(p), size * n);
        // SDL counts objects here, not bytes: size 4 and n 10 append 40 bytes and return 10.
        return n;
    };
    rw->close = [](SDL_RWops* r) -> int {
        SDL_FreeRW(r);
        return 0;
    };
    return rw;
}

// Writes bytes as the whole file; its folder must exist (nothing is created but the file).
// On failure a partial file is removed and why says what went wrong.
bool WriteWhole(const std::string& file, const std::string& bytes, std::string& why) {
    // An existing file is emptied here, so its old content is gone even if a later write fails.
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part: if 4096 of 10000 bytes go out, the next round starts at 4096
        // with 5904 left.
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing more could be written";
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Closing can report a delayed write error. It is recorded only after a complete write, so an
    // earlier reason is not replaced.
    if (close(fd) != 0 && done == bytes.size()) why = std::strerror(errno);
    // The caller must pass why empty, or a good file would be removed as a failed one.
    if (!why.empty()) {
        struct stat st {};
        // Only a regular file is removed; a device or symbolic link given as the path keeps its
        // name.
        if (lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(file.c_str());
        return false;
    }
    return true;
}

}  // namespace

SDL_Surface* SoftwareSurfaceOf(SDL_Renderer* renderer) {
    for (const auto& [r, s] : Surfaces())
        if (r == renderer) return s;
    return nullptr;
}

bool RenderTarget::SavePng(const std::string& file) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(Renderer(), &w, &h);
    // RGBA32 means the byte order R, G, B, A on any machine, and the read below asks for the same
    // layout.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::string why;
    std::string png;
    // The last argument of IMG_SavePNG_RW makes it close the sink, so the stream is not freed
    // here.
    if (SDL_RenderReadPixels(Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0)
        why = SDL_GetError();
    else if (SDL_RWops* sink = StringSink(png); !sink || IMG_SavePNG_RW(s, sink, 1) != 0)
        why = SDL_GetError();
    SDL_FreeSurface(s);
    // The file is touched only once the PNG is complete; a failed read or encode leaves an
    // existing one as it was.
    if (why.empty()) WriteWhole(file, png, why);
    if (!why.empty()) Log::Error("screenshot: cannot write {}: {}", file, why);
    return why.empty();
}

std::vector<uint8_t> RenderTarget::ReadPixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(Renderer(), &w, &h);
    // Rows are packed without padding: 1080 × 1920 takes 8,294,400 bytes, with a row every 4320.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    if (px.empty() ||
        SDL_RenderReadPixels(Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0)
        return {};
    return px;
}

std::unique_ptr<RenderTarget> MakeOffscreenTarget(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    // Covers both failures: r is also null when the surface could not be made.
    if (!r) {
        Log::Error("render: cannot make an offscreen renderer: {}", SDL_GetError());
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
        // The hint is process-wide and stays set for renderers created later.
        if (driver == "gl") SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
        // Only an empty driver falls back to software, and without the vsync flag; a named driver
        // that fails gives null.
        if (!r && driver.empty()) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error("render: cannot make a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<WindowTarget>(r);
}

}  // namespace reef
