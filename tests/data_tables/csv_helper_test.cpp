/*
 * Feeds small CSV texts to CsvHelper under a name and checks the records that come back, then goes
 * the other way and checks the text written from records. Create parses the text into a table kept
 * in a static registry; the PaddingData and ConvertTo calls look that table up by name and match
 * columns to fields by the names in row 0. Row 1 holds types, so records start at row 2. Cells
 * that cannot be used leave the field at its default, and a captured log shows which of these
 * cases are reported.
 */
#include "data_tables/csv_helper.h"

#include <gtest/gtest.h>

#include "data_tables/csv_records.h"
#include "platform/core/log.h"

using namespace BrinUtils::EasyCSV;

namespace {

// The defaults of fishId, name, price and weight are neither zero nor empty, so a test can tell an
// untouched field from one that was filled.
struct Fish {
    int32_t fishId = -1;
    std::string name = "none";
    float price = 1.5f;
    bool rare = false;
    double weight = 2;
    REEF_FIELDS(Fish, fishId, name, price, rare, weight)
};

// A field type the mapper does not know.
struct Odd {
    int64_t big = 5;
    int32_t id = 0;
    REEF_FIELDS(Odd, big, id)
};

// Registry and separator are reached through static calls and outlive a test, so both are reset
// before each test in this fixture.
class CsvHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CsvHelper::Clear();
        CsvHelper::Init();
    }
    void TearDown() override { CsvHelper::Clear(); }
};

// Each odd cell serves a check: spaces around 200, the exponent in 4e2 (400), an empty weight, an
// empty name, and "no" in the bool column. The extra column has no field in Fish.
constexpr const char* kFish =
    "fishId,name,price,rare,weight,extra\r\n"
    "int,string,float,bool,double,string\r\n"
    "0,小鱼苗, 200 ,TRUE,1.25,x\r\n"
    "1,孔雀鱼,4e2,false,,y\r\n"
    "2,,800,no,3,z\r\n";

TEST_F(CsvHelperTest, RowsBecomeRecords) {
    CsvHelper::Create("fish", kFish);
    reef::LogCapture log;
    auto list = CsvHelper::ConvertToList<Fish>("fish");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].fishId, 0);
    EXPECT_EQ(list[0].name, "小鱼苗");
    EXPECT_FLOAT_EQ(list[0].price, 200);  // white space around numbers is allowed
    EXPECT_TRUE(list[0].rare);
    EXPECT_DOUBLE_EQ(list[0].weight, 1.25);
    EXPECT_FLOAT_EQ(list[1].price, 400);
    EXPECT_DOUBLE_EQ(list[1].weight, 2);  // empty cell: default
    EXPECT_EQ(list[2].name, "none");
    EXPECT_FALSE(list[2].rare);  // "no" is not a bool: default, logged
    EXPECT_FLOAT_EQ(list[2].price, 800);
    // Only "no" is logged. The empty weight and the empty name fall back to their defaults
    // silently.
    EXPECT_EQ(log.Count(reef::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(reef::LogLevel::Error, "Csv padding data error! "));
    EXPECT_TRUE(log.Contains("\"no\""));
}

TEST_F(CsvHelperTest, BadCellLeavesOnlyThatFieldAtItsDefault) {
    CsvHelper::Create("t", "fishId,name,price\nint,string,float\nabc,shark,9.5\n");
    reef::LogCapture log;
    Fish f = CsvHelper::PaddingData<Fish>("t", 2);
    EXPECT_EQ(f.fishId, -1);
    EXPECT_EQ(f.name, "shark");
    EXPECT_FLOAT_EQ(f.price, 9.5f);
    EXPECT_EQ(log.Count(reef::LogLevel::Error), 1);
}

TEST_F(CsvHelperTest, UnsupportedFieldTypesFailToConvert) {
    CsvHelper::Create("o", "big,id\nx,int\n77,3\n");
    reef::LogCapture log;
    // big fails because of its C++ type, although 77 is a plain number; id in the same row is
    // still converted.
    Odd o = CsvHelper::PaddingData<Odd>("o", 2);
    EXPECT_EQ(o.big, 5);
    EXPECT_EQ(o.id, 3);
    EXPECT_EQ(log.Count(reef::LogLevel::Error), 1);
}

