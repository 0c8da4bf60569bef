// A number spinner: a text field between a minus and a plus button, kept within min … max.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/signal.h"

namespace reef {
class Button;
class InputField;
}  // namespace reef

class UIInputCounter : public reef::Component {
    REEF_COMPONENT(UIInputCounter)
  public:
    int32_t _counter = 0;
    int32_t min = 0;
    int32_t max = 9999;
    reef::Handle<reef::InputField> numberField;
    reef::Handle<reef::Button> buttonLeft;   // minus one
    reef::Handle<reef::Button> buttonRight;  // plus one
    reef::Signal<int> onCounterChange;

    int counter() const { return _counter; }
    // A different value is stored, shown in the field and reported; the same changes nothing.
    void counter(int value);
    void AddCount();
    void SubCount();
    // The edited text as a whole number (0 when it is none), clamped.
    void OnEditCounter(std::string text);

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override {
        v(numberField, buttonLeft, buttonRight, onCounterChange);
    }
};
