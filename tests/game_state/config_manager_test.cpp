#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "data_tables/csv_helper.h"
#include "game_state/config_manager.h"
#include "platform/core/log.h"
#include "platform/services/resources.h"

namespace {

using BrinUtils::EasyCSV::CsvHelper;

class ConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigManager::Unload();
        CsvHelper::Clear();
    }
    void TearDown() override {
        ConfigManager::Unload();
        CsvHelper::Clear();
    }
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

const char* kTable =
    "id,level,fishId,name,price,reward,second,view,hour\r\n"
    "string,int,int,string,float,float,int,string,float\r\n"
    "a,1,0,小鱼苗,200,,,,9.6\r\n"
    "b,,1,孔雀鱼,400,10,3,x,9.4\r\n"
    "c,9,1,重复,999,99,9,y,5\r\n";

TEST_F(ConfigManagerTest, EmptyCellsKeepTheRecordDefaults) {
    Place(kTable);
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

TEST_F(ConfigManagerTest, MissingRowGivesADefaultRecordAndAnError) {
    Place(kTable);
    reef::LogCapture log;
    CSVFishData none = ConfigManager::GetFishDataForIndex(30);
    EXPECT_EQ(none.fishId, 30);
    EXPECT_EQ(none.reward, 1);
    EXPECT_TRUE(log.Contains(reef::LogLevel::Error, "30"));
}

TEST_F(ConfigManagerTest, SecondManagerLoadsNothing) {
    Place(kTable);
    ConfigManager* second = ConfigManager::Instance();  // its own [ConfigManager] node, no table set
    EXPECT_EQ(second->GetNode()->Name(), "[ConfigManager]");
    EXPECT_EQ(ConfigManager::fishData.size(), 3u);
    Place("id\r\nstring\r\nz\r\n");
    EXPECT_EQ(ConfigManager::fishData.size(), 3u) << "Init runs once per run";
}

TEST_F(ConfigManagerTest, ShippedTableHasEveryRowTheGameNeeds) {
    const char* dir = std::getenv("FM_CONTENT_DIR");
    if (!dir || !std::filesystem::exists(std::filesystem::path(dir) / "config")) GTEST_SKIP();
    reef::Resources::SetRoot(dir);
    auto* node = reef::Node::Create("ConfigManager");
    node->SetActive(false);
    node->AddComponent<ConfigManager>()->fishDataText = reef::Resources::LoadText("config/fish");
    node->SetActive(true);
    reef::LogCapture log;
    double lastPrice = 0;
    for (int id = 0; id <= 38; ++id) {
        CSVFishData row = ConfigManager::GetFishDataForIndex(id);
        EXPECT_EQ(row.fishId, id);
        EXPECT_FALSE(row.name.empty()) << id;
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
