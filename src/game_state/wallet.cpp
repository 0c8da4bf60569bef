/*
 * Checks amounts before they reach the save record, and passes each accepted change through one
 * path. The new value is stored in GameSave::Data() first, then Record marks the record dirty and
 * invokes Changed(), so a listener already reads the new balance. The disk write is left to a
 * later flush.
 */
#include "game_state/wallet.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "game_state/game_save.h"
#include "platform/core/log.h"

namespace {

// In the order of WalletReason.
constexpr const char* kReasonNames[] = {
    "lap",       "sale",       "offline",          "unlock gift", "less-coins gift",
    "coin fish", "red packet", "red-packet bonus", "buy fish",    "auto-merge"};
// AutoMerge must stay the last reason: the table's length is checked against it, and ReasonName
// indexes without a bounds check.
static_assert(std::size(kReasonNames) == static_cast<size_t>(WalletReason::AutoMerge) + 1);

const char* ReasonName(WalletReason r) { return kReasonNames[static_cast<int>(r)]; }

bool Refuse(const char* what, double amount, WalletReason reason) {
    reef::Log::Error("wallet: refused {} of {} ({})", what, amount, ReasonName(reason));
    return false;
}

// Records an accepted change of one counter: the frame's write, then the listeners.
void Record(Purse purse, WalletReason reason, double before, double after) {
    // An amount of zero, or one too small to move a large double (1e17 + 1 is still 1e17), neither
    // dirties the save nor calls listeners.
    if (before == after) return;
    GameSave::MarkDirty();
    Wallet::Changed().Invoke(WalletChange{purse, reason, before, after});
}

bool AddTo(int& counter, int amount, Purse purse, WalletReason reason) {
    if (amount < 0) return Refuse("a negative credit", amount, reason);
    const int before = counter;
    // At the top of the counter the value stays put, so the credit returns true while Record
    // announces nothing.
    counter = AddToCounter(counter, amount);
    Record(purse, reason, before, counter);
    return true;
}

}  // namespace

double Wallet::Coins() { return GameSave::Data().coins; }

bool Wallet::CanAfford(double price) {
    return std::isfinite(price) && price >= 0 && Coins() >= price;
}

bool Wallet::Credit(double amount, WalletReason reason) {
    if (!std::isfinite(amount) || amount < 0) return Refuse("a credit", amount, reason);
    double& coins = GameSave::Data().coins;
    const double after = coins + amount;
    // Two finite amounts can still add up to infinity, as 1e308 + 1e308 does, so the sum is tested
    // before it is stored.
    if (!std::isfinite(after)) return Refuse("an overflowing credit", amount, reason);
    const double before = std::exchange(coins, after);
    Record(Purse::Coins, reason, before, after);
    return true;
}

bool Wallet::Spend(double price, WalletReason reason) {
    if (!std::isfinite(price) || price < 0) return Refuse("a price", price, reason);
    double& coins = GameSave::Data().coins;
    if (coins < price) return false;  // the player's shortfall, not a fault: no log line
    // exchange stores the new balance and returns the old one: 500 coins less a price of 120
    // leaves 380, with before = 500.
    const double before = std::exchange(coins, coins - price);
    Record(Purse::Coins, reason, before, coins);
    return true;
}

bool Wallet::CreditCash(int amount, WalletReason reason) {
    return AddTo(GameSave::Data().fakeRPNum, amount, Purse::Cash, reason);
}

bool Wallet::CreditRedPackets(int amount, WalletReason reason) {
    return AddTo(GameSave::Data().rpNum, amount, Purse::RedPackets, reason);
}

bool Wallet::UseAutoMerge() {
    int& left = GameSave::Data().autoMixCount;
    if (left <= 0) return false;
    const int before = left--;
    Record(Purse::AutoMerges, WalletReason::AutoMerge, before, left);
    return true;
}

reef::Signal<const WalletChange&>& Wallet::Changed() {
    // Built on the first call, so a listener can subscribe at any point of start-up.
    static reef::Signal<const WalletChange&> signal;
    return signal;
}
