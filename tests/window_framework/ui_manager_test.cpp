/*
 * Checks how the window manager finds, copies, reuses and locks windows. The fixture keeps its
 * templates under an inactive parent and turns the manager node on once its fields are set. An
 * open looks for the window type among the direct children of the manager node and shows the one
 * it finds; failing that, it copies the first matching template as last child. The tests tell
 * reuse from a new copy by pointer, child count and the counters in ShopWindow.
 */
#include "window_framework/ui_manager.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_layout.h"
#include "window_framework/ui_pop_animate.h"

using namespace reef;

namespace {

// A window that counts its first runs, so reuse can be told from a fresh copy.
class ShopWindow : public Component {
    REEF_COMPONENT(ShopWindow)
  public:
    int created = 0;
    int opened = 0;
    // Rises in OnCreate, so a second creation run on the same window would show up as 2.
    int listeners = 0;
    void OnCreate() override {
        ++created;
        ++listeners;  // a window binds its buttons once, when it first runs
    }
    void Init() { ++opened; }
};

class MapWindow : public Component {
    REEF_COMPONENT(MapWindow)
};

class UnusedWindow : public Component {
    REEF_COMPONENT(UnusedWindow)
};

class UIManagerTest : public ::testing::Test {
  protected:
    // A manager node under a canvas with the templates of two windows registered.
    void SetUp() override {
        templates = Node::Create("templates");
        // With the parent inactive before the templates get their components, creation does not
        // run on them, and a copy starts with its counters at 0.
        templates->SetActive(false);
        shopTmpl = Node::Create("UIShop", templates);
        shopTmpl->AddComponent<ShopWindow>();
        // Position, scale and rotation are off neutral, so a copy that kept them would be noticed.
        shopTmpl->SetLocalPosition({40, 50, 0});
        shopTmpl->SetLocalScale({2, 2, 2});
        shopTmpl->SetLocalEuler({0, 0, 30});
        mapTmpl = Node::Create("UIMap", templates);
        mapTmpl->AddComponent<MapWindow>();
        canvas = Node::Create("Canvas");
        root = Node::Create("UIManager", canvas);
    }
    UIManager* MakeManager(bool hideOnStart = false, Node* mask = nullptr) {
        // Creation acts on hideOnStart and the mask, so the node is off until the fields are set.
        root->SetActive(false);
        auto* m = root->AddComponent<UIManager>();
        m->mTemplateList = {shopTmpl, mapTmpl};
        m->hideOnStart = hideOnStart;
        m->mUILockMask = mask;
        root->SetActive(true);  // creation runs here
        return m;
    }

    Engine engine;
    Node* templates = nullptr;
    Node* shopTmpl = nullptr;
    Node* mapTmpl = nullptr;
    Node* canvas = nullptr;
    Node* root = nullptr;
};

TEST_F(UIManagerTest, CreationPublishesTheInstance) {
    EXPECT_EQ(UIManager::Instance(), nullptr);
    UIManager* m = MakeManager();
    EXPECT_EQ(UIManager::Instance(), m);
    Node::DestroyImmediate(root);
    EXPECT_EQ(UIManager::Instance(), nullptr) << "a destroyed manager is not reachable";
}

TEST_F(UIManagerTest, TemplateLookupFollowsListOrder) {
    UIManager* m = MakeManager();
    EXPECT_EQ(m->GetFromTemplate<ShopWindow>(), shopTmpl);
    EXPECT_EQ(m->GetFromTemplate<MapWindow>(), mapTmpl);
    EXPECT_EQ(m->GetFromTemplate<UnusedWindow>(), nullptr);
    EXPECT_EQ(m->GetFromTemplate<int>(), nullptr) << "not a component type";

    Node* second = Node::Create("UIShop2", templates);
    second->AddComponent<ShopWindow>();
    // second was created later than shopTmpl but stands before it in the list, so the result
    // depends on the list and not on the tree.
    m->mTemplateList = {mapTmpl, second, shopTmpl};
    EXPECT_EQ(m->GetFromTemplate<ShopWindow>(), second) << "the earlier entry wins";

    m->mTemplateList = {Handle<Node>(), shopTmpl};
    EXPECT_EQ(m->GetFromTemplate<ShopWindow>(), shopTmpl) << "empty entries are skipped";
}

TEST_F(UIManagerTest, FirstOpenCopiesTheTemplateAsLastChildWithNeutralTransform) {
    UIManager* m = MakeManager();
    // An existing child takes index 0, so the copy has to land at 1 to be last.
    Node* main = Node::Create("UIGameMain", root);
    ShopWindow* shop = m->OpenWindow<ShopWindow>();
    ASSERT_NE(shop, nullptr);
    Node* n = shop->GetNode();
    EXPECT_EQ(n->Name(), "UIShop(Clone)");
    EXPECT_EQ(n->Parent(), root);
    EXPECT_EQ(n->SiblingIndex(), 1) << "drawn above the main screen";
    EXPECT_EQ(main->SiblingIndex(), 0);
    EXPECT_TRUE(n->ActiveInHierarchy());
    EXPECT_EQ(n->LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(n->LocalScale(), Vec3::One());
    EXPECT_EQ(n->LocalEuler(), Vec3(0, 0, 0));
    EXPECT_EQ(shop->created, 1);
    EXPECT_FALSE(shopTmpl->ActiveInHierarchy()) << "the template itself stays dormant";
}

TEST_F(UIManagerTest, CopyFillsTheAreaItsAnchorsMark) {
    UIManager* m = MakeManager();
    RectLayout::GetOrAdd(root)->Stretch();
    RectLayout* tmplRect = RectLayout::GetOrAdd(shopTmpl);
    // The anchors mark the full width of the root and y from 0.5 to 1. The template's offsets
    // would shrink that by 20, 30, 40 and 50; on the copy they become 0, so it fills the whole
    // area.
    tmplRect->SetAnchors({0, 0.5f}, {1, 1});
    tmplRect->SetOffsetMin({20, 30});
    tmplRect->SetOffsetMax({-40, -50});
    RectLayout* rect = RectLayout::Of(m->OpenWindow<ShopWindow>()->GetNode());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), Vec2(0, 0.5f)) << "anchors are the template's";
    EXPECT_EQ(rect->AnchorMax(), Vec2(1, 1));
    EXPECT_EQ(rect->OffsetMin(), Vec2(0, 0));
    EXPECT_EQ(rect->OffsetMax(), Vec2(0, 0));
    EXPECT_EQ(tmplRect->OffsetMin(), Vec2(20, 30)) << "the template is untouched";
}

