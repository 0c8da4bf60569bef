/*
 * Checks CsvTable, a grid of text cells with optional indexes for column names (taken from row 0)
 * and row IDs (taken from column 0). The tests go from parsing to reading, writing, editing,
 * searching and back to text. Several pin down that the indexes are not rebuilt after edits, so a
 * lookup by name or ID can answer with an older position than the grid shows. The separator is
 * shared by all tables, so the test that changes it must also restore it.
 */
#include "data_tables/csv_table.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

using BrinUtils::EasyCSV::CsvTable;
using BrinUtils::EasyCSV::CsvTableCoords;
using Grid = CsvTable::Grid;
using LineBreak = CsvTable::LineBreak;

namespace {

// Name index off, ID index on; only the grid matters here. It is returned by value because the
// table it comes from is a temporary.
Grid Parse(std::string_view text) { return CsvTable("t", text, false, true).RawDataList(); }

struct ParseCase {
    const char* name;
    std::string_view text;
    Grid rows;
};

TEST(CsvTableParseTest, TextBecomesRowsOfCells) {
    const ParseCase cases[] = {
        {"quoted separator", "a,\"b,c\",d\n", {{"a", "b,c", "d"}}},
        {"quoted line break", "\"x\r\ny\",z\r\n", {{"x\r\ny", "z"}}},
        {"crlf rows", "a,b\r\nc", {{"a", "b"}, {"c"}}},
        {"doubled quote", "\"x\"\"y\"\n", {{"x\"y"}}},
        {"quote mid-cell", "ab\"c,d\"e\n", {{"abc,de"}}},
        {"text after closing quote", "\"ab\"cd,e\n", {{"abcd", "e"}}},
        {"trailing empty cell", "a,b,\n", {{"a", "b", ""}}},
        // Sound reading: the last line counts even without a final break.
        {"trailing empty cell, no break", "a,b,", {{"a", "b", ""}}},
        {"quoted empty last cell", "a,\"\"", {{"a", ""}}},
        {"blank line in the middle", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"one final break adds nothing", "a\n", {{"a"}}},
        {"second final break adds a row", "a\n\n", {{"a"}, {""}}},
        {"bare CR rows", "a\rb\r", {{"a"}, {"b"}}},
        {"no trimming", " a ,\tb\n", {{" a ", "\tb"}}},
        {"only a break", "\n", {{""}}},
        {"unclosed quote runs to the end", "a,\"b\nc", {{"a", "b\nc"}}},
        {"utf-8 text", "小鱼,孔雀鱼\n", {{"小鱼", "孔雀鱼"}}},
        {"lone quote", "\"", {{""}}},
    };
    // The case name is printed on failure, since the loop hides which text was parsed.
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.rows) << c.name;
    // Empty text gives no rows at all, unlike a lone break, which gives one row with one empty
    // cell.
    EXPECT_TRUE(Parse("").empty());
}

TEST(CsvTableParseTest, LineBreakIsTakenFromTheFirstTextThatHasOne) {
    CsvTable t("t", "a,b\r\nc", false, true);
    EXPECT_EQ(t.GetLineBreak(), LineBreak::CRLF);
    // The appended text is still split at its LF breaks; only the remembered style stays CRLF. Two
    // rows plus two make 4.
    t.Append("d\ne\n");
    EXPECT_EQ(t.GetLineBreak(), LineBreak::CRLF);
    EXPECT_EQ(t.RowCount(), 4);

    CsvTable u("u", "abc", false, true);
    EXPECT_EQ(u.GetLineBreak(), LineBreak::None);
    u.Append("x\ny");
    EXPECT_EQ(u.GetLineBreak(), LineBreak::LF);
    // The first break met decides: CR after a, not the LF at the end.
    EXPECT_EQ(CsvTable("v", "a\rb\n").GetLineBreak(), LineBreak::CR);
    EXPECT_EQ(CsvTable::GetLinkBreak(LineBreak::None), "");
    EXPECT_EQ(CsvTable::GetLinkBreak(LineBreak::LF), "\n");
}

