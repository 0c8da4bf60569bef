/*
 * Fills a node with copies, shows chosen children, and folds a list open or shut. The first two
 * work directly on the child row, by name or by position. The fold remembers its open height at
 * creation and tweens between that and minSize, with isMoving blocking clicks until the completion
 * callback flips isShow_.
 */
#include "ui_widgets/ui_layout_widgets.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"

using reef::Node;

namespace {
constexpr float kFoldSeconds = 0.4f;
constexpr std::string_view kCloneSuffix = "(Clone)";
}  // namespace

// ---- UILayoutFill

void UILayoutFill::OnCreate() {
    Node* self = GetNode();
    int n = maxCount;
    if (!templateNode) {
        if (self->ChildCount() > 0) templateNode = self->Child(0);
        // The first child serves as template and counts towards the total: maxCount 5 makes 4
        // copies. A template set beforehand gets all 5.
        --n;
    }
    Node* tmpl = templateNode.Get();
    if (!tmpl) {
        reef::Log::Error("UILayoutFill: set a template to fill {} with", self->Path());
        return;
    }
    for (int i = 0; i < n; ++i) {
        Node* copy = Node::Instantiate(*tmpl, self);
        std::string name = copy->Name();
        // Gives copies the template's plain name, so they can be matched by name.
        if (name.ends_with(kCloneSuffix)) name.resize(name.size() - kCloneSuffix.size());
        copy->SetName(name);
    }
}

// ---- UIDisplayList

void UIDisplayList::SetDisplay(std::span<const std::string> names) {
    // Children not named are hidden, so an empty list hides them all.
    for (const auto& child : GetNode()->Children())
        child->SetActive(std::find(names.begin(), names.end(), child->Name()) != names.end());
}

void UIDisplayList::SetDisplay(std::span<const int> indexList) {
    Node* self = GetNode();
    for (int i = 0; i < self->ChildCount(); ++i)
        self->Child(i)->SetActive(std::find(indexList.begin(), indexList.end(), i) != indexList.end());
}

void UIDisplayList::UpdateDisplayChild(const std::function<void(Node&)>& updateAction) {
    if (!updateAction) return;
    Node* self = GetNode();
    for (int i = 0; i < self->ChildCount(); ++i)
        if (Node* c = self->Child(i); c->ActiveSelf()) updateAction(*c);
}

// ---- UIDropList

void UIDropList::OnCreate() {
    if (reef::RectLayout* area = contentArea.Get()) {
        // Read before the area is collapsed, since this is the height that opening returns to.
        _dropListSize = area->Size();
        area->SetHeight(minSize);
    }
    if (reef::Button* b = m_Button.Get()) b->onClick.Bind(this, &UIDropList::OnClick);
    isShow_ = false;
}

void UIDropList::OnClick() {
    if (isMoving) return;
    // Listeners get the state before the flip: false when the list is about to open.
    onChangeDisplay.Invoke(isShow_);
    reef::RectLayout* area = contentArea.Get();
    isMoving = true;
    const float to = isShow_ ? minSize : _dropListSize.y;
    // The callback runs after the tween, when this component may be gone, so it holds a handle and
    // checks it.
    reef::Handle<UIDropList> self(this);
    auto done = [self] {
        if (UIDropList* d = self.Get()) {
            d->isShow_ = !d->isShow_;
            d->isMoving = false;
        }
    };
    // With no area to animate, the state flips at once, so isMoving does not stay set.
    if (!area) {
        done();
        return;
    }
    reef::Handle<reef::RectLayout> target(area);
    reef::tween::ValueTo<float>(
        [target] { return target ? target->Height() : 0.0f; },
        [target](float h) {
            if (reef::RectLayout* r = target.Get()) r->SetHeight(h);
        },
        to, kFoldSeconds)
        .WithId(GetNode())
        .WithTarget(area)
        .WhenCompleted(done);
}

// The fold tween carries this node as its id, which is what ties it to this call.
void UIDropList::OnDestroy() { reef::tween::KillTweensOf(GetNode()); }
