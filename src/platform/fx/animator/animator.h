// Animator: a small animation state machine on a node. States have a length and may loop;
// the machine keeps float parameters and triggers, follows a transition as soon as its
// trigger is set (consuming it), and runs the state behaviours attached to a state as it
// is entered, stays and is left.
//
//     auto* anim = node->AddComponent<Animator>();
//     anim->AddState("idle", 1.0f, true);
//     anim->AddState("attack", 0.5f).behaviours.push_back(std::make_unique<MyBehaviour>());
//     anim->AddTransition("idle", "attack", "hit");   // "" as `from`: from any state
//     anim->SetTrigger("hit");
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace reef {

class Animator;

// Where the current state is.
struct AnimatorStateInfo {
    std::string_view name;
    float length = 1;          // seconds of one play
    bool loop = false;
    float normalizedTime = 0;  // plays so far: 0 at entry, 1 at the end of the first play
};

// Runs with a state of an animator. Implementations list how to copy themselves.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
};

class Animator final : public Component {
    REEF_COMPONENT(Animator)
  public:
    Animator() = default;
    Animator(const Animator& o);

    // The first state added is entered on the first frame.
    AnimatorState& AddState(std::string_view name, float length = 1, bool loop = false);
    // From `from` ("": any other state) to `to` when `trigger` is set.
    void AddTransition(std::string_view from, std::string_view to, std::string_view trigger);
    // Leaves the current state and enters `name` at its start; false for an unknown state.
    bool Play(std::string_view name);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;  // 0 when never set

    const AnimatorStateInfo& GetCurrentAnimatorStateInfo() const { return info_; }
    bool IsInState(std::string_view name) const { return current_ >= 0 && info_.name == name; }

    void OnUpdate() override;

  private:
    struct Transition {
        std::string from, to, trigger;
    };
    int Find(std::string_view name) const;
    void Enter(int state);
    std::vector<std::unique_ptr<AnimatorState>> states_;
    std::vector<Transition> transitions_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::string> triggers_;  // set and not yet consumed
    int current_ = -1;
    AnimatorStateInfo info_;
};

}  // namespace reef
