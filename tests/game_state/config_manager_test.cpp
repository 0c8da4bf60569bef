/*
 * Checks how ConfigManager turns the fish table into static rows and looks them up by fishId. Most
 * tests hand a small table to Place, which starts a manager on it, then read fishData,
 * GetFishDataForIndex and the captured log. The rows outlive the manager that loaded them, so a
 * fresh load needs Unload and CsvHelper::Clear first. The last test loads the shipped table
 * instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <filesystem>

#include "data_tables/csv_helper.h"
#include "game_state/config_manager.h"
#include "platform/core/log.h"
#include "platform/services/resources.h"
#include "test_content.h"

namespace {

using BrinUtils::EasyCSV::CsvHelper;

class ConfigManagerTest : public ::testing::Test {
protected:
    // The loaded rows and the CSV helper's state are static; left in place, they would carry one
    // test's table into the next.
    void SetUp() override {
        ConfigManager::Unload();
        CsvHelper::Clear();
    }
    void TearDown() override {
        ConfigManager::Unload();
        CsvHelper::Clear();
    }
    // The table has to be in the field before the node is activated, because Init loads from it at
    // that moment and does not run again for a later change.
    ConfigManager* Place(const char* text) {
        auto* node = reef::Node::Create("ConfigManager");
        node->SetActive(false);
        auto* cm = node->AddComponent<ConfigManager>();
        cm->fishDataText = std::make_shared<reef::TextAsset>(reef::TextAsset{"fishtest", text});
        node->SetActive(true);  // creation runs Init with the field set
        return cm;
    }
    reef::Engine engine;
};

// The first line names the columns and the second gives their types. Row a leaves reward, second
// and view empty, row b leaves level empty, and row c repeats fishId 1 with different values, so a
// test can tell which row answered.
const char* kTable =
    "id,level,fishId,name,price,reward,second,view,hour\r\n"
    "string,int,int,string,float,float,int,string,float\r\n"
    "a,1,0,小鱼苗,200,,,,9.6\r\n"
    "b,,1,孔雀鱼,400,10,3,x,9.4\r\n"
    "c,9,1,重复,999,99,9,y,5\r\n";

TEST_F(ConfigManagerTest, EmptyCellsKeepTheRecordDefaults) {
    Place(kTable);
    // All three rows are kept, the duplicate too; only the lookup chooses between them.
    ASSERT_EQ(ConfigManager::fishData.size(), 3u);
    CSVFishData a = ConfigManager::GetFishDataForIndex(0);
    EXPECT_EQ(a.name, "小鱼苗");
    EXPECT_EQ(a.price, 200);
    EXPECT_EQ(a.reward, 1) << "an empty reward earns 1 coin per second";
    EXPECT_EQ(a.second, 1);
    EXPECT_FLOAT_EQ(a.hour, 9.6f);
    EXPECT_EQ(ConfigManager::GetFishDataForIndex(1).level, 1) << "an empty level is 1";
}

TEST_F(ConfigManagerTest, DuplicateIdsReturnTheEarlierRow) {
    Place(kTable);
    EXPECT_EQ(ConfigManager::GetFishDataForIndex(1).name, "孔雀鱼");
}

// A missing row is never a free fish: it cannot be bought at any balance and earns nothing.
TEST_F(ConfigManagerTest, MissingRowCannotBeBoughtAndEarnsNothing) {
    Place(kTable);
    reef::LogCapture log;
    CSVFishData none = ConfigManager::GetFishDataForIndex(30);
    EXPECT_EQ(none.fishId, 30);
    EXPECT_TRUE(std::isinf(none.price) && none.price > 0);
    EXPECT_TRUE(1e300 < none.price) << "no balance buys it";
    EXPECT_EQ(none.reward, 0);
    EXPECT_TRUE(log.Contains(reef::LogLevel::Error, "30"));
}

// Rows whose numbers do not read, or read as free or paying fish, are left out and logged
// with their row; the lookup then gives the priceless fallback, never a free fish.
TEST_F(ConfigManagerTest, RowsThatAreNotSaneAreLeftOutAndLogged) {
    // With the header on row 1, the types on row 2 and the sane fishId 0 on row 3, each case
    // becomes row 4, the number the first message expects.
    const char* head =
        "id,level,fishId,name,price,reward,second,view,hour\r\n"
        "string,int,int,string,float,float,int,string,float\r\n"
        "a,1,0,小鱼苗,200,5,1,lv01,9.6\r\n";
    // Each row spoils one field. 1e999 overflows a double price, while 1e39 is already too much
    // for hour, a float that ends near 3.4e38.
    struct Case {
        const char* row;
        const char* logged;
    } cases[] = {
        {"b,2,1,孔雀鱼,abc,10,1,lv02,9.5", "row 4 (fishId 1): price \"abc\""},
        {"b,2,1,孔雀鱼,,10,1,lv02,9.5", "price \"\""},
        {"b,2,1,孔雀鱼,-400,10,1,lv02,9.5", "price \"-400\""},
        {"b,2,1,孔雀鱼,0,10,1,lv02,9.5", "price \"0\""},
        {"b,2,1,孔雀鱼,nan,10,1,lv02,9.5", "price \"nan\""},
        {"b,2,1,孔雀鱼,1e999,10,1,lv02,9.5", "price \"1e999\""},
        {"b,2,1,孔雀鱼,400,-10,1,lv02,9.5", "reward \"-10\""},
        {"b,2,1,孔雀鱼,400,inf,1,lv02,9.5", "reward \"inf\""},
        {"b,2,1,孔雀鱼,400,10,1,lv02,-9.5", "hour \"-9.5\""},
        {"b,2,1,孔雀鱼,400,10,1,lv02,", "hour \"\""},
        {"b,2,1,孔雀鱼,400,10,1,lv02,1e39", "hour \"1e39\""},
        {"b,2,1,,400,10,1,lv02,9.5", "no name"},
        {"b,2,1x,孔雀鱼,400,10,1,lv02,9.5", "fishId \"1x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Init loads once until Unload, so without these two calls the later cases would be judged
        // on the first case's rows.
        ConfigManager::Unload();
        CsvHelper::Clear();
        reef::LogCapture log;
        Place((std::string(head) + c.row + "\r\n").c_str());
        EXPECT_TRUE(log.Contains(reef::LogLevel::Error, c.logged));
        EXPECT_TRUE(log.Contains(reef::LogLevel::Error, "fishtest"));
        EXPECT_EQ(ConfigManager::fishData.size(), 1u);
        EXPECT_TRUE(std::isinf(ConfigManager::GetFishDataForIndex(1).price));
        EXPECT_EQ(ConfigManager::GetFishDataForIndex(0).price, 200) << "the sane row stays";
    }
}

// Random bytes, an empty text and a header alone load no rows and say why.
TEST_F(ConfigManagerTest, GarbledTablesLoadNothingAndAreLogged) {
    std::string noise;
    uint32_t x = 12345;
    for (int i = 0; i < 600; ++i) {
        // A fixed seed gives the same noise on every run; the top byte is taken because the low
        // bits of such a generator repeat quickly.
        x = x * 1103515245u + 12345u;
        noise.push_back(static_cast<char>(x >> 24));
    }
    struct Case {
        std::string text;
        const char* logged;
    } cases[] = {
        {noise, "no column"},
        {"", "empty"},
        {"id,level,fishId,name,price,reward,second,view,hour\r\n", "no fish rows"},
        {"id,level,fishId,name,price,reward,second,view,hour\r\nstring,int,int,string,float,float,int,string,float\r\n",
         "no fish rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        ConfigManager::Unload();
        CsvHelper::Clear();
        reef::LogCapture log;
        // Place takes a C string, so the noise is loaded only up to its first zero byte, if it has
        // one.
        Place(c.text.c_str());
        EXPECT_TRUE(log.Contains(reef::LogLevel::Error, c.logged));
        EXPECT_TRUE(ConfigManager::fishData.empty());
        EXPECT_TRUE(std::isinf(ConfigManager::GetFishDataForIndex(0).price));
    }
}

TEST_F(ConfigManagerTest, SecondManagerLoadsNothing) {
    Place(kTable);
    ConfigManager* second = ConfigManager::Instance();  // its own [ConfigManager] node, no table set
    EXPECT_EQ(second->GetNode()->Name(), "[ConfigManager]");
    EXPECT_EQ(ConfigManager::fishData.size(), 3u);
    // This table has no fish columns, so a second load would show in the row count.
    Place("id\r\nstring\r\nz\r\n");
    EXPECT_EQ(ConfigManager::fishData.size(), 3u) << "Init runs once per run";
}

TEST_F(ConfigManagerTest, ShippedTableHasEveryRowTheGameNeeds) {
    FM_NEED_CONTENT(dir, "config");
    reef::Resources::SetRoot(dir);
    auto* node = reef::Node::Create("ConfigManager");
    node->SetActive(false);
    node->AddComponent<ConfigManager>()->fishDataText = reef::Resources::LoadText("config/fish");
    node->SetActive(true);
    // Capturing starts after the load, so the error count below covers only the lookups.
    reef::LogCapture log;
    double lastPrice = 0;
    for (int id = 0; id <= 38; ++id) {
        CSVFishData row = ConfigManager::GetFishDataForIndex(id);
        EXPECT_EQ(row.fishId, id);
        EXPECT_FALSE(row.name.empty()) << id;
        // Ids 0 to 33 must rise in price and keep hour within 5 to 10; 34 to 38 need only be found
        // and have a name.
        if (id <= 33) {
            EXPECT_GT(row.price, lastPrice) << id;
            EXPECT_GE(row.hour, 5);
            EXPECT_LE(row.hour, 10);
            lastPrice = row.price;
        }
    }
    EXPECT_EQ(log.Count(reef::LogLevel::Error), 0);
    EXPECT_LE(ConfigManager::GetFishDataForIndex(0).price, 3000) << "LV.1 is affordable at the start";
}

}  // namespace
