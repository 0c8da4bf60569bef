#include "game_state/config_manager.h"

#include <limits>

#include "data_tables/csv_helper.h"
#include "game_state/content_check.h"
#include "platform/core/log.h"
#include "platform/services/resources.h"

using BrinUtils::EasyCSV::CsvHelper;

void ConfigManager::Init() {
    if (hasLoaded) return;
    hasLoaded = true;
    auto text = fishDataText;
    if (!text) {
        // A manager made by Instance() before the scene's own one has no table set.
        reef::Log::Warning("ConfigManager: no fish table set; loading config/fish");
        text = reef::Resources::LoadText("config/fish");
        if (!text) return;
    }
    const std::string& name = text->name;
    if (!CsvHelper::Contains(name)) CsvHelper::Create(name, text->text, true, true);
    // Only sane rows are kept: a price that did not read as a number must not become a
    // free fish, nor a negative one a fish that pays for being bought.
    FishTableRead read = ReadFishTable(*CsvHelper::Get(name), name);
    for (const std::string& p : read.problems) reef::Log::Error("ConfigManager: {}", p);
    fishData = std::move(read.rows);
}

CSVFishData ConfigManager::GetFishDataForIndex(int index) {
    for (const CSVFishData& row : fishData)
        if (row.fishId == index) return row;
    reef::Log::Error("ConfigManager: no fish row with fishId {}", index);
    // A fish that cannot be bought and earns nothing.
    CSVFishData fallback;
    fallback.fishId = index;
    fallback.price = std::numeric_limits<double>::infinity();
    fallback.reward = 0;
    return fallback;
}

double ConfigManager::PriceOf(int index) {
    for (const CSVFishData& row : fishData)
        if (row.fishId == index) return row.price;
    return std::numeric_limits<double>::infinity();
}

std::shared_ptr<const reef::Sprite> ConfigManager::GetFishIconFromIndex(int index) const {
    return gameResData ? gameResData->GetBackGround(index) : nullptr;
}

void ConfigManager::Unload() {
    hasLoaded = false;
    fishData.clear();
}
