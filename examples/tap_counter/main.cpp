// Tap Counter: the smallest game on the Reef kit. Each tap on the button adds 100 to a
// counter that rolls to its new value (UIRollNumber). Run it with --headless --screenshot
// out.png, or with --script to drive it; every option of the engine's app main works, and
// one of its own: --start N.
#include <fmt/format.h>

#include "platform/app/app_main.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "ui_widgets/ui_roll_number.h"

namespace {

reef::Node* Box(const char* name, reef::Node* parent, reef::Vec2 at, reef::Vec2 size) {
    reef::Node* n = reef::Node::Create(name, parent);
    reef::RectLayout::GetOrAdd(n)->Place({0.5f, 0.5f}, at, size);
    return n;
}

reef::TextLabel* Label(reef::Node* n, const char* text, int size) {
    auto* t = n->AddComponent<reef::TextLabel>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(reef::Color::White());
    t->SetAlignment(reef::TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}

void BuildTapScene(reef::Scene&) {
    reef::Node* root = reef::Canvas::Create("Canvas")->GetNode();
    reef::Node* bg = reef::Node::Create("bg", root);
    reef::RectLayout::GetOrAdd(bg)->Stretch();
    bg->AddComponent<reef::Image>()->SetColor(reef::Color::FromBytes(24, 88, 150));

    Label(Box("title", root, {0, 600}, {1000, 120}), "Tap Counter", 80);

    reef::Node* count = Box("count", root, {0, 150}, {1000, 240});
    Label(count, "0", 120);
    auto* roll = count->AddComponent<UIRollNumber>();
    roll->valueType = UIRollNumber::THOUSAND_SEPARATOR;

    reef::Node* tap = Box("tap", root, {0, -300}, {520, 180});
    tap->AddComponent<reef::Image>()->SetColor(reef::Color::FromBytes(255, 196, 40));
    Label(Box("caption", tap, {0, 0}, {520, 180}), "TAP +100", 64);
    auto* button = tap->AddComponent<reef::Button>();
    reef::Handle<UIRollNumber> counter(roll);
    button->onClick.AddListener([counter] {
        if (UIRollNumber* r = counter.Get()) r->targetValue(r->targetValue() + 100);
    });
}

}  // namespace

int main(int argc, char** argv) {
    reef::SceneRegistry::Register("tap", BuildTapScene);
    reef::AppConfig config;
    config.name = "tap_counter";  // its messages, --version, data folder, log and lock
    config.version = "1.0.0";
    config.title = "Tap Counter";
    // An option of its own: --start N begins the count at N.
    config.options = {{.name = "--start", .value = "N", .help = "begin the count at N", .check = [](const std::string& v) {
                           return v.find_first_not_of("0123456789") == std::string::npos && v.size() < 10
                                      ? std::string()
                                      : "--start needs a whole number, not \"" + v + "\"";
                       }}};
    config.onSceneLoaded = [](const reef::AppOptions& o) {
        if (!o.Has("--start")) return;
        if (reef::Node* count = reef::Engine::Current().FindNode("//count"))
            if (auto* roll = count->GetComponent<UIRollNumber>()) roll->ForceSetValue(std::stof(o.Value("--start")));
    };
    config.startScene = "tap";
    return reef::AppMain(argc, argv, config);
}
