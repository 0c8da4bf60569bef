// BhvLifeTime: counts a life down and, on the first frame after it ran out, fires
// onLifeTimeEnd and destroys or hides its node (a hidden node comes back with a full life).
#pragma once

#include "platform/core/engine.h"
#include "platform/core/signal.h"

namespace BrinUtils {

class BhvLifeTime : public reef::Component {
    REEF_COMPONENT(BhvLifeTime)
  public:
    enum class DestoryMode { Destory = 0, Hide = 1 };
    float lifeTime = 1;     // seconds left
    float lifeTimeMax = 1;
    reef::Signal<> onLifeTimeEnd;
    DestoryMode destoryMode = DestoryMode::Destory;

    void ResetLifeTime() { lifeTime = lifeTimeMax; }
    void OnStart() override { ResetLifeTime(); }
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(onLifeTimeEnd); }

  private:
    void CheckRecovery();
};

}  // namespace BrinUtils
