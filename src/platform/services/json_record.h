// JSON for records: a record (REEF_FIELDS) is written as one object whose members follow
// the field order, and read back leniently.
//
// Field types: bool, integers (int, int64 …), float, double, enums (as their number),
// std::string, nested records, and std::vector of any of these.
//
// Reading: a missing member keeps the field's current (default) value; extra members are
// ignored; a member of the wrong type (a text for a number, a fraction or an out-of-range
// number for an integer, an array with one bad element) keeps the field's value and is
// logged as a warning. Text that is not a JSON object yields no record.
//
// Writing: doubles are written in the shortest form that reads back to the same bits; a
// float in the shortest form that reads back to the same float. Non-finite numbers have no
// JSON form and are written as null. Invalid UTF-8 in texts is replaced by U+FFFD.
#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/record.h"

namespace reef {

using Json = nlohmann::ordered_json;

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

// The float's shortest decimal form, held in a double that prints the same way.
inline double ShortestFloat(float f) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

inline void WrongType(std::string_view path, const Json& j) {
    Log::Warning("json: member \"{}\" has the wrong type or range ({}); keeping its default", path,
                 j.type_name());
}

inline std::string Join(std::string_view path, std::string_view name) {
    return path.empty() ? std::string(name) : std::string(path) + "." + std::string(name);
}

template <class T>
Json Write(const T& v);

template <Record R>
Json WriteRecord(const R& r) {
    Json j = Json::object();
    ForEachFieldDef<R>([&](const auto& fd) { j[std::string(fd.name)] = Write(r.*(fd.member)); });
    return j;
}

template <class T>
Json Write(const T& v) {
    if constexpr (Record<T>) {
        return WriteRecord(v);
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(Write(e));
        return a;
    } else if constexpr (std::same_as<T, float>) {
        return std::isfinite(v) ? Json(ShortestFloat(v)) : Json(nullptr);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::same_as<T, bool> || Integer<T> || std::same_as<T, double> ||
                         std::same_as<T, std::string>) {
        return Json(v);
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

// Reads j into out; false (out untouched) when j does not fit T. Nested records log their
// own members' faults and always succeed on an object.
template <class T>
bool Read(const Json& j, T& out, std::string_view path);

template <Record R>
void ReadRecord(const Json& j, R& r, std::string_view path) {
    ForEachFieldDef<R>([&](const auto& fd) {
        auto it = j.find(std::string(fd.name));
        if (it == j.end()) return;
        std::string member = Join(path, fd.name);
        if (!Read(*it, r.*(fd.member), member)) WrongType(member, *it);
    });
}

template <Integer I>
bool ReadInteger(const Json& j, I& out) {
    using L = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(L::max())) return false;
        out = static_cast<I>(u);
        return true;
    }
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<int64_t>(L::min()) || v > static_cast<int64_t>(L::max()))
                return false;
        } else {
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(L::max())) return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_float()) {
        // A whole number written with a fraction part ("3.0") still counts.
        double d = j.get<double>();
        // 2^(digits) bounds; exact in double for every integer width up to 64 bits.
        const double hi = std::ldexp(1.0, L::digits);
        const double lo = std::is_signed_v<I> ? -hi : 0.0;
        if (!(d >= lo && d < hi) || d != std::trunc(d)) return false;
        out = static_cast<I>(d);
        return true;
    }
    return false;
}

template <class T>
bool Read(const Json& j, T& out, std::string_view path) {
    if constexpr (Record<T>) {
        if (!j.is_object()) return false;
        ReadRecord(j, out, path);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        T items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type e{};
            if (!Read(j[i], e, Join(path, std::to_string(i)))) return false;
            items.push_back(std::move(e));
        }
        out = std::move(items);
        return true;
    } else if constexpr (std::same_as<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        if (!ReadInteger(j, v)) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (Integer<T>) {
        return ReadInteger(j, out);
    } else if constexpr (std::floating_point<T>) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        if (!std::isfinite(d)) return false;
        if constexpr (std::same_as<T, float>) {
            // Beyond FLT_MAX plus half a step the value would round to infinity.
            if (std::fabs(d) >= std::ldexp(1.0, 128) - std::ldexp(1.0, 103)) return false;
        }
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

// Parses text as JSON without throwing; a discarded value when it is not JSON.
inline Json Parse(std::string_view text) {
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

// True for text that is empty or only white space (an absent value, not a fault).
inline bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace json_detail

// The record as a JSON value (an object, members in field order).
template <Record R>
Json ToJsonValue(const R& record) {
    return json_detail::WriteRecord(record);
}

// The record as compact JSON text.
template <Record R>
std::string ToJson(const R& record) {
    return ToJsonValue(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads the members of an object value into record, keeping fields it lacks.
template <Record R>
bool ReadJsonValue(const Json& value, R& record) {
    if (!value.is_object()) return false;
    json_detail::ReadRecord(value, record, "");
    return true;
}

// Reads JSON text into record (fields the text lacks keep their values); false, with
// record unchanged, when the text is not a JSON object.
template <Record R>
bool ReadJson(std::string_view text, R& record) {
    Json j = json_detail::Parse(text);
    if (!j.is_object()) {
        if (!json_detail::IsBlank(text)) Log::Warning("json: text is not a JSON object");
        return false;
    }
    json_detail::ReadRecord(j, record, "");
    return true;
}

// A record read from JSON text, starting from a default-constructed one; nothing when the
// text is not a JSON object.
template <Record R>
std::optional<R> FromJson(std::string_view text) {
    R record{};
    if (!ReadJson(text, record)) return std::nullopt;
    return record;
}

}  // namespace reef
