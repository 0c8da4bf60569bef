#include "platform/services/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_set>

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

struct ImageDecoder::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<const Texture*> queue;  // handed in, in order; [next, end) still waiting
    size_t next = 0;
    bool closed = false;
    std::unordered_set<const Texture*> seen;  // handed in (the handing thread's only)
    std::vector<std::thread> helpers;
    size_t maxHelpers = 0;
};

ImageDecoder::ImageDecoder() : shared_(std::make_unique<Shared>()) {
#ifdef __EMSCRIPTEN__
    shared_->maxHelpers = 0;  // the browser build has no threads: all decoded in Finish()
#else
    // Up to four besides the thread handing in (which is busy with its own work until it
    // finishes, and helps then).
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    shared_->maxHelpers = std::min(cores - 1, 4u);
#endif
}

ImageDecoder::~ImageDecoder() { Finish(); }

void ImageDecoder::Add(const Texture* t) {
    Shared& s = *shared_;
    // Only a texture not handed in yet may be read here: a helper may be decoding the others.
    if (!t || s.closed || !s.seen.insert(t).second) return;
    if (t->Decoded() || t->file.empty() || t->decodeFailed) return;
    if (s.queue.empty()) IMG_Init(IMG_INIT_PNG);  // before any thread reads a PNG
    {
        std::lock_guard lock(s.mutex);
        s.queue.push_back(t);
    }
    s.wake.notify_one();
    // A helper for each image handed in, up to the most there may be.
    if (s.helpers.size() < s.maxHelpers) s.helpers.emplace_back([this] { Work(); });
}

void ImageDecoder::Work() {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.next < s.queue.size() || s.closed; });
        if (s.next >= s.queue.size()) return;  // finishing, and nothing left
        const Texture& t = *s.queue[s.next++];
        lock.unlock();
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        if (DecodeQuietly(t.file, w, h, px, nullptr) && w == t.width && h == t.height)
            t.pixels = std::move(px);
        lock.lock();
    }
}

void ImageDecoder::Finish() {
    Shared& s = *shared_;
    if (s.closed) return;
    {
        std::lock_guard lock(s.mutex);
        s.closed = true;
    }
    s.wake.notify_all();
    Work();  // this thread takes what is still waiting too
    for (std::thread& th : s.helpers) th.join();
    s.helpers.clear();
}

void DecodeTextures(std::span<const Texture* const> textures) {
    ImageDecoder decoder;
    for (const Texture* t : textures) decoder.Add(t);
    decoder.Finish();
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
