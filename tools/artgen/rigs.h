// Skeletal swimming figures "Lv_1" … "Lv_34": a texture atlas of parts (tail, body, fin,
// and a glow for the grand fish) and a skeleton with the looping animation "run".
#pragma once

#include <string>

namespace artgen {

// Writes dir/Lv_<level+1>_ske.json, _tex.json and _tex.png; false when a write fails.
bool WriteRig(const std::string& dir, int level);

}  // namespace artgen
