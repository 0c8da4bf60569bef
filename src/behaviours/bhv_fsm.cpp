/*
 * Runs a state machine by name: each change or frame becomes a message string sent to the node's
 * components. The first added state is current at once but gets no enter message; ChangeState
 * sends exit, then enter, and OnUpdate sends the update message each running frame. The update
 * text is cached and must change or be emptied whenever the current state does.
 */
#include "behaviours/bhv_fsm.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/send_message.h"
#include "platform/core/time.h"

namespace BrinUtils {

// The suffix table is indexed by Phase, so both must keep the same order. Only ASCII a to z is
// raised: "idle" with Enter gives "OnIdleEnter".
std::string BhvFSM::MessageName(std::string_view state, Phase phase) {
    static constexpr const char* kSuffix[] = {"Enter", "Update", "Exit"};
    std::string name = "On";
    name += state;
    if (name.size() > 2 && name[2] >= 'a' && name[2] <= 'z') name[2] = static_cast<char>(name[2] - 'a' + 'A');
    name += kSuffix[static_cast<int>(phase)];
    return name;
}

void BhvFSM::Send(std::string_view state, Phase phase) {
    reef::SendMessage(*GetNode(), MessageName(state, phase));
}

void BhvFSM::AddState(std::string_view name) {
    if (GetState(name)) {
        reef::Log::Warning("FSM:Had added {}", name);
        return;
    }
    stateList.emplace_back(name);
    if (stateList.size() == 1) {
        _currentState = name;
        _updateMessage.clear();
    }
}

void BhvFSM::AddStates(const std::vector<std::string>& names) {
    for (const auto& n : names) AddState(n);
}

// The pointer aims into stateList, so adding or clearing states can invalidate it.
const std::string* BhvFSM::GetState(std::string_view name) const {
    auto it = std::find(stateList.begin(), stateList.end(), name);
    return it == stateList.end() ? nullptr : &*it;
}

void BhvFSM::ChangeState(std::string_view name) {
    if (!GetState(name)) {
        reef::Log::Warning("FSM:STATE {} NOT IN LIST", name);
        return;
    }
    std::string next(name);  // `name` may be _currentState itself
    if (!_currentState.empty()) Send(_currentState, Phase::Exit);
    // Exit handlers still saw the old state as current; enter handlers see the new one with
    // duration 0.
    _preState = _currentState;
    _currentState = next;
    _updateMessage = MessageName(_currentState, Phase::Update);
    duration = 0;
    Send(_currentState, Phase::Enter);
    if (debug) reef::Log::Info("{} > {}", _preState, _currentState);
}

void BhvFSM::ResetState() { ChangeState(std::string(_currentState)); }

void BhvFSM::RemoveAllState() {
    if (!_currentState.empty()) {
        Send(_currentState, Phase::Exit);
        _currentState.clear();
        _updateMessage.clear();
    }
    stateList.clear();
}

void BhvFSM::OnUpdate() {
    float dt = reef::Time::DeltaTime();
    if (paused || dt == 0 || _currentState.empty()) return;
    duration += dt;
    // Empty only for a first state that AddState made current without ChangeState.
    if (_updateMessage.empty()) _updateMessage = MessageName(_currentState, Phase::Update);
    // Deliver a copy: a handler that changes state rewrites _updateMessage while the later
    // components still read the message. The copy reuses its buffer, so it stays off the heap.
    _sendingMessage = _updateMessage;
    reef::SendMessage(*GetNode(), _sendingMessage);
}

}  // namespace BrinUtils
