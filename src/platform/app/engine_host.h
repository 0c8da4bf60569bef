// The automation host over the running engine: real frames, the UI's pointer path, the
// manual wall clock and the settings store.
#pragma once

#include <functional>
#include <string>

#include "platform/app/automation_host.h"

namespace reef {

class Engine;

// The settings key the game keeps its save record under (JSON text).
inline constexpr const char* kSaveKey = "gameGameSave+SaveData";

class EngineHost final : public AutomationHost {
  public:
    // `beforeFrame` runs before each frame (window events); `screenshot` draws the current
    // frame into a PNG.
    EngineHost(Engine& engine, std::function<void()> beforeFrame,
               std::function<bool(const std::string&)> screenshot);

    void Step() override;
    bool HasQuit() const override;
    void RequestQuit() override;
    Node* FindNode(std::string_view path) override;
    std::optional<Vec2> CanvasPoint(Node& node) override;
    std::optional<std::string> LabelText(Node& node) override;
    bool IsActive(Node& node) override;
    float DrawnAlpha(Node& node) override;
    std::optional<std::string> SpriteName(Node& node) override;
    void PointerMove(Vec2 canvas) override;
    void PointerDown(Vec2 canvas) override;
    void PointerUp(Vec2 canvas) override;
    void AdvanceClock(double seconds) override;
    bool Screenshot(const std::string& file) override;
    std::string SaveText() override;
    std::string TextsDump() override;
    std::string OverflowDump() override;

  private:
    Engine& engine_;
    std::function<void()> beforeFrame_;
    std::function<bool(const std::string&)> screenshot_;
};

}  // namespace reef
