// JSON for records: a record (REEF_FIELDS) is written as one object whose members follow
// the field order, and read back leniently.
//
// Field types: bool, integers (int, int64 …), float, double, enums (as their number),
// std::string, nested records, and std::vector of any of these.
//
// Reading: a missing member keeps the field's current (default) value; extra members are
// ignored. A value that does not fit costs only itself: an out-of-range number is clamped
// to the field's range, a fraction for an integer is cut toward zero, a text that is
// wholly a number is read as that number; a member of the wrong type keeps the field's
// value, and a bad array element keeps the value the field had at its place. Each is
// logged as a warning (and listed, when the caller asks). Text that is not a JSON object,
// or that nests deeper than json_detail::kMaxDepth, yields no record. A number past the
// double range, NaN, Infinity or a byte that is not UTF-8 costs only its own value too
// (json_detail::Mend), and a member given twice is read from its last occurrence; both
// are listed as faults.
//
// Writing: doubles are written in the shortest form that reads back to the same bits; a
// float in the shortest form that reads back to the same float. Non-finite numbers have no
// JSON form and are written as null. Invalid UTF-8 in texts is replaced by U+FFFD.
#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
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

// How a stored value came through: as it was, adjusted to fit (clamped, truncated, read
// from a numeric text), or refused (the field keeps its value).
enum class Outcome { Exact, Adjusted, Refused };

// Where a read notes what it changed or dropped (may be null: nothing is noted).
struct Context {
    std::vector<std::string>* faults = nullptr;
    void Note(std::string line) const {
        if (faults) faults->push_back(std::move(line));
    }
};

template <class T>
Outcome Read(const Json& j, T& out, std::string_view path, const Context& cx);

// Logs and notes a member that did not come through as stored.
inline void Report(Outcome o, std::string_view path, const Json& j, const Context& cx) {
    if (o == Outcome::Exact) return;
    if (o == Outcome::Refused) {
        WrongType(path, j);
        cx.Note(fmt::format("\"{}\" ({}) was not readable and kept its default", path, j.type_name()));
    } else {
        Log::Warning("json: member \"{}\" was adjusted to fit its field ({})", path, j.dump(-1, ' ', false, Json::error_handler_t::replace).substr(0, 64));
        cx.Note(fmt::format("\"{}\" was adjusted from {}", path, j.dump(-1, ' ', false, Json::error_handler_t::replace).substr(0, 64)));
    }
}

template <Record R>
void ReadRecord(const Json& j, R& r, std::string_view path, const Context& cx) {
    ForEachFieldDef<R>([&](const auto& fd) {
        auto it = j.find(std::string(fd.name));
        if (it == j.end()) return;
        std::string member = Join(path, fd.name);
        Report(Read(*it, r.*(fd.member), member, cx), member, *it, cx);
    });
    if (!cx.faults) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        ForEachFieldDef<R>([&](const auto& fd) { known |= fd.name == it.key(); });
        if (!known) cx.Note(fmt::format("\"{}\" is not a member and was dropped", Join(path, it.key())));
    }
}

// A text that is wholly a JSON number ("123456", " 2 "), as that number.
inline std::optional<Json> NumberInText(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string& s = j.get_ref<const std::string&>();
    if (s.size() > 64) return std::nullopt;
    Json n = Json::parse(s, nullptr, false);
    if (!n.is_number()) return std::nullopt;
    return n;
}

template <Integer I>
Outcome ReadInteger(const Json& j, I& out) {
    using L = std::numeric_limits<I>;
    if (auto n = NumberInText(j)) {
        Outcome o = ReadInteger(*n, out);
        return o == Outcome::Refused ? o : Outcome::Adjusted;
    }
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(L::max())) {
            out = L::max();
            return Outcome::Adjusted;
        }
        out = static_cast<I>(u);
        return Outcome::Exact;
    }
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<int64_t>(L::min()) || v > static_cast<int64_t>(L::max())) {
                out = v < 0 ? L::min() : L::max();
                return Outcome::Adjusted;
            }
        } else {
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(L::max())) {
                out = v < 0 ? L::min() : L::max();
                return Outcome::Adjusted;
            }
        }
        out = static_cast<I>(v);
        return Outcome::Exact;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (std::isnan(d)) return Outcome::Refused;
        // 2^(digits) bounds; exact in double for every integer width up to 64 bits.
        const double hi = std::ldexp(1.0, L::digits);
        const double lo = std::is_signed_v<I> ? -hi : 0.0;
        // Out of range: the nearest value the field holds; a fraction: toward zero.
        if (d < lo) {
            out = L::min();
            return Outcome::Adjusted;
        }
        if (d >= hi) {
            out = L::max();
            return Outcome::Adjusted;
        }
        out = static_cast<I>(std::trunc(d));
        // A whole number written with a fraction part ("3.0") still counts as it was.
        return d == std::trunc(d) ? Outcome::Exact : Outcome::Adjusted;
    }
    return Outcome::Refused;
}

