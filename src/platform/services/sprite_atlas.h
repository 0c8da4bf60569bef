// A sprite atlas: one texture and the named sprites cut from it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/sprite.h"

namespace reef {

class SpriteAtlas {
  public:
    SpriteAtlas(std::string name, std::shared_ptr<const Texture> texture,
                std::vector<std::shared_ptr<const Sprite>> sprites);

    // Builds an atlas from its index text (see docs/formats.md) over an already loaded
    // texture. Entries that are malformed or fall outside the texture are skipped with a
    // warning; a later entry with an earlier entry's name is skipped too.
    static std::shared_ptr<SpriteAtlas> FromIndex(std::string name, std::string_view indexText,
                                                  std::shared_ptr<const Texture> texture);
    // The "image" member of an index text: the PNG file beside it. Nothing when the text is
    // not an index.
    static std::optional<std::string> IndexImage(std::string_view indexText);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    // The sprite of that name, or null.
    std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
    int SpriteCount() const { return static_cast<int>(sprites_.size()); }
    // Every sprite, in index order.
    const std::vector<std::shared_ptr<const Sprite>>& Sprites() const { return sprites_; }

  private:
    std::string name_;
    std::shared_ptr<const Texture> texture_;
    std::vector<std::shared_ptr<const Sprite>> sprites_;
    std::map<std::string, size_t, std::less<>> byName_;
};

}  // namespace reef
