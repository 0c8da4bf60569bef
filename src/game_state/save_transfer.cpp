#include "game_state/save_transfer.h"

#include <fmt/format.h>

#include "game_state/game_save.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/datetime_text.h"
#include "platform/services/json_record.h"

namespace SaveTransfer {
namespace {
// The scene the game plays in (built by scenes/); loading it again rebuilds the main screen,
// the pool and every timer from the save.
constexpr const char* kGameScene = "Game";
bool imported = false;
}  // namespace

std::string ExportText(const SaveData& record, const reef::DateTime& at) {
    // The header is written by hand so the record follows it as the very text that is stored.
    reef::Json head = {{"format", kFormat}, {"version", kVersion}, {"exported", reef::FormatDateTime(at)}};
    std::string text = head.dump();
    text.pop_back();  // the closing brace
    return text + ",\"save\":" + reef::ToJson(record) + "}\n";
}

std::string ExportFileName(const reef::DateTime& at) {
    return fmt::format("{}{}{}", kFilePrefix, reef::FormatDateTime(at, "yyyyMMdd-HHmmss"), kFileSuffix);
}

Imported ReadExport(std::string_view text) {
    Imported out;
    reef::Json j = reef::Json::parse(text, nullptr, false);
    if (!j.is_object()) return out;
    auto format = j.find("format");
    auto version = j.find("version");
    if (format == j.end() || *format != kFormat || version == j.end() || !version->is_number_integer() ||
        version->get<long long>() < 1)
        return out;
    if (version->get<long long>() > kVersion) {
        out.status = Imported::Status::NewerVersion;
        return out;
    }
    if (auto at = j.find("exported"); at != j.end() && at->is_string()) out.exported = at->get<std::string>();
    auto save = j.find("save");
    if (save == j.end() || !save->is_object()) {
        out.status = Imported::Status::NoRecord;
        return out;
    }
    reef::ReadJsonValue(*save, out.record, &out.repairs);
    for (std::string& r : RepairSaveData(out.record)) out.repairs.push_back(std::move(r));
    out.status = Imported::Status::Ok;
    return out;
}

void Apply(SaveData record) {
    GameSave::Data() = std::move(record);
    GameSave::Save();
    reef::Log::Info("save: an imported record replaced the progress; the game scene starts again");
    // Set first: outside a frame the scene is built within LoadScene.
    imported = true;
    reef::Engine* engine = reef::Engine::CurrentOrNull();
    if (!engine || !engine->LoadScene(kGameScene)) imported = false;
}

bool TakeImported() {
    bool was = imported;
    imported = false;
    return was;
}

}  // namespace SaveTransfer
