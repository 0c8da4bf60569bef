// Records the texts sent as "NoticeTip" while it is alive.
#pragma once

#include <string>
#include <vector>

#include "events/global_event.h"
#include "platform/core/component.h"

// Listens only while enabled, so tips sent while its node is inactive are missed. Texts are added
// in the order they arrive, repeats included, which lets tests count them.
class TipCatcher : public reef::Component {
    REEF_COMPONENT(TipCatcher)
  public:
    std::vector<std::string> tips;
    void OnEnable() override {
        BrinEvents::GlobalEvent::Addlistener("NoticeTip", this, &TipCatcher::OnTip);
    }
    void OnDisable() override {
        BrinEvents::GlobalEvent::Removelistener("NoticeTip", this, &TipCatcher::OnTip);
    }
    void OnTip(const std::string& text) { tips.push_back(text); }
};
