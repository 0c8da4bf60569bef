/*
 * These tests drive the pointer system with queued presses, moves and releases, and check which
 * nodes receive which events and in what order. Small handler components either write to a shared
 * log or count their calls, and the fixture points the log at its own vector for the length of a
 * test. Hit tests and draw lists are also asked for directly, without a frame, to compare picking
 * with drawing. The last tests cover handlers that throw or destroy their node, a listener that
 * relays events, and transformed nodes.
 */
#include <stdexcept>

#include "platform/ui/canvas_group.h"
#include "platform/ui/event_trigger_listener.h"
#include "platform/ui/rect_mask.h"
#include "ui_test_util.h"

namespace {
using namespace uitest;

// Components are created through AddComponent and get no arguments here, so they find the log
// through this pointer. It is null outside a running test, and Log then drops the event.
std::vector<std::string>* g_log = nullptr;

// Logs every pointer event as "<node>.<event>"; drags also log the node under the pointer.
template <bool kClick = true, bool kDrag = true, bool kHover = true>
class Recorder : public Component,
                 public IEnterHandler,
                 public IExitHandler,
                 public IDownHandler,
                 public IUpHandler,
                 public IClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
    REEF_COMPONENT(Recorder)
  public:
    void OnPointerEnter(const PointerEvent&) override { Log("enter"); }
    void OnPointerExit(const PointerEvent&) override { Log("exit"); }
    void OnPointerDown(const PointerEvent&) override { Log("down"); }
    void OnPointerUp(const PointerEvent&) override { Log("up"); }
    void OnPointerClick(const PointerEvent&) override { Log("click"); }
    void OnBeginDrag(const PointerEvent& e) override { Log("begin@" + Under(e)); }
    void OnDrag(const PointerEvent& e) override { Log("drag@" + Under(e)); }
    void OnEndDrag(const PointerEvent& e) override { Log("end@" + Under(e)); }
    void OnDrop(const PointerEvent& e) override {
        // The drop is logged on the receiving node, with the name of the dragged node in brackets,
        // or empty brackets if there is none.
        Log("drop(" + (e.Dragged() ? e.Dragged()->Name() : "") + ")");
    }

  private:
    static std::string Under(const PointerEvent& e) {
        // The pointer may be over no node during a drag, so the null case gets a name of its own.
        return e.Current() ? e.Current()->Name() : "none";
    }
    void Log(const std::string& s) {
        if (g_log) g_log->push_back(GetNode()->Name() + "." + s);
    }
};
using Full = Recorder<>;

// Only a click handler.
class ClickOnly : public Component, public IClickHandler {
    REEF_COMPONENT(ClickOnly)
  public:
    // Counts instead of logging, so two of these on one node can be told apart.
    int clicks = 0;
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

// Only drag handlers.
class DragOnly : public Component,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
    REEF_COMPONENT(DragOnly)
  public:
    int begins = 0, drags = 0, ends = 0;
    void OnBeginDrag(const PointerEvent&) override { ++begins; }
    void OnDrag(const PointerEvent&) override { ++drags; }
    void OnEndDrag(const PointerEvent&) override { ++ends; }
};

class PointerEventsTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_log = &log;
    }
    // The log is a member of the fixture and dies with it. Clearing the pointer first means that a
    // component which outlives the log cannot write into it.
    void TearDown() override { g_log = nullptr; }
    // Events logged since the last call, without hover events.
    std::vector<std::string> Take(bool withHover = false) {
        std::vector<std::string> out;
        for (auto& s : log)
            if (withHover ||
                (s.find(".enter") == std::string::npos && s.find(".exit") == std::string::npos))
                out.push_back(s);
        // The whole log is cleared, including hover events that were filtered out, so a later call
        // cannot bring them back.
        log.clear();
        return out;
    }
    std::string HitName(Vec2 p) {
        // Asks for the topmost graphic at once, so tests can change the scene and query it again
        // without running a frame.
        Graphic* g = engine.Service<UiSystem>().Raycast(p);
        return g ? g->GetNode()->Name() : "none";
    }
    std::vector<std::string> log;
};

using Events = std::vector<std::string>;

TEST_F(PointerEventsTest, ClickWithoutMovement) {
    Node* b = ScreenBox("b", {500, 500}, {100, 100});
    b->AddComponent<Full>();
    Click({500, 500});
    EXPECT_EQ(Take(true), (Events{"b.enter", "b.down", "b.up", "b.click"}));
}

