/*
 * Runs a state machine driven by triggers. OnUpdate enters the first state if none is current,
 * takes at most one transition, then advances the play position by the scaled frame time and
 * updates the state's behaviours. Enter does the switching for both transitions and Play.
 */
#include "platform/fx/animator/animator.h"

#include <algorithm>

#include "platform/core/time.h"

namespace reef {

// current_ and info_ keep their defaults, so a copy starts again from its first state even when
// the source is mid-play. Triggers that are set carry over.
Animator::Animator(const Animator& o)
    : Component(o), transitions_(o.transitions_), floats_(o.floats_), triggers_(o.triggers_) {
    for (const auto& s : o.states_) {
        auto copy = std::make_unique<AnimatorState>();
        copy->name = s->name;
        copy->length = s->length;
        copy->loop = s->loop;
        for (const auto& b : s->behaviours) copy->behaviours.push_back(b->Clone());
        states_.push_back(std::move(copy));
    }
}

AnimatorState& Animator::AddState(std::string_view name, float length, bool loop) {
    auto s = std::make_unique<AnimatorState>();
    s->name = name;
    // OnUpdate divides by the length, so zero, negative and NaN become 1e-3.
    s->length = length > 0 ? length : 1e-3f;
    s->loop = loop;
    states_.push_back(std::move(s));
    return *states_.back();
}

void Animator::AddTransition(std::string_view from, std::string_view to, std::string_view trigger) {
    transitions_.push_back({std::string(from), std::string(to), std::string(trigger)});
}

int Animator::Find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->name == name) return static_cast<int>(i);
    return -1;
}

void Animator::Enter(int state) {
    if (current_ >= 0) {
        AnimatorState& old = *states_[current_];
        for (auto& b : old.behaviours) b->OnStateExit(*this, info_);
    }
    current_ = state;
    AnimatorState& s = *states_[state];
    // The name is a view of the state's own string, which stays put when states_ grows because
    // each state is a separate heap object.
    info_ = {s.name, s.length, s.loop, 0};
    for (auto& b : s.behaviours) b->OnStateEnter(*this, info_);
}

bool Animator::Play(std::string_view name) {
    int i = Find(name);
    if (i < 0) return false;
    Enter(i);
    return true;
}

void Animator::SetTrigger(std::string_view name) {
    if (!GetTrigger(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

bool Animator::GetTrigger(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::SetFloat(std::string_view name, float value) {
    for (auto& [k, v] : floats_)
        if (k == name) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
    for (const auto& [k, v] : floats_)
        if (k == name) return v;
    return 0;
}

void Animator::OnUpdate() {
    if (states_.empty()) return;
    if (current_ < 0) Enter(0);
    for (const Transition& t : transitions_) {
        if (!GetTrigger(t.trigger)) continue;
        // An empty from matches any state except the target, so it does not restart t.to; a named
        // from equal to t.to does.
        const bool fromHere = t.from.empty() ? info_.name != t.to : info_.name == t.from;
        const int to = Find(t.to);
        if (!fromHere || to < 0) continue;
        // Consumed before Enter, so a behaviour may set it again. A trigger with no usable
        // transition stays set for later frames.
        ResetTrigger(t.trigger);
        Enter(to);
        break;
    }
    AnimatorState& s = *states_[current_];
    info_.normalizedTime += Time::DeltaTime() / s.length;
    // A looping state counts on past 1: 2.5 is halfway through the third play.
    if (!s.loop) info_.normalizedTime = std::min(info_.normalizedTime, 1.0f);
    for (auto& b : s.behaviours) b->OnStateUpdate(*this, info_);
}

}  // namespace reef
