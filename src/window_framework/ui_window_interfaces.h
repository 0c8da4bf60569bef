// Window interfaces a screen may implement. Declared for windows outside this game; the
// game's windows follow the convention of UIManager instead (Init, Close, a `pop` field).
#pragma once

class IUIBase {
  public:
    virtual ~IUIBase() = default;
    virtual void Init() = 0;
    virtual void Close() = 0;
    virtual void Refresh() = 0;
};

class IUIWindowAnimate {
  public:
    virtual ~IUIWindowAnimate() = default;
    virtual void AnimateEnter() = 0;
    virtual void AnimateExit() = 0;
};

class IUIWindow {
  public:
    virtual ~IUIWindow() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Refresh() = 0;
};
