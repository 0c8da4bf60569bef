// BusyLatch: one sequence at a time behind a press that starts something lasting several
// frames (a shake, a wait, a window).
//
// The press takes the latch and every further press is refused until the sequence lets go
// where it lands or gives up. Each take has its own number, so a sequence can tell at its
// end whether it is still the one holding the latch (a reset in between makes it stale).
#pragma once

#include <cstdint>

namespace reef {

class BusyLatch {
public:
    // Takes the latch: the take's number, or 0 (nothing taken) while a sequence holds it.
    [[nodiscard]] uint32_t TryTake() {
        if (held_ != 0) return 0;
        if (++takes_ == 0) ++takes_;  // 0 stays "nothing"
        held_ = takes_;
        return held_;
    }
    // Whether `take` is the take that holds the latch now.
    bool Holds(uint32_t take) const { return take != 0 && take == held_; }
    // Lets go of `take`; a stale take (or 0) changes nothing.
    void Release(uint32_t take) {
        if (Holds(take)) held_ = 0;
    }
    // Lets go whatever holds it: its owner starts afresh, and the holder's take goes stale.
    void Reset() { held_ = 0; }
    bool Busy() const { return held_ != 0; }

private:
    uint32_t held_ = 0;   // the take holding the latch, 0 when free
    uint32_t takes_ = 0;  // numbers handed out so far
};

}  // namespace reef
