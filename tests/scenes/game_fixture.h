// Boots the real game scenes headless on the shipped content, with real pointer gestures.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "data_tables/csv_helper.h"
#include "events/global_event.h"
#include "game_state/config_manager.h"
#include "game_state/game_save.h"
#include "game_state/game_text.h"
#include "platform/services/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_layout.h"
#include "scenes/game_scenes.h"
#include "test_content.h"

// The services it sets up are process-wide, so whatever one test leaves in settings, save, tables
// or clock would reach the next; SetUp and TearDown both reset them. The engine is a member, so it
// is new for each test and still alive while TearDown runs.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FM_NEED_CONTENT(dir, "atlas/ui.json");
        reef::Resources::SetRoot(dir);
        reef::Settings::OpenInMemory();
        GameSave::Destroy();
        ConfigManager::Unload();
        BrinUtils::EasyCSV::CsvHelper::Clear();
        RegisterGameScenes();
        // The game in Chinese whatever the machine's locale (the English tests switch).
        GameLanguage::Prepare();
        reef::AppServices::SetDeviceLanguage(reef::SystemLanguage::ChineseSimplified);
        // The clock stands still here, so a time written to the save can be compared as exact
        // text.
        reef::WallClock::SetManual(reef::DateTime{2026, 12, 22, 12, 0, 0});
    }
    void TearDown() override {
        reef::SceneRegistry::Clear();
        reef::AppServices::SetDeviceLanguage(std::nullopt);
        reef::WallClock::UseSystem();
        GameSave::Destroy();
        ConfigManager::Unload();
        reef::Settings::Close();
    }
    // Straight into the game scene, as after consent.
    void StartGame() {
        reef::Settings::SetInt("agree", 1);
        engine.LoadScene("Game");
        engine.RunFrames(3);
    }
    // Straight into the game scene on a save holding these cells.
    void StartGameWith(std::vector<int> cells, int unlock, double coins) {
        SaveData& d = GameSave::Data();
        d.levelNowList = std::move(cells);
        d.unLockLevel = unlock;
        d.coins = coins;
        // Save writes the record and Destroy then drops the copy in memory, so the scene loads its
        // data as on a real start. Other fields set through GameSave::Data() beforehand go along.
        GameSave::Save();
        GameSave::Destroy();
        StartGame();
    }
    reef::Node* Find(std::string_view path) { return engine.FindNode(path); }
    // A missing node fails the test but still yields the origin, so the gesture goes on from
    // there.
    reef::Vec2 CenterOf(std::string_view path) {
        reef::Node* n = Find(path);
        EXPECT_NE(n, nullptr) << path;
        if (!n) return {};
        auto* r = reef::RectLayout::Of(n);
        return r ? r->WorldRect().Center() : n->Position().xy();
    }
    // Press and release get a frame each, so the scene sees two separate events.
    void Click(std::string_view path) {
        reef::Vec2 p = CenterOf(path);
        reef::PointerInput::Press(p);
        engine.Step(1 / 60.0);
        reef::PointerInput::Release(p);
        engine.Step(1 / 60.0);
    }
    void Drag(std::string_view from, std::string_view to) {
        reef::Vec2 a = CenterOf(from), b = CenterOf(to);
        reef::PointerInput::Press(a);
        engine.Step(1 / 60.0);
        // Eight moves, one a frame: i = 4 is halfway and i = 8 lands exactly on the target before
        // the release.
        for (int i = 1; i <= 8; ++i) {
            reef::PointerInput::Move(reef::Lerp(a, b, i / 8.0f));
            engine.Step(1 / 60.0);
        }
        reef::PointerInput::Release(b);
        engine.RunFrames(2);
    }
    reef::Engine engine;
};
