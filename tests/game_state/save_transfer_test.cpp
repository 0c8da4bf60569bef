// A save file carried between machines: what an export holds, and which files an import
// takes (and repairs) or refuses before anything of the game changes.
#include <gtest/gtest.h>

#include "game_state/save_transfer.h"
#include "platform/services/json_record.h"

namespace {

using SaveTransfer::Imported;
using Status = SaveTransfer::Imported::Status;

// A fixed moment, so that the header and the file name can be compared as exact texts.
const reef::DateTime kAt{2021, 9, 5, 20, 38, 16};

// A record that needs no repair, so an import must give it back unchanged. The -2 at index 1 has
// its level 7 in the other list, cellNowNum counts that one cell, and the best level equals
// unLockLevel.
SaveData Played() {
    SaveData d;
    d.unLockLevel = 12;
    d.coins = 123456789.5;
    d.levelNowList = {12, -2, -1, 3, -3, 0, -1, 11};
    d.fishInPoorList = {-1, 7, -1, -1, -1, -1, -1, -1};
    d.cellNowNum = 1;
    d.signTime = "2021/9/5 20:30:00";
    d.autoMixEndTime = "2021 / 9 / 5 20:38:16";
    d.mixCount = 5;
    d.fakeRPNum = 4200;
    d.dragonNumList = {1, 0, 2, 0, 0};
    d.dragonActivityTimer = "2021/9/1 8:00:00";
    d.autoMixCount = 3;
    // An entry above unLockLevel is allowed, so 13 has to survive the trip.
    d.unlockQueue = {13};
    d.lessCoinsCount = 1;
    d.lessCoinsTime = "2021/9/5 9:00:00";
    return d;
}

TEST(SaveTransfer, ExportCarriesTheStoredRecordBehindAHeader) {
    SaveData d = Played();
    std::string text = SaveTransfer::ExportText(d, kAt);
    // rfind with position 0 can match only at the very start, which makes this a test of the
    // prefix. The members must come in this order with no spaces.
    EXPECT_EQ(text.rfind("{\"format\":\"fishmerge-save\",\"version\":1,\"exported\":\"2021/9/5 20:38:16\",\"save\":", 0), 0u)
        << text;
    // The record is the very text the store keeps.
    EXPECT_NE(text.find(reef::ToJson(d)), std::string::npos);
    // The file name pads month and day with zeros, 20210905, where the header writes 2021/9/5.
    EXPECT_EQ(SaveTransfer::ExportFileName(kAt), "fishmerge-save-20210905-203816.json");

    Imported back = SaveTransfer::ReadExport(text);
    ASSERT_EQ(back.status, Status::Ok);
    // The message is evaluated only when the check fails, and then the list is not empty, so front
    // has an element to return.
    EXPECT_TRUE(back.repairs.empty()) << back.repairs.front();
    EXPECT_EQ(back.exported, "2021/9/5 20:38:16");
    EXPECT_EQ(reef::ToJson(back.record), reef::ToJson(d));  // every field, exact texts and lists
}

TEST(SaveTransfer, ImportRefusesWhatIsNoExport) {
    const std::string record = reef::ToJson(SaveData{});
    struct Case {
        const char* what;
        std::string text;
        Status expected;
    };
    // The first 120 characters end inside the record, since the header takes 77, so that text is
    // broken JSON. A version must be a number: "1" as text and 0 make the file no export at all,
    // while 2 is reported as newer. NoRecord is for a file whose header is right but whose save is
    // absent or not an object.
    const std::vector<Case> cases = {
        {"empty", "", Status::NotAnExport},
        {"not JSON", "fish!", Status::NotAnExport},
        {"cut short", SaveTransfer::ExportText(Played(), kAt).substr(0, 120), Status::NotAnExport},
        {"an array", "[1,2,3]", Status::NotAnExport},
        {"the bare record, no header", record, Status::NotAnExport},
        {"another format", "{\"format\":\"other\",\"version\":1,\"save\":" + record + "}", Status::NotAnExport},
        {"version as text", "{\"format\":\"fishmerge-save\",\"version\":\"1\",\"save\":" + record + "}",
         Status::NotAnExport},
        {"version 0", "{\"format\":\"fishmerge-save\",\"version\":0,\"save\":" + record + "}", Status::NotAnExport},
        {"a newer version", "{\"format\":\"fishmerge-save\",\"version\":2,\"save\":" + record + "}",
         Status::NewerVersion},
        {"no record", "{\"format\":\"fishmerge-save\",\"version\":1}", Status::NoRecord},
        {"a record that is no object", "{\"format\":\"fishmerge-save\",\"version\":1,\"save\":[1,2]}",
         Status::NoRecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SaveTransfer::ReadExport(c.text).status, c.expected);
    }
}

// Damage inside the record does not refuse the file. It is repaired as on a normal load, and the
// repairs are listed for the caller.
TEST(SaveTransfer, ImportRepairsADamagedRecordAndSaysWhat) {
    const std::string text =
        "{\"format\":\"fishmerge-save\",\"version\":1,\"exported\":\"2021/9/5 20:00:00\",\"save\":"
        "{\"unLockLevel\":3,\"cellNowNum\":4,\"coins\":12345,\"levelNowList\":[3,2,\"x\",-1,-1],"
        "\"fishInPoorList\":[-1,-1,-1,-1,-1,-1,-1,-1],\"unknown\":true}}";
    Imported in = SaveTransfer::ReadExport(text);
    ASSERT_EQ(in.status, Status::Ok);
    EXPECT_FALSE(in.repairs.empty());
    EXPECT_EQ(in.record.coins, 12345);
    EXPECT_EQ(in.record.unLockLevel, 3);
    // Asserted, not just expected, because the next line indexes the list. Five cells were given,
    // so three have to be added.
    ASSERT_EQ(in.record.levelNowList.size(), 8u);  // the game runs on eight cells
    EXPECT_EQ(in.record.levelNowList[0], 3);
    EXPECT_EQ(in.record.cellNowNum, 0);  // no cell is in the pool
    EXPECT_EQ(in.record.autoMixCount, 20);  // members it lacks keep their defaults
}

}  // namespace
