/*
 * Answers animator state callbacks by messaging the parent node, writing a random float or
 * resetting triggers. Message names are built by BhvFSM from the state's name and the phase. The
 * random writer splits its cases by the loop flag: a state that plays once draws on entry, a
 * looping one during updates.
 */
#include "behaviours/fsm_state_behaviours.h"

#include <cmath>

#include "behaviours/bhv_fsm.h"
#include "core_utils/my_random.h"
#include "platform/core/log.h"
#include "platform/core/send_message.h"

namespace BrinUtils {

namespace {
// The name is built before the parent is looked up, so the error can tell which message was lost.
void Pass(reef::Animator& a, const std::string& state, BhvFSM::Phase phase) {
    const std::string message = BhvFSM::MessageName(state, phase);
    reef::Node* parent = a.GetNode()->Parent();
    if (!parent) {
        reef::Log::Error("SendMessage {} has no receiver: {} has no parent", message, a.GetNode()->Path());
        return;
    }
    reef::SendMessage(*parent, message, reef::SendMessageOptions::RequireReceiver);
}
}  // namespace

void FSMMessagePass::OnStateEnter(reef::Animator& a, const reef::AnimatorStateInfo&) {
    // An empty StateName sends nothing, whatever the flags say.
    if (!StateName.empty() && enter) Pass(a, StateName, BhvFSM::Phase::Enter);
}
void FSMMessagePass::OnStateUpdate(reef::Animator& a, const reef::AnimatorStateInfo&) {
    if (!StateName.empty() && update) Pass(a, StateName, BhvFSM::Phase::Update);
}
void FSMMessagePass::OnStateExit(reef::Animator& a, const reef::AnimatorStateInfo&) {
    if (!StateName.empty() && exit) Pass(a, StateName, BhvFSM::Phase::Exit);
}

void FSMRandomValue::OnStateEnter(reef::Animator& a, const reef::AnimatorStateInfo& info) {
    if (!info.loop) a.SetFloat(floatKey, MyRandom::Range(minValue, maxValue));
}

void FSMRandomValue::OnStateUpdate(reef::Animator& a, const reef::AnimatorStateInfo& info) {
    if (!info.loop || info.normalizedTime < 1) return;
    // The fraction is the place within the current repeat: 2.05 gives 0.05 and draws, 2.3 gives
    // 0.3 and doesn't. Each update within the first tenth draws a new value.
    const float frac = info.normalizedTime - std::floor(info.normalizedTime);
    if (frac <= 0.1f) a.SetFloat(floatKey, MyRandom::Range(minValue, maxValue));
}

void FSMClearSignals::OnStateEnter(reef::Animator& a, const reef::AnimatorStateInfo&) {
    for (const auto& t : ClearEnter) a.ResetTrigger(t);
}
void FSMClearSignals::OnStateExit(reef::Animator& a, const reef::AnimatorStateInfo&) {
    for (const auto& t : ClearExit) a.ResetTrigger(t);
}

}  // namespace BrinUtils
