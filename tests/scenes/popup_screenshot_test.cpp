// A headless run of the application over the check scene with a notice and a tip on top,
// written as a screenshot into the temp folder and checked to be a real picture.
#include <fontconfig/fontconfig.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "events/global_event.h"
#include "game_windows/ui_notice.h"
#include "game_windows/ui_tips.h"
#include "platform/app/app_main.h"
#include "platform/app/check_scene.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#include "scenes/templates/ads_load_template.h"
#include "scenes/templates/notice_template.h"
#include "scenes/templates/tips_template.h"
#include "window_framework/ui_manager.h"
#include "test_content.h"

using namespace reef;

namespace {

constexpr const char* kSceneName = "popup-preview";
constexpr float kTipAt = 1.5f;  // seconds; the screenshot is taken at 2 s, mid-hold

// Opens a notice at once and sends a tip shortly before the screenshot.
class PopupPreview : public Component {
    REEF_COMPONENT(PopupPreview)
  public:
    void OnStart() override {
        UIManager* m = UIManager::Instance();
        m->OpenWindow<UITips>();
        m->OpenWindow<UINotice>()->Init("网络连接失败，请检查网络后重试。", nullptr);
        ScheduleCall("tip", kTipAt,
                     [] { BrinEvents::GlobalEvent::Dispatcher("NoticeTip", "金币不足！"); });
    }
};

void BuildPreview(Scene& scene) {
    SceneRegistry::Find(kCheckSceneName)->builder(scene);
    Node* holder = Node::Create("Templates");
    holder->SetActive(false);
    std::vector<Handle<Node>> templates = {BuildTipsTemplate(holder), BuildNoticeTemplate(holder),
                                           BuildAdsLoadTemplate(holder)};
    Canvas* canvas = Canvas::Create("PopupCanvas");
    canvas->sortOrder = 10;  // above the check scene's canvas
    Node* root = Node::Create("UIManager", canvas->GetNode());
    RectLayout::GetOrAdd(root)->Stretch();
    root->SetActive(false);
    root->AddComponent<UIManager>()->mTemplateList = templates;
    root->SetActive(true);
    Node::Create("preview")->AddComponent<PopupPreview>();
}

TEST(PopupScreenshot, NoticeAndTipOverTheCheckScene) {
    FM_NEED_CONTENT(content, "atlas/ui.json");
    RegisterCheckScene();
    SceneRegistry::Register(kSceneName, BuildPreview);
    // Per-process names: runs of the suite in other build trees share the temporary folder,
    // and a data folder in use by another run is locked against a second game.
    const std::string tag = "fm_popup_preview_" + std::to_string(::getpid());
    const auto dir = std::filesystem::temp_directory_path() / tag;
    std::filesystem::create_directories(dir);
    const std::string png = (std::filesystem::temp_directory_path() / (tag + ".png")).string();
    std::filesystem::remove(png);
    std::vector<std::string> args = {"fishmerge", "--headless", "--screenshot",
                                     png,         "--data-dir", dir.string(),
                                     "--content", content,      "--reset"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    AppConfig config;
    config.startScene = kSceneName;
    EXPECT_EQ(AppMain(static_cast<int>(argv.size()), argv.data(), config), 0);
    FcFini();  // the application leaves fontconfig's caches to the process exit
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_GT(std::filesystem::file_size(png), 10000u) << "a real picture";
    SceneRegistry::Clear();
    std::filesystem::remove_all(dir);
    std::filesystem::remove(png);
}

}  // namespace
