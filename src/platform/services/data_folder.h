// Where the game keeps its per-user data (the settings database).
#pragma once

#include <string>

namespace reef {

// $XDG_DATA_HOME/fishmerge when that is an absolute path, else ~/.local/share/fishmerge.
std::string DefaultDataFolder();
// The folder in use: the one set with SetDataFolder (the --data-dir option), else the default.
std::string DataFolder();
// Overrides the data folder; an empty path returns to the default.
void SetDataFolder(const std::string& path);

}  // namespace reef
