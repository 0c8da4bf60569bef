// UIDragonActivity: the 30-day dragon collection page. It shows how many of each dragon the
// player holds; its period starts at the first opening and is stored for good. The claim
// button pays nothing: it says the set is incomplete, or, with all five held, complete.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/datetime.h"
#include "platform/core/handle.h"

namespace reef {
class Node;
class TextLabel;
}  // namespace reef
class UIPopAnimate;

class UIDragonActivity : public reef::Component {
    REEF_COMPONENT(UIDragonActivity)
  public:
    static constexpr int kDays = 30;

    reef::Handle<UIPopAnimate> pop;
    reef::Handle<reef::Node> dragonGrid;  // child k: dragon kind k (UIFrameIndex; picture, count)
    reef::Handle<reef::TextLabel> activityTimerTex;
    reef::Handle<reef::TextLabel> completeBtnTex;  // the claim button's caption

    // "活动时间：yyyy.MM.dd-yyyy.MM.dd" for a period starting at `timer` (a stored date-time
    // text); "" when the text is no date-time.
    static std::string PeriodText(const std::string& timer);
    // The first and last day of a period, the parameters of "dragon.period".
    static std::vector<std::string> PeriodParts(const reef::DateTime& start, const reef::DateTime& end);

    // Plays the in-animation and shows each dragon's count.
    void Init();
    void RefreshTimer(const std::string& timer);
    // The claim button: a tip, that the set is incomplete or that it is complete.
    void ClickCompleteBtn();
    void Close();

    // The first run stores the start of the period when none is stored yet.
    void OnStart() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(pop, dragonGrid, activityTimerTex, completeBtnTex); }
};
