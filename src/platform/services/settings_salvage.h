// Reads the rows of the settings table straight from the bytes of a database file that
// SQLite no longer opens (its header overwritten, the file cut short): every table page
// that is still whole is walked through its cell list, so only live rows are taken, never
// the stale copies a page keeps in its free space. Pages the write-ahead log beside the
// file holds replace the file's own, in the order the log wrote them.
//
// A row is ours when it has three columns, the second naming the value's type ("int",
// "float" or "string"); rows whose text spills onto overflow pages are not read.
#pragma once

#include <map>
#include <string>

#include "platform/services/settings_backend.h"

namespace reef {

std::map<std::string, SettingValue, std::less<>> SalvageSettingsRows(const std::string& path);

}  // namespace reef
