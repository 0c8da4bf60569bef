#include "ui_widgets/ui_grid_pattern.h"

#include "core_utils/array_tool.h"
#include "platform/core/node.h"

using reef::Node;

namespace {
template <class T, class F>
std::vector<std::vector<T>> SplitRows(std::string_view pattern, F cell) {
    std::vector<std::vector<T>> rows;
    size_t start = 0;
    while (true) {
        const size_t comma = pattern.find(',', start);
        const std::string_view row =
            pattern.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        auto& out = rows.emplace_back();
        for (char c : row) out.push_back(cell(c));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return rows;
}
}  // namespace

std::vector<std::vector<int>> UIGridPattern::ConvertToIntArray2D(std::string_view pattern) {
    return SplitRows<int>(pattern, [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; });
}

std::vector<std::vector<char>> UIGridPattern::ConvertToCharArray2D(std::string_view pattern) {
    return SplitRows<char>(pattern, [](char c) { return c; });
}

std::vector<std::vector<int>> UIGridPattern::GetArrayData(std::string_view pattern, int angle) {
    auto rows = ConvertToIntArray2D(pattern);
    if (angle != 0) rows = BrinUtils::ArrayTool::Rotate2D(rows, angle);
    return rows;
}

std::vector<reef::Vec2> UIGridPattern::GetArrayPos(std::string_view pattern, int angle) {
    const auto rows = GetArrayData(pattern, angle);
    std::vector<reef::Vec2> out;
    if (rows.empty()) return out;
    const float R = static_cast<float>(rows.size());
    const float C = static_cast<float>(rows[0].size());
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] > 0)
                out.push_back({static_cast<float>(c) - (C * 0.5f - 0.5f),
                               -static_cast<float>(r) + (R * 0.5f - 0.5f)});
    return out;
}

void UIGridPattern::LoadFromData(std::string_view text, int turn) {
    pattern = text;
    angle = turn;
    patternPos = GetArrayPos(pattern, angle);
    Node* self = GetNode();
    if (self->ChildCount() > 0)
        while (self->ChildCount() < static_cast<int>(patternPos.size())) {
            Node* copy = Node::Instantiate(*self->Child(0), self);
            copy->SetLocalScale({1, 1, 1});
        }
    UpdateDisplay();
}

void UIGridPattern::UpdateDisplay() {
    Node* self = GetNode();
    reef::Vec3 e = self->Euler();
    self->SetEuler({e.x, e.y, 0});
    for (int k = 0; k < self->ChildCount(); ++k) {
        Node* child = self->Child(k);
        const bool shown = k < static_cast<int>(patternPos.size());
        child->SetActive(shown);
        if (shown) child->SetLocalPosition({patternPos[k].x * gridSize, patternPos[k].y * gridSize, 0});
    }
}
