// UIOffline: the offline income. While the game is closed the pool's fish keep earning at
// half their rate; at start-up this window shows how long the player was away and what
// that earned, and pays it once or, with the double button, twice over.
//
// The time away runs from the save's signTime (written at every exit and every claim) to
// now. A leave time later than now (the clock was moved back) counts as no time away.
#pragma once

#include <string>
#include <vector>

#include "game_state/save_data.h"
#include "game_state/window_roles.h"
#include "platform/core/handle.h"

namespace reef {
class TextLabel;
}
class UIPopAnimate;

class UIOffline : public OfflineWindow {
    REEF_COMPONENT(UIOffline)
  public:
    reef::Handle<UIPopAnimate> pop;          // the window's animator
    reef::Handle<reef::TextLabel> timerTex;  // time away; its template text holds "{0}"
    reef::Handle<reef::TextLabel> numTex;    // "+" and the amount

    // Works out the time away and the amount, fills both labels, plays the in-animation.
    void Init() override;
    // Takes the amount once, or twice over; either stores the claim time and closes.
    void ClickGetBtn();
    void ClickDoubleGetBtn();
    // Closes; nothing is credited or stored.
    void Close();

    // What one claim adds, in whole coins (worked out by Init).
    double CoinNum() const { return coinNum; }

    // "H小时M分钟" for a span of seconds: whole hours, then the minutes 0 … 59; a negative
    // span reads as 0小时0分钟.
    static std::string TimeAwayText(double seconds);
    // The hours and minutes of that text, the parameters of "offline.duration".
    static std::vector<std::string> TimeAwayParts(double seconds);
    // Half the pool's coins per second over the span, in whole coins (truncated); nothing
    // for a span of 0 or less.
    static double OfflineAmount(const SaveData& d, double seconds);
    // Seconds from the leave time to now; 0 when it is later than now or unreadable.
    static double SecondsAway(const SaveData& d);

    void DeclareRefs(reef::RefVisitor& v) override { v(pop, timerTex, numTex); }

  private:
    void Claim(double times);

    double coinNum = 0;    // the coins' own type: no 32-bit cap on late-game income
    bool closing = false;  // claimed or closed: a press during the out-animation pays nothing
};
