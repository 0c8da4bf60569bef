/*
 * Runs a merge board whose state is one array of slot codes: 0 is empty, positive values are item
 * ranks, and chests have their own codes. Moves, purchases and rewards change that array first and
 * then go through RefreshData, which places any chests that are due, redraws the slots and
 * recomputes the idle income. InitBoard must come first, since it loads the data, binds the slot
 * components and pays for time away. Gold, messages, effects and storage are reached through calls
 * such as SetGold and PersistSave, so the rules here stay apart from the game around them.
 */
#include "merge_board_kit/base_compose_board.h"

#include <algorithm>
#include <cmath>

#include "core_utils/my_random.h"
#include "events/global_event.h"
#include "merge_board_kit/base_compose_slot.h"
#include "platform/core/time.h"
#include "platform/services/json_record.h"

namespace ComposeSystem {

namespace {
constexpr int kMaxAwaySeconds = 21600;  // time away counts for at most 6 hours
}

int64_t BaseComposeBoard::NowMilliseconds() {
    const double epoch = reef::DateTime{1970, 1, 1}.TotalSeconds();
    return static_cast<int64_t>(std::llround((reef::WallClock::Now().TotalSeconds() - epoch) * 1000.0));
}

// RedrawBoard uses the position in slots_ as the data index, while Init receives the sibling
// index; the two must agree, so the slots have to be found in sibling order.
void BaseComposeBoard::BindSlots() {
    slots_.clear();
    if (reef::Node* layout = slotLayout.Get()) layout->GetComponentsInChildren(slots_, true);
}

void BaseComposeBoard::InitBoard() {
    LoadBoard();
    BindSlots();
    for (BaseComposeSlot* s : slots_) s->Init(s->GetNode()->SiblingIndex(), this);
    // A run that finds the flag unset only sets it and pays nothing; later runs pay the offline
    // reward. The check needs the loaded slots, so it cannot move above LoadBoard.
    if (firstEnterCheck)
        OfflineRewardCheck();
    else
        firstEnterCheck = true;
    RefreshData();
}

void BaseComposeBoard::LoadBoard() {
    if (auto data = reef::FromJson<BoardData>(ComposeBoardJson())) {
        composeData = std::move(*data);
        composeData.Normalize();
        // Negative codes become empty slots on loading. OfflineRewardCheck, which skips only 0,
        // therefore sees no negative codes from the save.
        for (int32_t& v : composeData.slots)
            if (v < 0) v = 0;
    } else {
        composeData = BoardData{};
    }
}

void BaseComposeBoard::SaveBoard() {
    SetComposeBoardJson(reef::ToJson(composeData));
    PersistSave();
}

int BaseComposeBoard::FirstEmptySlot() const {
    for (int i = 0; i < kSlotCount; ++i)
        if (composeData.slots[i] == 0) return i;
    return -1;
}

void BaseComposeBoard::CheckAfterComposeResult() {
    if (chestOpenRewardCount >= 1) {
        // Chests still owed fill the free slots from the front, and the rest wait for a later
        // call: of 8 owed with 3 slots free, 3 are placed and 5 remain. While some are owed, the
        // merge counter below is not looked at.
        for (int i = 0; i < kSlotCount && chestOpenRewardCount > 0; ++i)
            if (composeData.slots[i] == 0) {
                --chestOpenRewardCount;
                composeData.slots[i] = ComposeConfig::ChestBestID;
            }
    } else if (_composeCounter >= 5) {
        // From five merges on, each call has about an even chance of a chest. After a miss the
        // counter stays at 5, so the next call rolls again.
        _composeCounter = 5;
        if (BrinUtils::MyRandom::Range(0.0f, 1.0f) < 0.5f) {
            if (int i = FirstEmptySlot(); i >= 0) composeData.slots[i] = ComposeConfig::ChestNormalID;
            _composeCounter = 0;
        }
    }
}

// More than a redraw: it can put chests into free slots. Use RedrawBoard where the data must stay
// as it is.
void BaseComposeBoard::RefreshData() {
    CheckAfterComposeResult();
    RedrawBoard();
}

void BaseComposeBoard::RedrawBoard() {
    const double mult = composeData.speedUpTime > 0 ? ComposeConfig::ProduceSpeedUpMult : 1;
    double sum = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const int rank = GetSlotWeaponRank(static_cast<int>(i));
        slots_[i]->SetSlot(rank);
        // Only items earn: an empty slot or a chest yields nothing.
        if (rank > 0) sum += ComposeConfig::GetComposeIdleReward(rank) * mult;
    }
    ProduceGold = sum;
    RefreshUIButtons();
}

// Clamps instead of failing, so an index past the end reads the last slot.
int BaseComposeBoard::GetSlotWeaponRank(int slotIndex) const {
    return composeData.slots[std::clamp(slotIndex, 0, kSlotCount - 1)];
}

