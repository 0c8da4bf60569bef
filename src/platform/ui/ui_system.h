// The UI system: the canvases of the running engine, the raycast, the pointer event
// processing and the draw list the renderer reads.
//
// It steps in FramePhase::Input: it syncs the rect layout of every root canvas, then
// processes the pointer input queued since the last frame (PointerInput, pointer_input.h),
// one queued event at a time, each with a fresh raycast. A frame with no queued input
// still re-raycasts at the last position so that hover follows a scene that moves under a
// resting pointer.
#pragma once

#include <array>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_layout.h"

namespace reef {

class Canvas;
class Graphic;

// One graphic as the renderer draws it. Items come in draw order.
struct UiDrawItem {
    const Graphic* graphic = nullptr;  // an Image, a TextLabel, or another Graphic (Kind())
    Mat4 world;                        // the graphic node's local-to-world matrix
    Vec3 corners[4];  // world corners of its rectangle: lower left, upper left, upper right, lower
                      // right
    Color color;      // GetColor() × Tint(), alpha × the enclosing canvas groups' alpha
    bool clipped = false;  // true: draw only inside `clip`
    Rect clip;             // world clip rectangle of the enclosing rect masks
};

class UiSystem final : public EngineService {
  public:
    UiSystem();
    unsigned Phases() const override { return 1u << static_cast<unsigned>(FramePhase::Input); }
    void OnPhase(FramePhase phase) override;
    void OnSceneChanged() override;

    // --- canvases (called by Canvas when enabled and disabled) ---
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    // Root canvases in draw order (sortOrder, then enabling order). The list is reused.
    const std::vector<Canvas*>& RootCanvases();
    // Brings every rectangle under the root canvases up to date.
    void SyncLayout();

    // --- raycast ---
    // The topmost graphic at a canvas position that accepts the pointer, or nullptr.
    Graphic* Raycast(Vec2 position);
    // Every graphic at the position that accepts the pointer, topmost first; returns the count.
    int RaycastAll(Vec2 position, std::vector<Graphic*>& out);

    // --- drawing ---
    // Fills `out` (cleared first) with every visible graphic in draw order: canvases by
    // sortOrder, then hierarchy order (a parent before its children, the last child on top).
    // Disabled graphics, inactive nodes, fully transparent items and items wholly outside
    // their masks are left out.
    void BuildDrawList(std::vector<UiDrawItem>& out);

    // --- pointer input (PointerInput forwards here) ---
    void QueuePress(Vec2 position);
    void QueueMove(Vec2 position);
    void QueueRelease(Vec2 position);
    void QueueScroll(Vec2 position, Vec2 delta);
    // The pointer left the window (or a finger lifted on a touch screen): hover ends.
    void QueueLeave();
    // The pointer state as of the last processed event.
    const PointerEvent& Pointer() const { return event_; }
    bool HasPointer() const { return hasPosition_; }
    // Wheel movement processed in this frame's input step.
    Vec2 WheelThisFrame() const { return wheelThisFrame_; }
    // The middle button (wheel button) went down in this frame's input step.
    void QueueMiddlePress() { queue_.push_back({Input::MiddlePress, {}, {}}); }
    bool MiddlePressedThisFrame() const { return middlePressed_; }
    // Ends a press without click or drop (end-drag is still sent) and forgets the hover.
    void CancelPointer();
    void SetDragThreshold(float units) { dragThreshold_ = units; }

  private:
    enum class Input : uint8_t { Press, Move, Release, Scroll, Leave, MiddlePress };
    struct Queued {
        Input kind;
        Vec2 position;
        Vec2 delta;
    };
    static constexpr int kMaxDepth = 64;

    void Process(const Queued& q);
    void MoveTo(Vec2 position);
    void Hover(Node* target);
    void Press(Vec2 position);
    void Release(Vec2 position);
    void ResetPress();

    std::vector<Handle<Canvas>> canvases_;
    std::vector<Canvas*> roots_;
    // The tree version and rectangle edit count at the last layout walk.
    bool layoutSynced_ = false;
    uint64_t syncedTree_ = 0, syncedEdits_ = 0;
    std::vector<Queued> queue_, processing_;
    PointerEvent event_;
    bool hasPosition_ = false;
    Vec2 wheelThisFrame_;
    bool middlePressed_ = false;
    float dragThreshold_ = kDragThreshold;
    // Nodes chosen at the press for each event type.
    Handle<Node> upNode_, clickNode_, beginNode_, dragNode_, endNode_;
    bool eligibleForClick_ = false;
    // The hovered chain, deepest first.
    std::array<Handle<Node>, kMaxDepth> hovered_{};
    int hoveredCount_ = 0;
    std::array<Handle<Node>, kMaxDepth> chain_{};
};

}  // namespace reef
