/*
 * Carries the save out to a file and back in. Export offers the text of the current record; Import
 * passes the picked file to OfferImport, which rules out unreadable, newer and foreign files in
 * turn. What remains is held inside the notice's OK action, and only that action calls
 * SaveTransfer::Apply.
 */
#include "game_windows/save_exchange.h"

#include <functional>
#include <string>

#include "core_utils/string_tool.h"
#include "game_state/game_save.h"
#include "game_state/game_text.h"
#include "game_state/save_transfer.h"
#include "game_windows/ui_notice.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "window_framework/ui_manager.h"

namespace SaveExchange {
namespace {

// The message box: it wraps a long path, where a one-line tip cuts it off.
UINotice* Say(const std::string& text, std::function<void()> okAction = {}) {
    UIManager* ui = UIManager::Instance();
    // Without a UI manager or a notice window the text and its action are dropped, so an import
    // then changes nothing.
    UINotice* notice = ui ? ui->OpenWindow<UINotice>() : nullptr;
    if (notice) notice->Init(text, std::move(okAction));
    return notice;
}

}  // namespace

void Export() {
    // One clock reading serves both the file name and the header, so the two times agree.
    reef::DateTime now = reef::WallClock::Now();
    std::string where, why;
    if (reef::FileExchange::Offer(SaveTransfer::ExportFileName(now), SaveTransfer::ExportText(GameSave::Data(), now),
                                  where, why)) {
        reef::Log::Info("save: exported to {}", where);
        Say(GameText("notice.exported", {where}));
    } else {
        reef::Log::Error("save: the export failed: {}", why);
        ShowTip("tip.exportFailed");
    }
}

void Import() {
    reef::FileExchange::Pick(SaveTransfer::kFilePrefix, SaveTransfer::kFileSuffix, OfferImport);
}

void OfferImport(const reef::PickedFile& file) {
    using Status = SaveTransfer::Imported::Status;
    // NotFound and Unreadable end here; only Read goes on to the parsing below, where file.text is
    // used.
    switch (file.status) {
        case reef::PickedFile::Status::NotFound:
            Say(GameText("notice.importNone", {file.source}));
            return;
        case reef::PickedFile::Status::Unreadable:
            reef::Log::Warning("save: the import {} cannot be read: {}", file.source, file.why);
            ShowTip("tip.importRefused");
            return;
        case reef::PickedFile::Status::Read:
            break;
    }
    SaveTransfer::Imported in = SaveTransfer::ReadExport(file.text);
    // Tested before the general refusal, which would otherwise tell the player that a newer export
    // is no export at all.
    if (in.status == Status::NewerVersion) {
        reef::Log::Warning("save: the import {} comes from a newer version", file.source);
        ShowTip("tip.importNewer");
        return;
    }
    // Covers both NotAnExport and NoRecord.
    if (in.status != Status::Ok) {
        reef::Log::Warning("save: the import {} is not a save export", file.source);
        ShowTip("tip.importRefused");
        return;
    }
    for (const std::string& r : in.repairs) reef::Log::Warning("save import repaired: {}", r);
    // The stored level counts from 0, so an unLockLevel of 7 is shown as 8.
    std::string message = GameText("notice.import", {in.exported, std::to_string(in.record.unLockLevel + 1),
                                                     BrinUtils::StringTool::FormatKMBT(in.record.coins, "F0")});
    if (!in.repairs.empty()) message += GameText("notice.importRepaired", {std::to_string(in.repairs.size())});
    reef::Log::Info("save: the import {} waits for the player's answer", file.source);
    // The record moves into the action, so the message has to be built from it first. mutable lets
    // the action move it on into Apply; in a const lambda the same call would copy it.
    Say(message, [record = std::move(in.record)]() mutable { SaveTransfer::Apply(std::move(record)); });
}

}  // namespace SaveExchange