bool BaseComposeBoard::TryMatchTwo(int a, int b) {
    // Out-of-range indices are refused, not clamped: clamping could turn two indices into
    // the same slot and merge a lone item with itself.
    if (a == b || a < 0 || b < 0 || a >= kSlotCount || b >= kSlotCount) return false;
    const int rA = GetSlotWeaponRank(a), rB = GetSlotWeaponRank(b);
    if (rA != 0 && rA == rB) {
        if (rA >= GetComposeLimitLevel()) {
            OnBoardComposeMessage(rA < ComposeConfig::ComposeMaxLevel ? ComposeMessage::LIMIT_COMPOSE_LEVEL
                                                                      : ComposeMessage::MAX_COMPOSE_LEVEL);
            return false;
        }
        // Two items of rank 3 leave slot a empty and slot b with rank 4; b keeps its own timer.
        // Counting the merge and saving it are left to OnGetOneCompose.
        composeData.slots[a] = 0;
        composeData.slots[b] = rA + 1;
        composeData.timers[a] = 0;
        if (reef::Node* layout = slotLayout.Get(); layout && b < layout->ChildCount())
            if (auto* slot = layout->Child(b)->GetComponent<BaseComposeSlot>())
                slot->ComposeAnimate(rA, rA, rA + 1);
    } else {
        // Also serves as the move, since swapping with an empty slot carries the item over. The
        // timers travel with their items.
        std::swap(composeData.slots[a], composeData.slots[b]);
        std::swap(composeData.timers[a], composeData.timers[b]);
    }
    RefreshData();
    return true;
}

void BaseComposeBoard::OnGetOneCompose(reef::Vec3 position, int nextLevel) {
    ++_composeCounter;
    OnShowComposeEffect(position, nextLevel);
    if (nextLevel > HighestComposeLevel()) {
        SetHighestComposeLevel(nextLevel);
        OnUpgradeWeaponItem(nextLevel);
        // Saved before the event goes out, so listeners find the new record already stored. The
        // save at the end also covers a chest placed by the check.
        SaveBoard();
        BrinEvents::GlobalEvent::Dispatcher(ComposeEvents::OnUpgradeWeapon, nextLevel);
    }
    CheckAfterComposeResult();
    SaveBoard();
}

bool BaseComposeBoard::BuyComposeItem() {
    const auto data = ComposeConfig::GetComposeData(composeData.buyNextItemRank);
    const bool full = IsFull();
    // Both conditions are settled before gold is taken, because AddComposeItem drops the item
    // silently on a full board. With no space and no gold, the space message wins.
    if (data.cost > Gold() || full) {
        OnBoardComposeMessage(full ? ComposeMessage::NO_SPACE : ComposeMessage::NO_GOLD);
        return false;
    }
    SetGold(Gold() - data.cost);
    AddComposeItem(composeData.buyNextItemRank);
    const int r = BrinUtils::MyRandom::Range(0, 3);
    // The next item on offer trails the best one: a highest level of 10 with r = 1 gives 7, and a
    // highest level of 2 gives 1 after clamping. The inner max keeps the upper bound from falling
    // below 1, which std::clamp does not allow.
    composeData.buyNextItemRank = std::clamp(HighestComposeLevel() - r - 2, 1, std::max(1, GetComposeLimitLevel()));
    SaveBoard();
    OnBoardComposeMessage(ComposeMessage::BUY_COMPOSE_ITEM_SUCCESS);
    return true;
}

void BaseComposeBoard::AddComposeItem(int rankId) {
    if (int i = FirstEmptySlot(); i >= 0) composeData.slots[i] = rankId;
    RefreshData();
}

void BaseComposeBoard::RemoveSlot(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= kSlotCount) return;
    composeData.slots[slotIndex] = 0;
    composeData.timers[slotIndex] = 0;
    // An owed chest may take the freed slot at once.
    RefreshData();
}

void BaseComposeBoard::OpenFlyChest() {
    // Sets the debt rather than adding to it, so opening another while some chests are owed brings
    // it back to 8.
    chestOpenRewardCount = 8;
    CheckAfterComposeResult();
    RefreshData();
}

void BaseComposeBoard::AddOneChest() {
    if (int i = FirstEmptySlot(); i >= 0) composeData.slots[i] = ComposeConfig::ChestNormalID;
    RefreshData();
}

void BaseComposeBoard::OfflineRewardCheck() {
    if (composeData.exitTimeStamp == 0) return;
    const int64_t now = NowMilliseconds();
    const double s = std::max(0.0, std::round(static_cast<double>(composeData.speedUpTime)));
    const double away = std::round(static_cast<double>(now - composeData.exitTimeStamp) / 1000.0);
    // Time away is capped first and the boosted seconds then taken off: 30000 s away with 600 s of
    // boost gives 21600 - 600 = 21000 plain seconds. The outer max keeps a clock set back from
    // making this negative.
    const double plain = std::max(0.0, std::min(away, static_cast<double>(kMaxAwaySeconds)) - s);
    double reward = 0;
    for (int32_t v : composeData.slots) {
        if (v == 0) continue;
        const double idle = ComposeConfig::GetComposeIdleReward(v);
        reward += ExtraGoldPlus * idle * s * ComposeConfig::ProduceSpeedUpMult + ExtraGoldPlus * idle * plain;
    }
    OnGetOfflineReward(reward);
    SetGold(Gold() + reward);
    // Moves the mark forward so the next InitBoard does not pay for the same absence again.
    composeData.exitTimeStamp = now;
    ScheduleCall("SaveBoard", 0.5f, [this] { SaveBoard(); });
}

}  // namespace ComposeSystem
