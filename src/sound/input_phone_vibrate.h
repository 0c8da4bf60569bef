// Detects a sideways shake of the phone: a jump of the x acceleration towards +x.
#pragma once

#include "platform/core/component.h"
#include "platform/core/signal.h"

class InputPhoneVibrate : public reef::Component {
    REEF_COMPONENT(InputPhoneVibrate)
  public:
    float distance = 1;  // change of x acceleration (in g) per frame that counts as a shake
    reef::Signal<> OnPhoneVibrate;  // bound on the scene

    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(OnPhoneVibrate); }

  private:
    float old_x = 0;            // x acceleration of the previous frame
    float new_x = 0;            // x acceleration of this frame
    float currentDistance = 0;  // change since the previous frame
};
