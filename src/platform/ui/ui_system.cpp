/*
 * Keeps the canvases, lays out and raycasts their trees, and turns queued pointer input into
 * handler calls. Each input step syncs the layout first, then replays the queue; a press, release
 * or scroll goes through MoveTo, which raycasts, updates the hover and advances a drag. Press
 * picks the nodes that will receive the later events, and Release or CancelPointer clears them.
 * Handlers may destroy nodes, so nodes are held as handles between calls and looked up again.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_walk.h"

namespace reef {
namespace {

// Whether a component of `n` that is running implements I.
template <class I>
bool HasHandler(const Node& n) {
    // A component that is disabled or inactive does not count, so the search in FindHandler passes
    // over it to an ancestor.
    for (int i = 0, c = n.ComponentCount(); i < c; ++i) {
        Component* comp = n.ComponentAt(i);
        if (comp->IsActiveAndEnabled() && dynamic_cast<I*>(comp)) return true;
    }
    return false;
}

// The nearest node, from `start` up, with a handler of I.
template <class I>
Node* FindHandler(Node* start) {
    // This is how an event on a child reaches its parent: a press on an icon inside a button finds
    // the button's click handler.
    for (Node* n = start; n; n = n->Parent())
        if (HasHandler<I>(*n)) return n;
    return nullptr;
}

// Calls every running handler of I on `target`; stops if the node dies in a call.
template <class I, class F>
void Send(const Handle<Node>& target, const char* step, F&& call) {
    Node* n = target.Get();
    if (!n || !n->ActiveInHierarchy()) return;
    Engine& engine = Engine::Current();
    // The component count is read again on each round and the handle is resolved again after each
    // call, because a handler can add or remove components or destroy the node. Holding the first
    // pointer across calls would leave it dangling.
    for (int i = 0; i < n->ComponentCount(); ++i) {
        Component* comp = n->ComponentAt(i);
        if (!comp->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(comp)) engine.Guard(*comp, step, [&] { call(*h); });
        n = target.Get();
        if (!n) return;
    }
}

}  // namespace

UiSystem::UiSystem() {
    canvases_.reserve(16);
    roots_.reserve(16);
    queue_.reserve(64);
    processing_.reserve(64);
}

// ---------------------------------------------------------------- canvases

void UiSystem::AddCanvas(Canvas* c) {
    // Adding a canvas twice keeps its first place in the list, which decides the order among
    // canvases of equal sortOrder.
    Handle<Canvas> h(c);
    Node::NoteTreeChange();  // a new root to walk
    if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
}

void UiSystem::RemoveCanvas(Canvas* c) {
    Handle<Canvas> h(c);
    Node::NoteTreeChange();
    std::erase(canvases_, h);
}

const std::vector<Canvas*>& UiSystem::RootCanvases() {
    // The list is rebuilt in place, so the returned reference shows the new contents after another
    // call. Finish with it before anything else asks for the root canvases.
    roots_.clear();
    for (auto& h : canvases_) {
        Canvas* c = h.Get();
        // Dead handles, disabled canvases and nested ones are passed over here but stay in
        // canvases_, so a canvas can become a root again without being added anew.
        if (c && c->IsActiveAndEnabled() && c->IsRoot()) roots_.push_back(c);
    }
    // Insertion sort: stable and allocation-free for a handful of canvases.
    for (size_t i = 1; i < roots_.size(); ++i)
        for (size_t j = i; j > 0 && roots_[j - 1]->sortOrder > roots_[j]->sortOrder; --j)
            std::swap(roots_[j - 1], roots_[j]);
    return roots_;
}

void UiSystem::SyncLayout() {
    const std::vector<Canvas*>& roots = RootCanvases();
    // Runs on every call, even when the walk below is skipped, and comes before the comparison so
    // that a rectangle edit made while fitting is noticed in the same call.
    for (Canvas* c : roots) c->Fit();
    // Nothing moved between trees, came, went, changed activity or had its rectangle
    // edited since the last walk: every rectangle is still in sync with its parent.
    if (layoutSynced_ && Node::TreeVersion() == syncedTree_ && RectLayout::EditCount() == syncedEdits_) return;
    for (Canvas* c : roots) RectLayout::SyncTree(*c->GetNode());
    // The counters are read after the walk, so changes the walk itself counts do not trigger
    // another walk next time.
    layoutSynced_ = true;
    syncedTree_ = Node::TreeVersion();
    syncedEdits_ = RectLayout::EditCount();
}

// ---------------------------------------------------------------- raycast and drawing

Graphic* UiSystem::Raycast(Vec2 p) {
    const auto& roots = RootCanvases();
    // Roots are sorted in draw order, so going backwards tests the topmost canvas first and the
    // first hit wins.
    for (size_t i = roots.size(); i-- > 0;)
        if (Graphic* g = ui_detail::RaycastTree(*roots[i]->GetNode(), p, nullptr)) return g;
    return nullptr;
}

int UiSystem::RaycastAll(Vec2 p, std::vector<Graphic*>& out) {
    out.clear();
    const auto& roots = RootCanvases();
    // With a list to fill, RaycastTree returns null and appends its hits, so all roots are visited
    // and the list stays topmost first.
    for (size_t i = roots.size(); i-- > 0;) ui_detail::RaycastTree(*roots[i]->GetNode(), p, &out);
    return static_cast<int>(out.size());
}

void UiSystem::BuildDrawList(std::vector<UiDrawItem>& out) {
    out.clear();
    for (Canvas* c : RootCanvases()) ui_detail::DrawTree(*c->GetNode(), out);
}

// ---------------------------------------------------------------- pointer input

void UiSystem::QueuePress(Vec2 p) { queue_.push_back({Input::Press, p, {}}); }
void UiSystem::QueueMove(Vec2 p) { queue_.push_back({Input::Move, p, {}}); }
void UiSystem::QueueRelease(Vec2 p) { queue_.push_back({Input::Release, p, {}}); }
void UiSystem::QueueScroll(Vec2 p, Vec2 d) { queue_.push_back({Input::Scroll, p, d}); }
void UiSystem::QueueLeave() { queue_.push_back({Input::Leave, {}, {}}); }

void UiSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Must come before the events are processed, since raycasts test against the rectangles.
    SyncLayout();
    wheelThisFrame_ = {};
    middlePressed_ = false;
    // Input queued by handlers while processing waits for the next frame.
    std::swap(queue_, processing_);
    if (processing_.empty()) {
        // The position is unchanged, so the delta is zero: hover is refreshed but no OnDrag is
        // sent.
        if (hasPosition_) MoveTo(event_.position);
    }
    for (const Queued& q : processing_) Process(q);
    // Emptied without giving up its storage, so the next swap hands queue_ an empty vector.
    processing_.clear();
}

void UiSystem::OnSceneChanged() { CancelPointer(); }

void UiSystem::Process(const Queued& q) {
    switch (q.kind) {
        case Input::Move:
            MoveTo(q.position);
            break;
        case Input::Press:
            Press(q.position);
            break;
        case Input::Release:
            Release(q.position);
            break;
        case Input::Scroll: {
            // The scroll target is searched from the node under the pointer, so the raycast has to
            // be done first.
            MoveTo(q.position);
            wheelThisFrame_ += q.delta;
            event_.scrollDelta = q.delta;
            Handle<Node> target(FindHandler<IScrollHandler>(event_.Current()));
            Send<IScrollHandler>(target, "OnScroll",
                                 [&](IScrollHandler& h) { h.OnScroll(event_); });
            // scrollDelta holds a value only while OnScroll runs; wheelThisFrame_ keeps the sum.
            // Two scrolls of 1 in a frame give handlers 1 each time and a frame total of 2.
            event_.scrollDelta = {};
            break;
        }
        case Input::MiddlePress:
            middlePressed_ = true;
            break;
        case Input::Leave:
            Hover(nullptr);
            // With no position, idle frames stop raycasting and the next move starts with a zero
            // delta instead of a jump from the old place. A press in progress is not ended here.
            hasPosition_ = false;
            event_.current.Reset();
            break;
    }
}

void UiSystem::MoveTo(Vec2 p) {
    // Has to be computed before position is overwritten on the next line.
    event_.delta = hasPosition_ ? p - event_.position : Vec2{};
    event_.position = p;
    hasPosition_ = true;
    Graphic* g = Raycast(p);
    event_.current = g ? g->GetNode() : nullptr;
    Hover(event_.Current());
    if (!event_.isPressed) return;
    // Without a drag handler found at the press, no drag starts, so a wandering pointer can still
    // click.
    bool anyDrag = beginNode_ || dragNode_ || endNode_;
    // Distance is measured from the press, not from the last move. With a threshold of 10, a press
    // at (0, 0) followed by a move to (6, 8) has length 10 and starts the drag.
    if (!event_.dragging && anyDrag && (p - event_.pressPosition).Length() >= dragThreshold_) {
        event_.dragging = true;
        // Once a drag has begun, the release no longer counts as a click, even back on the same
        // node.
        eligibleForClick_ = false;
        Send<IBeginDragHandler>(beginNode_, "OnBeginDrag",
                                [&](IBeginDragHandler& h) { h.OnBeginDrag(event_); });
    }
    // The move that starts a drag also sends the first OnDrag, whose delta covers that last step
    // only, not the whole way from the press.
    if (event_.dragging && !(event_.delta == Vec2{}))
        Send<IDragHandler>(dragNode_, "OnDrag", [&](IDragHandler& h) { h.OnDrag(event_); });
}

// Collects the target and its ancestors, at most kMaxDepth nodes, and compares them with the
// previous chain. Going from button, panel, canvas to icon, panel, canvas sends one exit to the
// button and one enter to the icon; the shared ancestors hear nothing. Null leaves an empty chain,
// so the whole old one gets exits.
void UiSystem::Hover(Node* target) {
    int n = 0;
    for (Node* a = target; a && n < kMaxDepth; a = a->Parent()) chain_[n++] = a;
    auto contains = [](const auto& list, int count, const Handle<Node>& h) {
        for (int i = 0; i < count; ++i)
            if (list[i] == h) return true;
        return false;
    };
    // Copy the old chain: handlers may move the pointer state on.
    std::array<Handle<Node>, kMaxDepth> old = hovered_;
    int oldCount = hoveredCount_;
    // Entries past n are left over from earlier calls; hoveredCount_ marks where the valid part
    // ends.
    hovered_ = chain_;
    hoveredCount_ = n;
    for (int i = 0; i < oldCount; ++i)
        if (!contains(chain_, n, old[i]))
            Send<IExitHandler>(old[i], "OnPointerExit",
                               [&](IExitHandler& h) { h.OnPointerExit(event_); });
    for (int i = 0; i < n; ++i)
        if (!contains(old, oldCount, hovered_[i]))
            Send<IEnterHandler>(hovered_[i], "OnPointerEnter",
                                [&](IEnterHandler& h) { h.OnPointerEnter(event_); });
}

void UiSystem::Press(Vec2 p) {
    // A second press without a release first finishes the earlier one, so its node still gets
    // OnPointerUp.
    if (event_.isPressed) Release(p);
    // Done while isPressed is still false, so this move only updates hover and cannot start a
    // drag.
    MoveTo(p);
    Node* hit = event_.Current();
    event_.isPressed = true;
    event_.dragging = false;
    event_.pressPosition = p;
    event_.pressRaycast = hit;
    event_.dragged.Reset();
    Node* down = FindHandler<IDownHandler>(hit);
    // Each event type looks for its own nearest handler, so the nodes may differ: a button can
    // take the click while a scrolling list above it takes the drag. They stay fixed until the
    // release, wherever the pointer goes.
    clickNode_ = FindHandler<IClickHandler>(hit);
    upNode_ = FindHandler<IUpHandler>(hit);
    beginNode_ = FindHandler<IBeginDragHandler>(hit);
    dragNode_ = FindHandler<IDragHandler>(hit);
    endNode_ = FindHandler<IEndDragHandler>(hit);
    eligibleForClick_ = true;
    // Without a down handler, the node that would be clicked counts as the pressed one.
    event_.pressed = down ? Handle<Node>(down) : clickNode_;
    event_.dragged = dragNode_ ? dragNode_ : (beginNode_ ? beginNode_ : endNode_);
    Send<IDownHandler>(Handle<Node>(down), "OnPointerDown",
                       [&](IDownHandler& h) { h.OnPointerDown(event_); });
}

void UiSystem::Release(Vec2 p) {
    if (!event_.isPressed) {
        MoveTo(p);
        return;
    }
    // Still pressed at this point, so the last stretch of movement can send OnDrag, or even start
    // the drag, before the release is handled.
    MoveTo(p);
    event_.isPressed = false;
    Send<IUpHandler>(upNode_, "OnPointerUp", [&](IUpHandler& h) { h.OnPointerUp(event_); });
    Handle<Node> releaseClick(FindHandler<IClickHandler>(event_.Current()));
    // Handler nodes are compared, not the graphics hit: pressing a button's icon and releasing on
    // its label is still a click.
    if (eligibleForClick_ && clickNode_ && releaseClick == clickNode_)
        Send<IClickHandler>(clickNode_, "OnPointerClick",
                            [&](IClickHandler& h) { h.OnPointerClick(event_); });
    if (event_.dragging) {
        // The drop goes to whatever lies under the pointer now and comes before OnEndDrag, so the
        // drag source hears last.
        Handle<Node> drop(FindHandler<IDropHandler>(event_.Current()));
        Send<IDropHandler>(drop, "OnDrop", [&](IDropHandler& h) { h.OnDrop(event_); });
        Send<IEndDragHandler>(endNode_, "OnEndDrag",
                              [&](IEndDragHandler& h) { h.OnEndDrag(event_); });
    }
    // Comes after the handlers, which can still read the pressed and dragged nodes from event_.
    ResetPress();
}

void UiSystem::ResetPress() {
    event_.isPressed = false;
    event_.dragging = false;
    event_.pressed.Reset();
    event_.dragged.Reset();
    event_.pressRaycast.Reset();
    upNode_.Reset();
    clickNode_.Reset();
    beginNode_.Reset();
    dragNode_.Reset();
    endNode_.Reset();
    eligibleForClick_ = false;
}

// No OnPointerUp or OnPointerExit is sent. The position is kept, so the next input step raycasts
// again and sends fresh enters to what lies under the pointer.
void UiSystem::CancelPointer() {
    if (event_.isPressed && event_.dragging)
        Send<IEndDragHandler>(endNode_, "OnEndDrag",
                              [&](IEndDragHandler& h) { h.OnEndDrag(event_); });
    ResetPress();
    hovered_ = {};
    hoveredCount_ = 0;
    event_.current.Reset();
}

}  // namespace reef
