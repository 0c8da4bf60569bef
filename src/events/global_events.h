// Names of the global events; each constant's value is its own name. The game sends and
// listens by these constants, so each name is written once.
#pragma once

#include <string_view>

namespace BrinEvents {

struct GlobalEvents {
    static constexpr std::string_view cashFly = "cashFly";
    static constexpr std::string_view GetFlyCoin = "GetFlyCoin";
    static constexpr std::string_view GetCashRpRefresh = "GetCashRpRefresh";
    static constexpr std::string_view GetRealRpRefresh = "GetRealRpRefresh";
    static constexpr std::string_view AddCoinToEnd = "AddCoinToEnd";
    static constexpr std::string_view OnDragEnd = "OnDragEnd";
    static constexpr std::string_view OnDragToDelete = "OnDragToDelete";
    static constexpr std::string_view OnDragToPool = "OnDragToPool";
    static constexpr std::string_view BeginDragFish = "BeginDragFish";
    static constexpr std::string_view EndDragFish = "EndDragFish";
    static constexpr std::string_view NoticeTip = "NoticeTip";
    static constexpr std::string_view DragToDelete = "DragToDelete";
};

}  // namespace BrinEvents
