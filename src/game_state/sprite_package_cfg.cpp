/*
 * Turns fish levels and dragon indexes into sprite names and fetches them from three atlases,
 * which LoadDefault fills from fixed paths and ReadJson from paths in a JSON object. The fish
 * getters first count their atlas's sprites and clamp the level to that count. A shared lookup
 * then fetches the sprite, logs a miss and returns null for it.
 */
#include "game_state/sprite_package_cfg.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/resources.h"

namespace {

// The inner max keeps the upper bound at 0 for an empty or absent atlas, because std::clamp needs
// a low bound not above the high one. With 34 sprites, 40 becomes 33 and -5 becomes 0.
int Clamp(int id, int count) { return std::clamp(id, 0, std::max(0, count - 1)); }

std::shared_ptr<const reef::Sprite> Lookup(const std::shared_ptr<const reef::SpriteAtlas>& atlas,
                                           const std::string& name) {
    if (!atlas) {
        reef::Log::Error("sprite package: no atlas for sprite {}", name);
        return nullptr;
    }
    auto s = atlas->GetSprite(name);
    if (!s) reef::Log::Warning("sprite package: atlas {} has no sprite {}", atlas->Name(), name);
    return s;
}

int Count(const std::shared_ptr<const reef::SpriteAtlas>& a) { return a ? a->SpriteCount() : 0; }

}  // namespace

std::string SpritePackageCfg::IconName(int bgId, int spriteCount) {
    return std::to_string(Clamp(bgId, spriteCount));
}
std::string SpritePackageCfg::BigFishName(int bgId, int spriteCount) {
    return fmt::format("lv{:02d}", Clamp(bgId, spriteCount));
}
std::string SpritePackageCfg::DragonName(int index) { return fmt::format("lv35_{}", index); }

std::shared_ptr<SpritePackageCfg> SpritePackageCfg::LoadDefault() {
    auto cfg = std::make_shared<SpritePackageCfg>();
    cfg->fishIconAtlas = reef::Resources::LoadAtlas("atlas/fish_icons");
    cfg->fishJumpAtlas = reef::Resources::LoadAtlas("atlas/fish_jump");
    cfg->bigFishAtlas = reef::Resources::LoadAtlas("atlas/fish_big");
    return cfg;
}

bool SpritePackageCfg::ReadJson(std::string_view text) {
    // The false argument turns parse exceptions off: malformed text gives a discarded value, which
    // is no object, so the method returns false before any atlas is replaced.
    auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_object()) return false;
    auto atlas = [&](const char* key) -> std::shared_ptr<const reef::SpriteAtlas> {
        auto it = j.find(key);
        // A missing or non-string key yields a null atlas that replaces the earlier one, and the
        // read still counts as successful.
        return it != j.end() && it->is_string() ? reef::Resources::LoadAtlas(it->get<std::string>()) : nullptr;
    };
    fishIconAtlas = atlas("fishIconAtlas");
    fishJumpAtlas = atlas("fishJumpAtlas");
    bigFishAtlas = atlas("bigFishAtlas");
    return true;
}

std::shared_ptr<const reef::Sprite> SpritePackageCfg::GetBackGround(int bgId) const {
    return Lookup(fishIconAtlas, IconName(bgId, Count(fishIconAtlas)));
}
std::shared_ptr<const reef::Sprite> SpritePackageCfg::GetJumpSprite(int bgId) const {
    return Lookup(fishJumpAtlas, IconName(bgId, Count(fishJumpAtlas)));
}
std::shared_ptr<const reef::Sprite> SpritePackageCfg::GetBigFishSprite(int bgId) const {
    return Lookup(bigFishAtlas, BigFishName(bgId, Count(bigFishAtlas)));
}
std::shared_ptr<const reef::Sprite> SpritePackageCfg::GetDragonBigSprite(int index) const {
    return Lookup(bigFishAtlas, DragonName(index));
}
