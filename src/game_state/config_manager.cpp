#include "game_state/config_manager.h"

#include "data_tables/csv_helper.h"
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
    fishData = CsvHelper::ConvertToList<CSVFishData>(name, 2);
}

CSVFishData ConfigManager::GetFishDataForIndex(int index) {
    for (const CSVFishData& row : fishData)
        if (row.fishId == index) return row;
    reef::Log::Error("ConfigManager: no fish row with fishId {}", index);
    CSVFishData fallback;
    fallback.fishId = index;
    return fallback;
}

std::shared_ptr<const reef::Sprite> ConfigManager::GetFishIconFromIndex(int index) const {
    return gameResData ? gameResData->GetBackGround(index) : nullptr;
}

void ConfigManager::Unload() {
    hasLoaded = false;
    fishData.clear();
}
