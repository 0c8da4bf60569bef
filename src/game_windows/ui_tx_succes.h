// UITXSucces: a confirmation box whose template text holds "{0}", and a copy button that
// puts `qqStr` on the clipboard when one is set (the game sets none). Nothing opens it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace reef {
class TextLabel;
}
class UIPopAnimate;

class UITXSucces : public reef::Component {
    REEF_COMPONENT(UITXSucces)
  public:
    reef::Handle<UIPopAnimate> pop;
    reef::Handle<reef::TextLabel> NoticeText;  // its template text holds "{0}"

    // Plays the in-animation; every "{0}" of the text becomes `numStr`.
    void Init(const std::string& numStr);
    // Copies qqStr and says so; does nothing while it is empty.
    void ClickCopyBtn();
    void Close();

    void DeclareRefs(reef::RefVisitor& v) override { v(pop, NoticeText); }

  private:
    std::string qqStr;
};