TEST_F(UIManagerTest, OpeningTwiceReusesTheWindow) {
    UIManager* m = MakeManager();
    ShopWindow* a = m->OpenWindow<ShopWindow>();
    ShopWindow* b = m->OpenWindow<ShopWindow>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(m->GetWindow<ShopWindow>(), a) << "GetWindow is the same lookup";
}

TEST_F(UIManagerTest, HiddenWindowComesBackWithItsStateAndPlace) {
    UIManager* m = MakeManager();
    ShopWindow* shop = m->OpenWindow<ShopWindow>();
    // Init is called by the test, not by OpenWindow, so opened stays at 1 through the second open
    // if the window is the same object.
    shop->Init();
    MapWindow* map = m->OpenWindow<MapWindow>();
    shop->GetNode()->SetActive(false);  // hidden by its out-animation

    ShopWindow* again = m->OpenWindow<ShopWindow>();
    EXPECT_EQ(again, shop);
    EXPECT_TRUE(shop->GetNode()->ActiveSelf());
    EXPECT_EQ(shop->opened, 1) << "fields kept";
    EXPECT_EQ(shop->listeners, 1) << "buttons are not bound a second time";
    EXPECT_EQ(shop->GetNode()->SiblingIndex(), 0) << "keeps its old draw position";
    EXPECT_EQ(map->GetNode()->SiblingIndex(), 1);
}

TEST_F(UIManagerTest, DestroyedWindowIsMadeAfresh) {
    UIManager* m = MakeManager();
    // A handle, because the window is gone after the step and a raw pointer would dangle.
    Handle<ShopWindow> first = m->OpenWindow<ShopWindow>();
    Node::Destroy(first->GetNode());
    // Still in the tree until the end of the frame, but already on its way out.
    ShopWindow* second = m->OpenWindow<ShopWindow>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.Get());
    engine.Step(1.0 / 60);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(m->OpenWindow<ShopWindow>(), second);
}