TEST(CsvTableParseTest, SharedSeparatorAppliesToLaterParses) {
    CsvTable::Init(u';');
    EXPECT_EQ(Parse("a;b,c\n"), (Grid{{"a", "b,c"}}));
    CsvTable::Init(u'，');  // full-width comma: a three-byte separator in UTF-8
    EXPECT_EQ(Parse("鱼，虾,蟹\n"), (Grid{{"鱼", "虾,蟹"}}));
    {
        reef::LogCapture log;
        CsvTable::Init(0xD800);  // half a surrogate pair is refused
        EXPECT_EQ(log.Count(reef::LogLevel::Error), 1);
    }
    // A refused separator leaves the previous one in force.
    EXPECT_EQ(CsvTable::Separator(), u'，');
    // The separator outlives this test, so the default must come back or later parses would split
    // at the wrong character.
    CsvTable::Init(CsvTable::DEFAULT_SEPARATOR);
    EXPECT_EQ(Parse("a;b,c\n"), (Grid{{"a;b", "c"}}));
}

// Names in row 0, types in row 1, so the IDs "1" and "2" belong to rows 2 and 3.
CsvTable Sample() {
    return CsvTable("fish", "id,name,price\nint,string,float\n1,guppy,200\n2,clown,400\n");
}

TEST(CsvTableReadTest, CellsByIndexNameAndId) {
    CsvTable t = Sample();
    EXPECT_EQ(t.Name(), "fish");
    EXPECT_EQ(t.RowCount(), 4);
    EXPECT_EQ(t.Read(2, 1), "guppy");
    EXPECT_EQ(t.Read(3, "price"), "400");
    EXPECT_EQ(t.Read("2", "name"), "clown");
    // A string as first argument is an ID, not an index: "1" leads to row 2, whose third cell is
    // 200.
    EXPECT_EQ(t.Read("1", 2), "200");
    EXPECT_EQ(t.GetRowByID("id"), 0);  // the name row is indexed like any other
    EXPECT_EQ(t.GetRowByID("int"), 1);
    // Misses read as "".
    EXPECT_EQ(t.Read(5, 0), "");
    EXPECT_EQ(t.Read(0, -1), "");
    EXPECT_EQ(t.Read(-1, 0), "");
    EXPECT_EQ(t.Read(2, 3), "");
    EXPECT_EQ(t.Read(2, "nope"), "");
    EXPECT_EQ(t.Read(2, ""), "");
    EXPECT_EQ(t.Read("9", "name"), "");
    EXPECT_EQ(t.GetRowByID("9"), -1);
}

TEST(CsvTableReadTest, DuplicatesAndFlags) {
    CsvTable t("d", "k,v,v\n1,a,b\n1,c,d\n");
    EXPECT_EQ(t.GetRowByID("1"), 2);  // the last row of an ID wins
    EXPECT_EQ(t.Read(1, "v"), "b");   // the rightmost column of a name wins
    // The two flags switch the name index and the ID index on separately. With one off, lookups
    // through it miss even though the text is in the grid.
    CsvTable noId("n", "k,v\n1,a\n", true, false);
    EXPECT_EQ(noId.Read("1", 1), "");
    EXPECT_EQ(noId.GetRowByID("1"), -1);
    CsvTable noNames("n", "k,v\n1,a\n", false, true);
    EXPECT_EQ(noNames.Read(1, "v"), "");
    CsvTable empty("e");
    EXPECT_EQ(empty.RowCount(), 0);
    EXPECT_EQ(empty.GetData(), "");
}

