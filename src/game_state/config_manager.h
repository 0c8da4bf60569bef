// ConfigManager: loads the fish configuration table once per run and looks rows up.
#pragma once

#include <memory>
#include <vector>

#include "core_utils/singleton.h"
#include "game_state/csv_fish_data.h"
#include "game_state/sprite_package_cfg.h"
#include "platform/services/text_asset.h"

class ConfigManager : public BrinUtils::SingletonComponent<ConfigManager> {
    REEF_COMPONENT(ConfigManager)
public:
    // Set on the scene.
    std::vector<std::shared_ptr<const reef::TextAsset>> csvList;  // unused
    std::shared_ptr<const reef::TextAsset> fishDataText;          // the fish table
    std::shared_ptr<SpritePackageCfg> gameResData;

    static inline bool hasLoaded = false;
    static inline std::vector<CSVFishData> fishData;

    static void AutoLoad() {}
    // Loads the table unless this run already did; rows that are not sane are left out and
    // logged (see ReadFishTable).
    void Init();
    // The first row whose fishId is index. When there is none (an error is logged): a row
    // that can never be bought (price +infinity) and earns nothing (reward 0).
    static CSVFishData GetFishDataForIndex(int index);
    // The price of that fish without copying its row (read every frame); +infinity when
    // there is no such row.
    static double PriceOf(int index);
    std::shared_ptr<const reef::Sprite> GetFishIconFromIndex(int index) const;

    // Forgets the loaded rows (tests, and a new run in the same process).
    static void Unload();

    void OnCreate() override { Init(); }
};
