// Helpers shared by the CSV fuzz targets.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data_tables/csv_table.h"

namespace fuzz_csv {

// Separators worth exercising, the last a three-byte UTF-8 character.
constexpr char16_t kSeparators[] = {u',', u';', u'\t', u'|', u'，'};

// Takes the first byte as a choice of separator and line break; the rest is the text.
struct Input {
    char16_t separator = u',';
    BrinUtils::EasyCSV::CsvTable::LineBreak lineBreak{};
    std::string_view text;
};

inline Input Split(const uint8_t* data, size_t size) {
    Input in;
    if (size == 0) return in;
    in.separator = kSeparators[data[0] % 5];
    in.lineBreak = static_cast<BrinUtils::EasyCSV::CsvTable::LineBreak>((data[0] / 5) % 4);
    in.text = std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1);
    return in;
}

// A broken invariant: stop so the fuzzer keeps the input.
inline void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace fuzz_csv
