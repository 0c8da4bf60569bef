#include "platform/services/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <fstream>

#include "platform/core/log.h"

namespace reef {

namespace {

// Decodes `file` into RGBA8 rows; false (warned) when it cannot.
bool DecodeInto(const std::string& file, int& w, int& h, std::vector<uint8_t>& pixels) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Warning("resources: cannot decode image {}: {}", file, IMG_GetError());
        return false;
    }
    // RGBA32 is R, G, B, A in memory order whatever the machine's byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Warning("resources: cannot convert image {}: {}", file, SDL_GetError());
        return false;
    }
    w = rgba->w;
    h = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    pixels.resize(row * static_cast<size_t>(rgba->h));
    pixels.shrink_to_fit();
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + row * y,
                    static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * y, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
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
