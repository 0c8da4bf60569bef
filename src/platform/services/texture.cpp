#include "platform/services/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/core/log.h"

namespace reef {

std::shared_ptr<Texture> DecodeImageFile(const std::string& file, std::string name) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Warning("resources: cannot decode image {}: {}", file, IMG_GetError());
        return nullptr;
    }
    // RGBA32 is R, G, B, A in memory order whatever the machine's byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Warning("resources: cannot convert image {}: {}", file, SDL_GetError());
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    tex->name = std::move(name);
    tex->width = rgba->w;
    tex->height = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    tex->pixels.resize(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(tex->pixels.data() + row * y,
                    static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * y, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

}  // namespace reef
