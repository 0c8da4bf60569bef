// Files written whole or not at all, and small files read with a size limit.
//
// A write goes to a temporary file beside the target, is synced, renamed over the target and
// the folder synced: a crash while writing leaves the earlier file or none, never half of one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace reef {

// False, with why, when the file could not be written whole and durably.
bool WriteWholeFile(const std::string& path, std::string_view text, std::string& why);

enum class ReadResult { Read, Missing, TooLarge, Failed };
// Reads a regular file (no symbolic link followed) of at most maxBytes into text; why says
// what went wrong for Failed and TooLarge.
ReadResult ReadSmallFile(const std::string& path, size_t maxBytes, std::string& text, std::string& why);

// Syncs a file or folder to the disk (flags: O_RDONLY, O_DIRECTORY …); false when refused.
bool SyncPath(const std::string& path, int flags);
// The folder of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace reef