TEST_F(CsvHelperTest, RowsAndNamesOutsideGiveDefaults) {
    auto t = CsvHelper::Create("fish", kFish);
    // The table has 5 rows, 0 to 4, so RowCount is the first index past the end.
    EXPECT_EQ(CsvHelper::PaddingData<Fish>("fish", t->RowCount()).fishId, -1);
    EXPECT_EQ(CsvHelper::PaddingData<Fish>("fish", 99).name, "none");
    EXPECT_EQ(CsvHelper::PaddingData<Fish>("fish", -1).fishId, -1);
    EXPECT_EQ(CsvHelper::PaddingData<Fish>("nope", 2).fishId, -1);
    // A string selects the row by its first cell, so "1" is the record in row 3, whereas the
    // integer 1 would be the type row.
    EXPECT_EQ(CsvHelper::PaddingData<Fish>("fish", "1").name, "孔雀鱼");
    EXPECT_EQ(CsvHelper::PaddingData<Fish>("fish", "7").name, "none");
    EXPECT_TRUE(CsvHelper::ConvertToList<Fish>("nope").empty());
    EXPECT_TRUE(CsvHelper::ConvertToDictionary<Fish>("nope").empty());
    // The last flag switches the ID index off, so a lookup by "1" misses although such a row
    // exists.
    CsvHelper::Create("noid", kFish, true, false);
    EXPECT_EQ(CsvHelper::PaddingData<Fish>("noid", "1").name, "none");
    // A column that is not a field is ignored; blank rows give records of defaults.
    CsvHelper::Create("blank", "fishId,zzz\nint,int\n4,5\n\n");
    auto list = CsvHelper::ConvertToList<Fish>("blank");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].fishId, 4);
    EXPECT_EQ(list[1].fishId, -1);
    // The last argument is the row to start from: of the 4 rows, counting the blank one, only row
    // 3 is left.
    EXPECT_EQ(CsvHelper::ConvertToList<Fish>("blank", 3).size(), 1u);
}

TEST_F(CsvHelperTest, ComposeRowKeepsItsDefaults) {
    CsvHelper::Create("c", "level,carId,second\nint,int,double\n3,,1.5\n");
    CSVCompose c = CsvHelper::PaddingData<CSVCompose>("c", 2);
    EXPECT_EQ(c.level, 3);
    EXPECT_EQ(c.carId, 1);
    EXPECT_DOUBLE_EQ(c.second, 1.5);
}

TEST_F(CsvHelperTest, DictionaryKeepsTheLastOfADuplicateKey) {
    CsvHelper::Create("d", "fishId,name\nint,string\n1,a\n2,b\n1,c\n");
    reef::LogCapture log;
    auto dict = CsvHelper::ConvertToDictionary<Fish>("d");
    // Three records share two keys; the second "1" overwrites the first and causes the single
    // warning.
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at("1").name, "c");
    EXPECT_EQ(dict.at("2").name, "b");
    EXPECT_EQ(log.Count(reef::LogLevel::Warning), 1);
}

TEST_F(CsvHelperTest, RegistryReplacesAndClears) {
    EXPECT_FALSE(CsvHelper::Contains("x"));
    EXPECT_EQ(CsvHelper::Get("x"), nullptr);
    auto first = CsvHelper::Create("x", "a\n");
    auto second = CsvHelper::Create("x", "b\n");
    EXPECT_EQ(CsvHelper::Get("x"), second);
    EXPECT_EQ(first->Read(0, 0), "a");  // an earlier holder keeps its table alive
    EXPECT_TRUE(CsvHelper::Contains("x"));
    CsvHelper::Clear();
    EXPECT_FALSE(CsvHelper::Contains("x"));
}

