/*
 * Adds up frame time after Init and, at the limit, shows a tip and deactivates its own node.
 */
#include "game_windows/ui_ads_load.h"

#include "game_state/game_text.h"

#include <string>

#include "events/global_event.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "window_framework/ui_pop_animate.h"

void UIADSLoad::Init() {
    time = 0;
    if (auto* pop = GetComponent<UIPopAnimate>()) pop->PopStart(nullptr);
    GetNode()->SetAsLastSibling();
}

void UIADSLoad::OnUpdate() {
    time += reef::Time::DeltaTime();
    if (time < kWaitSeconds) return;
    // Zeroed before hiding, so a node activated again without Init still waits the full time.
    time = 0;
    ShowTip(kQueuedTip);
    VideoStart();
}

void UIADSLoad::VideoStart() { GetNode()->SetActive(false); }
