// The shipped content the game cannot start without: the fish table (rows for fishId
// 0…38, every price, reward and lap time a sane number), the fish atlases and the fish
// rigs. Checked at start-up before anything is saved; each problem names its file (and
// row), so a broken install says what is wrong instead of starting with free fish.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game_state/csv_fish_data.h"

namespace BrinUtils::EasyCSV {
class CsvTable;
}

// The fishId values every table must have: fish levels 0…33 and the dragons 34…38.
inline constexpr int kFishTableLastId = 38;
// Fish levels with a rig (skeleton/Lv_N_ske.json, Lv_N_tex.json, Lv_N_tex.png), 1-based.
inline constexpr int kFishRigCount = 34;

struct FishTableRead {
    std::vector<CSVFishData> rows;      // the sane rows, in table order
    std::vector<std::string> problems;  // "FILE row N (fishId K): …", rows counted from 1
};

// Reads the fish table strictly: a row whose fishId is not a whole number, whose price is
// not a number above 0, whose reward (empty: 1) is not a number of 0 or more, or whose lap
// time (hour) is not a number above 0, or which has no name, is left out and reported;
// missing columns and missing fishId values are reported. Blank rows are skipped.
FishTableRead ReadFishTable(const BrinUtils::EasyCSV::CsvTable& table, std::string_view file);
// The same from the text of the table.
FishTableRead ReadFishTable(std::string_view text, std::string_view file);

// Checks the text table (i18n/words.csv) as the game reads it: columns "key", "ZH" and "EN"
// in the first row, text rows after the row of types, every key with a Chinese text (the
// language every other one falls back to), and the consent window's texts there. Without
// it every label would start blank.
std::vector<std::string> CheckWordTable(std::string_view text, std::string_view file);

// Every problem of the game's content under the content root; empty when all is in place.
std::vector<std::string> CheckGameContent();
