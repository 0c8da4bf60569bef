/*
 * Checks how a level or dragon number becomes a sprite name and then a sprite, and which
 * configuration asset wins. The name rules run on plain numbers, the sprite lookups need the real
 * atlas, and the configuration test builds its own small content folder. The resource root is
 * shared by the whole process, so whatever reads assets here sets the root first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game_state/game_config.h"
#include "game_state/sprite_package_cfg.h"
#include "platform/services/resources.h"
#include "test_content.h"

namespace {

namespace fs = std::filesystem;

TEST(SpritePackageNames, LookupRules) {
    struct Case {
        int id, count;
        const char* icon;
        const char* big;
    };
    // The id is held between 0 and count - 1: 40 of 34 gives 33, and -5 gives 0. A count of 0 also
    // gives 0, not -1.
    const Case cases[] = {
        {-5, 34, "0", "lv00"}, {0, 34, "0", "lv00"},   {3, 39, "3", "lv03"},
        {12, 39, "12", "lv12"}, {40, 34, "33", "lv33"}, {5, 0, "0", "lv00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpritePackageCfg::IconName(c.id, c.count), c.icon) << c.id;
        EXPECT_EQ(SpritePackageCfg::BigFishName(c.id, c.count), c.big) << c.id;
    }
    EXPECT_EQ(SpritePackageCfg::DragonName(2), "lv35_2");
    EXPECT_EQ(SpritePackageCfg::DragonName(12), "lv35_12") << "dragons are not clamped";
}

class ShippedPackage : public ::testing::Test {
protected:
    void SetUp() override {
        FM_NEED_CONTENT(dir, "atlas");
        reef::Resources::SetRoot(dir);
        cfg = SpritePackageCfg::LoadDefault();
    }
    std::shared_ptr<SpritePackageCfg> cfg;
};

TEST_F(ShippedPackage, ResolvesEveryFishAndDragon) {
    for (int level = 0; level <= 33; ++level) {
        ASSERT_NE(cfg->GetBackGround(level), nullptr) << level;
        ASSERT_NE(cfg->GetJumpSprite(level), nullptr) << level;
        ASSERT_NE(cfg->GetBigFishSprite(level + 1), nullptr) << level;
    }
    for (int d = 0; d < 5; ++d) ASSERT_NE(cfg->GetDragonBigSprite(d), nullptr) << d;
    EXPECT_EQ(cfg->GetBackGround(-5)->name, "0");
    EXPECT_EQ(cfg->GetBackGround(99)->name, "33") << "beyond the atlas: the last icon";
    EXPECT_EQ(cfg->GetBigFishSprite(3)->name, "lv03");
}

TEST(GameConfigAsset, AndroidVariantWinsThenPlainThenDefault) {
    fs::path root = fs::temp_directory_path() / "fm_gameconfig_test";
    fs::remove_all(root);
    fs::create_directories(root / "config");
    reef::Resources::SetRoot(root.string());
    reef::Resources::ClearCache();

    GameConfig::Destroy();
    EXPECT_FALSE(GameConfig::Instance()->OpenLevelSelect) << "neither asset: defaults";

    // The two files disagree on purpose, so the value read tells which one was used. The temporary
    // streams close at the end of their statements, so the text is on disk before the lookup.
    std::ofstream(root / "config" / "GameConfig.json") << R"({"OpenLevelSelect": false})";
    std::ofstream(root / "config" / "GameConfig_Android.json") << R"({"OpenLevelSelect": true})";
    reef::Resources::ClearCache();
    GameConfig::Destroy();
    EXPECT_TRUE(GameConfig::Instance()->OpenLevelSelect);
    // Drops the instance holding true, so code that runs later doesn't inherit it.
    GameConfig::Destroy();
    fs::remove_all(root);
}

}  // namespace
