// How CSV text becomes a record field and back. The mapper handles 32-bit integers,
// single and double floats, booleans and strings (an optional string may hold no value);
// any other field type fails to convert.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core_utils/number_parse.h"
#include "core_utils/number_text.h"

namespace BrinUtils::EasyCSV::detail {

template <class M>
struct CsvField {
    static constexpr const char* kTypeName = "an unsupported field type";
    static constexpr const char* kKeyword = nullptr;  // fields without one are never written
    static bool Parse(std::string_view, M&) { return false; }
};

template <>
struct CsvField<int32_t> {
    static constexpr const char* kTypeName = "an int";
    static constexpr const char* kKeyword = "int";
    static bool Parse(std::string_view t, int32_t& v) { return TryParseInt32(t, v); }
    static std::optional<std::string> Text(int32_t v) { return std::to_string(v); }
};

template <>
struct CsvField<float> {
    static constexpr const char* kTypeName = "a float";
    static constexpr const char* kKeyword = "float";
    static bool Parse(std::string_view t, float& v) { return TryParseFloat(t, v); }
    static std::optional<std::string> Text(float v) { return FormatFloat(v); }
};

template <>
struct CsvField<double> {
    static constexpr const char* kTypeName = "a double";
    static constexpr const char* kKeyword = nullptr;
    static bool Parse(std::string_view t, double& v) { return TryParseDouble(t, v); }
};

template <>
struct CsvField<bool> {
    static constexpr const char* kTypeName = "a bool";
    static constexpr const char* kKeyword = nullptr;
    static bool Parse(std::string_view t, bool& v) { return TryParseBool(t, v); }
};

template <>
struct CsvField<std::string> {
    static constexpr const char* kTypeName = "a string";
    static constexpr const char* kKeyword = "string";
    static bool Parse(std::string_view t, std::string& v) {
        v = t;
        return true;
    }
    static std::optional<std::string> Text(const std::string& v) { return v; }
};

template <>
struct CsvField<std::optional<std::string>> {
    static constexpr const char* kTypeName = "a string";
    static constexpr const char* kKeyword = "string";
    static bool Parse(std::string_view t, std::optional<std::string>& v) {
        v = std::string(t);
        return true;
    }
    // No value: the field is left out of the written text.
    static std::optional<std::string> Text(const std::optional<std::string>& v) { return v; }
};

}  // namespace BrinUtils::EasyCSV::detail
