#include "game_windows/ui_tips.h"

#include "events/global_event.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"

namespace {
constexpr float kStartDelay = 0.3f;  // the tip appears, then its timeline starts
constexpr float kHold = 0.8f;        // seconds the tip stands still (an idle scale tween)
constexpr float kLeaveAt = 0.5f;     // into the timeline: rise and fade begin
constexpr float kLeave = 0.5f;       // seconds of rising and fading
constexpr float kRise = 200;         // canvas units the tip rises while fading
}  // namespace

void UITips::OnEnable() {
    BrinEvents::GlobalEvent::Addlistener(kEvent, this, &UITips::ShowTipsForAds);
}

void UITips::OnDisable() {
    BrinEvents::GlobalEvent::Removelistener(kEvent, this, &UITips::ShowTipsForAds);
}

void UITips::OnStart() { TakePosition(); }

void UITips::TakePosition() {
    if (reef::TextLabel* label = tex.Get()) pos = label->GetNode()->Position();
    hasPos_ = true;
}

void UITips::ShowTipsForAds(const std::string& str) {
    using namespace reef;
    Log::Info("showtips{}", str);
    // A tip sent before this component's first frame still starts from the label.
    if (!hasPos_) TakePosition();
    Node* self = GetNode();
    self->SetAsLastSibling();
    Node* tmpl = item.Get();
    if (!tmpl) return;
    Node* copy = Node::Instantiate(*tmpl, self);
    copy->SetLocalScale(Vec3::One());
    copy->SetActive(true);
    if (copy->ChildCount() > 0)
        if (auto* label = copy->Child(0)->GetComponent<TextLabel>()) label->SetText(str);
    copy->SetPosition(pos);
    CanvasGroup* group = copy->GetComponent<CanvasGroup>();
    if (group) group->SetAlpha(1);

    Handle<Node> tip = copy;
    Sequence seq = tween::NewSequence().WithDelay(kStartDelay).WithId(copy);
    seq.Insert(0, tween::ScaleTo(copy, 1, kHold));
    if (group) seq.Insert(kLeaveAt, tween::FadeTo(group, 0, kLeave));
    seq.Insert(kLeaveAt, tween::MoveTo(copy, pos + Vec3{0, kRise, 0}, kLeave));
    seq.WhenCompleted([tip] {
        if (Node* n = tip.Get()) {
            n->SetActive(false);
            Node::Destroy(n);
        }
    });
}