TEST_F(PointerEventsTest, SmallMovementStillClicksLargeMovementDrags) {
    Node* b = ScreenBox("b", {500, 500}, {200, 200});
    b->AddComponent<Full>();
    // The distance is the root of 36 + 16, about 7.2, which still counts as a click.
    Drag({500, 500}, {506, 504}, 2);  // under the drag threshold
    EXPECT_EQ(Take(), (Events{"b.down", "b.up", "b.click"}));
    Drag({500, 500}, {540, 500}, 2);
    // Two moves of 20 each: the first passes the threshold and gives both begin and drag, the
    // second only a drag. The drop comes after the up and before the end, it may hit the dragged
    // node itself, and no click follows.
    EXPECT_EQ(Take(), (Events{"b.down", "b.begin@b", "b.drag@b", "b.drag@b", "b.up", "b.drop(b)",
                              "b.end@b"}));
}

TEST_F(PointerEventsTest, DragOntoAnotherNodeReportsTheNodeUnderThePointerAndHover) {
    Node* src = ScreenBox("src", {200, 500}, {100, 100});
    Node* dst = ScreenBox("dst", {600, 500}, {100, 100});
    src->AddComponent<Full>();
    dst->AddComponent<Full>();
    PointerInput::Press({200, 500});
    Frame();
    // The boxes span x 150 to 250 and 550 to 650, so 300 is over neither.
    PointerInput::Move({300, 500});  // between the boxes
    Frame();
    PointerInput::Move({600, 500});  // over dst
    Frame();
    PointerInput::Release({600, 500});
    Frame();
    // Hover is updated before the drag events of the same frame, which is why begin already
    // reports no node. Drags keep going to the source wherever the pointer is; the target gets
    // only hover events and the drop, and the source's end comes last.
    EXPECT_EQ(Take(true),
              (Events{"src.enter", "src.down", "src.exit", "src.begin@none", "src.drag@none",
                      "dst.enter", "src.drag@dst", "src.up", "dst.drop(src)", "src.end@dst"}));
}

TEST_F(PointerEventsTest, ReleaseOverAnotherNodeDoesNotClick) {
    Node* a = ScreenBox("a", {200, 500}, {100, 100});
    Node* b = ScreenBox("b", {205, 620}, {100, 100});
    a->AddComponent<ClickOnly>();
    auto* cb = b->AddComponent<ClickOnly>();
    // Moves of less than the threshold but onto another node: no click on either.
    PointerInput::Press({200, 545});
    Frame();
    PointerInput::Release({200, 575});
    Frame();
    EXPECT_EQ(a->GetComponent<ClickOnly>()->clicks, 0);
    EXPECT_EQ(cb->clicks, 0);
}

TEST_F(PointerEventsTest, EachEventTypeBubblesToItsOwnNearestHandler) {
    // A scroll-view-like parent takes drags; a button-like child takes clicks; the child's
    // picture has no handler at all.
    Node* list = ScreenBox("list", {540, 960}, {600, 600});
    auto* drag = list->AddComponent<DragOnly>();
    Node* row = Box("row", list, {0, 0}, {400, 100});
    auto* click = row->AddComponent<ClickOnly>();
    // The icon is the topmost graphic at the centre, so each event starts there. Clicks climb one
    // level to the row and drags two levels to the list.
    Box("icon", row, {0, 0}, {50, 50});
    Click({540, 960});
    EXPECT_EQ(click->clicks, 1);
    EXPECT_EQ(drag->begins, 0);
    Drag({540, 960}, {540, 1060});
    EXPECT_EQ(click->clicks, 1);  // a drag cancels the click
    EXPECT_EQ(drag->begins, 1);
    // Drag runs five moves by default. At 20 each, the first already starts the drag, so all five
    // are reported.
    EXPECT_EQ(drag->drags, 5);
    EXPECT_EQ(drag->ends, 1);
}

TEST_F(PointerEventsTest, EveryHandlerOnTheNearestNodeReceives) {
    Node* b = ScreenBox("b", {500, 500}, {100, 100});
    auto* one = b->AddComponent<ClickOnly>();
    auto* two = b->AddComponent<ClickOnly>();
    Node* parent = b->Parent();
    // The search stops at the first node that has a handler for the event. Both components on that
    // node are called, and this one on the parent is not.
    auto* far = parent->AddComponent<ClickOnly>();
    Click({500, 500});
    EXPECT_EQ(one->clicks, 1);
    EXPECT_EQ(two->clicks, 1);
    EXPECT_EQ(far->clicks, 0);
}

