// The game scene with a prepared save, for tests of the main screen's buttons and the
// windows they open: what played, which tips showed, which addresses opened.
#pragma once

#include <string>
#include <vector>

#include "game_fixture.h"
#include "main_screen/ui_game_main.h"
#include "platform/audio/silent_audio.h"
#include "platform/services/app_services.h"
#include "platform/ui/text_label.h"

class WindowFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        reef::AppServices::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        BrinEvents::GlobalEvent::Addlistener("NoticeTip", this, &WindowFixture::OnTip);
    }
    void TearDown() override {
        BrinEvents::GlobalEvent::Removelistener("NoticeTip", this, &WindowFixture::OnTip);
        reef::AppServices::Reset();
        GameFixture::TearDown();
    }
    // (Re)starts the game scene on an empty grid with this best level and these coins.
    void StartAt(int unlock, double coins = 1e9) {
        SaveData& d = GameSave::Data();
        d.levelNowList.assign(kCellCount, kCellEmpty);
        d.unLockLevel = unlock;
        d.coins = coins;
        GameSave::Save();  // a running scene's controller saves this same record as it goes
        StartGame();
    }
    UIGameMain* Screen() { return Find("//fishGrid")->GetComponentInParent<UIGameMain>(); }
    std::string Text(std::string_view path) {
        reef::Node* n = Find(path);
        auto* t = n ? n->GetComponent<reef::TextLabel>() : nullptr;
        return t ? t->Text() : "<none>";
    }
    // Clip names played since the last call.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        if (auto* audio = reef::SilentAudio::Current()) {
            for (const auto& r : audio->Records()) out.push_back(r.clip);
            audio->ClearRecords();
        }
        return out;
    }
    // Windows under the window manager (the lock mask included).
    size_t Windows() { return Find("//UIManager")->Children().size(); }
    void OnTip(std::string text) { tips.push_back(std::move(text)); }

    std::vector<std::string> opened;
    std::vector<std::string> tips;
};
