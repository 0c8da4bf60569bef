#include "platform/services/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/core/log.h"

namespace reef {

namespace {

// Decodes `file` into RGBA8 rows; false when it cannot, with the reason in *why. Safe on
// any thread (SDL_image's PNG reader is set up on the main thread first).
bool DecodeQuietly(const std::string& file, int& w, int& h, std::vector<uint8_t>& pixels,
                   std::string* why) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        if (why) *why = fmt::format("cannot decode image {}: {}", file, IMG_GetError());
        return false;
    }
    // RGBA32 is R, G, B, A in memory order whatever the machine's byte order (PNGs with
    // alpha usually decode to it already).
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) {
            if (why) *why = fmt::format("cannot convert image {}: {}", file, SDL_GetError());
            return false;
        }
    }
    w = rgba->w;
    h = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    if (static_cast<size_t>(rgba->pitch) == row) {
        pixels.assign(src, src + row * static_cast<size_t>(rgba->h));  // no zeroing first
    } else {
        pixels.clear();
        pixels.reserve(row * static_cast<size_t>(rgba->h));
        for (int y = 0; y < rgba->h; ++y)
            pixels.insert(pixels.end(), src + rgba->pitch * y, src + rgba->pitch * y + row);
    }
    pixels.shrink_to_fit();
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// Decodes `file` into RGBA8 rows; false (warned) when it cannot.
bool DecodeInto(const std::string& file, int& w, int& h, std::vector<uint8_t>& pixels) {
    std::string why;
    if (DecodeQuietly(file, w, h, pixels, &why)) return true;
    Log::Warning("resources: {}", why);
    return false;
}

// Width and height from a PNG's header (signature, then the IHDR chunk); false when the
// file does not start like a PNG.
bool ReadPngSize(const std::string& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [](const unsigned char* p) {
        return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    };
    const uint32_t pw = be32(head + 16), ph = be32(head + 20);
    // A size this big is no image the game draws; decode at once and let that say why.
    if (pw == 0 || ph == 0 || pw > 16384 || ph > 16384) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

}  // namespace

uint64_t Texture::NewId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

const std::vector<uint8_t>& Texture::Pixels() const {
    if (!pixels.empty() || file.empty() || decodeFailed) return pixels;
    int w = 0, h = 0;
    if (!DecodeInto(file, w, h, pixels)) {
        decodeFailed = true;
    } else if (w != width || h != height) {
        Log::Warning("resources: image {} is {}x{}, not the {}x{} its header said", file, w, h,
                     width, height);
        pixels.clear();
        decodeFailed = true;
    }
    return pixels;
}

void Texture::ReleasePixels() const {
    if (file.empty()) return;
    std::vector<uint8_t>().swap(pixels);
}

void DecodeTextures(std::span<const Texture* const> textures) {
    std::vector<const Texture*> todo;
    for (const Texture* t : textures)
        if (t && !t->Decoded() && !t->file.empty() && !t->decodeFailed) todo.push_back(t);
    std::sort(todo.begin(), todo.end());
    todo.erase(std::unique(todo.begin(), todo.end()), todo.end());
    if (todo.empty()) return;
    IMG_Init(IMG_INIT_PNG);  // before any thread reads a PNG
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < todo.size();) {
            const Texture& t = *todo[i];
            int w = 0, h = 0;
            std::vector<uint8_t> px;
            if (DecodeQuietly(t.file, w, h, px, nullptr) && w == t.width && h == t.height)
                t.pixels = std::move(px);
        }
    };
#ifdef __EMSCRIPTEN__
    const unsigned cores = 1;  // the browser build has no threads: all on this one
#else
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
#endif
    const size_t helpers = std::min<size_t>({todo.size() - 1, cores - 1, 3});
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t k = 0; k < helpers; ++k) threads.emplace_back(work);
    work();
    for (std::thread& th : threads) th.join();
}

std::shared_ptr<Texture> DecodeImageFile(const std::string& file, std::string name) {
    auto tex = std::make_shared<Texture>();
    if (!DecodeInto(file, tex->width, tex->height, tex->pixels)) return nullptr;
    tex->name = std::move(name);
    return tex;
}

std::shared_ptr<Texture> OpenImageFile(const std::string& file, std::string name) {
    int w = 0, h = 0;
    if (!ReadPngSize(file, w, h)) {
        auto tex = DecodeImageFile(file, std::move(name));
        if (tex) tex->file = file;
        return tex;
    }
    auto tex = std::make_shared<Texture>();
    tex->name = std::move(name);
    tex->width = w;
    tex->height = h;
    tex->file = file;
    return tex;
}

}  // namespace reef