TEST_F(PointerEventsTest, RaycastOrderIsReverseDrawOrder) {
    Node* back = ScreenBox("back", {500, 500}, {300, 300});
    Node* front = ScreenBox("front", {500, 500}, {100, 100});
    Box("child", back, {100, 100}, {50, 50});
    EXPECT_EQ(HitName({500, 500}), "front");
    // The child is centred at (600, 600), outside the front box, which ends at 550.
    EXPECT_EQ(HitName({600, 600}), "child");  // a child draws over its parent
    EXPECT_EQ(HitName({400, 400}), "back");
    EXPECT_EQ(HitName({900, 900}), "none");
    // The last sibling is drawn last, so the larger box now covers the front one.
    back->SetAsLastSibling();
    EXPECT_EQ(HitName({500, 500}), "back");
    front->SetActive(false);
    // This turns off the picture but not the node, so the child stays active. It is the single hit
    // that RaycastAll finds at (600, 600).
    back->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(HitName({500, 500}), "none");
    std::vector<Graphic*> all;
    EXPECT_EQ(engine.Service<UiSystem>().RaycastAll({600, 600}, all), 1);
}

TEST_F(PointerEventsTest, CanvasGroupsAndRaycastTargetsLetThePointerThrough) {
    Node* below = ScreenBox("below", {500, 500}, {300, 300});
    auto* belowClicks = below->AddComponent<ClickOnly>();
    Node* cover = ScreenBox("cover", {500, 500}, {300, 300});
    auto* coverClicks = cover->AddComponent<ClickOnly>();
    Click({500, 500});
    EXPECT_EQ(coverClicks->clicks, 1);

    auto* group = cover->AddComponent<CanvasGroup>();
    // The group takes the cover out of hit testing, and the click falls through to the box behind
    // it.
    group->SetBlocksRaycasts(false);
    Click({500, 500});
    EXPECT_EQ(belowClicks->clicks, 1);
    EXPECT_EQ(coverClicks->clicks, 1);

    // Not interactable still swallows the press (controls inside ignore it themselves).
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    EXPECT_EQ(HitName({500, 500}), "cover");
    EXPECT_FALSE(CanvasGroup::InteractableInHierarchy(cover));

    group->SetInteractable(true);
    // This works on the one graphic, whereas the static call below switches off the root's whole
    // subtree, the box behind included.
    cover->GetComponent<Image>()->SetRaycastTarget(false);
    Click({500, 500});
    EXPECT_EQ(belowClicks->clicks, 2);
    Graphic::SetRaycastTargets(*Root(), false);
    EXPECT_EQ(HitName({500, 500}), "none");
}

TEST_F(PointerEventsTest, RectMaskClipsPointerHits) {
    Node* view = ScreenBox("view", {500, 500}, {200, 200});
    view->AddComponent<RectMask>();
    Box("inside", view, {0, 0}, {50, 50});
    Box("outside", view, {0, 300}, {50, 50});  // drawn at y 800, beyond the mask
    Node* behind = ScreenBox("behind", {500, 800}, {100, 100});
    // Drawn first, this box lies underneath "outside" at y 800. Hitting it therefore proves that
    // the masked child was skipped and not merely covered.
    behind->SetAsFirstSibling();
    EXPECT_EQ(HitName({500, 500}), "inside");
    EXPECT_EQ(HitName({500, 800}), "behind");
    EXPECT_EQ(HitName({590, 590}), "view");

    std::vector<UiDrawItem> items;
    engine.Service<UiSystem>().BuildDrawList(items);
    ASSERT_EQ(items.size(), 3u);  // the canvas has no graphic; "outside" is clipped away
    EXPECT_EQ(items[0].graphic->GetNode()->Name(), "behind");
    EXPECT_EQ(items[1].graphic->GetNode()->Name(), "view");
    // The mask clips its descendants but not the graphic on its own node. The clip rectangle is
    // the view's area, 400 to 600 on both axes.
    EXPECT_FALSE(items[1].clipped);
    EXPECT_TRUE(items[2].clipped);
    EXPECT_EQ(items[2].clip, (Rect{400, 400, 200, 200}));
}

