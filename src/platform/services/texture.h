// An image in CPU memory. Loaded textures are shared and never change, so the renderer may
// upload each once and cache the upload by the Texture's identity (`id`).
//
// An image loaded from a file knows its size at once but is decoded only when its pixels are
// first asked for (usually its first draw), and the renderer lets the decoded pixels go once
// they are uploaded; asked for again (a grey variant, an evicted upload), they are decoded
// again from the file. Pixels made in code (no `file`) are kept.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace reef {

struct Texture {
    std::string name;  // resource path it was loaded from (for logs)
    int width = 0;
    int height = 0;
    // RGBA8, 4 bytes a pixel, rows from the top, no padding. Empty while not decoded: read
    // them through Pixels(). (Mutable: decoding on demand does not change the image.)
    mutable std::vector<uint8_t> pixels;
    std::string file;  // the image file the pixels are decoded from; empty for pixels made in code
    uint64_t id = NewId();  // distinct for every texture made (a freed one's address may be reused)

    // The pixels, decoded from `file` first when they are not in memory; empty when the file
    // cannot be decoded (warned once) or does not have the size read from its header.
    const std::vector<uint8_t>& Pixels() const;
    // Frees the decoded pixels when they can be decoded again from `file`.
    void ReleasePixels() const;
    // Whether the pixels are in memory now.
    bool Decoded() const { return !pixels.empty(); }

    // The 4 bytes of pixel (x, y), y counted from the top row.
    const uint8_t* Pixel(int x, int y) const {
        return Pixels().data() + (static_cast<size_t>(y) * width + x) * 4;
    }

    static uint64_t NewId();

    mutable bool decodeFailed = false;  // warned once; not tried again
};

// Decodes images on helper threads as they are handed in, while the thread handing them in
// goes on with other work (a new scene's first frame hands in its images as it meets them
// and lays out its text meanwhile). One thread hands in and finishes. A texture handed in
// belongs to the helpers until Finish() returns: nothing may read its pixels before. One
// that cannot be decoded is left as it was: Pixels() tries it again and says why.
class ImageDecoder {
  public:
    ImageDecoder();
    ~ImageDecoder();  // finishes
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Hands in a texture to decode when it is not in memory (the same one again: nothing).
    void Add(const Texture* texture);
    // Decodes what is still waiting on this thread too; returns when every texture handed in
    // is done. Nothing is handed in after it.
    void Finish();

  private:
    void Work();

    struct Shared;
    std::unique_ptr<Shared> shared_;
};

// Decodes the pixels of those of `textures` that are not in memory, several at a time on
// worker threads (main thread; returns when all are done), as an ImageDecoder.
void DecodeTextures(std::span<const Texture* const> textures);

// Decodes an image file (PNG, and whatever else SDL_image reads) into RGBA8; nothing, with
// a warning naming the file, when it cannot be read.
std::shared_ptr<Texture> DecodeImageFile(const std::string& file, std::string name);

// A PNG file's texture with its size read from the header, decoded on first use; other
// files (and PNGs whose header is unreadable) are decoded at once, as DecodeImageFile.
std::shared_ptr<Texture> OpenImageFile(const std::string& file, std::string name);

}  // namespace reef