TEST(CsvTableWriteTest, NonEmptyValuesGrowTheGrid) {
    CsvTable t("w");
    t.Write(4, 2, "x");
    ASSERT_EQ(t.RowCount(), 5);
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(t.RawDataList()[r].empty());
    // The new row is filled with empty cells up to the written column, while the rows skipped on
    // the way stay without cells.
    EXPECT_EQ(t.RawDataList()[4], (CsvTable::Row{"", "", "x"}));
    // Writing pads each row to the widest, 3 cells, so a row without cells becomes two separators.
    // This table has met no line break and is written with CRLF.
    EXPECT_EQ(t.GetData(), ",,\r\n,,\r\n,,\r\n,,\r\n,,x\r\n");

    CsvTable u("u", "a,b,c\n");
    u.Write(0, 9, "");  // an empty value never grows the grid
    EXPECT_EQ(u.RawDataList(), (Grid{{"a", "b", "c"}}));
    u.Write(0, 1, "");
    EXPECT_EQ(u.RawDataList(), (Grid{{"a", "", "c"}}));
    // Negative positions are ignored rather than clamped, unlike those of InsertData.
    u.Write(-1, 0, "z");
    u.Write(0, -1, "z");
    EXPECT_EQ(u.RowCount(), 1);
}

TEST(CsvTableWriteTest, WritesByNameAndIdKeepTheIndexes) {
    CsvTable t = Sample();
    t.Write(2, "price", "250");
    t.Write("2", "name", "nemo");
    t.Write("1", 1, "guppy2");
    t.Write(2, "nope", "x");
    EXPECT_EQ(t.Read(2, 2), "250");
    EXPECT_EQ(t.Read(3, 1), "nemo");
    EXPECT_EQ(t.Read(2, 1), "guppy2");
    // A new first cell adds an ID; the old ID stays in the index.
    t.Write(2, 0, "7");
    EXPECT_EQ(t.GetRowByID("7"), 2);
    EXPECT_EQ(t.GetRowByID("1"), 2);
    // Row 6 is past the end, so the grid grows first; a value written to column 0 then enters the
    // ID index.
    t.Write(6, 0, "9");
    EXPECT_EQ(t.GetRowByID("9"), 6);
}

TEST(CsvTableEditTest, InsertAndRemove) {
    CsvTable t("e", "a,1\nb,2\n", false, true);
    // The new rows go in front of row 1, and their IDs are indexed at their final positions: y is
    // found at 2.
    t.InsertData(1, "x,9\ny,8\n");
    EXPECT_EQ(t.RawDataList(), (Grid{{"a", "1"}, {"x", "9"}, {"y", "8"}, {"b", "2"}}));
    EXPECT_EQ(t.GetRowByID("y"), 2);
    EXPECT_EQ(t.GetRowByID("b"), 1);  // moved rows keep their old entries
    // Positions outside the grid are clamped, to the front for -5 and to the end for 99. The empty
    // text below adds no row, so the count is 4 + 2 = 6.
    t.InsertData(-5, "first\n");
    t.InsertData(99, "last\n");
    EXPECT_EQ(t.RawDataList().front(), CsvTable::Row{"first"});
    EXPECT_EQ(t.RawDataList().back(), CsvTable::Row{"last"});
    t.InsertData(0, "");
    EXPECT_EQ(t.RowCount(), 6);

    t.RemoveRow(0);
    // Five rows remain after the first removal, so index 5 is already out of range and is ignored,
    // as is -1.
    t.RemoveRow(5);
    t.RemoveRow(-1);
    EXPECT_EQ(t.RowCount(), 5);
    // Removing a value closes the gap: {"a", "1"} becomes {"1"}, and the cells to the right move
    // one column left.
    t.RemoveValue(0, 0);
    EXPECT_EQ(t.RawDataList()[0], CsvTable::Row{"1"});
    t.RemoveValue(0, 7);
    t.RemoveValue(9, 0);
    // Rows with a single cell have no column 1 and stay as they are.
    t.RemoveColumn(1);
    EXPECT_EQ(t.RawDataList(), (Grid{{"1"}, {"x"}, {"y"}, {"b"}, {"last"}}));
    t.RemoveColumn(-1);
    EXPECT_EQ(t.RowCount(), 5);
}

