// A message box with an OK action.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace reef {
class TextLabel;
}
class UIPopAnimate;

class UINotice : public reef::Component {
    REEF_COMPONENT(UINotice)
  public:
    reef::Handle<UIPopAnimate> pop;           // the window's animator
    reef::Handle<reef::TextLabel> NoticeTex;  // the message
    std::function<void()> action;             // run by the OK button

    // Plays the in-animation and shows `str`; `okAction` runs when OK is pressed.
    void Init(const std::string& str, std::function<void()> okAction);
    // The OK button: runs the action, then closes.
    void ClickOkBtn();
    // Closes without running the action.
    void Close();

    void DeclareRefs(reef::RefVisitor& v) override { v(pop, NoticeTex); }
};
