// Two-dimensional arrays to one line of text and back: "1,2|3,4" ("|" between rows,
// "," between elements).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core_utils/number_text.h"
#include "core_utils/string_extentions.h"

namespace BrinUtils {

class SerializeTool {
  public:
    template <class T>
    using ConvertToStringDelegate = std::function<std::string(const T&)>;
    template <class T>
    using ConvertToObjectDelegate = std::function<T(const std::string&)>;

    // Each element as the converter's text (its default text without one); "," between
    // elements, "|" between rows. Rows may differ in length.
    template <class T>
    static std::string Save2DToString(const std::vector<std::vector<T>>& array2d,
                                      const ConvertToStringDelegate<T>& converter = nullptr) {
        std::string out;
        for (size_t r = 0; r < array2d.size(); ++r) {
            if (r) out += '|';
            for (size_t c = 0; c < array2d[r].size(); ++c) {
                if (c) out += ',';
                out += converter ? converter(array2d[r][c]) : DefaultText(array2d[r][c]);
            }
        }
        return out;
    }

    // Reads the rows written by Save2DToString (empty rows are skipped). Each element is the
    // converter's result for its text; without a converter, T{}.
    template <class T>
    static std::vector<std::vector<T>> Load2DFromString(
        std::string_view array2dStr, const ConvertToObjectDelegate<T>& converter = nullptr) {
        std::vector<std::vector<T>> result;
        for (auto& row : StringExtentions::SplitTwice(array2dStr, '|', ',')) {
            auto& out = result.emplace_back();
            out.reserve(row.size());
            for (auto& text : row) out.push_back(converter ? converter(text) : T{});
        }
        return result;
    }

  private:
    static std::string DefaultText(const std::string& v) { return v; }
    static std::string DefaultText(float v) { return FormatFloat(v); }
    static std::string DefaultText(double v) { return FormatDouble(v); }
    static std::string DefaultText(bool v) { return v ? "true" : "false"; }
    template <class T>
    requires std::is_integral_v<T>
    static std::string DefaultText(T v) { return std::to_string(v); }
};

}  // namespace BrinUtils
