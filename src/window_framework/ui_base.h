// Base of a window that animates through the pop-up animator on its own node.
//
// Init refreshes the window and plays the in-animation; Close plays the out-animation.
// Derived windows extend any of the five steps.
#pragma once

#include "platform/core/component.h"

class UIBase : public reef::Component {
  public:
    // Plays the out-animation.
    virtual void Close();
    // Fills the window from the game's state; nothing by default.
    virtual void Refresh();

  protected:
    UIBase() = default;
    UIBase(const UIBase& o) = default;

    // PopStart (no callback) on this node's animator, when it has one.
    virtual void AnimateEnter();
    // PopEnd on this node's animator, when it has one.
    virtual void AnimateExit();
    // Refresh, then AnimateEnter.
    virtual void Init();
};
