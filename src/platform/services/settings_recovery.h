// The changes a settings store could not write before it closed, kept in a file beside it
// ("<store>.recovery") until a later start takes them in.
//
// The file is written whole or not at all (a temporary file, synced, renamed over, and the
// folder synced), so a crash while writing it leaves the earlier file or none.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/services/settings_backend.h"

namespace reef {

struct PendingChanges {
    bool clearAll = false;                                   // every earlier value was deleted first
    std::map<std::string, SettingValue, std::less<>> set;    // then these were set
    std::set<std::string, std::less<>> deleted;              // and these removed
    size_t Count() const { return set.size() + deleted.size() + (clearAll ? 1 : 0); }
};

std::string RecoveryPath(const std::string& storePath);
// False, with why, when the file could not be written whole and durably.
bool WriteRecoveryFile(const std::string& path, const PendingChanges& changes, std::string& why);
// The changes in the file; nothing when there is no file (why stays empty) or it cannot be
// read (why says so).
std::optional<PendingChanges> ReadRecoveryFile(const std::string& path, std::string& why);
// Removes the file once its changes are stored, durably; false when it stays.
bool RemoveRecoveryFile(const std::string& path);

}  // namespace reef