// Opening a window again while it closes (its automatic close pending, its out-animation
// running, or in the 0.1 s before it is destroyed) cancels the close: the window stays,
// shown, under the player's finger.
TEST_F(UIManagerTest, OpeningAgainCancelsAPendingClose) {
    constexpr double kFrame = 1.0 / 60;
    engine.SetFixedStep(kFrame);
    Node* popTmpl = Node::Create("UIPop", templates);
    Node::Create("content", popTmpl);
    auto* tmplPop = popTmpl->AddComponent<UIPopAnimate>();
    tmplPop->content = popTmpl->FindChild("content");
    // At 1/60 s a frame, 45 frames are 0.75 s, inside the hold from 0.5 to 1 s; 75 are 1.25 s, the
    // middle of the out-animation; 93 are 1.55 s, just short of the destroy at 1.6 s.
    struct Case {
        int frames;  // after the first open: in 0.5 s, hold 0.5 s, out 0.5 s, destroy 0.1 s
        bool hide;
        const char* what;
    } cases[] = {
        {45, false, "during the hold before the automatic close"},
        {75, false, "half way through the out-animation"},
        {93, false, "after the out-animation, before the destroy"},
        {75, true, "half way through the out-animation of a hiding window"},
    };
    UIManager* m = MakeManager();
    // Comes after MakeManager, which sets the template list anew.
    m->mTemplateList.push_back(popTmpl);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set on the template, so the copy made by the next open takes it over.
        tmplPop->isFadeOutDisable = c.hide;
        // Without init the open alone has to cancel the close and restore the pose; with it,
        // PopStart begins a new in-animation on top.
        for (bool init : {false, true}) {
            Handle<UIPopAnimate> pop = m->OpenWindow<UIPopAnimate>();
            ASSERT_TRUE(pop);
            Handle<Node> node = pop->GetNode();
            engine.RunFrames(c.frames, kFrame);
            ASSERT_TRUE(node);
            ASSERT_EQ(m->OpenWindow<UIPopAnimate>(), pop.Get()) << "the same window";
            if (init) pop->PopStart(nullptr);  // what an opener's Init does
            // One frame is enough without init, as the open itself brings alpha and scale back to
            // 1. 31 frames cover the 0.5 s in-animation and one more frame.
            engine.RunFrames(init ? 31 : 1, kFrame);  // through the new in-animation
            ASSERT_TRUE(node) << "not destroyed under the finger";
            EXPECT_TRUE(node->ActiveInHierarchy()) << "not hidden";
            EXPECT_NEAR(node->GetComponent<CanvasGroup>()->Alpha(), 1, 1e-3);
            EXPECT_NEAR(pop->content->LocalScale().x, 1, 1e-3);
            // The window and its tweens must go before the next round, or the open there would
            // reuse this window part way through its run.
            Node::DestroyImmediate(node.Get());
            tween::KillAllTweens();
        }
    }
}

TEST_F(UIManagerTest, LookupLooksOnlyAtDirectChildren) {
    UIManager* m = MakeManager();
    Node* holder = Node::Create("holder", root);
    // If nested windows counted, the open would return this one and its parent would be holder.
    Node::Create("deep", holder)->AddComponent<MapWindow>();
    MapWindow* map = m->OpenWindow<MapWindow>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetNode()->Parent(), root) << "a nested MapWindow does not count";
}

TEST_F(UIManagerTest, MissingWindowYieldsNothing) {
    UIManager* m = MakeManager();
    EXPECT_EQ(m->OpenWindow<UnusedWindow>(), nullptr);
    // Neither a child nor a template matches, and no empty node is left behind.
    EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(UIManagerTest, HideOnStartDeactivatesPlacedWindows) {
    struct Case {
        bool hide;
        bool expectActive;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        // Placed before the manager is created, since hideOnStart acts at creation.
        Node* placed = Node::Create("UIShop", root);
        auto* shop = placed->AddComponent<ShopWindow>();
        // Carries no window component, yet is hidden as well: hideOnStart does not go by type.
        Node* other = Node::Create("decor", root);
        UIManager* m = MakeManager(c.hide);
        EXPECT_EQ(placed->ActiveSelf(), c.expectActive);
        EXPECT_EQ(other->ActiveSelf(), c.expectActive);
        EXPECT_EQ(m->OpenWindow<ShopWindow>(), shop) << "a placed window is found, not copied";
        EXPECT_TRUE(placed->ActiveSelf());
        // The next case needs a fresh node, or it would add a second manager to this one.
        Node::DestroyImmediate(root);
        root = Node::Create("UIManager", canvas);
    }
}

TEST_F(UIManagerTest, TouchMaskStartsHiddenAndLocksAboveEveryWindow) {
    Node* mask = Node::Create("mask", root);
    UIManager* m = MakeManager(false, mask);
    EXPECT_FALSE(mask->ActiveSelf()) << "unlocked at creation";
    // The mask starts at index 0 and the two windows follow at 1 and 2. Locking moves it to the
    // end, so the windows drop to 0 and 1; unlocking hides it without moving it back.
    ShopWindow* shop = m->OpenWindow<ShopWindow>();
    MapWindow* map = m->OpenWindow<MapWindow>();
    m->LockUserTouch(true);
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_EQ(mask->SiblingIndex(), 2);
    EXPECT_LT(shop->GetNode()->SiblingIndex(), mask->SiblingIndex());
    EXPECT_LT(map->GetNode()->SiblingIndex(), mask->SiblingIndex());
    m->LockUserTouch(false);
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_EQ(mask->SiblingIndex(), 2);
}

TEST_F(UIManagerTest, LockWithoutMaskDoesNothing) {
    UIManager* m = MakeManager();
    m->OpenWindow<ShopWindow>();
    m->LockUserTouch(true);
    EXPECT_EQ(root->ChildCount(), 1);
}

}  // namespace
