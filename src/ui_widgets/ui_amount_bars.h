// Bars that show an amount, each in its own way:
//   UIAmountBar      a row of slots (how many, how many filled) through two UISwitchChild
//                    rows; the bar widens with its slot count.
//   UIAmountLerpBar  two fill layers, the second trailing behind changes in a heal colour
//                    (rising) or a damage colour (falling).
//   UIProgressAmount two fill layers with increase and reduce colours, and a background
//                    that pulses towards a danger colour while the amount is low.
//   UIAnimateBar     a scrolling texture cut (not squeezed) by its fill amount.
//   UISliderPin      keeps its node on the moving end of a slider's fill.
// Owners write the amounts; the bars follow each frame.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace reef {
class Image;
class RawImage;
class Slider;
}  // namespace reef
class UISwitchChild;

class UIAmountBar : public reef::Component {
    REEF_COMPONENT(UIAmountBar)
  public:
    reef::Handle<UISwitchChild> amountSwitchChild;  // shows maxCount slots
    reef::Handle<UISwitchChild> indexSwitchChild;   // shows curCount filled slots
    float minWidth = 100;    // width with no slots
    float offsetWidth = 40;  // width added per slot
    int32_t maxCountLimit = 10;
    int32_t _maxCount = 10;
    int32_t _curCount = 10;

    int maxCount() const { return _maxCount; }
    // Clamped to 0 … maxCountLimit; a change shows that many slots and resizes the bar.
    void maxCount(int value);
    int curCount() const { return _curCount; }
    // Clamped to 0 … maxCount; a change fills that many slots.
    void curCount(int value);
    // Apply a count without the checks.
    void UpdateMaxCountChange(int count);
    void UpdateCurCountChange(int count);
    // World position of a slot (zero without the slot row).
    reef::Vec3 GetChildPosition(int index) const;

    void DeclareRefs(reef::RefVisitor& v) override { v(amountSwitchChild, indexSwitchChild); }
};

class UIAmountLerpBar : public reef::Component {
    REEF_COMPONENT(UIAmountLerpBar)
  public:
    reef::Handle<reef::Image> mColorBar1;  // filled images
    reef::Handle<reef::Image> mColorBar2;
    reef::Color damageColor = reef::Color::FromBytes(230, 70, 60);
    reef::Color healColor = reef::Color::FromBytes(110, 230, 110);
    bool startFillAnimate = false;  // fill from the editor values instead of showing full
    float progress = 1;             // target amount, written by the owner
    float _progress = 0;            // trailing amount
    float lerpSpeed = 2;

    // Both amounts and both layers to `value` at once.
    void ForceSetProgress(float value);

    void OnCreate() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(mColorBar1, mColorBar2); }
};

class UIProgressAmount : public reef::Component {
    REEF_COMPONENT(UIProgressAmount)
  public:
    reef::Handle<reef::Image> imageBg;
    reef::Handle<reef::Image> imageBottom;  // filled: the larger amount
    reef::Handle<reef::Image> imageTop;     // filled: the smaller amount
    reef::Color colorBg = reef::Color::FromBytes(40, 40, 40);
    reef::Color colorHeal = reef::Color::FromBytes(110, 230, 110);
    reef::Color colorDanger = reef::Color::FromBytes(230, 50, 50);
    reef::Color colorReduce = reef::Color::FromBytes(250, 200, 80);
    reef::Color colorIncrease = reef::Color::FromBytes(200, 255, 200);
    float dangerRange = 0.2f;  // at or below: the background pulses
    float progress = 0;        // target amount 0 … 1, written by the owner
    float _progress = 0;       // shown amount
    float _dangerFadeTime = 0; // pulse clock

    void OnStart() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(imageBg, imageBottom, imageTop); }

  private:
    void ApplyBar();
};

class UIAnimateBar : public reef::Component {
    REEF_COMPONENT(UIAnimateBar)
  public:
    reef::Handle<reef::RawImage> m_barUI;
    float m_speed = 0.01f;      // UV scrolled per frame (not per second)
    float m_fillAmount = 1;     // 0 … 1
    float m_initUvRectWidth = 1;
    bool m_isInit = false;

    float FillAmount() const { return m_fillAmount; }
    // Clamped to 0 … 1: scales the bar's x and cuts the UV width to match.
    void FillAmount(float value);
    // Once: remembers the UV width, then applies the fill amount.
    void Init();

    void OnCreate() override { Init(); }
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(m_barUI); }
};

class UISliderPin : public reef::Component {
    REEF_COMPONENT(UISliderPin)
  public:
    reef::Handle<reef::Slider> slider;

    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(slider); }
};
