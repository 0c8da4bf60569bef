// Records: plain structs that list their public fields once, in declaration order.
// Serializers (JSON records, CSV mapping) walk that list instead of repeating it.
//
//   struct Point {
//       int x = 0;
//       int y = 0;
//       REEF_FIELDS(Point, x, y)
//   };
#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>

namespace reef {

// One declared field: its name and the member it stands for.
template <class C, class M>
struct FieldDef {
    using Class = C;
    using Type = M;
    std::string_view name;
    M C::*member;
};

template <class C, class M>
constexpr FieldDef<C, M> Field(std::string_view name, M C::*member) {
    return {name, member};
}

template <class... F>
constexpr auto MakeFields(int, F... fields) {
    return std::make_tuple(fields...);
}

template <class R>
concept Record = requires { R::Fields(); };

// Calls f(name, member reference) for each field of r, in declaration order.
template <Record R, class F>
void ForEachField(R& r, F&& f) {
    std::apply([&](const auto&... fd) { (f(fd.name, r.*(fd.member)), ...); }, R::Fields());
}

// Calls f(fieldDef) for each field of R, in declaration order (no instance needed).
template <Record R, class F>
void ForEachFieldDef(F&& f) {
    std::apply([&](const auto&... fd) { (f(fd), ...); }, R::Fields());
}

template <Record R>
constexpr std::size_t FieldCount() {
    return std::tuple_size_v<decltype(R::Fields())>;
}

}  // namespace reef

#define REEF_DETAIL_PARENS ()
#define REEF_DETAIL_EXPAND(...) \
    REEF_DETAIL_EXPAND3(REEF_DETAIL_EXPAND3(REEF_DETAIL_EXPAND3(REEF_DETAIL_EXPAND3(__VA_ARGS__))))
#define REEF_DETAIL_EXPAND3(...) \
    REEF_DETAIL_EXPAND2(REEF_DETAIL_EXPAND2(REEF_DETAIL_EXPAND2(REEF_DETAIL_EXPAND2(__VA_ARGS__))))
#define REEF_DETAIL_EXPAND2(...) \
    REEF_DETAIL_EXPAND1(REEF_DETAIL_EXPAND1(REEF_DETAIL_EXPAND1(REEF_DETAIL_EXPAND1(__VA_ARGS__))))
#define REEF_DETAIL_EXPAND1(...) __VA_ARGS__
#define REEF_DETAIL_FOR_EACH(m, T, ...) \
    __VA_OPT__(REEF_DETAIL_EXPAND(REEF_DETAIL_FOR_EACH_HELPER(m, T, __VA_ARGS__)))
#define REEF_DETAIL_FOR_EACH_HELPER(m, T, a1, ...) \
    m(T, a1) __VA_OPT__(REEF_DETAIL_FOR_EACH_AGAIN REEF_DETAIL_PARENS(m, T, __VA_ARGS__))
#define REEF_DETAIL_FOR_EACH_AGAIN() REEF_DETAIL_FOR_EACH_HELPER
#define REEF_DETAIL_FIELD(T, f) , ::reef::Field(#f, &T::f)

// Declares the record's fields, in order, by member name (up to 64 fields).
#define REEF_FIELDS(T, ...)                                                         \
    static constexpr auto Fields() {                                                \
        return ::reef::MakeFields(0 REEF_DETAIL_FOR_EACH(REEF_DETAIL_FIELD, T, __VA_ARGS__)); \
    }
