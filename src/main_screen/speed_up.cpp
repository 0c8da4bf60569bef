/*
 * Counts a timed boost down in ticks, and separately fades a canvas group back and forth.
 * ClickButton starts the count and locks the button, OnUpdate turns frame time into ticks, and
 * StopTimer unlocks the button. Start and end both redraw the main screen, whose income line
 * depends on the boost.
 */
#include "main_screen/speed_up.h"

#include <fmt/format.h>

#include <algorithm>

#include "main_screen/hint_bubble.h"
#include "main_screen/ui_game_main.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_manager.h"

namespace {

void RedrawGrid() {
    UIManager* ui = UIManager::Instance();
    if (UIGameMain* main = ui ? ui->GetWindow<UIGameMain>() : nullptr) main->RefreshFish(false);
}

}  // namespace

void speedUp::OnStart() {
    if (reef::Button* b = button.Get()) b->onClick.Bind(this, &speedUp::ClickButton);
}

void speedUp::ShowCount() {
    if (reef::TextLabel* t = text.Get()) {
        char digits[8];
        // At most seven characters are written, which leaves the eighth for the terminator.
        auto end = fmt::format_to_n(digits, sizeof digits - 1, "00:{:02}", num).out;
        *end = '\0';
        t->SetText(digits);
    }
}

void speedUp::ClickButton() {
    HintBubble::MarkTried(TriedFeature::SpeedUp);
    if (reef::TextLabel* t = text.Get()) t->GetNode()->SetActive(true);
    isSpeedUp = true;
    num = kTicks;
    timer = 0;
    ShowCount();  // "00:60" until the first tick
    if (reef::Button* b = button.Get()) b->SetInteractable(false);
    RedrawGrid();
}

void speedUp::OnUpdate() {
    if (!isSpeedUp) return;
    timer += reef::Time::DeltaTime();
    // A tick every 1.5 s of play, exactly: the remainder carries over, and sixty 1/60 s
    // frames that sum to 1.4999999 in single precision count as the full step.
    if (timer < kTickSeconds - 1e-4f) return;
    // One tick at most per frame: a 4 s frame leaves 2.5 s for the frames after it. The max stops
    // the tolerance above from leaving a negative timer.
    timer = std::max(0.0f, timer - kTickSeconds);
    num -= 1;
    ShowCount();
    if (num <= 0) StopTimer();
}

void speedUp::StopTimer() {
    isSpeedUp = false;
    if (reef::TextLabel* t = text.Get()) t->GetNode()->SetActive(false);
    if (reef::Button* b = button.Get()) b->SetInteractable(true);
    RedrawGrid();
}

void timerFade::OnUpdate() {
    _timer += reef::Time::DeltaTime();
    if (_timer < 5) return;
    // Counting from 0, the first fade goes to 1, the second to 0.
    t += 1;
    _timer = 0;
    if (reef::CanvasGroup* g = obj.Get()) reef::tween::FadeTo(g, static_cast<float>(t % 2), 0.5f);
}
