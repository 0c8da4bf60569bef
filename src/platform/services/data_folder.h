// Where the game keeps its per-user data (the settings database).
#pragma once

#include <string>

namespace reef {

// $XDG_DATA_HOME/NAME when that is an absolute path, else ~/.local/share/NAME; NAME is the
// application's folder name, "fishmerge" unless set.
std::string DefaultDataFolder();
// The folder in use: the one set with SetDataFolder (the --data-dir option), else the default.
std::string DataFolder();
// Overrides the data folder; an empty path returns to the default.
void SetDataFolder(const std::string& path);
// Names the application's folder (a plain name; anything with a "/" is ignored).
void SetAppFolderName(const std::string& name);

}  // namespace reef
