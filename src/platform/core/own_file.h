// Opening the game's own files in its data folder (the lock, the log) without following a
// symbolic link: a link left there, dangling or not, would make the game create and write
// its target wherever it points.
#pragma once

#include <string>

namespace reef {

// open(2) of path with flags (O_CREAT allowed) and O_NOFOLLOW | O_CLOEXEC added. A link at
// path is removed and a plain file made in its place (these files hold nothing that a link
// could be keeping). -1 with errno set on failure.
int OpenOwnFile(const std::string& path, int flags, int mode = 0644);

}  // namespace reef