TEST(CsvTableEditTest, RemovingANamedColumnForgetsOnlyThatName) {
    CsvTable t("n", "a,b,c\n1,2,3\n");
    t.RemoveValue(1, "a");
    EXPECT_EQ(t.RawDataList()[1], (CsvTable::Row{"2", "3"}));
    // b is column 1. Row 1 was shifted by the removal above, so what it loses here is "3", not
    // "2".
    t.RemoveColumn("b");
    EXPECT_EQ(t.RawDataList(), (Grid{{"a", "c"}, {"2"}}));
    EXPECT_EQ(t.Read(0, "b"), "");
    // c is still indexed at column 2, but row 0 now has only two cells.
    EXPECT_EQ(t.Read(0, "c"), "");  // indices right of the removed column are not shifted
    t.RemoveColumn("zzz");
    EXPECT_EQ(t.RowCount(), 2);
    // The name may be read from the very cell the removal destroys.
    t.RemoveColumn(std::string_view(t.RawDataList()[0][0]));
    EXPECT_EQ(t.RawDataList(), (Grid{{"c"}, {}}));
    EXPECT_EQ(t.Read(0, "a"), "");
}

TEST(CsvTableFindTest, SearchesFromAStart) {
    CsvTable t("f", "v,a,v,b\nv,c,d,v\nv,v\n", false, true);
    EXPECT_EQ(t.FindValue("v"), CsvTableCoords(0, 0));
    // The start cell itself is part of the search.
    EXPECT_EQ(t.FindValue("v", {1, 3}), CsvTableCoords(1, 3));
    EXPECT_EQ(t.FindValue("d", {1, 3}),
              CsvTableCoords());  // the start row's first cells are skipped
    // Row 1 has four cells, so column 4 is past its end and the search goes on at the start of row
    // 2.
    EXPECT_EQ(t.FindValue("v", {1, 4}), CsvTableCoords(2, 0));
    EXPECT_EQ(t.FindValue("V"), CsvTableCoords());  // case-sensitive
    EXPECT_EQ(t.FindValue("v", {3, 0}), CsvTableCoords());
    // Negative start coordinates count as 0.
    EXPECT_EQ(t.FindValue("b", {-4, -2}), CsvTableCoords(0, 3));
    // With no cells to compare, even the empty string is not found.
    EXPECT_EQ(CsvTable("e").FindValue(""), CsvTableCoords());
    CsvTableCoords c;
    c.Set(2, 5);
    EXPECT_EQ(c, CsvTableCoords(2, 5));
}

TEST(CsvTableWriteTextTest, EscapesAndFillsRows) {
    CsvTable t("g");
    t.Write(0, 0, "x\"y");
    t.Write(0, 1, "a,b");
    t.Write(1, 0, "line\nbreak");
    t.Write(2, 2, "plain");
    EXPECT_EQ(t.GetData(LineBreak::LF), "\"x\"\"y\",\"a,b\",\n\"line\nbreak\",,\n,,plain\n");
    // The cell a,b stays quoted although the separator is now a semicolon, and the LF inside a
    // cell is kept while the rows end with CR.
    EXPECT_EQ(t.GetData(LineBreak::CR, u';'), "\"x\"\"y\";a,b;\r\"line\nbreak\";;\r;;plain\r");
    // Every line ends with a break; each row comes back filled to the full width.
    CsvTable back("b", t.GetData(), false, true);
    EXPECT_EQ(back.RawDataList(),
              (Grid{{"x\"y", "a,b", ""}, {"line\nbreak", "", ""}, {"", "", "plain"}}));
    CsvTable blank("z", "\n\n");
    // Both rows lose their only cell, yet each still yields a line, so the row count survives
    // writing.
    blank.RemoveValue(0, 0);
    blank.RemoveValue(1, 0);
    EXPECT_EQ(blank.GetData(LineBreak::LF), "\n\n");
}

}  // namespace