template <class T>
Outcome Read(const Json& j, T& out, std::string_view path, const Context& cx) {
    if constexpr (Record<T>) {
        if (!j.is_object()) return Outcome::Refused;
        ReadRecord(j, out, path, cx);
        return Outcome::Exact;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return Outcome::Refused;
        // One bad element costs only that element: it keeps the value the field had at
        // its place (or the element type's default past the field's end).
        T items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type e = i < out.size() ? out[i] : typename T::value_type{};
            std::string at = Join(path, std::to_string(i));
            Report(Read(j[i], e, at, cx), at, j[i], cx);
            items.push_back(std::move(e));
        }
        out = std::move(items);
        return Outcome::Exact;
    } else if constexpr (std::same_as<T, bool>) {
        if (!j.is_boolean()) return Outcome::Refused;
        out = j.get<bool>();
        return Outcome::Exact;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        Outcome o = ReadInteger(j, v);
        if (o != Outcome::Refused) out = static_cast<T>(v);
        return o;
    } else if constexpr (Integer<T>) {
        return ReadInteger(j, out);
    } else if constexpr (std::floating_point<T>) {
        if (auto n = NumberInText(j)) {
            Outcome o = Read(*n, out, path, cx);
            return o == Outcome::Refused ? o : Outcome::Adjusted;
        }
        if (!j.is_number()) return Outcome::Refused;
        double d = j.get<double>();
        if (std::isnan(d)) return Outcome::Refused;
        if constexpr (std::same_as<T, float>) {
            // Beyond FLT_MAX plus half a step the value would round to infinity.
            if (std::fabs(d) >= std::ldexp(1.0, 128) - std::ldexp(1.0, 103)) {
                out = std::copysign(std::numeric_limits<float>::max(), static_cast<float>(d));
                return Outcome::Adjusted;
            }
        }
        if (std::isinf(d)) {
            out = std::copysign(std::numeric_limits<T>::max(), static_cast<T>(d));
            return Outcome::Adjusted;
        }
        out = static_cast<T>(d);
        return Outcome::Exact;
    } else if constexpr (std::same_as<T, std::string>) {
        if (!j.is_string()) return Outcome::Refused;
        out = j.get<std::string>();
        return Outcome::Exact;
    } else {
        static_assert(sizeof(T) == 0, "this field type has no JSON form");
    }
}

// Nesting deeper than this is not a record of ours; such text is refused before parsing
// (the parser and the reader would otherwise recurse once per level).
inline constexpr int kMaxDepth = 256;

// True when arrays and objects nest deeper than kMaxDepth outside strings.
inline bool TooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The length of the UTF-8 sequence that starts at text[i], or 0 when it is not one
// (a stray continuation byte, a cut or overlong sequence, a surrogate, past U+10FFFF).
inline size_t Utf8Length(std::string_view text, size_t i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) return 1;
    size_t n = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, cp = c & 0x07u;
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        auto d = static_cast<unsigned char>(text[i + k]);
        if ((d & 0xC0u) != 0x80u) return 0;
        cp = (cp << 6) | (d & 0x3Fu);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Strict JSON refuses a whole text for one number past the double range (1e400), one
