// The game's toast: every "NoticeTip" event shows a tip with its text that holds briefly,
// then rises and fades away.
//
// Opened once at start-up; it stays active under the window manager. Each tip is a copy
// of `item`, so tips sent in quick succession overlap, the newest on top.
#pragma once

#include <string>
#include <string_view>

#include "events/global_events.h"
#include "game_state/window_roles.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace reef {
class Node;
class TextLabel;
}  // namespace reef

class UITips : public TipsWindow {
    REEF_COMPONENT(UITips)
  public:
    static constexpr std::string_view kEvent = BrinEvents::GlobalEvents::NoticeTip;

    reef::Handle<reef::TextLabel> tex;  // label of the tip template; tips appear where it is
    reef::Handle<reef::Node> item;      // tip template (child of this node): a backdrop with a
                                        // canvas group, its first child a text label

    // Shows one tip with this text above every window.
    void ShowTipsForAds(const std::string& str);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(tex, item); }

  private:
    // Takes the tips' starting point from the template's label.
    void TakePosition();

    reef::Vec3 pos;        // world position where tips appear
    bool hasPos_ = false;  // pos has been taken
};
