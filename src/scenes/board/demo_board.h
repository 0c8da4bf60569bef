// The board scene's own merge board: a concrete ComposeSystem board and slot. Items are
// fish pictures by rank, chests open when touched, gold grows with the board's income and
// the board keeps its state in the settings store.
#pragma once

#include <cstdint>
#include <vector>

#include "merge_board_kit/base_compose_board.h"
#include "merge_board_kit/base_compose_slot.h"

namespace reef {
class Image;
class TextLabel;
}  // namespace reef

namespace board_scene {

// Settings-store keys of the board.
inline constexpr const char* kHighestKey = "board_highest";
inline constexpr const char* kGoldKey = "board_gold";
inline constexpr const char* kJsonKey = "board_json";
inline constexpr double kStartGold = 100;
inline constexpr int kRankLimit = 12;  // highest rank this board lets a merge make

// The text shown for each message the board reports.
const char* MessageText(ComposeSystem::ComposeMessage m);

class DemoComposeBoard final : public ComposeSystem::BaseComposeBoard {
    REEF_COMPONENT(DemoComposeBoard)
  public:
    reef::Handle<reef::TextLabel> goldLabel, incomeLabel, messageLabel, buyLabel;

    int HighestComposeLevel() const override;
    void SetHighestComposeLevel(int value) override;
    double Gold() const override { return gold_; }
    void SetGold(double value) override;
    std::string ComposeBoardJson() const override;
    void SetComposeBoardJson(const std::string& value) override;

    void OnUpgradeWeaponItem(int) override {}
    void OnGetOfflineReward(double reward) override;
    void OnGetProduceGold(reef::Vec3, double gold) override { SetGold(gold_ + gold); }
    void OnShowComposeEffect(reef::Vec3, int) override {}
    void ShowChestOpenEffect(reef::Vec3, int, int) override {}
    void RefreshUIButtons() override;
    int GetComposeLimitLevel() override { return kRankLimit; }
    void OnBoardComposeMessage(ComposeSystem::ComposeMessage message) override;

    // Buttons.
    void ClickBuy() { BuyComposeItem(); }
    void ClickChest() { AddOneChest(); }
    void ClickFlyChest() { OpenFlyChest(); }

    void OnCreate() override;
    void OnStart() override { InitBoard(); }
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void DeclareRefs(reef::RefVisitor& v) override {
        v(slotLayout, goldLabel, incomeLabel, messageLabel, buyLabel);
    }

  private:
    void ShowGold();
    // The board as last drawn: some kit steps change it without a redraw (the next rank is
    // chosen after a purchase is drawn, the chest after a fifth merge is only placed).
    std::vector<int32_t> drawnSlots_;  // assigned in place: no allocation once drawn
    int32_t drawnRank_ = 0;
    bool drawn_ = false;
    double gold_ = kStartGold;
    double shownGold_ = -1;
};

// A slot: its tint follows the rank, the icon shows the fish of the rank (a chest below 0),
// the label the rank. Touching a chest opens it.
class DemoComposeSlot final : public ComposeSystem::BaseComposeSlot, public ComposeSystem::IComposeSlotIcon {
    REEF_COMPONENT(DemoComposeSlot)
  public:
    reef::Handle<reef::Image> back, picture;
    reef::Handle<reef::TextLabel> rankLabel;
    reef::Handle<reef::Node> highlight;

    void Init(int level) override;
    void SetIconTips(std::string_view) override {}
    void OpenChest() override;
    void ComposeAnimate(int weaponRankA, int weaponRankB, int nextRank) override;
    void OnAreaOverlap(reef::Node* area, reef::Node* source, bool state) override;

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override {
        BaseComposeSlot::DeclareRefs(v);
        v(back, picture, rankLabel, highlight);
    }
};

}  // namespace board_scene
