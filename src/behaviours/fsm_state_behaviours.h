// State behaviours for the engine's animator: FSMMessagePass forwards a state's enter,
// update and exit to the parent of the animator's node as BhvFSM-style messages
// ("OnAttackEnter" …), FSMRandomValue writes a random float parameter, FSMClearSignals
// resets triggers on entering or leaving.
#pragma once

#include <string>
#include <vector>

#include "platform/fx/animator/animator.h"

namespace BrinUtils {

class FSMMessagePass final : public reef::StateMachineBehaviour {
  public:
    std::string StateName;
    bool enter = true, update = false, exit = false;

    std::unique_ptr<reef::StateMachineBehaviour> Clone() const override {
        return std::make_unique<FSMMessagePass>(*this);
    }
    void OnStateEnter(reef::Animator& a, const reef::AnimatorStateInfo&) override;
    void OnStateUpdate(reef::Animator& a, const reef::AnimatorStateInfo&) override;
    void OnStateExit(reef::Animator& a, const reef::AnimatorStateInfo&) override;
};

class FSMRandomValue final : public reef::StateMachineBehaviour {
  public:
    std::string floatKey;
    float minValue = 0, maxValue = 1;

    std::unique_ptr<reef::StateMachineBehaviour> Clone() const override {
        return std::make_unique<FSMRandomValue>(*this);
    }
    // A state that plays once: a value on entry.
    void OnStateEnter(reef::Animator& a, const reef::AnimatorStateInfo& info) override;
    // A looping state: a value near the start of every repeat after the first.
    void OnStateUpdate(reef::Animator& a, const reef::AnimatorStateInfo& info) override;
};

class FSMClearSignals final : public reef::StateMachineBehaviour {
  public:
    std::vector<std::string> ClearEnter, ClearExit;

    std::unique_ptr<reef::StateMachineBehaviour> Clone() const override {
        return std::make_unique<FSMClearSignals>(*this);
    }
    void OnStateEnter(reef::Animator& a, const reef::AnimatorStateInfo&) override;
    void OnStateExit(reef::Animator& a, const reef::AnimatorStateInfo&) override;
};

}  // namespace BrinUtils
