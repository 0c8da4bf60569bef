// The shipped fish configuration table: shape, keys and an economy whose costs outgrow its income.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "content/content_files.h"

namespace {

using content_test::ParseCsv;
using content_test::ReadFile;

// The order matters: the header row is compared with this list as a whole, and later checks pick
// cells by position.
const std::vector<std::string> kColumns = {"level",  "fishId", "name", "price",
                                           "reward", "second", "view", "hour"};

// One record of the table, keyed by column name.
struct Row {
    std::map<std::string, std::string> cells;
    // A missing column or a cell that does not start with a number throws, which fails the test
    // using it.
    double Num(const std::string& col) const { return std::stod(cells.at(col)); }
};

// Reads the table again before each test. Row 0 of grid holds the column names, row 1 their types,
// and records start at row 2, both in grid and in the loop filling byId.
class FishTable : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string text = ReadFile(content_test::ContentDir() / "config/fish.csv");
        // A fatal failure in SetUp also skips the test body, so no test runs on an empty table.
        ASSERT_FALSE(text.empty()) << "config/fish.csv missing from the content folder";
        grid = ParseCsv(text);
        ASSERT_GE(grid.size(), 2u);
        for (size_t r = 2; r < grid.size(); ++r) {
            Row row;
            for (size_t c = 0; c < grid[0].size() && c < grid[r].size(); ++c)
                row.cells[grid[0][c]] = grid[r][c];
            // A repeated fishId overwrites the earlier row, so duplicates show up as a byId
            // smaller than the number of records.
            byId[std::stoi(row.cells.at("fishId"))] = row;
        }
    }
    std::vector<std::vector<std::string>> grid;
    std::map<int, Row> byId;
};

// The short coin form the game draws prices with ("F0", K from 9999, then M, B, T).
std::string ShortForm(double v) {
    // Rounds to the nearest whole number with halves going up, so 2.5 becomes "3".
    auto f0 = [](double x) { return std::to_string(static_cast<long long>(std::floor(x + 0.5))); };
    if (v >= 1e15) return "E";
    if (v >= 1e12) return f0(v / 1e12) + "T";
    if (v >= 1e9) return f0(v / 1e9) + "B";
    if (v >= 1e6) return f0(v / 1e6) + "M";
    // 9998 is still written in full, while 9999 / 1000 = 9.999 rounds to "10K".
    if (v >= 9999) return f0(v / 1000) + "K";
    return f0(v);
}

TEST_F(FishTable, HeaderNamesEveryFieldAndTypeKeywords) {
    EXPECT_EQ(grid[0], kColumns);
    // Fatal on a mismatch, because the cells below are indexed directly.
    ASSERT_EQ(grid[1].size(), kColumns.size());
    const std::set<std::string> keywords = {"int", "float", "string"};
    for (const auto& k : grid[1]) EXPECT_TRUE(keywords.count(k)) << k;
    EXPECT_EQ(grid[1][0], "int");     // level
    EXPECT_EQ(grid[1][2], "string");  // name
}

TEST_F(FishTable, ThirtyNineRecordsWithUniqueIdsAndNames) {
    ASSERT_EQ(grid.size(), 2u + 39u);
    std::set<std::string> names, rowIds;
    for (size_t r = 2; r < grid.size(); ++r) {
        ASSERT_EQ(grid[r].size(), kColumns.size()) << "row " << r;
        for (const auto& cell : grid[r]) EXPECT_FALSE(cell.empty()) << "row " << r;
        names.insert(grid[r][2]);
        rowIds.insert(grid[r][0]);
    }
    EXPECT_EQ(names.size(), 39u);
    EXPECT_EQ(rowIds.size(), 39u) << "first column is the row id";
    ASSERT_EQ(byId.size(), 39u);
    // With 39 distinct whole-number ids, a smallest of 0 and a largest of 38 leave no room for a
    // gap.
    EXPECT_EQ(byId.begin()->first, 0);
    EXPECT_EQ(byId.rbegin()->first, 38);
}

TEST_F(FishTable, FishLevelsAreOneBasedShopLevels) {
    // Covers ids 0 to 33 only; the five records above them are not held to this rule.
    for (int id = 0; id < 34; ++id) EXPECT_EQ(byId.at(id).Num("level"), id + 1);
}

TEST_F(FishTable, PricesAndRewardsGrowSteadily) {
    // Five of the first fish must cost no more than 3000, so its price can be at most 600.
    EXPECT_LE(byId.at(0).Num("price") * 5, 3000) << "LV.1 must be buyable from the start";
    for (int id = 1; id < 39; ++id) {
        // After a price of 100 the next must lie between 170 and 230.
        const double ratio = byId.at(id).Num("price") / byId.at(id - 1).Num("price");
        EXPECT_GE(ratio, 1.7) << "fishId " << id;
        EXPECT_LE(ratio, 2.3) << "fishId " << id;
        EXPECT_GT(byId.at(id).Num("reward"), byId.at(id - 1).Num("reward")) << "fishId " << id;
    }
}

// Costs outgrow income: the pool pays a fish back in under a minute at LV.1 and ever more
// slowly up the ladder, so the long game is paced by the chest and the coin fish (which pay
// in fish, whatever the prices), not by a pool that doubles the coins every few minutes.
TEST_F(FishTable, PaybackLengthensUpTheLadder) {
    auto payback = [&](int id) { return byId.at(id).Num("price") / byId.at(id).Num("reward"); };
    EXPECT_LT(payback(0), 60) << "LV.1 pays for itself within a minute";
    for (int id = 1; id < 34; ++id) EXPECT_GE(payback(id), payback(id - 1)) << "fishId " << id << " pays back sooner";
    EXPECT_GT(payback(9), 20 * 60) << "LV.10 takes more than twenty minutes";
    EXPECT_GT(payback(19), 7 * 86400) << "LV.20 takes more than a week";
}

TEST_F(FishTable, PricesReadExactlyInTheShortForm) {
    std::string previous;
    for (int id = 0; id < 39; ++id) {
        const double price = byId.at(id).Num("price");
        const std::string text = ShortForm(price);
        EXPECT_NE(text, "E") << "fishId " << id << " falls into the exponent form";
        EXPECT_NE(text, previous) << "fishId " << id << " reads like the level below";
        // The short text read back must be the price itself, not a rounded neighbour.
        const std::map<char, double> units = {{'K', 1e3}, {'M', 1e6}, {'B', 1e9}, {'T', 1e12}};
        // A price without a unit ends in a digit, which is not in the map, so its factor is 1.
        const auto unit = units.find(text.back());
        // stod stops at the letter, so "12K" gives 12 * 1000 = 12000. A price of 12500 would show
        // as "13K", read back as 13000 and fail.
        const double shown = std::stod(text) * (unit == units.end() ? 1.0 : unit->second);
        EXPECT_DOUBLE_EQ(shown, price) << "fishId " << id << " shows as " << text;
        previous = text;
    }
}

TEST_F(FishTable, LapTimesWithinFiveToTenSeconds) {
    for (const auto& [id, row] : byId) {
        EXPECT_GE(row.Num("hour"), 5.0) << id;
        EXPECT_LE(row.Num("hour"), 10.0) << id;
    }
}

}  // namespace
