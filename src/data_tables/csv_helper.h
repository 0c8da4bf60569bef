// The registry of named CSV tables and the mapper between table rows and records.
//
// Records declare their public fields with REEF_FIELDS; a field is filled from the column of
// the same name. The data files have names in row 0, type keywords ("int", "float",
// "string") in row 1 and one record per row from row 2, the first cell being the row's ID.
#pragma once

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data_tables/csv_field.h"
#include "data_tables/csv_table.h"
#include "platform/core/log.h"
#include "platform/core/record.h"

namespace BrinUtils::EasyCSV {

class CsvHelper {
  public:
    // Sets the parse separator of every table.
    static void Init(char16_t separator = u',');
    // Builds a table from text and registers it under csvName, replacing any table of that name.
    static std::shared_ptr<CsvTable> Create(std::string_view csvName, std::string_view data = {},
                                            bool resolveColumnName = true,
                                            bool firstColumnIsID = true);
    // Whether a table of that name is registered.
    static bool Contains(std::string_view csvName);
    // The registered table, or null.
    static std::shared_ptr<CsvTable> Get(std::string_view csvName);
    // Empties the registry.
    static void Clear();

    // A new record filled from one row; defaults for an unknown table or a row outside it.
    template <reef::Record T>
    static T PaddingData(std::string_view csvName, int32_t row) {
        auto table = Get(csvName);
        return table ? Fill<T>(*table, row) : T{};
    }
    // The same for the row whose ID is `id`.
    template <reef::Record T>
    static T PaddingData(std::string_view csvName, std::string_view id) {
        auto table = Get(csvName);
        return table ? Fill<T>(*table, table->GetRowByID(id)) : T{};
    }
    // One record per row from startRow to the last row (blank rows give defaults).
    template <reef::Record T>
    static std::vector<T> ConvertToList(std::string_view csvName, int32_t startRow = 2) {
        std::vector<T> list;
        auto table = Get(csvName);
        if (!table) return list;
        for (int32_t r = startRow; r < table->RowCount(); ++r) list.push_back(Fill<T>(*table, r));
        return list;
    }
    // The same, keyed by each row's first cell. Of rows sharing a key the last one stays
    // (as with row IDs), and the clash is logged as a warning.
    template <reef::Record T>
    static std::map<std::string, T, std::less<>> ConvertToDictionary(std::string_view csvName,
                                                                     int32_t startRow = 2) {
        std::map<std::string, T, std::less<>> dict;
        auto table = Get(csvName);
        if (!table) return dict;
        for (int32_t r = startRow; r < table->RowCount(); ++r) {
            auto [it, added] = dict.insert_or_assign(table->Read(r, 0), Fill<T>(*table, r));
            if (!added)
                reef::Log::Warning("Csv duplicate key {0} in {1}, row {2} replaces it", it->first,
                                   csvName, r);
        }
        return dict;
    }

    // Records as CSV text: field names, type keywords, then one line per record, lines
    // joined by "\r\n" (no break after the last). Only int, float and string fields are
    // written; fields named in filterString (names separated by ",", ";", "|" or spaces)
    // and strings without a value are left out. The header comes from the first record.
    template <reef::Record T>
    static std::string ConvertToCsvString(const std::vector<T>& listData,
                                          std::string_view split = ",",
                                          std::string_view filterString = {}) {
        if (listData.empty()) return "";
        std::string out = ConvertToCsvStringLineFields(listData.front(), split, filterString);
        for (const T& record : listData) {
            out += "\r\n";
            out += ConvertToCsvStringLineValue(record, split, filterString);
        }
        return out;
    }

    // Whether the text fits the record type: at least three lines (cut at carriage returns)
    // and every int, float and string field named in the first line. Names are found as
    // substrings, ignoring ASCII case ("fishId" holds "id"): a loose check of the layout. On
    // failure the reason is "数据数量不够" (not enough data) or "缺少字段" followed by the missing
    // field.
    template <reef::Record T>
    static bool IsCsvStringValid(std::string_view csvData, std::string& ErrorReason) {
        size_t pieces = 1;
        for (char c : csvData) pieces += c == '\r';
        if (pieces < 3) {
            ErrorReason = "数据数量不够";
            return false;
        }
        const std::string_view names = csvData.substr(0, csvData.find('\r'));
        bool ok = true;
        ErrorReason.clear();
        reef::ForEachFieldDef<T>([&](const auto& fd) {
            using M = typename std::decay_t<decltype(fd)>::Type;
            if (!ok || detail::CsvField<M>::kKeyword == nullptr) return;
            if (!ContainsIgnoreCase(names, fd.name)) {
                ErrorReason = "缺少字段" + std::string(fd.name);
                ok = false;
            }
        });
        return ok;
    }

  private:
    template <reef::Record T>
    static T Fill(const CsvTable& table, int32_t row) {
        T record{};
        if (row < 0 || row > table.RowCount()) return record;
        reef::ForEachField(record, [&](std::string_view name, auto& field) {
            using M = std::decay_t<decltype(field)>;
            const std::string& text = table.Read(row, name);
            if (text.empty()) return;
            M value = field;
            if (detail::CsvField<M>::Parse(text, value)) {
                field = std::move(value);
                return;
            }
            reef::Log::Error("Csv padding data error! {0}",
                             fmt::format("{}[{}].{}: \"{}\" is not {}", table.Name(), row, name,
                                         text, detail::CsvField<M>::kTypeName));
        });
        return record;
    }

    // Whether `text` holds `part`, ASCII letters compared without case.
    static bool ContainsIgnoreCase(std::string_view text, std::string_view part);
    // Whether a field name is listed in the filter.
    static bool IsFiltered(std::string_view filterString, std::string_view name);
    // Quotes a value holding the separator, a quote or a line break (quotes doubled), so
    // that the written text always reads back to the same cells.
    static std::string EscapeValue(std::string text, std::string_view split);

    // Calls f(name, keyword, text) for every field the writer keeps.
    template <reef::Record T, class F>
    static void ForEachWrittenField(const T& obj, std::string_view filterString, F&& f) {
        reef::ForEachFieldDef<T>([&](const auto& fd) {
            using M = typename std::decay_t<decltype(fd)>::Type;
            if constexpr (detail::CsvField<M>::kKeyword != nullptr) {
                if (IsFiltered(filterString, fd.name)) return;
                std::optional<std::string> text = detail::CsvField<M>::Text(obj.*(fd.member));
                if (text) f(fd.name, detail::CsvField<M>::kKeyword, *text);
            }
        });
    }

    template <reef::Record T>
    static std::string ConvertToCsvStringLineFields(const T& obj, std::string_view split,
                                                    std::string_view filterString) {
        std::string names, keywords;
        ForEachWrittenField(obj, filterString,
                            [&](std::string_view name, const char* keyword, const std::string&) {
                                if (!names.empty()) {
                                    names += split;
                                    keywords += split;
                                }
                                names += name;
                                keywords += keyword;
                            });
        return names + "\r\n" + keywords;
    }

    template <reef::Record T>
    static std::string ConvertToCsvStringLineValue(const T& obj, std::string_view split,
                                                   std::string_view filterString) {
        std::string line;
        bool first = true;
        ForEachWrittenField(obj, filterString,
                            [&](std::string_view, const char*, const std::string& text) {
                                if (!first) line += split;
                                first = false;
                                line += EscapeValue(text, split);
                            });
        return line;
    }
};

}  // namespace BrinUtils::EasyCSV
