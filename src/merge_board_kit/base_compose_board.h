// BaseComposeBoard: a merge board of twelve slots. Equal items dropped on each other merge
// into the next rank, bought items fill the first free slot, chests appear after merges
// and open into items, items earn gold per second and time away is paid on return.
//
// A concrete board derives from it and supplies the display, the effects, the limit of
// ranks and the persistence of three values (IComposeSave); its slots derive from
// BaseComposeSlot and sit under `slotLayout`, slot i being the child with sibling index i.
#pragma once

#include <string>
#include <vector>

#include "merge_board_kit/compose_config.h"
#include "platform/core/engine.h"

namespace ComposeSystem {

class BaseComposeSlot;

// Where a board keeps its progress.
class IComposeSave {
  public:
    virtual ~IComposeSave() = default;
    virtual int HighestComposeLevel() const = 0;
    virtual void SetHighestComposeLevel(int value) = 0;
    virtual double Gold() const = 0;
    virtual void SetGold(double value) = 0;
    virtual std::string ComposeBoardJson() const = 0;  // the stored BoardData
    virtual void SetComposeBoardJson(const std::string& value) = 0;
};

class BaseComposeBoard : public reef::Component, public IComposeSave {
  public:
    reef::Handle<reef::Node> slotLayout;  // its descendants carry the slots
    BoardData composeData;
    int chestOpenRewardCount = 0;  // best chests still to place
    int _composeCounter = 0;       // merges since the last random chest
    static inline double ProduceGold = 0;     // income per second, as of the last refresh
    static inline double ExtraGoldPlus = 1.0; // income factor
    static inline bool firstEnterCheck = false;

    // IComposeSave, kept in memory unless a concrete board stores them.
    int HighestComposeLevel() const override { return highestComposeLevel_; }
    void SetHighestComposeLevel(int value) override { highestComposeLevel_ = value; }
    double Gold() const override { return gold_; }
    void SetGold(double value) override { gold_ = value; }
    std::string ComposeBoardJson() const override { return composeBoardJson_; }
    void SetComposeBoardJson(const std::string& value) override { composeBoardJson_ = value; }

    // Loads, binds the slots, pays time away (from the second initialisation of a run on)
    // and refreshes.
    virtual void InitBoard();
    // Reads ComposeBoardJson; chests are not kept. Unreadable text: a fresh board.
    void LoadBoard();
    // Writes ComposeBoardJson, then PersistSave().
    void SaveBoard();
    // Places waiting chests, then RedrawBoard.
    void RefreshData();
    // Shows every slot as the data holds it, sums the income and refreshes the buttons,
    // placing nothing: for a concrete board that redraws after changes made elsewhere.
    void RedrawBoard();
    // The item of slot a was dropped on slot b: merge, move or swap. False when nothing
    // changed (a = b, or a merge refused at the rank limit).
    bool TryMatchTwo(int a, int b);
    // Pays for an item of buyNextItemRank and puts it in the first free slot.
    virtual bool BuyComposeItem();
    void AddComposeItem(int rankId);
    void RemoveSlot(int slotIndex);
    bool IsFull() const { return composeData.IsFull(); }
    // slots[i], i clamped into 0 … 11.
    int GetSlotWeaponRank(int slotIndex) const;
    // A slot's merge animation has played.
    void OnGetOneCompose(reef::Vec3 position, int nextLevel);
    // Eight best chests: into the free slots now, the rest later.
    void OpenFlyChest();
    // A normal chest into the first free slot.
    void AddOneChest();
    // The slots bound by the last InitBoard, in hierarchy order.
    const std::vector<BaseComposeSlot*>& Slots() const { return slots_; }
    // Local milliseconds since 1970-01-01 of the wall clock.
    static int64_t NowMilliseconds();

    // What the concrete board shows and decides.
    virtual void OnUpgradeWeaponItem(int nextLevel) = 0;
    virtual void OnGetOfflineReward(double reward) = 0;
    virtual void OnGetProduceGold(reef::Vec3 position, double gold) = 0;
    virtual void OnShowComposeEffect(reef::Vec3 position, int nextRank) = 0;
    virtual void ShowChestOpenEffect(reef::Vec3 position, int chestType, int rank) = 0;
    virtual void RefreshUIButtons() = 0;
    virtual int GetComposeLimitLevel() = 0;
    virtual void OnBoardComposeMessage(ComposeMessage message) = 0;

  protected:
    // Pays the time since exitTimeStamp (at most 6 hours, speed-up counted thrice).
    void OfflineRewardCheck();
    // Writes the game's own save after SaveBoard (the kit has none of its own).
    virtual void PersistSave() {}
    void CheckAfterComposeResult();
    // The first empty slot, or -1.
    int FirstEmptySlot() const;
    void BindSlots();

  private:
    std::vector<BaseComposeSlot*> slots_;
    int highestComposeLevel_ = 40;
    double gold_ = 0;
    std::string composeBoardJson_;
};

}  // namespace ComposeSystem
