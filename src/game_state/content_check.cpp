/*
 * Turns the fish table, the word table, the atlas indexes and the rig files into plain problem
 * texts, and the fish table into usable rows as well. CheckGameContent runs the whole pass: it
 * finds and reads each file, hands the text to the table readers and collects what they report, so
 * one broken file does not hide the next. ReadFishTable also serves ConfigManager::Init, which
 * takes both its rows and its problems, so the start-up check and the loaded game judge a row by
 * the same rules. The checks share no state; each call builds and returns its own lists.
 */
#include "game_state/content_check.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "data_tables/csv_table.h"
#include "platform/core/text_escape.h"
#include "platform/services/resources.h"

using BrinUtils::EasyCSV::CsvTable;

namespace {

// Strips spaces and tabs only; a carriage return or line break stays. The result is a view into
// the caller's text, so that text must outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole cell as a finite number; nothing for anything else (empty, "abc", "1x", "inf").
std::optional<double> Number(std::string_view cell) {
    cell = Trim(cell);
    // std::from_chars does not accept a leading plus sign, so "+5" would fail without this.
    if (cell.starts_with('+')) cell.remove_prefix(1);
    double v = 0;
    auto [p, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    // The end pointer must reach the end of the cell, which is what refuses "1x". std::from_chars
    // does read "inf" and "nan", so the isfinite test is needed to keep them out of prices.
    if (cell.empty() || ec != std::errc() || p != cell.data() + cell.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Stricter than Number: "3.0" stops at the dot and "+3" at the sign, so both give nothing, as does
// a value too large for int.
std::optional<int> WholeNumber(std::string_view cell) {
    cell = Trim(cell);
    int v = 0;
    auto [p, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    if (cell.empty() || ec != std::errc() || p != cell.data() + cell.size()) return std::nullopt;
    return v;
}

// A cell as it may be shown in a message: bytes that are not text escaped, long ones cut.
std::string Shown(std::string_view cell) {
    // The cut counts bytes of the raw cell before escaping, so the shown text can be longer than
    // 40 characters.
    std::string s = reef::EscapeText(cell.substr(0, 40));
    if (cell.size() > 40) s += "…";
    return s;
}

// "3", "3…7": the missing IDs in runs.
std::string Runs(const std::vector<int>& ids) {
    // Needs ids in ascending order without repeats. For 3, 5, 6, 7 the inner loop stops at once on
    // 3, then runs from 5 to 7, giving "3, 5…7".
    std::string out;
    for (size_t i = 0; i < ids.size();) {
        size_t j = i;
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += i == j ? std::to_string(ids[i]) : fmt::format("{}…{}", ids[i], ids[j]);
        i = j + 1;
    }
    return out;
}

// An empty string stands for "not found"; callers test for it before reading.
std::string FileOf(std::string_view path, std::initializer_list<std::string_view> exts) {
    auto found = reef::Resources::FindFile(path, exts);
    if (!found) return {};
    return *found;
}

// On failure out is left as it was.
bool ReadWhole(const std::string& path, std::string& out) {
    auto bytes = reef::Resources::ReadWholeFile(path);
    if (!bytes) return false;
    out = std::move(*bytes);
    return true;
}

bool NonEmptyFile(const std::string& path) {
    std::error_code ec;
    // With an error code, file_size returns the largest possible value on failure, which would
    // pass the size test, so ec has to be looked at last.
    return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 &&
           !ec;
}

// An atlas index and its image: present, readable, holding every sprite in `names`.
void CheckAtlas(std::string_view path, const std::vector<std::string>& names,
                std::vector<std::string>& problems) {
    const std::string shown = std::string(path) + ".json";
    const std::string file = FileOf(path, {".json"});
    std::string text;
    if (file.empty() || !ReadWhole(file, text)) {
        problems.push_back(fmt::format("{}: missing", shown));
        return;
    }
    // With exceptions turned off, broken JSON gives a discarded value; is_object() is then false
    // and the file is reported below as not an atlas index.
    auto j = nlohmann::json::parse(text, nullptr, false);
    const auto* sprites = j.is_object() && j.contains("sprites") ? &j["sprites"] : nullptr;
    if (!sprites || !sprites->is_array() || !j.contains("image") || !j["image"].is_string()) {
        problems.push_back(fmt::format("{}: not an atlas index", shown));
        return;
    }
    // The image name is taken relative to the folder of the index file, not to the content root.
    const auto image = std::filesystem::path(file).parent_path() / j["image"].get<std::string>();
    // A missing image does not end the check, so missing sprites are reported in the same pass.
    if (!NonEmptyFile(image.string()))
        problems.push_back(fmt::format("{}: its image {} is missing", shown,
                                       Shown(j["image"].get<std::string>())));
    std::set<std::string> have;
    // Entries without a text name are passed over; a sprite listed only that way counts as
    // missing.
    for (const auto& s : *sprites)
        if (s.is_object() && s.contains("name") && s["name"].is_string())
            have.insert(s["name"].get<std::string>());
    std::vector<std::string> missing;
    for (const std::string& n : names)
        if (!have.count(n)) missing.push_back(n);
    // One message per atlas: with sprites 4, 7 and 9 missing it reads "no sprite 4 (and 2 more)".
    if (!missing.empty())
        problems.push_back(fmt::format("{}: no sprite {}{}", shown, missing.front(),
                                       missing.size() > 1
                                           ? fmt::format(" (and {} more)", missing.size() - 1)
                                           : std::string()));
}

}  // namespace

FishTableRead ReadFishTable(const CsvTable& table, std::string_view file) {
    FishTableRead r;
    auto problem = [&](std::string text) { r.problems.push_back(std::move(text)); };
    const auto& grid = table.RawDataList();
    // Does not return here: a table with just a first row still has its column names checked
    // below.
    if (grid.size() < 3) {
        problem(fmt::format("{}: {}", file,
                            grid.empty() ? "empty" : "no fish rows after the column names and types"));
    }
    // Columns by their names in row 0.
    auto column = [&](std::string_view name) -> int {
        if (grid.empty()) return -1;
        for (size_t c = 0; c < grid[0].size(); ++c)
            if (Trim(grid[0][c]) == name) return static_cast<int>(c);
        return -1;
    };
    const int cLevel = column("level"), cId = column("fishId"), cName = column("name"),
              cPrice = column("price"), cReward = column("reward"), cSecond = column("second"),
              cView = column("view"), cHour = column("hour");
    // "second" and "view" are not required: without them their index stays -1 and the cells read
    // as empty.
    bool columnsOk = true;
    if (!grid.empty())
        for (auto [name, c] : {std::pair{"level", cLevel}, {"fishId", cId}, {"name", cName},
                               {"price", cPrice}, {"reward", cReward}, {"hour", cHour}})
            if (c < 0) {
                problem(fmt::format("{}: no column \"{}\" in the first row", file, name));
                columnsOk = false;
            }
    // Without this return a single missing column would be reported again as a fault of every row.
    if (!columnsOk) return r;

    std::set<int> ids;
    // Row 0 holds the column names and row 1 the types, so data starts at index 2, which messages
    // show as row 3.
    for (size_t row = 2; row < grid.size(); ++row) {
        const auto& cells = grid[row];
        // Rows may be shorter than the first one; a cell past the end, or of a column that is
        // absent, reads as empty instead of indexing out of range.
        auto cell = [&](int c) -> std::string_view {
            return c >= 0 && c < static_cast<int>(cells.size()) ? std::string_view(cells[c])
                                                                : std::string_view();
        };
        bool blank = true;
        for (const std::string& s : cells) blank &= Trim(s).empty();
        if (blank) continue;

        const auto id = WholeNumber(cell(cId));
        const std::string where =
            id ? fmt::format("{} row {} (fishId {})", file, row + 1, *id)
               : fmt::format("{} row {}", file, row + 1);
        // Faults are gathered before the row is dropped, so one message lists everything wrong
        // with it.
        std::vector<std::string> faults;
        if (!id) faults.push_back(fmt::format("fishId \"{}\" is not a whole number", Shown(cell(cId))));
        // An empty level means 1, while text that is not a whole number is a fault; reward below
        // works the same way.
        const auto level = Trim(cell(cLevel)).empty() ? std::optional<int>(1) : WholeNumber(cell(cLevel));
        if (!level) faults.push_back(fmt::format("level \"{}\" is not a whole number", Shown(cell(cLevel))));
        if (Trim(cell(cName)).empty()) faults.push_back("no name");
        const auto price = Number(cell(cPrice));
        if (!price || *price <= 0)
            faults.push_back(fmt::format("price \"{}\" is not a number above 0", Shown(cell(cPrice))));
        const auto reward = Trim(cell(cReward)).empty() ? std::optional<double>(1) : Number(cell(cReward));
        if (!reward || *reward < 0)
            faults.push_back(fmt::format("reward \"{}\" is not a number of 0 or more", Shown(cell(cReward))));
        const auto hour = Number(cell(cHour));
        // The upper limit matters because hour is stored as a float: a larger double would not fit
        // the cast below.
        if (!hour || *hour <= 0 || *hour > std::numeric_limits<float>::max())
            faults.push_back(fmt::format("hour \"{}\" is not a number of seconds above 0", Shown(cell(cHour))));
        if (!faults.empty()) {
            std::string text = where + ": " + faults[0];
            for (size_t i = 1; i < faults.size(); ++i) text += "; " + faults[i];
            problem(std::move(text) + " (row left out)");
            continue;
        }
        CSVFishData d;
        d.level = *level;
        d.fishId = *id;
        d.name = std::string(Trim(cell(cName)));
        d.price = *price;
        d.reward = *reward;
        // An unreadable "second" is no fault; the field keeps its default of 1.
        if (auto s = WholeNumber(cell(cSecond))) d.second = *s;
        d.view = std::string(cell(cView));
        d.hour = static_cast<float>(*hour);
        r.rows.push_back(std::move(d));
        // A repeated fishId is neither reported nor dropped: both rows are kept, and
        // ConfigManager's lookups return the first.
        ids.insert(*id);
    }
    std::vector<int> missing;
    for (int id = 0; id <= kFishTableLastId; ++id)
        if (!ids.count(id)) missing.push_back(id);
    // A table with fewer than three rows was already reported above, so the list of every fishId
    // is not added to it.
    if (!missing.empty() && grid.size() >= 3)
        problem(fmt::format("{}: no sane row for fishId {}", file, Runs(missing)));
    return r;
}

FishTableRead ReadFishTable(std::string_view text, std::string_view file) {
    // The table lives only for this call; the returned rows hold their own copies of the text.
    CsvTable table("fishcheck", text, true, true);
    return ReadFishTable(table, file);
}

std::vector<std::string> CheckWordTable(std::string_view text, std::string_view file) {
    std::vector<std::string> problems;
    CsvTable table("wordcheck", text, true, true);
    const auto& grid = table.RawDataList();
    if (grid.empty()) return {fmt::format("{}: empty", file)};
    auto column = [&](std::string_view name) -> int {
        for (size_t c = 0; c < grid[0].size(); ++c)
            if (Trim(grid[0][c]) == name) return static_cast<int>(c);
        return -1;
    };
    const int cKey = column("key"), cZh = column("ZH");
    for (auto [name, c] : {std::pair{"key", cKey}, {"ZH", cZh}, {"EN", column("EN")}})
        if (c < 0) problems.push_back(fmt::format("{}: no column \"{}\" in the first row", file, name));
    // Past this point cKey and cZh are valid indexes, which is why the cell lambda below checks
    // only the upper bound.
    if (!problems.empty()) return problems;
    std::set<std::string, std::less<>> keys;
    for (size_t row = 2; row < grid.size(); ++row) {
        const auto& cells = grid[row];
        auto cell = [&](int c) {
            return c < static_cast<int>(cells.size()) ? Trim(cells[c]) : std::string_view();
        };
        // A row without a key is skipped silently, even when it holds text.
        if (cell(cKey).empty()) continue;
        if (cell(cZh).empty())
            problems.push_back(fmt::format("{} row {} ({}): no Chinese text", file, row + 1,
                                           Shown(cell(cKey))));
        else
            keys.emplace(cell(cKey));
    }
    // Only keys with a Chinese text were collected, so this also triggers when rows exist but all
    // lack one.
    if (keys.empty()) {
        problems.push_back(fmt::format("{}: no text rows after the column names and types", file));
        return problems;
    }
    for (const char* key : {"consent.title", "consent.body", "consent.agree", "consent.cancel"})
        if (!keys.count(key)) problems.push_back(fmt::format("{}: no text for {}", file, key));
    return problems;
}

std::vector<std::string> CheckGameContent() {
    std::vector<std::string> problems;
    const std::string words = FileOf("i18n/words", {".csv"});
    std::string wordText;
    if (words.empty() || !ReadWhole(words, wordText)) {
        problems.push_back("i18n/words.csv: missing");
    } else {
        // Drops a UTF-8 byte order mark, which would otherwise become part of the first column
        // name and make that column seem absent.
        if (wordText.rfind("\xEF\xBB\xBF", 0) == 0) wordText.erase(0, 3);
        const auto found = CheckWordTable(wordText, "i18n/words.csv");
        problems.insert(problems.end(), found.begin(), found.end());
    }
    const std::string table = FileOf("config/fish", {".txt", ".csv", ".json"});
    std::string text;
    if (table.empty() || !ReadWhole(table, text)) {
        problems.push_back("config/fish.csv: missing");
    } else {
        // Messages name the extension that was really found, so a .txt table is not reported as
        // .csv.
        const std::string shown = "config/fish" + std::filesystem::path(table).extension().string();
        auto read = ReadFishTable(text, shown);
        problems.insert(problems.end(), read.problems.begin(), read.problems.end());
    }

    // Icons are named "0" to "33". The big atlas counts from 1, "lv01" to "lv34", and then holds
    // "lv35_0" to "lv35_4" for fishId 34 to 38, since 38 - 34 = 4.
    std::vector<std::string> icons, big;
    for (int i = 0; i < kFishRigCount; ++i) icons.push_back(std::to_string(i));
    for (int i = 1; i <= kFishRigCount; ++i) big.push_back(fmt::format("lv{:02d}", i));
    for (int d = 0; d <= kFishTableLastId - kFishRigCount; ++d) big.push_back(fmt::format("lv35_{}", d));
    CheckAtlas("atlas/fish_icons", icons, problems);
    CheckAtlas("atlas/fish_jump", icons, problems);
    CheckAtlas("atlas/fish_big", big, problems);
    // No sprite names are required here; only the index and its image are checked.
    CheckAtlas("atlas/ui", {}, problems);

    const std::string root = reef::Resources::Root();
    // Three files for each of 34 levels; they are tested for being present and not empty, and
    // their contents are not read.
    for (int level = 1; level <= kFishRigCount; ++level)
        for (const char* part : {"_ske.json", "_tex.json", "_tex.png"}) {
            const std::string rel = fmt::format("skeleton/Lv_{}{}", level, part);
            if (!NonEmptyFile(root + "/" + rel)) problems.push_back(rel + ": missing");
        }
    return problems;
}
