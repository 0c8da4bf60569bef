/*
 * Fills three sprite atlases with the fish and dragons, and draws a labelled sheet that shows them
 * together. The atlases differ in sprite size, margin and the flags passed on to DrawFishInBox;
 * dragons go into the big atlas only. Both outputs share DrawDragonInBox, which measures a dragon
 * before scaling it. The sheet takes its labels from the CSV table, while the atlases do not need
 * that table.
 */
#include "fish_atlases.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "atlas.h"
#include "dragon_draw.h"
#include "fish_sprites.h"
#include "fish_style.h"
#include "paint.h"

namespace artgen {

namespace {

// Measures the dragon without decoration, fits that extent to the box, then paints it with
// decoration. Glow and sparkles may reach past the measured extent, so the clip keeps them out of
// neighbouring cells; it is set before FitTransform because the box is in the caller's
// coordinates.
void DrawDragonInBox(cairo_t* cr, int dragon, const Box& box) {
    const Box ext = ModelExtents([&](cairo_t* c) { PaintDragon(c, dragon, false); });
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_clip(cr);
    FitTransform(cr, ext, box);
    PaintDragon(cr, dragon, true);
    cairo_restore(cr);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// fishId → name from the fish table (row 0 names the columns, records from row 2).
std::map<int, std::string> ReadNames(const std::string& csvPath) {
    std::map<int, std::string> names;
    std::ifstream in(csvPath);
    std::string line;
    std::vector<std::string> header;
    for (int row = 0; std::getline(in, line); ++row) {
        // With CRLF line ends the last header would otherwise read "name\r" and never match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::stringstream ss(line);
        for (std::string c; std::getline(ss, c, ',');) cells.push_back(c);
        if (row == 0) header = cells;
        if (row < 2) continue;
        std::map<std::string, std::string> rec;
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i) rec[header[i]] = cells[i];
        if (rec.count("fishId") && rec.count("name")) names[std::stoi(rec["fishId"])] = rec["name"];
    }
    return names;
}

}  // namespace

bool WriteFishAtlases(const std::string& dir) {
    Atlas icons, jump, big;
    for (int level = 0; level < kFishLevels; ++level) {
        const int is = IconSize(level), js = JumpSize(level);
        // Icon and jump sprites are named by the zero-based level, big ones by level plus one:
        // level 4 is "4" here and "lv05" in the big atlas.
        icons.Add({std::to_string(level), is, is}, [=](cairo_t* cr, int w, int h) {
            DrawFishInBox(cr, level, {3, 3, w - 6.0, h - 6.0}, false, level >= 19);
        });
        jump.Add({std::to_string(level), js, js}, [=](cairo_t* cr, int w, int h) {
            DrawFishInBox(cr, level, {3, 3, w - 6.0, h - 6.0}, true, level >= 19);
        });
        big.Add({"lv" + TwoDigits(level + 1), kBigSize, kBigSize}, [=](cairo_t* cr, int w, int h) {
            DrawFishInBox(cr, level, {8, 8, w - 16.0, h - 16.0}, false, true);
        });
    }
    for (int d = 0; d < kDragonCount; ++d) {
        big.Add({"lv35_" + std::to_string(d), kBigSize, kBigSize}, [=](cairo_t* cr, int w, int h) {
            DrawDragonInBox(cr, d, {6, 6, w - 12.0, h - 12.0});
        });
    }
    // The && chain stops at the first failure, so later atlases are then not written.
    return icons.Write(dir, "fish_icons") && jump.Write(dir, "fish_jump") &&
           big.Write(dir, "fish_big");
}

bool WriteContactSheet(const std::string& path, const std::string& csvPath) {
    const std::map<int, std::string> names = ReadNames(csvPath);
    constexpr int kCols = 7, kCell = 230, kLabel = 44, kTitle = 120;
    // Rounds up to whole rows: 34 fish in 7 columns need 5. One more row holds the dragons, so the
    // sheet is 1610 × 1824.
    const int fishRows = (kFishLevels + kCols - 1) / kCols;
    const int width = kCols * kCell, height = kTitle + (fishRows + 1) * (kCell + kLabel) + 60;
    auto nameOf = [&](int id) {
        auto it = names.find(id);
        return it == names.end() ? std::string() : it->second;
    };
    return WritePng(path, width, height, [&](cairo_t* cr, int w, int h) {
        cairo_rectangle(cr, 0, 0, w, h);
        FillVertical(cr, Hex(0x6fd0ff), Hex(0x164a86), 0, h);
        cairo_new_path(cr);
        DrawText(cr, "鱼类图鉴  LV.1 – LV.34 与五条神龙", w / 2.0, kTitle / 2.0, 52, {1, 1, 1},
                 Hex(0x1b3a5c), 6);
        auto cell = [&](int col, int row, double offset, const std::string& label, auto drawPic) {
            // Column 3 of row 1, for example, starts at x = 690, y = 120 + 274 = 394.
            const double x = offset + col * kCell, y = kTitle + row * (kCell + kLabel);
            RoundRectPath(cr, x + 8, y + 8, kCell - 16, kCell + kLabel - 16, 26);
            SetColor(cr, {1, 1, 1}, 0.18);
            cairo_fill(cr);
            drawPic(Box{x + 14, y + 12, kCell - 28.0, kCell - 28.0});
            DrawText(cr, label, x + kCell / 2.0, y + kCell + 2, 27, {1, 1, 1}, Hex(0x1b3a5c), 4);
        };
        for (int level = 0; level < kFishLevels; ++level) {
            cell(level % kCols, level / kCols, 0,
                 "LV." + std::to_string(level + 1) + " " + nameOf(level),
                 [&](const Box& b) { DrawFishInBox(cr, level, b, false, true); });
        }
        // Centres the shorter dragon row: (1610 - 5 × 230) / 2 = 230. The dragons' names are
        // looked up under ids 34 to 38, right after the fish.
        const double offset = (w - kDragonCount * kCell) / 2.0;
        for (int d = 0; d < kDragonCount; ++d) {
            cell(d, fishRows, offset, nameOf(34 + d),
                 [&](const Box& b) { DrawDragonInBox(cr, d, b); });
        }
    });
}

}  // namespace artgen
