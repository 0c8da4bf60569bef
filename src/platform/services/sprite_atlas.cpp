/*
 * Builds a sprite atlas from a JSON index and an already loaded texture. The image name is read
 * from the index first, so the caller can load the texture and then hand both over to build the
 * sprites. Unusable entries are skipped with a warning and the rest are kept. The sprites share
 * the one texture and are found by name through a map of positions in the sprite list.
 */
#include "platform/services/sprite_atlas.h"

#include "platform/core/log.h"
#include "platform/services/json_record.h"

namespace reef {
namespace {

// One entry of an index file.
struct AtlasEntry {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    // A vector does not fix the number of elements, so EntryFault checks it before FromIndex reads
    // by position.
    std::vector<float> pivot{0.5f, 0.5f};
    std::vector<float> border{0, 0, 0, 0};  // left, bottom, right, top
    REEF_FIELDS(AtlasEntry, name, x, y, w, h, pivot, border)
};

struct AtlasIndex {
    std::string image;
    std::vector<AtlasEntry> sprites;
    REEF_FIELDS(AtlasIndex, image, sprites)
};

// Why an entry cannot be used, or null when it can.
const char* EntryFault(const AtlasEntry& e, const Texture& tex) {
    if (e.name.empty()) return "no name";
    if (e.w <= 0 || e.h <= 0) return "empty rectangle";
    // Subtracting avoids the overflow that x + w could cause with huge values. In an image 64
    // wide, an entry with w = 16 may have x up to 48.
    if (e.x < 0 || e.y < 0 || e.x > tex.width - e.w || e.y > tex.height - e.h)
        return "rectangle outside the image";
    if (e.pivot.size() != 2) return "pivot needs two numbers";
    if (e.border.size() != 4) return "border needs four numbers";
    for (float b : e.border)
        if (b < 0) return "negative border";
    return nullptr;
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<const Texture> texture,
                         std::vector<std::shared_ptr<const Sprite>> sprites)
    : name_(std::move(name)), texture_(std::move(texture)), sprites_(std::move(sprites)) {
    // Reads the member because the parameter has been moved from. The map stores positions, so
    // sprites_ must keep its order.
    for (size_t i = 0; i < sprites_.size(); ++i) byName_.emplace(sprites_[i]->name, i);
}

// An empty image name is treated like an index that cannot be parsed.
std::optional<std::string> SpriteAtlas::IndexImage(std::string_view indexText) {
    auto index = FromJson<AtlasIndex>(indexText);
    if (!index || index->image.empty()) return std::nullopt;
    return index->image;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromIndex(std::string name, std::string_view indexText,
                                                    std::shared_ptr<const Texture> texture) {
    auto index = FromJson<AtlasIndex>(indexText);
    if (!index || !texture) return nullptr;
    std::vector<std::shared_ptr<const Sprite>> sprites;
    std::map<std::string, size_t, std::less<>> seen;
    for (const AtlasEntry& e : index->sprites) {
        if (const char* fault = EntryFault(e, *texture)) {
            Log::Warning("resources: atlas {} skips sprite \"{}\": {}", name, e.name, fault);
            continue;
        }
        // Checked after EntryFault, so a faulty entry does not claim its name: a later valid one
        // with that name is still used.
        if (!seen.emplace(e.name, sprites.size()).second) {
            Log::Warning("resources: atlas {} skips a second sprite named \"{}\"", name, e.name);
            continue;
        }
        auto s = std::make_shared<Sprite>();
        s->name = e.name;
        s->texture = texture;
        s->rect = {e.x, e.y, e.w, e.h};
        s->pivot = {e.pivot[0], e.pivot[1]};
        s->border = {e.border[0], e.border[1], e.border[2], e.border[3]};
        s->nativeSize = {static_cast<float>(e.w), static_cast<float>(e.h)};
        sprites.push_back(std::move(s));
    }
    // Moved only here, since the loop still needs the name for warnings and the texture for each
    // sprite. The atlas may end up with no sprites.
    return std::make_shared<SpriteAtlas>(std::move(name), std::move(texture), std::move(sprites));
}

// An unknown name gives null without a log entry.
std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : sprites_[it->second];
}

}  // namespace reef
