// A decoded image in CPU memory. Loaded textures are shared and never change, so the
// renderer may upload each once and cache the upload by the Texture's address.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace reef {

struct Texture {
    std::string name;  // resource path it was loaded from (for logs)
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, 4 bytes a pixel, rows from the top, no padding

    // The 4 bytes of pixel (x, y), y counted from the top row.
    const uint8_t* Pixel(int x, int y) const {
        return pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
};

// Decodes an image file (PNG, and whatever else SDL_image reads) into RGBA8; nothing, with
// a warning naming the file, when it cannot be read.
std::shared_ptr<Texture> DecodeImageFile(const std::string& file, std::string name);

}  // namespace reef
