// Page view, tab rows, page dots and button groups.
#include "ui_widgets/ui_page_view.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/scroll_view.h"
#include "ui_widgets/ui_base_tab.h"

using namespace reef;

namespace {

// The tests build a view with MakeView, steer it with Drag or PageTo and let the engine run the
// glide. changes gathers the reports of whichever views a test makes, so it already holds the
// first page, 0, when MakeView returns.
class PageViewTest : public ::testing::Test {
  protected:
    // A 300 × 200 view with `pages` pages and, with `dots`, a dot row of that many dots;
    // under `canvas` when given, so the UI's layout pass runs on it every frame.
    UIPageView* MakeView(int pages, int dots = 0, Node* canvas = nullptr) {
        Node* view = Node::Create("view", canvas);
        // Kept inactive until content, template, page count and callback are set; the view then
        // starts from complete fields, and the report of its first page is not lost.
        view->SetActive(false);
        RectLayout::GetOrAdd(view)->SetSize({300, 200});
        Node* contentNode = Node::Create("content", view);
        auto* c = RectLayout::GetOrAdd(contentNode);
        // With the pivot on its left edge the content grows to the right only: three pages make it
        // 900 wide while its left edge stays on the view's.
        c->SetPivot({0, 0.5f});
        c->Place({0, 0.5f}, {0, 0}, {300, 200});
        Node* tmpl = Node::Create("page", view);
        RectLayout::GetOrAdd(tmpl)->SetSize({300, 200});
        tmpl->SetActive(false);
        auto* scroll = view->AddComponent<ScrollView>();
        scroll->content = c;
        scroll->vertical = false;
        scroll->movement = ScrollMovement::Unrestricted;
        auto* pv = view->AddComponent<UIPageView>();
        pv->content = c;
        pv->cellTemplate = tmpl;
        pv->cellTemplateFillCount = pages;
        pv->OnPageChanged = [this](int p) { changes.push_back(p); };
        if (dots > 0) {
            // The row has no parent, so it is not part of the view and does not go when the view
            // is destroyed.
            Node* row = Node::Create("dots");
            for (int i = 0; i < dots; ++i) {
                Node* d = Node::Create(fmt::format("dot{}", i), row);
                Node::Create("image", d)->AddComponent<Image>();
            }
            pv->mPageHandle = row->AddComponent<UIPageHandle>();
        }
        view->SetActive(true);
        engine.RunFrames(2);  // laid out when first run; the first page is shown a frame later
        return pv;
    }
    // A drag from where the view is to `end` (normalised), released there.
    void Drag(UIPageView* pv, float end) {
        // The view is moved directly between the two calls and no frame runs, so the page chosen
        // on release can be checked as soon as this returns.
        PointerEvent e;
        pv->OnBeginDrag(e);
        pv->rect->SetHorizontalNormalizedPosition(end);
        pv->OnEndDrag(e);
    }
    Engine engine;
    std::vector<int> changes;
};

// The content can scroll by 900 - 300 = 600, so a page of 300 is 0.5 of the normalised range and
// the stops are 0, 0.5 and 1. Page centres lie at 150, 450 and 750.
TEST_F(PageViewTest, PagesAreLaidOutOneViewApart) {
    UIPageView* pv = MakeView(3);
    EXPECT_EQ(pv->posList, (std::vector<float>{0, 0.5f, 1}));
    Node* content = pv->content->GetNode();
    ASSERT_EQ(content->ChildCount(), 3);
    EXPECT_EQ(pv->content->Size(), Vec2(900, 200));
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(content->Child(i)->LocalPosition().x, 150 + 300 * i);
    EXPECT_EQ(pv->page(), 0);
    EXPECT_EQ(changes, (std::vector<int>{0}));

    // The arguments are the page to show and the page count. With two pages the range is one page
    // wide, which puts the stops at 0 and 1.
    pv->InitPage(1, 2);  // fewer pages: the extra one goes at the end of the frame
    engine.RunFrames(2);
    EXPECT_EQ(content->ChildCount(), 2);
    EXPECT_EQ(pv->posList, (std::vector<float>{0, 1}));
    EXPECT_EQ(pv->page(), 1);
}

TEST_F(PageViewTest, CentreAnchoredPagesStayInTheirSlotsThroughLayoutPasses) {
    // The page template keeps the default centre anchors and pivot: growing the content
    // must not carry the pages along with its centre.
    Node* canvas = Canvas::Create("Canvas")->GetNode();
    UIPageView* pv = MakeView(4, 0, canvas);
    engine.RunFrames(3);
    // Brings the layout up to date before positions are read.
    RectLayout::SyncTree(*canvas);
    Node* content = pv->content->GetNode();
    ASSERT_EQ(content->ChildCount(), 4);
    const RectLayout* first = RectLayout::Of(content->Child(0));
    ASSERT_EQ(first->AnchorMin(), Vec2(0.5f, 0.5f));
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(content->Child(i)->LocalPosition().x, 150 + 300 * i) << i;
    // Each page fills the view when shown.
    for (int page : {1, 0, 3}) {
        // The order 1, 0, 3 covers a step forward, a step back and a jump over several pages.
        pv->PageTo(page, true);
        engine.RunFrames(2);
        const Rect view = RectLayout::Of(pv->GetNode())->WorldRect();
        const Rect shown = RectLayout::Of(content->Child(page))->WorldRect();
        EXPECT_NEAR(shown.x, view.x, 0.5f) << page;
    }
}

TEST_F(PageViewTest, DragsSnapToTheNearestPageAndShortFlicksTurnOne) {
    struct Case {
        float end;
        int page;
    } cases[] = {
        {0.1f, 1},   // 0.3 page shares in the drag direction: a flick
        {0.3f, 1},   // past half a share: the nearest page
        {0.02f, 0},  // below the threshold
        {0.9f, 2},
    };
    for (const Case& c : cases) {
        // A new view for each case, so that each drag starts from page 0.
        UIPageView* pv = MakeView(3);
        Drag(pv, c.end);
        EXPECT_EQ(pv->page(), c.page) << c.end;
        // Longer than the quarter-second glide, so the view has come to rest on its stop.
        engine.RunSeconds(0.3);
        EXPECT_NEAR(pv->rect->HorizontalNormalizedPosition(), pv->posList[c.page], 1e-4) << c.end;
        EXPECT_TRUE(pv->stopMove);
        Node::DestroyImmediate(pv->GetNode());
    }
    UIPageView* pv = MakeView(3);
    pv->PageTo(2, true);
    engine.Step(1 / 60.0);
    // From 1 to 0.9 the nearest stop is still the last page, so only the direction of the drag can
    // give page 1.
    Drag(pv, 0.9f);  // a flick back from the last page
    EXPECT_EQ(pv->page(), 1);
}

// One page is as wide as the view, which leaves a single stop at 0. Drags to either side of it
// must both come back.
TEST_F(PageViewTest, ASinglePageAlwaysReturnsToItsPlace) {
    UIPageView* pv = MakeView(1);
    EXPECT_EQ(pv->posList, (std::vector<float>{0}));
    for (float end : {0.3f, -0.4f}) {
        Drag(pv, end);
        engine.RunSeconds(0.3);
        EXPECT_EQ(pv->page(), 0);
        EXPECT_NEAR(pv->rect->HorizontalNormalizedPosition(), 0, 1e-4);
    }
}

TEST_F(PageViewTest, PageToGlidesInAQuarterSecondAndIgnoresPagesOutOfRange) {
    UIPageView* pv = MakeView(3);
    // Both calls must leave the page alone and report nothing; page 0 in changes comes from the
    // setup.
    pv->PageTo(5);
    pv->PageTo(-1);
    engine.RunSeconds(0.5);
    EXPECT_EQ(pv->page(), 0);
    EXPECT_EQ(changes, (std::vector<int>{0}));
    pv->PageTo(2);
    // 0.1 s is inside the 0.25 s glide and the further 0.2 s takes it past the end, so stopMove is
    // seen in both states.
    engine.RunSeconds(0.1);
    EXPECT_FALSE(pv->stopMove);
    engine.RunSeconds(0.2);
    EXPECT_TRUE(pv->stopMove);
    EXPECT_NEAR(pv->rect->HorizontalNormalizedPosition(), 1, 1e-4);
    // The glide passes over page 1 without reporting it.
    EXPECT_EQ(changes, (std::vector<int>{0, 2}));
}

TEST_F(PageViewTest, DotsFollowThePagesAndTappingOneTurnsThere) {
    UIPageView* pv = MakeView(3, 2);
    Node* row = pv->mPageHandle->GetNode();
    ASSERT_EQ(row->ChildCount(), 3) << "a copy of the first dot for the third page";
    EXPECT_EQ(row->Child(2)->LocalScale(), Vec3::One());
    // Reads the alpha of the image under a dot, not of the dot node: 1 marks the current page and
    // 0.6 the others.
    auto alpha = [&](int i) { return row->Child(i)->Child(0)->GetComponent<Image>()->GetColor().a; };
    EXPECT_EQ(alpha(0), 1);
    EXPECT_FLOAT_EQ(alpha(1), 0.6f);
    // The dots were made without a Button, so the one clicked here was added by the page handle.
    row->Child(2)->GetComponent<Button>()->Click();
    engine.RunSeconds(0.4);
    EXPECT_EQ(pv->page(), 2);
    EXPECT_EQ(alpha(2), 1);
    EXPECT_FLOAT_EQ(alpha(0), 0.6f);
    // From position 1 to 0.4 the nearest stop is 0.5, page 1. The dot is checked with no frame in
    // between, so it has to change on release.
    Drag(pv, 0.4f);  // back to the middle page: the dot follows
    EXPECT_EQ(pv->mPageHandle->curIndex, 1);
}

TEST_F(PageViewTest, PageHandleShowsOneDotPerPage) {
    Node* row = Node::Create("dots");
    for (int i = 0; i < 5; ++i) Node::Create(fmt::format("dot{}", i), row);
    auto* h = row->AddComponent<UIPageHandle>();
    // Surplus dots are switched off, not destroyed: five children stay and one is active. The
    // later call for seven pages switches these on again and adds two.
    h->Init(0, 1);
    int active = 0;
    for (int i = 0; i < row->ChildCount(); ++i) active += row->Child(i)->ActiveSelf();
    EXPECT_EQ(active, 1);
    EXPECT_EQ(row->ChildCount(), 5);
    h->Init(0, 7);
    EXPECT_EQ(row->ChildCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(row->Child(i)->ActiveSelf());
    h->ToggleTab(3);
    EXPECT_TRUE(tween::IsTweening(row->Child(3))) << "the new dot is punched";
}

TEST_F(PageViewTest, TabsStopAtBothEndsAndReportEachChange) {
    Node* row = Node::Create("tabs");
    for (int i = 0; i < 3; ++i) Node::Create(fmt::format("tab{}", i), row)->AddComponent<Image>();
    auto* tabs = row->AddComponent<UIPageHandle>();
    // Without arguments the three existing children are taken as the tabs.
    tabs->Init();
    std::vector<int> seen;
    tabs->onTabChange.AddListener([&](int i) { seen.push_back(i); });
    tabs->BackTab();
    EXPECT_EQ(tabs->curIndex, 0);
    tabs->NextTab();
    tabs->NextTab();
    // The third step has nowhere to go from index 2; like BackTab at 0 and ToggleTab(9), it must
    // not reach the listener.
    tabs->NextTab();
    EXPECT_EQ(tabs->curIndex, 2);
    tabs->ToggleTab(9);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // Changes only what is displayed: tab 0 is drawn as selected while curIndex stays at 2.
    tabs->ForceUpdateDisplay(0);
    EXPECT_EQ(tabs->curIndex, 2);
    EXPECT_EQ(row->Child(0)->GetComponent<Image>()->GetColor().a, 1);

    // Every Init rebinds the buttons: one listener each, however often.
    tabs->Init();
    tabs->Init();
    EXPECT_EQ(row->Child(1)->GetComponent<Button>()->onClick.ListenerCount(), 1);
    row->Child(1)->GetComponent<Button>()->Click();
    EXPECT_EQ(tabs->curIndex, 1);
}

TEST_F(PageViewTest, ButtonGroupReportsByIndexOrByName) {
    for (auto mode : {UIButtonGroup::Index, UIButtonGroup::Name}) {
        Node* group = Node::Create("group");
        // Inactive until the mode and the listeners are set, because the buttons are bound to the
        // children present at activation.
        group->SetActive(false);
        for (const char* name : {"shop", "map", "set"}) Node::Create(name, group);
        auto* g = group->AddComponent<UIButtonGroup>();
        g->mode = mode;
        std::vector<int> indices;
        std::vector<std::string> names;
        g->OnButtonDownIndex.AddListener([&](int i) { indices.push_back(i); });
        g->OnButtonDown.AddListener([&](std::string n) { names.push_back(n); });
        group->SetActive(true);
        Node::Create("late", group);  // added after creation: not bound
        group->Child(1)->GetComponent<Button>()->Click();
        EXPECT_EQ(g->lastSelectIndex, 1);
        EXPECT_EQ(g->lastSelectNode.Get(), group->Child(1));
        EXPECT_EQ(group->Child(3)->GetComponent<Button>(), nullptr);
        // Only the event that belongs to the mode fires, whereas lastSelectIndex and
        // lastSelectNode are set in both modes.
        if (mode == UIButtonGroup::Index) {
            EXPECT_EQ(indices, (std::vector<int>{1}));
            EXPECT_TRUE(names.empty());
        } else {
            EXPECT_EQ(names, (std::vector<std::string>{"map"}));
            EXPECT_TRUE(indices.empty());
        }
    }
}

}  // namespace
