// Wallet: the one place that changes the coins and the play counters of the save.
//
// Every credit names its reason and every amount is checked (finite, not negative, no
// overflow): a refused change returns false and leaves the record as it was. An accepted
// change marks the record for the frame's one write (GameSave::MarkDirty) and is announced
// on Changed(). The windows and the main screen call this instead of writing the fields.
#pragma once

#include "platform/core/signal.h"

// Why an amount came in or went out (log lines, listeners).
enum class WalletReason {
    Lap,             // a pool fish finished a lap
    Sale,            // a fish dropped on the bin: half its price back
    Offline,         // the offline income, once or doubled
    UnlockGift,      // the unlock window's get button
    LessCoinsGift,   // the not-enough-coins gift
    CoinFish,        // a caught coin fish
    RedPacket,       // a red packet's drawn cash
    RedPacketBonus,  // the red-packet bonus a packet may carry
    BuyFish,         // the buy button
    AutoMerge,       // one auto-merge run started
};

// Which counter of the save changed.
enum class Purse {
    Coins,       // coins
    Cash,        // fakeRPNum
    RedPackets,  // rpNum
    AutoMerges,  // autoMixCount
};

struct WalletChange {
    Purse purse;
    WalletReason reason;
    double before;
    double after;
};

class Wallet {
  public:
    static double Coins();
    // Whether `price` is a valid amount the coins cover.
    static bool CanAfford(double price);
    // Adds `amount` coins. Refused when it is not finite, negative, or the sum would not be.
    static bool Credit(double amount, WalletReason reason);
    // Takes `price` coins. Refused when it is not finite, negative, or more than is held.
    static bool Spend(double price, WalletReason reason);
    // Adds to the cash (fakeRPNum) and red-packet (rpNum) counters. Refused when negative; a
    // sum past kMaxCounter stays at the top, as AddToCounter holds it.
    static bool CreditCash(int amount, WalletReason reason);
    static bool CreditRedPackets(int amount, WalletReason reason);
    // Takes one auto-merge use; refused when none is left.
    static bool UseAutoMerge();

    // Each accepted change that moved a counter, after the record changed.
    static reef::Signal<const WalletChange&>& Changed();
};