TEST_F(CsvHelperTest, WritesRecordsWithATwoLineHeader) {
    std::vector<CSVCompose> steps{{1, 2, 0.5, 1, 2}, {2, 3, 0, 0, 0}};
    // second is a double and gets no column. Breaks stand between lines only, so nothing follows
    // the last record.
    EXPECT_EQ(CsvHelper::ConvertToCsvString(steps), "level,carId\r\nint,int\r\n1,2\r\n2,3");
    // The third argument names a field to leave out. With carId gone a single column remains, so
    // the ";" does not show.
    EXPECT_EQ(CsvHelper::ConvertToCsvString(steps, ";", "carId"), "level\r\nint\r\n1\r\n2");
    EXPECT_EQ(CsvHelper::ConvertToCsvString(std::vector<CSVCompose>{}), "");

    CSVItem item;
    item.id = 7;
    item.name = "a,b";
    item.icon = "i";
    // The empty priceType gets no column, while the int priceCount is written even at 0. The comma
    // in the name forces quotes.
    EXPECT_EQ(CsvHelper::ConvertToCsvString(std::vector<CSVItem>{item}),
              "id,name,priceCount,icon,rare\r\nint,string,int,string,int\r\n7,\"a,b\",0,i,0");
    item.priceType = "coin";
    item.name = "line\nbreak";
    item.icon = "say \"hi\"";
    // Several names to leave out are joined with "|". Now that priceType has a value its column
    // appears; a line break or a quote inside a cell also forces quoting, and inner quotes are
    // doubled.
    EXPECT_EQ(CsvHelper::ConvertToCsvString(std::vector<CSVItem>{item}, ",", "rare|priceCount"),
              "id,name,priceType,icon\r\nint,string,string,string\r\n"
              "7,\"line\nbreak\",coin,\"say \"\"hi\"\"\"");
    struct F {
        float f = 0.1f;
        std::string s = "x";
        REEF_FIELDS(F, f, s)
    };
    // Floats are written with about seven significant digits, so 1234567.8 becomes 1234568.
    EXPECT_EQ(CsvHelper::ConvertToCsvString(std::vector<F>{{}, {1234567.8f, "y"}}),
              "f,s\r\nfloat,string\r\n0.1,x\r\n1234568,y");
}

TEST_F(CsvHelperTest, WrittenTextReadsBack) {
    CSVItem a, b;
    // Giving priceType a value puts its column into the text; without it the validity check at the
    // end of this test would fail.
    a.id = 1, a.name = "鱼, \"big\"", a.icon = "x\r\ny", a.priceType = "p", a.description = "d";
    b.id = 2, b.name = "plain", b.icon = "", b.priceType = "q", b.description = "";
    std::string text = CsvHelper::ConvertToCsvString(std::vector<CSVItem>{a, b});
    CsvHelper::Create("back", text);
    auto list = CsvHelper::ConvertToList<CSVItem>("back");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, a.name);
    EXPECT_EQ(list[0].icon, a.icon);
    EXPECT_EQ(list[0].priceType, "p");
    EXPECT_EQ(list[1].id, 2);
    EXPECT_EQ(list[1].name, "plain");
    // Starts as a non-empty string so that the check below shows success clearing it.
    std::string reason = "?";
    EXPECT_TRUE(CsvHelper::IsCsvStringValid<CSVItem>(text, reason));
    EXPECT_EQ(reason, "");
}

TEST_F(CsvHelperTest, ValidityCheck) {
    std::string reason;
    // Bare LF does not count as a line end here: these three lines are too few, while three CRLF
    // lines below get as far as the field names.
    EXPECT_FALSE(CsvHelper::IsCsvStringValid<Fish>("fishId,name,price\nint\n1\n", reason));
    EXPECT_EQ(reason, "数据数量不够");
    EXPECT_FALSE(CsvHelper::IsCsvStringValid<Fish>("fishId,price\r\nint\r\n1", reason));
    EXPECT_EQ(reason, "缺少字段name");
    // Field names are matched as substrings of the names line, ignoring case; bool and
    // double fields are not required.
    struct Id {
        int32_t id = 0;
        REEF_FIELDS(Id, id)
    };
    // id is found in the last two letters of fishId once case is ignored.
    EXPECT_TRUE(CsvHelper::IsCsvStringValid<Id>("fishId\r\nint\r\n1", reason));
    // The type line and the data line may be empty; only their presence is needed.
    EXPECT_TRUE(CsvHelper::IsCsvStringValid<Fish>("fishId,name,price\r\n\r\n", reason));
    // A string field without a value in the written records is still required.
    EXPECT_FALSE(CsvHelper::IsCsvStringValid<CSVItem>(
        CsvHelper::ConvertToCsvString(std::vector<CSVItem>{CSVItem{}}), reason));
    EXPECT_EQ(reason, "缺少字段priceType");
}

TEST_F(CsvHelperTest, InitChangesTheSeparatorOfLaterTables) {
    CsvHelper::Init(u'\t');
    CsvHelper::Create("tsv", "fishId\tname\nint\tstring\n5\ta,b\n");
    // With a tab as separator the comma is ordinary text and needs no quotes.
    EXPECT_EQ(CsvHelper::PaddingData<Fish>("tsv", 2).name, "a,b");
    // Tests outside this fixture share the separator, so it is put back here.
    CsvHelper::Init();
}

}  // namespace