TEST_F(PointerEventsTest, DrawListCarriesGroupAlphaAndTint) {
    Node* panel = ScreenBox("panel", {500, 500}, {300, 300});
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Node* inner = Box("inner", panel, {0, 0}, {100, 100});
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* img = inner->GetComponent<Image>();
    img->SetColor({1, 0, 0, 0.8f});
    img->SetTint({0.5f, 0.5f, 0.5f, 1});
    std::vector<UiDrawItem> items;
    engine.Service<UiSystem>().BuildDrawList(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_NEAR(items[0].color.a, 0.5f, 1e-5f);
    // The alphas of both groups multiply with the image's own: 0.5 * 0.5 * 0.8 = 0.2. The tint
    // scales the colour per channel, so red becomes 1 * 0.5.
    EXPECT_NEAR(items[1].color.a, 0.8f * 0.25f, 1e-5f);
    EXPECT_NEAR(items[1].color.r, 0.5f, 1e-5f);
    // The inner box spans 450 to 550. Corner 0 has the left x and corner 2 the upper y.
    EXPECT_NEAR(items[1].corners[0].x, 450, 1e-3f);
    EXPECT_NEAR(items[1].corners[2].y, 550, 1e-3f);
    EXPECT_NEAR(CanvasGroup::AlphaInHierarchy(inner), 0.25f, 1e-6f);
    // A fully transparent group drops its whole subtree from the list. The same vector is reused,
    // so this also relies on BuildDrawList clearing it first.
    panel->GetComponent<CanvasGroup>()->SetAlpha(0);
    engine.Service<UiSystem>().BuildDrawList(items);
    EXPECT_TRUE(items.empty());
}

TEST_F(PointerEventsTest, HoverFollowsTheSceneUnderARestingPointer) {
    Node* b = ScreenBox("b", {500, 500}, {100, 100});
    b->AddComponent<Full>();
    PointerInput::Move({500, 500});
    Frame();
    EXPECT_EQ(Take(true), (Events{"b.enter"}));
    // Only the node moves here. The exit can arrive only if the hit test is repeated each frame at
    // the resting position.
    b->SetPosition({800, 800, 0});
    Frame();
    EXPECT_EQ(Take(true), (Events{"b.exit"}));
    PointerInput::Move({800, 800});
    // Move and leave fall into one frame, and both are handled in order: the enter is not
    // swallowed by the leave that follows.
    PointerInput::Leave();
    Frame();
    EXPECT_EQ(Take(true), (Events{"b.enter", "b.exit"}));
    EXPECT_FALSE(PointerInput::IsOverUi());
}

TEST_F(PointerEventsTest, EnterAndExitRunAlongTheHoveredChain) {
    Node* outer = ScreenBox("outer", {500, 500}, {400, 400});
    outer->AddComponent<Full>();
    Node* inner = Box("inner", outer, {0, 0}, {100, 100});
    inner->AddComponent<Full>();
    Node* other = ScreenBox("other", {900, 900}, {100, 100});
    other->AddComponent<Full>();
    PointerInput::Move({500, 500});
    Frame();
    // Enters run from the hit node up to its ancestors.
    EXPECT_EQ(Take(true), (Events{"inner.enter", "outer.enter"}));
    PointerInput::Move({650, 650});  // still in outer
    Frame();
    // Outer spans 300 to 700, so it is still hovered at 650. A node shared by the old and new
    // chains gets neither an exit nor another enter.
    EXPECT_EQ(Take(true), (Events{"inner.exit"}));
    PointerInput::Move({900, 900});
    Frame();
    // Exits on the old chain come before enters on the new one.
    EXPECT_EQ(Take(true), (Events{"outer.exit", "other.enter"}));
}

TEST_F(PointerEventsTest, CanvasSortOrderDecidesWhichCanvasIsHit) {
    ScreenBox("low", {500, 500}, {100, 100});
    Canvas* top = Canvas::Create("Top");
    top->sortOrder = 5;
    Node* high = Node::Create("high", top->GetNode());
    RectLayout::GetOrAdd(high)->Place({0, 0}, {500, 500}, {100, 100});
    high->AddComponent<Image>();
    EXPECT_EQ(HitName({500, 500}), "high");
    // A negative order puts this canvas beneath the fixture's own, although it was created later.
    // The new order counts in the very next hit test.
    top->sortOrder = -1;
    EXPECT_EQ(HitName({500, 500}), "low");
    ASSERT_EQ(engine.Service<UiSystem>().RootCanvases().size(), 2u);
    top->GetNode()->SetActive(false);
    // A canvas on an inactive node is left out of the count.
    EXPECT_EQ(engine.Service<UiSystem>().RootCanvases().size(), 1u);
}

// Throws from its click handler; the pointer system logs it and carries on.
class Thrower : public Component, public IClickHandler {
    REEF_COMPONENT(Thrower)
  public:
    void OnPointerClick(const PointerEvent&) override { throw std::runtime_error("boom"); }
};

TEST_F(PointerEventsTest, AThrowingHandlerDoesNotStopTheOthers) {
    Node* b = ScreenBox("b", {500, 500}, {100, 100});
    b->AddComponent<Thrower>();
    auto* ok = b->AddComponent<ClickOnly>();
    Click({500, 500});
    // Both handlers sit on the same node, so the exception has to be caught around each call and
    // not around the whole dispatch.
    EXPECT_EQ(ok->clicks, 1);
}

// Destroys its own node when the drag moves.
class SelfDestroyer : public Component, public IDragHandler, public IEndDragHandler {
    REEF_COMPONENT(SelfDestroyer)
  public:
    // The component is gone once this call returns, so nothing may touch its members afterwards,
    // and the pointer system has to notice that its drag target no longer exists.
    void OnDrag(const PointerEvent&) override { Node::DestroyImmediate(GetNode()); }
    void OnEndDrag(const PointerEvent&) override { ADD_FAILURE() << "dead node got end-drag"; }
};

TEST_F(PointerEventsTest, ANodeDestroyedDuringADragGetsNoMoreEvents) {
    Node* b = ScreenBox("b", {500, 500}, {100, 100});
    b->AddComponent<SelfDestroyer>();
    Drag({500, 500}, {560, 500}, 3);
    EXPECT_EQ(engine.FindNode("Canvas/b"), nullptr);
    // The release that ends the gesture is still handled without a target, so the held state does
    // not stick.
    EXPECT_FALSE(PointerInput::IsHeld());
}

TEST_F(PointerEventsTest, EventTriggerListenerRelaysEachEventType) {
    Node* b = ScreenBox("b", {500, 500}, {100, 100});
    auto* l = EventTriggerListener::Get(b);
    // The first Get adds the component and later calls return the same one, so listeners attached
    // from different places share it.
    EXPECT_EQ(EventTriggerListener::Get(b), l);
    std::vector<std::string> got;
    auto rec = [&](const char* what) {
        // The label and the listener pointer are copied, because the parameter is gone when rec
        // returns. The vector is held by reference and must outlive the listeners.
        return [&got, what, l](Node* n) {
            got.push_back(n->Name() + "." + what);
            // The current event is set only while a callback runs; it is null again after the last
            // one.
            EXPECT_NE(l->CurrentEvent(), nullptr);
        };
    };
    l->onEnter.AddListener(rec("enter"));
    l->onExit.AddListener(rec("exit"));
    l->onDown.AddListener(rec("down"));
    l->onUp.AddListener(rec("up"));
    l->onClick.AddListener(rec("click"));
    l->onBeginDrag.AddListener(rec("begin"));
    l->onDrag.AddListener(rec("drag"));
    l->onEndDrag.AddListener(rec("end"));
    l->onDrop.AddListener(rec("drop"));
    Click({500, 500});
    Drag({500, 500}, {530, 500}, 1);
    PointerInput::Move({900, 900});
    Frame();
    // There is no second enter before the second down, because the pointer stayed on the box
    // between the gestures. The single move of 30 gives both begin and drag.
    EXPECT_EQ(got, (Events{"b.enter", "b.down", "b.up", "b.click", "b.down", "b.begin", "b.drag",
                           "b.up", "b.drop", "b.end", "b.exit"}));
    EXPECT_EQ(l->CurrentEvent(), nullptr);
}

}  // namespace

