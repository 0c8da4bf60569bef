// Fuzzes the whole load of a stored save: the text goes into an in-memory store under the
// record's key and GameSave::Load reads, repairs and keeps aside what it changed. Whatever
// comes out must be a record the game runs on: a second repair finds nothing, and it writes
// and loads back to itself without a fault.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game_state/game_save.h"
#include "game_state/save_data.h"
#include "platform/core/log.h"
#include "platform/services/json_record.h"
#include "platform/services/settings.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    reef::Log::SetStderr(false);
    reef::Settings::OpenInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    reef::Settings::DeleteAll();
    GameSave::Data() = SaveData{};
    reef::Settings::SetString(GameSave::kKey, text);
    GameSave::Load();

    SaveData loaded = GameSave::Data();
    SaveData again = loaded;
    Check(RepairSaveData(again).empty());
    Check(static_cast<int>(loaded.levelNowList.size()) == kCellCount);
    Check(static_cast<int>(loaded.fishInPoorList.size()) == kCellCount);
    Check(static_cast<int>(loaded.dragonNumList.size()) == kDragonCount);

    // The text as stored is kept aside whenever loading changed or dropped any of it.
    std::vector<std::string> faults;
    auto plain = reef::FromJson<SaveData>(text, &faults);
    bool changed = !plain || !faults.empty();
    if (plain) changed |= !RepairSaveData(*plain).empty();
    if (changed && !reef::json_detail::IsBlank(text))
        Check(reef::Settings::Has(GameSave::kOriginalKey) ||
              reef::Settings::Has(GameSave::kUnreadableKey));

    const std::string written = reef::ToJson(loaded);
    faults.clear();
    auto back = reef::FromJson<SaveData>(written, &faults);
    Check(back.has_value() && faults.empty());
    Check(reef::ToJson(*back) == written);
    return 0;
}
