// UIDropArea: a place a draggable can be dropped on, accepting some drag tags.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/pointer_event.h"

class UIDropArea : public reef::Component, public reef::IEnterHandler, public reef::IExitHandler {
    REEF_COMPONENT(UIDropArea)
public:
    std::vector<std::string> dragTags;  // accepted tags; empty accepts every tag
    std::string areaType;               // free label
    // A draggable entered (true) or left (false) the area: (area node, source node, bool).
    std::function<void(reef::Node*, reef::Node*, bool)> onAreaOverlap;
    // Some drag started (true) or ended (false) anywhere: (source node, bool).
    std::function<void(reef::Node*, bool)> onAnyDrag;
    // An accepted draggable was dropped here.
    std::function<void(reef::Node*)> onAreaDrop;
    bool isInArea = false;
    bool isAnyObjDragging = false;

    const std::string& AreaType() const { return areaType; }
    bool ContainsDragTag(std::string_view tag) const;
    // The source exists, carries a UIDragable, and its tag is accepted.
    bool CheckSourceCanDrag(reef::Node* source) const;
    void OnAreaEnter(reef::Node* source);
    void OnAreaExit(reef::Node* source);
    void OnAreaDrop(reef::Node* source);
    void OnAnyDragStart(reef::Node* source);
    void OnAnyDragEnd(reef::Node* source);

    void OnStart() override;
    void OnUpdate() override;
    void OnPointerEnter(const reef::PointerEvent& e) override;
    void OnPointerExit(const reef::PointerEvent& e) override;
};
