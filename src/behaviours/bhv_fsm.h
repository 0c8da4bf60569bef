// BhvFSM: a finite-state machine whose states are plain names. Entering, staying in and
// leaving state "idle" send "OnIdleEnter", "OnIdleUpdate" and "OnIdleExit" to the
// components of the machine's node (reef::SendMessage), so a behaviour implements its
// states by answering those names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace BrinUtils {

class BhvFSM : public reef::Component {
    REEF_COMPONENT(BhvFSM)
  public:
    enum class Phase { Enter, Update, Exit };

    std::vector<std::string> stateList;
    bool debug = false;   // log every change
    float duration = 0;   // seconds in the current state
    bool paused = false;

    const std::string& currentState() const { return _currentState; }
    const std::string& preState() const { return _preState; }

    // Appends a state; the first one becomes current without an entering message.
    void AddState(std::string_view name);
    void AddStates(const std::vector<std::string>& names);
    // The name when listed, else nullptr.
    const std::string* GetState(std::string_view name) const;
    bool CompareState(std::string_view name) const { return _currentState == name; }
    // Leaves the current state and enters `name` (listed states only).
    void ChangeState(std::string_view name);
    // Leaves and re-enters the current state.
    void ResetState();
    // Leaves the current state and forgets every state.
    void RemoveAllState();

    // "On" + the state with its first letter upper-cased + "Enter" / "Update" / "Exit".
    static std::string MessageName(std::string_view state, Phase phase);

    void OnUpdate() override;

  private:
    void Send(std::string_view state, Phase phase);
    std::string _currentState;
    std::string _preState;
    std::string _updateMessage;  // the staying message of the current state, built once
    std::string _sendingMessage;  // the staying message being delivered (see OnUpdate)
};

}  // namespace BrinUtils
