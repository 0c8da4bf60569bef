/*
 * Spends frame time while the life is at or above zero; the next update refills it, signals the
 * end, then destroys or hides the node.
 */
#include "behaviours/bhv_life_time.h"

#include "platform/core/time.h"

namespace BrinUtils {

void BhvLifeTime::OnUpdate() {
    if (lifeTime >= 0)
        lifeTime -= reef::Time::DeltaTime();
    else
        CheckRecovery();
}

void BhvLifeTime::CheckRecovery() {
    lifeTime = lifeTimeMax;
    onLifeTimeEnd.Invoke();
    if (destoryMode == DestoryMode::Destory)
        reef::Node::Destroy(GetNode());
    else
        GetNode()->SetActive(false);
}

}  // namespace BrinUtils
