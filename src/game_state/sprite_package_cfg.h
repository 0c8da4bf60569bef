// The fish pictures: three sprite atlases and the rules that turn a fish level into a name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/data_asset.h"
#include "platform/services/sprite_atlas.h"

class SpritePackageCfg : public reef::DataAsset {
public:
    static constexpr const char* StaticTypeName() { return "SpritePackageCfg"; }

    std::shared_ptr<const reef::SpriteAtlas> fishIconAtlas;  // small icons "0", "1" … by level
    std::shared_ptr<const reef::SpriteAtlas> fishJumpAtlas;  // fish leaping out of the pool
    std::shared_ptr<const reef::SpriteAtlas> bigFishAtlas;   // "lv01" … by 1-based level, "lv35_0" … dragons

    // The package of the shipped content (atlas/fish_icons, atlas/fish_jump, atlas/fish_big).
    static std::shared_ptr<SpritePackageCfg> LoadDefault();
    // Reads {"fishIconAtlas": path, "fishJumpAtlas": path, "bigFishAtlas": path}.
    bool ReadJson(std::string_view text) override;

    // Icon named by bgId clamped to 0 … (sprites − 1).
    std::shared_ptr<const reef::Sprite> GetBackGround(int bgId) const;
    std::shared_ptr<const reef::Sprite> GetJumpSprite(int bgId) const;
    // "lv" + at least two digits of bgId clamped to 0 … (sprites − 1).
    std::shared_ptr<const reef::Sprite> GetBigFishSprite(int bgId) const;
    // "lv35_" + index, not clamped.
    std::shared_ptr<const reef::Sprite> GetDragonBigSprite(int index) const;

    // The sprite names the lookups ask for (null atlas: -1 clamps to 0).
    static std::string IconName(int bgId, int spriteCount);
    static std::string BigFishName(int bgId, int spriteCount);
    static std::string DragonName(int index);
};
