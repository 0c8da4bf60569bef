/*
 * Opens the tip, notice and ad-wait windows from their templates on a bare canvas and checks how
 * they look, react and go away. The fixture builds the templates under an inactive holder and
 * hands them to a UIManager, which opens copies of them. Tests then run simulated time in fixed
 * frames and tap at pointer positions, while tip texts travel through the NoticeTip event. The
 * resource root, settings and device language are global, so they are set up for each test and put
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game_state/game_text.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"
#include "events/global_event.h"
#include "game_windows/ui_ads_load.h"
#include "game_windows/ui_notice.h"
#include "game_windows/ui_tips.h"
#include "platform/core/engine.h"
#include "platform/services/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/ads_load_template.h"
#include "scenes/templates/notice_template.h"
#include "scenes/templates/tips_template.h"
#include "window_framework/ui_manager.h"
#include "window_framework/ui_pop_animate.h"
#include "test_content.h"

using namespace reef;

namespace {

constexpr double kFrame = 1.0 / 60;

// The three templates registered with a window manager on a canvas, as the game scene does.
class PopupTemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FM_NEED_CONTENT(dir, "atlas/ui.json");
        Resources::SetRoot(dir);
        reef::Settings::OpenInMemory();
        GameLanguage::Prepare();
        // The expected texts are Chinese, so the language is fixed rather than taken from the
        // machine running the test.
        reef::AppServices::SetDeviceLanguage(reef::SystemLanguage::ChineseSimplified);
        engine.SetFixedStep(kFrame);
        Node* holder = Node::Create("Templates");
        holder->SetActive(false);
        tips = BuildTipsTemplate(holder);
        notice = BuildNoticeTemplate(holder);
        ads = BuildAdsLoadTemplate(holder);
        Canvas* canvas = Canvas::Create("Canvas");
        Node* root = Node::Create("UIManager", canvas->GetNode());
        RectLayout::GetOrAdd(root)->Stretch();
        // The root stays inactive until the template list is filled, so the manager already has
        // its templates when it is activated.
        root->SetActive(false);
        manager = root->AddComponent<UIManager>();
        manager->mTemplateList = {tips, notice, ads};
        root->SetActive(true);
        Node::Create("UIGameMain", root);
        engine.Step(kFrame);
    }
    void TearDown() override {
        Resources::SetRoot("");
        reef::Settings::Close();
        reef::AppServices::SetDeviceLanguage(std::nullopt);
    }
    void Seconds(double s) { engine.RunSeconds(s, kFrame); }
    // Presses and releases the pointer on the centre of a node's rectangle.
    void Tap(Node* n) {
        // The centre is read once, so press and release hit the same point even if the node moves
        // in between. Each gets a frame of its own to be handled.
        Vec2 at = RectLayout::Of(n)->WorldRect().Center();
        PointerInput::Press(at);
        engine.Step(kFrame);
        PointerInput::Release(at);
        engine.Step(kFrame);
    }

    Engine engine;
    Node* tips = nullptr;
    Node* notice = nullptr;
    Node* ads = nullptr;
    UIManager* manager = nullptr;
};

TEST_F(PopupTemplatesTest, TemplatesAreNamedAfterTheirWindowsAndStayDormant) {
    EXPECT_EQ(tips->Name(), "UITips");
    EXPECT_EQ(notice->Name(), "UINotice");
    EXPECT_EQ(ads->Name(), "UIADSLoad");
    // ActiveSelf reads the node's own flag, so the inactive holder alone would not satisfy this
    // check.
    for (Node* t : {tips, notice, ads}) EXPECT_FALSE(t->ActiveSelf()) << t->Name();
    EXPECT_NE(notice->Find("content/ok")->GetComponent<Button>(), nullptr);
    EXPECT_NE(notice->Find("content/close")->GetComponent<Button>(), nullptr);
    EXPECT_NE(notice->Find("content")->GetComponent<Image>()->GetSprite(), nullptr)
        << "art from the interface atlas";
    EXPECT_EQ(notice->Find("content/title/text")->GetComponent<TextLabel>()->Text(), "提示");
}

TEST_F(PopupTemplatesTest, TipsWindowShowsEachNoticeTip) {
    UITips* t = manager->OpenWindow<UITips>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetNode()->Name(), "UITips(Clone)");
    engine.Step(kFrame);
    BrinEvents::GlobalEvent::Dispatcher("NoticeTip", "已复制到剪贴板");
    // No frame runs after the event, so the copy must exist as soon as the dispatcher returns.
    Node* copy = t->GetNode()->FindChild("tip(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Find("text")->GetComponent<TextLabel>()->Text(), "已复制到剪贴板");
    EXPECT_TRUE(NearlyEqual(copy->Position(), t->item->Position(), 1e-3f))
        << "starts where the template tip sits";
    // The tip has to remove its own copy within this time, leaving only the template.
    Seconds(1.4);
    EXPECT_EQ(t->GetNode()->FindChild("tip(Clone)"), nullptr);
}

TEST_F(PopupTemplatesTest, NoticeOkButtonRunsTheActionAndTheWindowGoes) {
    int ok = 0;
    UINotice* n = manager->OpenWindow<UINotice>();
    ASSERT_NE(n, nullptr);
    n->Init("确定要离开吗？", [&] { ++ok; });
    EXPECT_EQ(n->NoticeTex->Text(), "确定要离开吗？");
    // The window is destroyed after closing. The handle then tests false, where a plain pointer
    // would dangle.
    Handle<Node> window = n->GetNode();
    Seconds(0.6);
    EXPECT_TRUE(window->ActiveSelf()) << "waits for the player";
    EXPECT_NEAR(window->Find("dark")->GetComponent<Image>()->GetColor().a, 0.6f, 1e-3f)
        << "the backdrop dims the screen";
    Vec3 c[4];
    // Corner 0 is the lower left and corner 2 the upper right, so the backdrop must cover the
    // whole 1080 × 1920 canvas.
    RectLayout::Of(window->Find("dark"))->WorldCorners(c);
    EXPECT_TRUE(NearlyEqual(c[0], {0, 0, 0}, 1e-3f));
    EXPECT_TRUE(NearlyEqual(c[2], {1080, 1920, 0}, 1e-3f));
    Tap(window->Find("content/ok"));
    EXPECT_EQ(ok, 1);
    Seconds(0.7);
    EXPECT_FALSE(window);
}

TEST_F(PopupTemplatesTest, NoticeCloseButtonSkipsTheAction) {
    int ok = 0;
    UINotice* n = manager->OpenWindow<UINotice>();
    n->Init("提示内容", [&] { ++ok; });
    Handle<Node> window = n->GetNode();
    Seconds(0.6);
    // Closing goes through the same exit as OK, but the counter must stay at 0.
    Tap(window->Find("content/close"));
    Seconds(0.7);
    EXPECT_EQ(ok, 0);
    EXPECT_FALSE(window);
}

TEST_F(PopupTemplatesTest, AdWaitEndsInATipAfterThirtySeconds) {
    // The tip window is opened first because the ad wait reports its end through it.
    UITips* t = manager->OpenWindow<UITips>();
    UIADSLoad* a = manager->OpenWindow<UIADSLoad>();
    ASSERT_NE(a, nullptr);
    a->Init();
    EXPECT_EQ(a->GetNode()->SiblingIndex(), a->GetNode()->Parent()->ChildCount() - 1);
    // Three frames beyond the thirty seconds keep rounding of the frame times from deciding the
    // result.
    Seconds(30.05);
    EXPECT_FALSE(a->GetNode()->ActiveSelf());
    Node* copy = t->GetNode()->FindChild("tip(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Find("text")->GetComponent<TextLabel>()->Text(),
              "红包排队中，请稍后重新尝试。");
    // The tip window was opened first and so lay below the ad wait; showing a tip must bring it to
    // the last place.
    EXPECT_EQ(t->GetNode()->SiblingIndex(), t->GetNode()->Parent()->ChildCount() - 1)
        << "the tip draws above the ad wait";
    EXPECT_EQ(manager->OpenWindow<UIADSLoad>(), a) << "hidden, so reused";
}

}  // namespace
