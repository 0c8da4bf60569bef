/*
 * Drives the loading scene through a running engine: the player is asked for consent or not, the
 * bar fills, and the game scene follows. SetUp registers both scenes, a test loads "loading",
 * which calls Build to create the widgets, then lets engine time pass and presses buttons by name.
 * Results are read from the widgets, the stored settings and the name of the active scene. The
 * scene registry, the app services and the settings are shared across the process, so TearDown
 * resets these three.
 */
#include <gtest/gtest.h>

#include "game_windows/ui_consent_declined.h"
#include "game_windows/ui_loading.h"
#include "game_windows/ui_pop_privacy_window.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "window_framework/ui_pop_animate.h"

using namespace reef;

namespace {

// The loading scene as the game builds it, reduced to what the controller touches.
struct LoadingScene {
    // Borrowed pointers into the scene tree, null until Build has run. The tests stop using them
    // once the game scene is active.
    UILoading* loading = nullptr;
    UIPopPrivacyWindow* privacy = nullptr;
    UIConsentDeclined* declined = nullptr;
    Image* bar = nullptr;
};

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty store for each test means that no answer to the consent question is known yet.
        Settings::OpenInMemory();
        // Records the address and reports success, so no browser opens during the tests.
        AppServices::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // The load time is handed over here, so a test that changes gameLoadSeconds has to
        // register the scene again.
        SceneRegistry::Register("Game", [](Scene&) { Node::Create("GameRoot"); }, gameLoadSeconds);
        SceneRegistry::Register("loading", [this](Scene&) { Build(); });
    }
    void TearDown() override {
        SceneRegistry::Clear();
        AppServices::Reset();
        Settings::Close();
    }
    void Build() {
        Canvas* canvas = Canvas::Create("Canvas");
        Node* barNode = Node::Create("bar", canvas->GetNode());
        scene.bar = barNode->AddComponent<Image>();
        scene.bar->SetType(ImageType::Filled);
        // Starts empty, so any filling seen later is the controller's work.
        scene.bar->SetFillAmount(0);
        Node* window = Node::Create("UIPopPrivacyWindow", canvas->GetNode());
        Node* panel = Node::Create("panel", window);
        auto* pop = window->AddComponent<UIPopAnimate>();
        pop->content = panel;
        pop->isAutoStartAnimate = false;
        pop->isAutoEndAnimate = false;
        pop->isFadeOutDisable = true;
        scene.privacy = window->AddComponent<UIPopPrivacyWindow>();
        // Hidden before the controller exists. A test that finds the window active therefore knows
        // that it was opened by the code under test.
        window->SetActive(false);
        scene.loading = Node::Create("UILoading", canvas->GetNode())->AddComponent<UILoading>();
        scene.loading->uiBar = scene.bar;
        // The references run both ways and are wired by hand: the controller knows its windows,
        // and each window reaches the controller through Loader to pass the answer on.
        scene.loading->uIPopPrivacyWindow = scene.privacy;
        scene.privacy->Loader = scene.loading;
        Node* declined = Node::Create("UIConsentDeclined", canvas->GetNode());
        scene.declined = declined->AddComponent<UIConsentDeclined>();
        scene.declined->Loader = scene.loading;
        declined->SetActive(false);
        scene.loading->uIConsentDeclined = scene.declined;
    }
    bool InGame() { return engine.ActiveScene()->Name() == "Game"; }

    // Static, so it outlives a single test's fixture; a test that changes it must put it back to
    // 0.
    static inline double gameLoadSeconds = 0;
    Engine engine;
    LoadingScene scene;
    std::vector<std::string> opened;
};

