// The three fish atlases and the contact sheet of every fish and dragon.
#pragma once

#include <string>

namespace artgen {

// Writes dir/fish_icons, dir/fish_jump and dir/fish_big (.png + .json).
bool WriteFishAtlases(const std::string& dir);

// Writes a contact sheet of LV.1 … LV.34 and the five dragons, named from the fish
// table at `csvPath` (its "name" column by "fishId").
bool WriteContactSheet(const std::string& path, const std::string& csvPath);

}  // namespace artgen
