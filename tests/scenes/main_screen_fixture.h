// The main screen on the real game scene: a save set up before start, tips caught, texts
// read by path.
#pragma once

#include <string>
#include <vector>

#include "core_utils/string_tool.h"
#include "game_fixture.h"
#include "main_screen/ui_game_main.h"
#include "platform/ui/text_label.h"

using BrinEvents::GlobalEvent;

inline std::vector<std::string>* g_tips = nullptr;
inline void OnTip(std::string text) {
    if (g_tips) g_tips->push_back(std::move(text));
}

class MainScreenTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        g_tips = &tips;
        GlobalEvent::Addlistener("NoticeTip", &OnTip);
    }
    void TearDown() override {
        GlobalEvent::Removelistener("NoticeTip", &OnTip);
        g_tips = nullptr;
        GameFixture::TearDown();
    }
    // Starts the game on a save holding these cells.
    void StartWith(std::vector<int> cells, int unlock = 0, double coins = 3000) {
        StartGameWith(std::move(cells), unlock, coins);
    }
    std::string Text(std::string_view path) {
        reef::Node* n = Find(path);
        auto* t = n ? n->GetComponent<reef::TextLabel>() : nullptr;
        return t ? t->Text() : "<none>";
    }
    const SaveData& Save() { return GameSave::Data(); }
    double Price(int level) { return ConfigManager::GetFishDataForIndex(level).price; }

    // The title of the unlock window on screen, empty when none is open.
    std::string UnlockTitle() {
        reef::Node* w = Find("//UIUnlock(Clone)");
        return w ? Text("//UIUnlock(Clone)/content/nameTex") : "";
    }
    int Dragons() {
        int n = 0;
        for (int c : Save().dragonNumList) n += c;
        return n;
    }

    std::vector<std::string> tips;
};

