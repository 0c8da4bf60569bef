// One comma-separated text table held in memory as a grid of strings.
//
// Cells are addressed by (row, column), by column name (from row 0) or by row ID (the first
// cell of a row). A cell that does not exist reads as "". Any text parses into some grid;
// nothing here fails or throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace BrinUtils::EasyCSV {

// A cell position; (-1, -1) means "not found".
struct CsvTableCoords {
    int32_t row = -1;
    int32_t column = -1;

    CsvTableCoords() = default;
    CsvTableCoords(int32_t row, int32_t column) : row(row), column(column) {}
    void Set(int32_t r, int32_t c) {
        row = r;
        column = c;
    }
    bool operator==(const CsvTableCoords&) const = default;
};

class CsvTable {
  public:
    static constexpr char16_t DEFAULT_SEPARATOR = u',';
    static constexpr char ESCAPE_CHAR = '"';
    static constexpr char CR = '\r';
    static constexpr char LF = '\n';
    static constexpr std::string_view CRLF = "\r\n";
    static constexpr int32_t DEFAULT_COLUMN_COUNT = 50;
    static constexpr int32_t DEFAULT_ROW_COUNT = 999;

    enum class LineBreak : int32_t { None = 0, CRLF = 1, LF = 2, CR = 3 };

    using Row = std::vector<std::string>;
    using Grid = std::vector<Row>;

    // Parses `data` into the grid; with resolveColumnName, row 0 then names the columns.
    explicit CsvTable(std::string_view name, std::string_view data = {},
                      bool resolveColumnName = true, bool firstColumnIsID = true);

    // The text of a line break ("" for None).
    static std::string_view GetLinkBreak(LineBreak lineBreak);
    // Sets the separator every later parse of every table splits cells on (kit internal:
    // CsvHelper::Init is the public way). A UTF-16 surrogate is refused.
    static void Init(char16_t separator);
    // The shared parse separator.
    static char16_t Separator() { return s_Separator; }

    // Cell text; "" when either index is outside the grid. Valid until the table changes.
    const std::string& Read(int32_t row, int32_t column) const;
    // Cell in the named column; "" for an empty or unknown name or a missing cell.
    const std::string& Read(int32_t row, std::string_view columnName) const;
    // Read(GetRowByID(id), columnName).
    const std::string& Read(std::string_view id, std::string_view columnName) const;
    // Read(GetRowByID(id), column).
    const std::string& Read(std::string_view id, int32_t column) const;
    // Row index of the ID; -1 when unknown or when the first column is not an ID column.
    int32_t GetRowByID(std::string_view id) const;

    // Sets a cell. A non-empty value grows the grid to reach it; an empty value only
    // clears an existing cell. Negative indices do nothing.
    void Write(int32_t row, int32_t column, std::string_view value);
    // Writes into the named column; nothing when the name is unknown.
    void Write(int32_t row, std::string_view columnName, std::string_view value);
    // Write(GetRowByID(id), columnName, value).
    void Write(std::string_view id, std::string_view columnName, std::string_view value);
    // Write(GetRowByID(id), column, value).
    void Write(std::string_view id, int32_t column, std::string_view value);

    // Parses text and adds its rows at the end.
    void Append(std::string_view data);
    // Parses text and inserts its rows before `row` (clamped to 0…RowCount).
    void InsertData(int32_t row, std::string_view data);

    // Removes one cell; the cells to its right move one column left.
    void RemoveValue(int32_t row, int32_t column);
    // Removes one cell of the named column.
    void RemoveValue(int32_t row, std::string_view columnName);
    // Removes one row when the index is inside the grid.
    void RemoveRow(int32_t row);
    // Removes that cell from every row long enough to have it.
    void RemoveColumn(int32_t column);
    // Removes the named column and forgets its name.
    void RemoveColumn(std::string_view columnName);

    // First cell equal to `value` at or after `start` (row by row); (-1, -1) when none.
    CsvTableCoords FindValue(std::string_view value, CsvTableCoords start) const;
    CsvTableCoords FindValue(std::string_view value) const { return FindValue(value, {0, 0}); }

    // The grid as text: every line holds as many cells as the longest row and ends with the
    // line break (lineBreak, else the one found when parsing, else CRLF). Cells holding the
    // separator, a quote or a line break are quoted, quotes doubled.
    std::string GetData(LineBreak lineBreak = LineBreak::None,
                        char16_t separator = DEFAULT_SEPARATOR) const;

    int32_t RowCount() const { return static_cast<int32_t>(m_RawDataList.size()); }
    const std::string& Name() const { return m_Name; }
    // The live grid.
    Grid& RawDataList() { return m_RawDataList; }
    const Grid& RawDataList() const { return m_RawDataList; }
    // The line break found in the first parsed text that had one.
    LineBreak GetLineBreak() const { return m_LineBreak; }

  private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using IndexMap = std::unordered_map<std::string, int32_t, TextHash, std::equal_to<>>;

    // Parses text into rows; false (and no rows) for empty text.
    bool GetDataList(std::string_view data, Grid& out);
    // Indexes one row's ID (its first cell, when not empty).
    void ResolveRowID(int32_t row);
    // Maps the names of row 0 to their columns.
    void ResolveColumnName();
    // Column of a name; -1 for an empty or unknown name.
    int32_t GetColumnByColumnName(std::string_view columnName) const;

    static inline char16_t s_Separator = DEFAULT_SEPARATOR;

    LineBreak m_LineBreak = LineBreak::None;
    std::string m_Name;
    Grid m_RawDataList;
    std::string stringBuilder;  // scratch for cells pieced together around quotes
    IndexMap columnNameDict;
    IndexMap rowIdDict;
    bool m_FirstColumnIsID;
    bool m_ResolveColumnName;
};

}  // namespace BrinUtils::EasyCSV
