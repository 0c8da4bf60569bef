/*
 * Adapts the layout to the screen's width / height ratio at creation. UISafeArea insets its
 * rectangle for notched phones and can be refreshed through UpdateContent, while UICanvasFit
 * decides once in OnCreate and is reachable through Instance until it is destroyed.
 */
#include "ui_widgets/ui_screen_fit.h"

#include <string>

#include "platform/core/node.h"
#include "platform/services/app_services.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_layout.h"

namespace {

constexpr float kNotchTop = -52;    // pulled down from the top edge
constexpr float kNotchBottom = 34;  // pulled up from the bottom edge
constexpr float kTallRatio = 0.5f;  // width / height at or below: a notched phone
constexpr float kWideRatio = 0.7f;  // width / height at or above: a tablet
constexpr const char* kNotchedModels[] = {"iPhone10,3", "iPhone10,6", "iPhone11,8", "iPhone11,2",
                                          "iPhone11,6"};

float ScreenRatio() {
    const int h = reef::AppServices::ScreenHeight();
    // A height of 0 gives ratio 0, which IsIPhoneX takes as tall and UICanvasFit as not wide.
    return h > 0 ? static_cast<float>(reef::AppServices::ScreenWidth()) / static_cast<float>(h) : 0;
}

}  // namespace

// ---- UISafeArea

float UISafeArea::GetScreenRatioVertical() { return ScreenRatio(); }

bool UISafeArea::IsIPhoneX() {
    // A 1125 x 2436 screen gives about 0.46 and passes here; the model list matters only above
    // 0.5.
    if (GetScreenRatioVertical() <= kTallRatio) return true;
    const std::string model = reef::AppServices::DeviceModel();
    for (const char* m : kNotchedModels)
        if (model == m) return true;
    return false;
}

void UISafeArea::OnCreate() {
    rect = reef::RectLayout::GetOrAdd(GetNode());
    UpdateContent();
}

void UISafeArea::UpdateContent() {
    // Cleared first, so without a notch the offsets below are set to zero, replacing earlier ones.
    edgeRect = {};
    if (IsIPhoneX()) {
        edgeRect.top = kNotchTop;
        edgeRect.bottom = kNotchBottom;
    }
    reef::RectLayout* r = rect.Get();
    if (!r) return;
    r->SetOffsetMin({edgeRect.left, edgeRect.bottom});
    r->SetOffsetMax({edgeRect.right, edgeRect.top});
}

// ---- UICanvasFit

float UICanvasFit::GetScreenRatioVertical() { return ScreenRatio(); }

void UICanvasFit::OnCreate() {
    Instance = this;
    reef::CanvasScaler* s = GetComponent<reef::CanvasScaler>();
    canvasScaler = s ? s : GetNode()->AddComponent<reef::CanvasScaler>();
    // A 1536 x 2048 screen gives 0.75 and matches by height; 1080 x 1920 gives 0.5625 and keeps
    // the scaler's settings.
    if (GetScreenRatioVertical() >= kWideRatio) {
        reef::CanvasScaler* scaler = canvasScaler.Get();
        scaler->screenMatchMode = reef::ScreenMatchMode::MatchWidthOrHeight;
        scaler->matchWidthOrHeight = 1;
        isMatchedHeightFull = true;
    }
}

void UICanvasFit::OnDestroy() {
    // Destroying an older instance must not clear a newer one that has taken its place.
    if (Instance.Get() == this) Instance.Reset();
}