// NaN or Infinity (other writers produce them), or one byte that is not UTF-8. Mend
// rewrites only those spots so the rest can be read: a number past the range, or an
// Infinity, as the largest double of its sign (then read as out of range, like any number
// past its field's range); NaN, which has no side to clamp to, as null (a value of the
// wrong type: the field keeps its value); an invalid byte as U+FFFD. Each change is noted.
inline std::string Mend(std::string_view text, std::vector<std::string>& notes) {
    static constexpr std::string_view kMax = "1.7976931348623157e308";
    auto isTokenChar = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
               c == '+' || c == '-';
    };
    std::string out;
    out.reserve(text.size() + 16);
    bool inString = false;
    size_t badBytes = 0;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            size_t n = Utf8Length(text, i);
            if (n == 0) {
                out += "\xEF\xBF\xBD";
                ++badBytes;
                ++i;
            } else {
                out.append(text.substr(i, n));
                i += n;
            }
            continue;
        }
        if (inString) {
            out += c;
            ++i;
            if (c == '\\' && i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) out += text[i++];
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        if (c != '-' && c != '+' && c != 'N' && c != 'I' && !(c >= '0' && c <= '9')) {
            out += c;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && isTokenChar(text[end])) ++end;
        std::string_view token = text.substr(i, end - i);
        std::string_view body = token;
        bool negative = body.front() == '-';
        if (negative || body.front() == '+') body.remove_prefix(1);
        std::string shown(token.substr(0, 40));
        if (body == "NaN") {
            out += "null";
            notes.push_back(fmt::format("{} is not a number; read as a value of the wrong type", shown));
        } else if (body == "Infinity" ||
                   (token.front() != '+' && std::isinf(std::strtod(std::string(token).c_str(), nullptr)))) {
            if (negative) out += '-';
            out += kMax;
            notes.push_back(fmt::format("{} is not a finite number; read as out of range", shown));
        } else {
            out.append(token);
        }
        i = end;
    }
    if (badBytes > 0)
        notes.push_back(fmt::format("{} byte(s) that are not UTF-8 were replaced by U+FFFD", badBytes));
    return out;
}

// Parses text as JSON without throwing; a discarded value when it is not JSON or nests
// deeper than kMaxDepth. Text that strict JSON refuses is read once more after Mend. When
// notes is given, a line is added for each spot Mend changed and each member an object
// gives twice (the last one given is read, the others dropped).
inline Json Parse(std::string_view text, std::vector<std::string>* notes = nullptr) {
    if (TooDeep(text)) {
        Log::Warning("json: text nests deeper than {} levels; not read", kMaxDepth);
        return Json(Json::value_t::discarded);
    }
    std::vector<std::set<std::string, std::less<>>> open;  // the keys of each object being read
    std::vector<std::string> found;
    Json::parser_callback_t seeTwice = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            open.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            if (!open.empty()) open.pop_back();
        } else if (event == Json::parse_event_t::key && !open.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            if (!open.back().insert(key).second)
                found.push_back(fmt::format("\"{}\" is given more than once; the last one was read", key));
        }
        return true;
    };
    auto parse = [&](std::string_view t) {
        open.clear();
        found.clear();
        return notes ? Json::parse(t.begin(), t.end(), seeTwice, false)
                     : Json::parse(t.begin(), t.end(), nullptr, false);
    };
    Json j = parse(text);
    if (j.is_discarded()) {
        std::vector<std::string> mended;
        std::string fixed = Mend(text, mended);
        if (!mended.empty()) {
            j = parse(fixed);
            if (!j.is_discarded()) {
                for (const std::string& m : mended) Log::Warning("json: {}", m);
                if (notes) notes->insert(notes->end(), mended.begin(), mended.end());
            }
        }
    }
    if (notes && !j.is_discarded()) {
        for (const std::string& f : found) Log::Warning("json: {}", f);
        notes->insert(notes->end(), found.begin(), found.end());
    }
    return j;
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

// Reads the members of an object value into record, keeping fields it lacks. When faults
// is given, a line is added for each member that was adjusted, refused or dropped.
template <Record R>
bool ReadJsonValue(const Json& value, R& record, std::vector<std::string>* faults = nullptr) {
    if (!value.is_object()) return false;
    json_detail::ReadRecord(value, record, "", json_detail::Context{faults});
    return true;
}

// Reads JSON text into record (fields the text lacks keep their values); false, with
// record unchanged, when the text is not a JSON object. Faults as for ReadJsonValue.
template <Record R>
bool ReadJson(std::string_view text, R& record, std::vector<std::string>* faults = nullptr) {
    Json j = json_detail::Parse(text, faults);
    if (!j.is_object()) {
        if (!json_detail::IsBlank(text)) Log::Warning("json: text is not a JSON object");
        return false;
    }
    json_detail::ReadRecord(j, record, "", json_detail::Context{faults});
    return true;
}

// A record read from JSON text, starting from a default-constructed one; nothing when the
// text is not a JSON object. Faults as for ReadJsonValue.
template <Record R>
std::optional<R> FromJson(std::string_view text, std::vector<std::string>* faults = nullptr) {
    R record{};
    if (!ReadJson(text, record, faults)) return std::nullopt;
    return record;
}

}  // namespace reef