namespace {
using namespace uitest;

class TransformedHitTest : public UiFixture {};

TEST_F(TransformedHitTest, RotatedAndScaledNodesAreHitWhereTheyAreDrawn) {
    Node* bar = ScreenBox("bar", {500, 500}, {200, 20});  // wide and flat
    // The bar spans x 400 to 600 and y 490 to 510. Turned by 90 degrees the spans swap, so (590,
    // 500) misses and (500, 590) hits.
    EXPECT_NE(engine.Service<UiSystem>().Raycast({590, 500}), nullptr);
    bar->SetLocalEuler({0, 0, 90});  // now tall and thin
    EXPECT_EQ(engine.Service<UiSystem>().Raycast({590, 500}), nullptr);
    EXPECT_NE(engine.Service<UiSystem>().Raycast({500, 590}), nullptr);
    bar->SetLocalEuler({});
    bar->SetLocalScale({0, 0, 0});  // switched off by scaling to zero
    // A zero scale leaves no area and has no inverse, so even the centre must miss.
    EXPECT_EQ(engine.Service<UiSystem>().Raycast({500, 500}), nullptr);
    bar->SetLocalScale({2, 2, 1});
    // Doubled, the bar reaches from x 300 to 700, which takes in 690.
    EXPECT_NE(engine.Service<UiSystem>().Raycast({690, 500}), nullptr);
}

}  // namespace
