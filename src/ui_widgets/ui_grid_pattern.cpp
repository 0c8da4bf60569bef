/*
 * Turns a comma-separated text grid into centred cell positions and places child nodes on them.
 * LoadFromData stores the text and angle, fills patternPos, adds missing children and calls
 * UpdateDisplay, which pairs child k with position k. The 2D array functions build rows in memory,
 * whereas the position path scans the text directly and writes into a reused vector.
 */
#include "ui_widgets/ui_grid_pattern.h"

#include "core_utils/array_tool.h"
#include "platform/core/log.h"
#include "platform/core/node.h"

using reef::Node;

namespace {
// Rows keep their own lengths. Empty text gives one empty row, and a trailing comma adds an empty
// row at the end.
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
    std::vector<reef::Vec2> out;
    GetArrayPos(pattern, angle, out);
    return out;
}

namespace {
bool Filled(char c) { return c >= '1' && c <= '9'; }

// Calls row(text) for each row of the pattern, first to last or last to first.
template <class F>
void ForEachRow(std::string_view pattern, bool backwards, F&& row) {
    if (!backwards) {
        size_t start = 0;
        for (;;) {
            const size_t comma = pattern.find(',', start);
            row(pattern.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            if (comma == std::string_view::npos) return;
            start = comma + 1;
        }
    }
    size_t end = pattern.size();
    for (;;) {
        // With end at 0, end - 1 would wrap round to a huge position, so a leading comma is
        // handled here: ",1" read backwards gives "1", then an empty row.
        const size_t comma = end == 0 ? std::string_view::npos : pattern.rfind(',', end - 1);
        const size_t start = comma == std::string_view::npos ? 0 : comma + 1;
        row(pattern.substr(start, end - start));
        if (comma == std::string_view::npos) return;
        end = comma;
    }
}
}  // namespace

// Reads the cells straight from the text, in the order and with the centring of the turned
// array GetArrayData gives, without building it.
void UIGridPattern::GetArrayPos(std::string_view pattern, int angle, std::vector<reef::Vec2>& out) {
    out.clear();
    size_t rows = 0;
    // The row count must be known before the first cell is placed, because the centring depends on
    // it.
    ForEachRow(pattern, false, [&](std::string_view) { ++rows; });
    // The first row sets the width used for centring and turning.
    const size_t columns = pattern.find(',') == std::string_view::npos ? pattern.size() : pattern.find(',');
    int turn = 0;
    if (angle % 90 != 0)
        reef::Log::Error("Invalid input; degrees must be a multiple of 90");
    else
        turn = ((angle % 360) + 360) % 360;
    // The turned array: R rows of C cells (for a quarter turn, one row per original column).
    const bool quarter = turn == 90 || turn == 270;
    // A quarter turn swaps the sides: 2 rows of 3 become 3 rows of 2.
    const size_t R = quarter ? columns : rows, C = quarter ? (columns ? rows : 0) : columns;
    // Offsets that put the grid's middle at 0: 3 columns land on -1, 0, 1 and 2 columns on -0.5,
    // 0.5. The row is negated in `put` because rows count downwards while y grows upwards.
    const float dx = static_cast<float>(C) * 0.5f - 0.5f, dy = static_cast<float>(R) * 0.5f - 0.5f;
    auto put = [&](size_t r, size_t c) { out.push_back({static_cast<float>(c) - dx, -static_cast<float>(r) + dy}); };
    switch (turn) {
        case 0: {
            size_t r = 0;
            ForEachRow(pattern, false, [&](std::string_view row) {
                for (size_t c = 0; c < row.size(); ++c)
                    if (Filled(row[c])) put(r, c);
                ++r;
            });
            break;
        }
        case 180: {  // turned row r is original row rows-1-r read right to left
            size_t r = 0;
            ForEachRow(pattern, true, [&](std::string_view row) {
                // Runs over the full width, not the row's length, so a short row's missing cells
                // count as empty at its turned start.
                for (size_t c = 0; c < columns; ++c)
                    if (columns - 1 - c < row.size() && Filled(row[columns - 1 - c])) put(r, c);
                ++r;
            });
            break;
        }
        default:  // quarter turns: turned row r is original column r (90) or columns-1-r (270)
            // "12,34" becomes "31,42" at 90 and "24,13" at 270. The text is scanned once per
            // turned row, so the cost grows with columns times length.
            for (size_t r = 0; r < R; ++r) {
                const size_t column = turn == 90 ? r : columns - 1 - r;
                size_t c = 0;  // 90 reads the rows bottom up, 270 top down
                ForEachRow(pattern, turn == 90, [&](std::string_view row) {
                    if (column < row.size() && Filled(row[column])) put(r, c);
                    // Counts rows that are too short for this column as well, to keep later cells
                    // in their place.
                    ++c;
                });
            }
            break;
    }
}

void UIGridPattern::LoadFromData(std::string_view text, int turn) {
    pattern = text;
    angle = turn;
    GetArrayPos(pattern, angle, patternPos);
    Node* self = GetNode();
    // Without a first child there is nothing to copy, and the loop could not end.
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
    // The turn is already in patternPos; a z rotation left on the node would tilt the grid on top
    // of it.
    self->SetEuler({e.x, e.y, 0});
    for (int k = 0; k < self->ChildCount(); ++k) {
        Node* child = self->Child(k);
        const bool shown = k < static_cast<int>(patternPos.size());
        // Also switches on copies made from a hidden first child.
        child->SetActive(shown);
        // With the default pattern and gridSize 70, child 0 has cell (-1, 1) and goes to (-70,
        // 70).
        if (shown) child->SetLocalPosition({patternPos[k].x * gridSize, patternPos[k].y * gridSize, 0});
    }
}