TEST_F(LoadingTest, FirstStartWaitsForConsentThenFillsInTwoSeconds) {
    engine.LoadScene("loading");
    // Longer than the two seconds the bar needs, so an empty bar proves that it is waiting and not
    // just slow.
    engine.RunSeconds(3);
    EXPECT_TRUE(scene.privacy->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(scene.bar->FillAmount(), 0) << "the bar stays empty while the window is up";
    EXPECT_FALSE(InGame());

    scene.privacy->OnButtonDown("agree");
    EXPECT_EQ(Settings::GetInt("agree"), 1);
    engine.RunSeconds(1);
    // One of two seconds is half the bar. The tolerance leaves room for the length of a frame.
    EXPECT_NEAR(scene.bar->FillAmount(), 0.5f, 0.02f);
    // Makes 2.2 s since the answer: 2 s for the bar and a little for the change of scene.
    engine.RunSeconds(1.2);
    EXPECT_TRUE(InGame()) << "the game scene follows the full bar";
    EXPECT_EQ(Settings::GetInt("Singin"), 1) << "written when the window closed with yes";
}

TEST_F(LoadingTest, LaterStartSkipsTheWindow) {
    // An answer stored by an earlier run is all that separates this case from a first start.
    Settings::SetInt("agree", 1);
    engine.LoadScene("loading");
    engine.RunSeconds(1);
    EXPECT_FALSE(scene.privacy->GetNode()->ActiveSelf());
    EXPECT_GT(scene.bar->FillAmount(), 0.4f);
    engine.RunSeconds(1.2);
    EXPECT_TRUE(InGame());
}

TEST_F(LoadingTest, CancelQuitsAndStoresNothing) {
    engine.LoadScene("loading");
    engine.RunSeconds(0.5);
    scene.privacy->OnButtonDown("cancel");
    engine.RunSeconds(2);
    EXPECT_TRUE(engine.HasQuit());
    // Checks that the keys are absent, not just zero, so the next start finds no answer at all.
    EXPECT_FALSE(Settings::Has("agree"));
    EXPECT_FALSE(Settings::Has("Singin"));
}

TEST_F(LoadingTest, CancelWhereTheAppCannotQuitShowsTheDeclinedPageAndAsksAgainFromIt) {
    AppServices::SetCanQuit(false);  // a browser page
    engine.LoadScene("loading");
    engine.RunSeconds(0.5);
    EXPECT_FALSE(scene.declined->GetNode()->ActiveSelf()) << "hidden until a refusal";
    scene.privacy->OnButtonDown("cancel");
    engine.RunSeconds(2);
    EXPECT_FALSE(engine.QuitRequested());
    EXPECT_FALSE(engine.HasQuit());
    EXPECT_TRUE(scene.declined->GetNode()->ActiveSelf());
    EXPECT_FALSE(scene.privacy->GetNode()->ActiveInHierarchy()) << "the consent window closed";
    EXPECT_FLOAT_EQ(scene.bar->FillAmount(), 0) << "nothing loads without consent";
    EXPECT_FALSE(Settings::Has("agree"));

    // Read again: the consent window is back, the declined page gone; a second refusal
    // returns to the page, and an agreement then starts the game.
    for (const char* answer : {"cancel", "agree"}) {
        // The first round refuses and must end on the declined page, because the second round
        // begins by clicking that page's button.
        scene.declined->ClickReadAgain();
        engine.RunSeconds(0.5);
        EXPECT_FALSE(scene.declined->GetNode()->ActiveSelf()) << answer;
        EXPECT_TRUE(scene.privacy->GetNode()->ActiveInHierarchy()) << answer;
        scene.privacy->OnButtonDown(answer);
        engine.RunSeconds(1);
    }
    // One second has already passed in the loop since "agree", so this makes 2.5 s, enough for the
    // two-second bar.
    engine.RunSeconds(1.5);
    EXPECT_TRUE(InGame());
    EXPECT_EQ(Settings::GetInt("agree"), 1);
    EXPECT_FALSE(engine.HasQuit());
}

TEST_F(LoadingTest, DocumentsOpenAndTheWindowStays) {
    engine.LoadScene("loading");
    engine.RunSeconds(0.5);
    scene.privacy->OnButtonDown("agreement");
    scene.privacy->OnButtonDown("privacy");
    scene.privacy->OnButtonDown("Agree");  // names are exact
    engine.RunSeconds(1);
    // Three presses but two openings: "Agree" matches no button, so it neither opens a document
    // nor stores consent.
    ASSERT_EQ(opened.size(), 2u);
    // The folder in between depends on the machine, so only the scheme and the end of the address
    // are compared.
    EXPECT_TRUE(opened[0].starts_with("file://")) << opened[0];
    EXPECT_TRUE(opened[0].ends_with("docs/agreement.html"));
    EXPECT_TRUE(opened[1].ends_with("docs/privacy.html"));
    EXPECT_TRUE(scene.privacy->GetNode()->ActiveSelf());
    EXPECT_FALSE(Settings::Has("agree"));
}

TEST_F(LoadingTest, SlowLoadKeepsTheFullBarUntilLoaded) {
    // The load runs alongside the bar. At 3 s the bar is full but the load needs 5, and at 5.2 s
    // the game is there; a load begun only after the bar would have ended at 7 s.
    gameLoadSeconds = 5;
    SceneRegistry::Register("Game", [](Scene&) { Node::Create("GameRoot"); }, gameLoadSeconds);
    Settings::SetInt("agree", 1);
    engine.LoadScene("loading");
    engine.RunSeconds(3);
    EXPECT_FLOAT_EQ(scene.bar->FillAmount(), 1.0f);
    EXPECT_FALSE(InGame());
    engine.RunSeconds(2.2);
    EXPECT_TRUE(InGame());
    gameLoadSeconds = 0;
}

}  // namespace
