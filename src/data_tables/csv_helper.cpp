/*
 * Keeps one process-wide map from name to table and holds the text helpers behind the header's
 * record templates. Those templates look a table up by name, so Create has to run before them; for
 * an unknown name they return defaults or an empty result.
 */
#include "data_tables/csv_helper.h"

#include <algorithm>

namespace BrinUtils::EasyCSV {
namespace {

using Registry = std::map<std::string, std::shared_ptr<CsvTable>, std::less<>>;

// Made on first use so that tables registered during static initialisation are safe.
Registry& TableDict() {
    static Registry tableDict;
    return tableDict;
}

bool IsFilterSeparator(char c) { return c == ',' || c == ';' || c == '|' || c == ' ' || c == '\t'; }

}  // namespace

void CsvHelper::Init(char16_t separator) { CsvTable::Init(separator); }

std::shared_ptr<CsvTable> CsvHelper::Create(std::string_view csvName, std::string_view data,
                                            bool resolveColumnName, bool firstColumnIsID) {
    auto table = std::make_shared<CsvTable>(csvName, data, resolveColumnName, firstColumnIsID);
    // A replaced table stays alive for callers that still hold its pointer; only later lookups see
    // the new one.
    TableDict().insert_or_assign(std::string(csvName), table);
    return table;
}

bool CsvHelper::Contains(std::string_view csvName) {
    return TableDict().find(csvName) != TableDict().end();
}

std::shared_ptr<CsvTable> CsvHelper::Get(std::string_view csvName) {
    auto it = TableDict().find(csvName);
    return it == TableDict().end() ? nullptr : it->second;
}

void CsvHelper::Clear() { TableDict().clear(); }

bool CsvHelper::ContainsIgnoreCase(std::string_view text, std::string_view part) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    // An empty part counts as found even in an empty text, where the search returns the end.
    return it != text.end() || part.empty();
}

bool CsvHelper::IsFiltered(std::string_view filterString, std::string_view name) {
    size_t i = 0;
    while (i < filterString.size()) {
        while (i < filterString.size() && IsFilterSeparator(filterString[i])) ++i;
        size_t start = i;
        while (i < filterString.size() && !IsFilterSeparator(filterString[i])) ++i;
        // Whole names are compared, with case: "id;name" filters id but not fishId.
        if (i > start && filterString.substr(start, i - start) == name) return true;
    }
    return false;
}

std::string CsvHelper::EscapeValue(std::string text, std::string_view split) {
    // An empty separator would be found at position 0 of every text and force quotes on all
    // values, hence the check.
    const bool quote = text.find_first_of("\"\r\n") != std::string::npos ||
                       (!split.empty() && text.find(split) != std::string::npos);
    if (!quote) return text;
    std::string out = "\"";
    for (char c : text) {
        // Doubling the inner quote turns a"b into "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace BrinUtils::EasyCSV
