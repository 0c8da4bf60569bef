// Transforms of one- and two-dimensional arrays. A two-dimensional array is a vector of
// rows; operations that build new arrays take every row to be as long as row 0 (cells a
// shorter row lacks read as T{}).
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace BrinUtils {

// A 2D integer offset or direction: any type with int members x and y.
template <class V>
concept IntVector2 = requires(const V& v) {
    { v.x } -> std::convertible_to<int>;
    { v.y } -> std::convertible_to<int>;
};

class ArrayTool {
  public:
    // Tells whether an element counts as empty.
    template <class T>
    using CheckEmptyDelegate = std::function<bool(const T&)>;
    template <class T>
    using Array2D = std::vector<std::vector<T>>;

    // A new array of new rows with every element copied.
    template <class T>
    static Array2D<T> DeepCopyArray2D(const Array2D<T>& arr) {
        return arr;
    }

    // Rotates the elements by `offset` places toward higher indices, wrapping around.
    template <class T>
    static void MoveOffset(std::vector<T>& array, int offset) {
        const int n = static_cast<int>(array.size());
        if (n == 0) return;
        int shift = ((offset % n) + n) % n;
        if (shift == 0) return;
        std::rotate(array.begin(), array.begin() + (n - shift), array.end());
    }

    // Rotates the rows by offset.x, then the elements of each row by offset.y.
    template <class T, IntVector2 V>
    static void MoveOffset(Array2D<T>& array2d, const V& offset) {
        if (offset.x != 0) MoveOffset(array2d, static_cast<int>(offset.x));
        if (offset.y != 0)
            for (auto& row : array2d) MoveOffset(row, static_cast<int>(offset.y));
    }

    // Packs the non-empty elements to the start (offset <= 0) or the end, keeping their order.
    template <class T, class IsEmpty>
    static void MoveAlginEdge(std::vector<T>& array, int offset, IsEmpty&& CheckEmptyCallback) {
        PackLine(
            array.size(), offset, [&](size_t i) -> T& { return array[i]; }, CheckEmptyCallback);
    }

    // Packs each row by edgeDir.y, then each column by edgeDir.x.
    template <class T, IntVector2 V, class IsEmpty>
    static void MoveAlginEdge(Array2D<T>& array2d, const V& edgeDir, IsEmpty&& CheckEmptyCallback) {
        if (edgeDir.y != 0)
            for (auto& row : array2d)
                MoveAlginEdge(row, static_cast<int>(edgeDir.y), CheckEmptyCallback);
        if (edgeDir.x == 0 || array2d.empty()) return;
        const size_t columns = array2d[0].size();
        for (size_t c = 0; c < columns; ++c) {
            // The rows long enough to hold this column.
            std::vector<T*> cells;
            for (auto& row : array2d)
                if (c < row.size()) cells.push_back(&row[c]);
            PackLine(
                cells.size(), static_cast<int>(edgeDir.x),
                [&](size_t i) -> T& { return *cells[i]; }, CheckEmptyCallback);
        }
    }

    // Reverses the order of the rows.
    template <class T>
    static void Flip2D(Array2D<T>& array2d) {
        std::reverse(array2d.begin(), array2d.end());
    }

    // Reverses each row.
    template <class T>
    static void Mirror2D(Array2D<T>& array2d) {
        for (auto& row : array2d) std::reverse(row.begin(), row.end());
    }

    // Logs a rule, then the elements joined by ",".
    template <class T>
    static void LogArray(const std::vector<T>& array) {
        reef::Log::Info("__________________\n{}\n", Join(array));
    }

    // Logs a rule, then one line per row.
    template <class T>
    static void LogArray(const Array2D<T>& array2d) {
        std::string text = "__________________\n";
        for (const auto& row : array2d) text += Join(row) + "\n";
        reef::Log::Info("{}", text);
    }

    // A copy turned clockwise by a multiple of 90 degrees (negative turns the other way).
    template <class T>
    static Array2D<T> Rotate2D(const Array2D<T>& a, int deg = 0) {
        if (deg % 90 != 0) {
            reef::Log::Error("Invalid input; degrees must be a multiple of 90");
            return a;
        }
        switch (((deg % 360) + 360) % 360) {
            case 90:
                return Turn90d(a);
            case 180:
                return Turn180d(a);
            case 270:
                return Turn270d(a);
            default:
                return a;
        }
    }

  private:
    template <class T>
    static const T& At(const Array2D<T>& a, size_t r, size_t c) {
        static const T kEmpty{};
        return c < a[r].size() ? a[r][c] : kEmpty;
    }
    template <class T>
    static Array2D<T> Turn90d(const Array2D<T>& a) {
        const size_t rows = a.size(), columns = rows ? a[0].size() : 0;
        Array2D<T> r(columns, std::vector<T>(rows));
        for (size_t i = 0; i < columns; ++i)
            for (size_t j = 0; j < rows; ++j) r[i][j] = At(a, rows - 1 - j, i);
        return r;
    }
    template <class T>
    static Array2D<T> Turn180d(const Array2D<T>& a) {
        const size_t rows = a.size(), columns = rows ? a[0].size() : 0;
        Array2D<T> r(rows, std::vector<T>(columns));
        for (size_t i = 0; i < rows; ++i)
            for (size_t k = 0; k < columns; ++k) r[rows - 1 - i][columns - 1 - k] = At(a, i, k);
        return r;
    }
    template <class T>
    static Array2D<T> Turn270d(const Array2D<T>& a) {
        const size_t rows = a.size(), columns = rows ? a[0].size() : 0;
        Array2D<T> r(columns, std::vector<T>(rows));
        for (size_t i = 0; i < columns; ++i)
            for (size_t j = 0; j < rows; ++j) r[i][j] = At(a, j, columns - 1 - i);
        return r;
    }

    // Packs a line of `n` elements reached through `at(i)`.
    template <class At, class IsEmpty>
    static void PackLine(size_t n, int offset, At&& at, IsEmpty& isEmpty) {
        using std::swap;
        if (offset <= 0) {
            for (size_t i = 1; i < n; ++i) {
                if (isEmpty(at(i))) continue;
                for (size_t j = 0; j < i; ++j)
                    if (isEmpty(at(j))) {
                        swap(at(i), at(j));
                        break;
                    }
            }
        } else {
            for (size_t i = n; i-- > 0;) {
                if (isEmpty(at(i))) continue;
                for (size_t j = n - 1; j > i; --j)
                    if (isEmpty(at(j))) {
                        swap(at(i), at(j));
                        break;
                    }
            }
        }
    }

    template <class T>
    static std::string Join(const std::vector<T>& row) {
        std::string s;
        for (size_t i = 0; i < row.size(); ++i) {
            if (i) s += ",";
            s += fmt::format("{}", row[i]);
        }
        return s;
    }
};

}  // namespace BrinUtils
