/*
 * Checks the content checks themselves: ReadFishTable, CheckGameContent and CheckWordTable report
 * problems as lists of messages, and the tests look for the expected part in them. The table tests
 * work on texts built in memory. The folder tests point Resources at a temporary tree of links to
 * the shipped files, break one file at a time, and put its link back so that the next case starts
 * from whole content.
 */
#include "game_state/content_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/resources.h"
#include "test_content.h"

namespace fs = std::filesystem;

namespace {

// Matches a part of a message, so a case need not spell out the whole text.
bool Mentions(const std::vector<std::string>& problems, std::string_view part) {
    for (const std::string& p : problems)
        if (p.find(part) != std::string::npos) return true;
    return false;
}

// An empty list gives an empty string, so comparing the result with "" both tests for no problems
// and prints the ones there are.
std::string Joined(const std::vector<std::string>& problems) {
    std::string s;
    for (const std::string& p : problems) s += p + "\n";
    return s;
}

// A sane table with rows for fishId 0…38, one of them replaced by `row` when given.
std::string Table(int replaced = -1, const std::string& row = "") {
    std::string t =
        "id,level,fishId,name,price,reward,second,view,hour\n"
        "string,int,int,string,float,float,int,string,float\n";
    for (int id = 0; id <= kFishTableLastId; ++id) {
        // An id given without a row is dropped altogether, which leaves a gap in the ids.
        if (id == replaced) {
            if (!row.empty()) t += row + "\n";
            continue;
        }
        // Id 5 gives "6,6,5,鱼5,600,5,1,v,9.5". After the two heading lines, fishId n stands on row
        // n + 3, so fishId 7 is the row 10 that the cases below expect.
        t += std::to_string(id + 1) + "," + std::to_string(id + 1) + "," + std::to_string(id) +
             ",鱼" + std::to_string(id) + "," + std::to_string(100 * (id + 1)) + ",5,1,v,9.5\n";
    }
    return t;
}

TEST(FishTableCheck, ASaneTableReadsWhole) {
    FishTableRead r = ReadFishTable(Table(), "config/fish.csv");
    EXPECT_TRUE(r.problems.empty()) << Joined(r.problems);
    ASSERT_EQ(r.rows.size(), 39u);
    EXPECT_EQ(r.rows[5].fishId, 5);
    EXPECT_EQ(r.rows[5].price, 600);
    EXPECT_FLOAT_EQ(r.rows[5].hour, 9.5f);
    // Blank lines and an empty reward (1 coin a second) are fine.
    r = ReadFishTable(Table(3, "4,4,3,鱼3,400,,1,v,9.5\n,,,,,,,,\n"), "f.csv");
    EXPECT_TRUE(r.problems.empty()) << Joined(r.problems);
    EXPECT_EQ(r.rows[3].reward, 1);
}

// A bad value is quoted in its message, with unprintable bytes written as hex escapes. When the
// fishId itself does not read, the message can give only the row number.
TEST(FishTableCheck, EveryProblemNamesTheFileAndTheRow) {
    struct Case {
        std::string text;
        const char* problem;
    } cases[] = {
        {"", "config/fish.csv: empty"},
        {"id,level,fishId,name,price,reward,second,view,hour\n", "no fish rows"},
        {"id,level,fishId,name,price\nstring,int,int,string,float\n1,1,0,a,5\n", "no column \"reward\""},
        {Table(7), "no sane row for fishId 7"},
        {Table(38), "no sane row for fishId 38"},
        {Table(7, "8,8,7,鱼7,abc,5,1,v,9.5"), "config/fish.csv row 10 (fishId 7): price \"abc\""},
        {Table(7, "8,8,7,鱼7,-800,5,1,v,9.5"), "row 10 (fishId 7): price \"-800\""},
        {Table(7, "8,8,7,鱼7,800,-5,1,v,9.5"), "row 10 (fishId 7): reward \"-5\""},
        {Table(7, "8,8,7,鱼7,800,5,1,v,nan"), "row 10 (fishId 7): hour \"nan\""},
        {Table(7, "8,8,7,鱼7,800,5,1,v,0"), "row 10 (fishId 7): hour \"0\""},
        {Table(7, "8,x,7,鱼7,800,5,1,v,9"), "row 10 (fishId 7): level \"x\""},
        {Table(7, "8,8,seven,鱼7,800,5,1,v,9"), "row 10: fishId \"seven\""},
        {Table(7, "8,8,7,鱼7,\x01\xff,5,1,v,9"), "price \"\\x01\\xff\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        FishTableRead r = ReadFishTable(c.text, "config/fish.csv");
        EXPECT_TRUE(Mentions(r.problems, c.problem)) << Joined(r.problems);
        // Whatever the fault, the rows still returned must be usable: a bad row is left out, not
        // passed on with the bad value.
        for (const CSVFishData& d : r.rows) {
            EXPECT_GT(d.price, 0);
            EXPECT_GE(d.reward, 0);
            EXPECT_GT(d.hour, 0);
        }
    }
    // Several faults of one row are told together; the row is left out.
    FishTableRead r = ReadFishTable(Table(2, "3,3,2,,-1,-1,1,v,-1"), "f.csv");
    // The faults are joined with semicolons in one message. Leaving the row out also leaves fishId
    // 2 uncovered, which is told as a problem of its own, and 38 of the 39 rows remain.
    EXPECT_TRUE(Mentions(r.problems, "no name; price \"-1\" is not a number above 0; reward"));
    EXPECT_TRUE(Mentions(r.problems, "no sane row for fishId 2"));
    EXPECT_EQ(r.rows.size(), 38u);
}

class GameContentCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        FM_NEED_CONTENT(dir, "atlas");
        shipped = fs::absolute(dir);
        // The process id keeps test processes running at the same time out of each other's copy; a
        // leftover with the same name is cleared first.
        copy = fs::temp_directory_path() / ("fm_content_check_" + std::to_string(::getpid()));
        fs::remove_all(copy);
        // Folders of links to the shipped files: a case replaces one link.
        for (const auto& e : fs::recursive_directory_iterator(shipped)) {
            const fs::path to = copy / fs::relative(e.path(), shipped);
            if (e.is_directory())
                fs::create_directories(to);
            else
                fs::create_directories(to.parent_path()), fs::create_symlink(e.path(), to);
        }
        reef::Resources::SetRoot(copy.string());
    }
    // copy is still empty if SetUp ended before setting it. remove_all deletes the links
    // themselves and does not follow them, so the shipped files stay.
    void TearDown() override {
        reef::Resources::SetRoot(reef::Resources::DefaultRoot());
        if (!copy.empty()) fs::remove_all(copy);
    }
    fs::path shipped, copy;
};

