// SaveTransfer: the save record as a file a player can carry to another machine or keep as
// a backup, and the checks a file must pass before it may replace the game's progress.
//
// The file is the record exactly as stored, wrapped in a small header:
//   {"format":"fishmerge-save","version":1,"exported":"2021/9/5 20:38:16","save":{…}}
// A file is read by the same loader, and repaired by the same repairs, as the stored record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game_state/save_data.h"
#include "platform/core/datetime.h"

namespace SaveTransfer {

inline constexpr const char* kFormat = "fishmerge-save";
inline constexpr int kVersion = 1;  // raised when a reader of this version would misread a file
inline constexpr std::string_view kFilePrefix = "fishmerge-save-";
inline constexpr std::string_view kFileSuffix = ".json";

// The file's text for a record, exported at the local time `at`.
std::string ExportText(const SaveData& record, const reef::DateTime& at);
// "fishmerge-save-20210905-203816.json": the time sorts the files of one folder.
std::string ExportFileName(const reef::DateTime& at);

struct Imported {
    enum class Status {
        Ok,            // record holds the file's progress, repaired
        NotAnExport,   // not JSON, or no header of ours
        NewerVersion,  // written by a later version of the game
        NoRecord,      // a header without a record object
    };
    Status status = Status::NotAnExport;
    SaveData record;
    std::vector<std::string> repairs;  // what reading and repairing changed, a line each
    std::string exported;              // the header's export time as written
};
// Reads and checks a file's text; nothing of the game changes.
Imported ReadExport(std::string_view text);

// Makes record the game's progress: stores it and starts the game scene again from it.
void Apply(SaveData record);
// True once after Apply, for the game scene it starts: the leave time was written as the old
// scene closed, so there is no time away to pay (a file's age is never paid as offline income).
bool TakeImported();

}  // namespace SaveTransfer
