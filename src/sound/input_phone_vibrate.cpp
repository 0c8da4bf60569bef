#include "sound/input_phone_vibrate.h"

#include "platform/services/app_services.h"

void InputPhoneVibrate::OnUpdate() {
    const float x = reef::AppServices::Acceleration().x;
    currentDistance = x - old_x;
    old_x = x;
    new_x = x;
    // Only a swing towards +x counts; the way back is not a second shake.
    if (currentDistance > distance) OnPhoneVibrate.Invoke();
}