TEST_F(GameContentCheck, TheShippedContentIsWhole) {
    // This test reads the shipped folder itself, not the links.
    reef::Resources::SetRoot(shipped.string());
    EXPECT_EQ(Joined(CheckGameContent()), "");
}

// An index holding only sprite 0 lacks 33 names: the message gives the first, 1, and counts the
// other 32. An empty picture is told as missing, while an empty fish table is told as empty.
TEST_F(GameContentCheck, EachMissingOrBrokenFileIsNamed) {
    struct Case {
        const char* file;
        const char* text;  // written in its place; null: the file is removed
        const char* problem;
    } cases[] = {
        {"config/fish.csv", nullptr, "config/fish.csv: missing"},
        {"config/fish.csv", "", "config/fish.csv: empty"},
        {"config/fish.csv", "\x8f\x13garbage\xff,,\n\x01", "config/fish.csv: no column"},
        {"atlas/fish_big.json", nullptr, "atlas/fish_big.json: missing"},
        {"atlas/fish_icons.json", "{}", "atlas/fish_icons.json: not an atlas index"},
        {"atlas/fish_jump.json", "{\"image\":\"fish_jump.png\",\"sprites\":[{\"name\":\"0\"}]}",
         "atlas/fish_jump.json: no sprite 1 (and 32 more)"},
        {"atlas/fish_big.png", nullptr, "atlas/fish_big.json: its image fish_big.png is missing"},
        {"atlas/ui.json", nullptr, "atlas/ui.json: missing"},
        {"skeleton/Lv_17_ske.json", nullptr, "skeleton/Lv_17_ske.json: missing"},
        {"skeleton/Lv_34_tex.png", "", "skeleton/Lv_34_tex.png: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path f = copy / c.file;
        // The link has to go before the write: opening it for output would follow it and overwrite
        // the shipped file.
        fs::remove(f);
        if (c.text) std::ofstream(f, std::ios::binary) << c.text;
        // Content read for an earlier case may still be cached, and the check has to see what is
        // on the disk now.
        reef::Resources::ClearCache();
        auto problems = CheckGameContent();
        EXPECT_TRUE(Mentions(problems, c.problem)) << Joined(problems);
        fs::remove(f);
        fs::create_symlink(shipped / c.file, f);
        EXPECT_EQ(Joined(CheckGameContent()), "") << "whole again";
    }
}

}  // namespace

// The text table is refused, naming the file, whenever the game would start with blank or
// missing labels; the shipped shape passes.
TEST(CheckWordTable, RefusesATableTheLabelsCannotComeFrom) {
    // head takes rows 1 and 2 and consent rows 3 to 6, so a line added after them is row 7.
    const std::string head = "key,ZH,EN\nstring,string,string\n";
    const std::string consent =
        "consent.title,协议,Terms\nconsent.body,正文,Body\nconsent.agree,同意,Agree\n"
        "consent.cancel,取消,Cancel\n";
    struct Case {
        std::string text;
        const char* problem;  // nullptr: no problem
    };
    // Chinese is required and English is not: an empty EN cell passes, while an empty ZH cell or a
    // missing ZH column is a problem. A table with other rows in order is still refused when a
    // consent text is absent.
    const Case cases[] = {
        {head + consent, nullptr},
        {head + consent + "tip.noCoins,金币不足,\n\n,,\n", nullptr},  // no English: Chinese shows
        {"", "words.csv: empty"},
        {"\x8f\x13\xff\xfe\x01garbage,,\n\x9c", "no column \"key\""},
        {"key,EN\nstring,string\n" + consent, "no column \"ZH\""},
        {head, "no text rows"},
        {head + consent + "tip.noCoins,,No coins\n", "row 7 (tip.noCoins): no Chinese text"},
        {head + "consent.title,协议,Terms\n", "no text for consent.agree"},
    };
    for (const Case& c : cases) {
        const auto problems = CheckWordTable(c.text, "i18n/words.csv");
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << c.text << Joined(problems);
            continue;
        }
        EXPECT_TRUE(Mentions(problems, c.problem)) << c.text << "\n" << Joined(problems);
        for (const std::string& p : problems) EXPECT_TRUE(p.starts_with("i18n/words.csv")) << p;
    }
}
