/*
 * Turns CSV text into a grid of strings, reads and edits its cells, and writes the grid back as
 * text. Text enters through Append or InsertData, which hand it to GetDataList; that notes the
 * line break and runs CsvParser, and the new rows then go through ResolveRowID. Access by ID or
 * column name is first reduced to indices, with -1 for a miss, and ends in the index-based Read or
 * Write, which turn negative indices away. The parse separator is shared by all tables, while the
 * line break and the scratch buffer belong to one table.
 */
#include "data_tables/csv_table.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/core/log.h"

namespace BrinUtils::EasyCSV {
namespace {

// Read returns a reference, so a miss needs a string that outlives the call.
const std::string kEmpty;

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// UTF-8 bytes of one UTF-16 unit (not a surrogate); returns how many.
int EncodeUtf8(char16_t c, char out[3]) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    // Two bytes carry 11 bits: U+00A7 gives 0xC0 | 2 and 0x80 | 0x27, that is C2 A7.
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    // Three bytes carry all 16 bits: U+3001 becomes E3 80 81.
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
}

// The separator as UTF-8 text; a surrogate (no character on its own) falls back to ",".
std::string SeparatorText(char16_t c) {
    char bytes[3];
    int n = EncodeUtf8(IsSurrogate(c) ? CsvTable::DEFAULT_SEPARATOR : c, bytes);
    return std::string(bytes, n);
}

// A -1 from a failed lookup fails the first test, so callers can pass it on unchecked.
bool InGrid(const CsvTable::Grid& g, int32_t row) {
    return row >= 0 && row < static_cast<int32_t>(g.size());
}

// Builds rows from CSV text in one pass. Text between the special bytes (quote, CR, LF and
// the separator's first byte) is taken in runs; a cell that is one unbroken run of the
// input becomes its string directly, other cells are pieced together in `scratch`.
class CsvParser {
  public:
    // `separator` must hold at least one byte, since sep_[0] is read below; SeparatorText
    // guarantees that. The parser keeps only views of the text and the separator, so both must
    // outlive it.
    CsvParser(std::string_view text, std::string_view separator, std::string& scratch)
        : p_(text.data()), end_(text.data() + text.size()), sep_(separator), scratch_(scratch) {
        special_.fill(false);
        // The index goes through unsigned char because plain char may be signed, and UTF-8 bytes
        // from 0x80 up would then index before the array.
        special_[static_cast<unsigned char>('"')] = true;
        special_[static_cast<unsigned char>('\r')] = true;
        special_[static_cast<unsigned char>('\n')] = true;
        special_[static_cast<unsigned char>(sep_[0])] = true;
        scratch_.clear();
    }

    // Alternates between text inside and outside quotes until the input ends, adding finished rows
    // to `out` and leaving those already there alone. For the cell "b""c" the first quote opens
    // silently, b is taken, the second quote closes, the third is kept as text and reopens, c is
    // taken and the last quote closes, which gives b"c.
    void Run(CsvTable::Grid& out) {
        out_ = &out;
        while (p_ < end_) {
            if (inside_) {
                // Inside quotes only another quote matters, so separators and line breaks are
                // taken as text. If none follows, the rest of the input belongs to this cell.
                const void* q = std::memchr(p_, '"', end_ - p_);
                const char* stop = q ? static_cast<const char*>(q) : end_;
                Take(p_, stop);
                p_ = stop;
                if (q) {
                    ++p_;  // a closing quote (or the first of a doubled pair) is dropped
                    inside_ = false;
                }
                continue;
            }
            const char* s = p_;
            while (s < end_ && !special_[static_cast<unsigned char>(*s)]) ++s;
            Take(p_, s);
            p_ = s;
            if (p_ == end_) break;
            const char c = *p_;
            if (c == '"') {
                // The first quote of a cell opens quotes silently; a quote right after a
                // closing one is a literal quote and reopens them.
                if (quotes_ > 0) Take(p_, p_ + 1);
                ++quotes_;
                inside_ = true;
                ++p_;
            } else if (c == '\n' || c == '\r') {
                ++p_;
                // CRLF is one break; without this skip, the LF would end a second row holding one
                // empty cell.
                if (c == '\r' && p_ < end_ && *p_ == '\n') ++p_;
                EndRow();
            } else if (static_cast<size_t>(end_ - p_) >= sep_.size() &&
                       std::memcmp(p_, sep_.data(), sep_.size()) == 0) {
                p_ += sep_.size();
                EndCell();
            } else {
                // With the separator U+00A7 (C2 A7), the character C2 A9 stops here at C2. That
                // byte is taken as text, and A9 then extends the same run.
                Take(p_, p_ + 1);  // first byte of another character than the separator
                ++p_;
            }
        }
        // A last line without a line break still counts when it holds anything; only a
        // line break at the very end adds no row.
        if (runLen_ > 0 || !scratch_.empty() || !row_.empty() || quotes_ > 0) EndRow();
    }

  private:
    // Appends input text [b, e) to the current cell.
    void Take(const char* b, const char* e) {
        // After the closing quote of "ab", the next take is often empty and starts one byte beyond
        // the run; going on would copy the run to scratch_ for nothing.
        if (b == e) return;
        // Text that touches the run extends it, and the first text of a cell starts it. A gap,
        // such as a dropped quote, moves everything to scratch_; from then on runLen_ stays 0
        // until the cell ends, which keeps the pieces in order.
        if (runLen_ > 0 && run_ + runLen_ == b) {
            runLen_ += e - b;
        } else if (runLen_ == 0 && scratch_.empty()) {
            run_ = b;
            runLen_ = e - b;
        } else {
            if (runLen_ > 0) scratch_.append(run_, runLen_);
            runLen_ = 0;
            scratch_.append(b, e - b);
        }
    }
    void EndCell() {
        if (scratch_.empty()) {
            if (runLen_ > 0)
                row_.emplace_back(run_, runLen_);
            else
                row_.emplace_back();
        } else {
            if (runLen_ > 0) scratch_.append(run_, runLen_);
            row_.emplace_back(scratch_);
            scratch_.clear();
        }
        runLen_ = 0;
        // Otherwise the first quote of the next cell would count as a literal one.
        quotes_ = 0;
    }
    // Ending the open cell first means that a blank line becomes a row with one empty cell, not a
    // row without cells.
    void EndRow() {
        EndCell();
        const size_t width = row_.size();
        out_->push_back(std::move(row_));
        // A moved-from vector has no promised content, so the next row starts from a fresh one.
        row_ = CsvTable::Row();
        row_.reserve(width);  // rows of one table tend to have one width
    }

    const char* p_;
    const char* end_;
    std::string_view sep_;
    std::string& scratch_;
    // True for the bytes that end a run outside quotes.
    std::array<bool, 256> special_;
    CsvTable::Grid* out_ = nullptr;
    CsvTable::Row row_;
    const char* run_ = nullptr;  // the cell's text still in the input
    size_t runLen_ = 0;
    int quotes_ = 0;  // quotes seen in this cell (only 0 versus more matters)
    bool inside_ = false;
};

// Appends a cell, quoted when it holds the separator, a quote or a line break.
void WriteCell(std::string& out, const std::string& cell, std::string_view sep) {
    const bool quote =
        cell.find_first_of("\"\r\n") != std::string::npos || cell.find(sep) != std::string::npos;
    if (!quote) {
        out += cell;
        return;
    }
    out += '"';
    for (char c : cell) {
        // a"b is written as "a""b", which CsvParser reads back as a"b.
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

CsvTable::CsvTable(std::string_view name, std::string_view data, bool resolveColumnName,
                   bool firstColumnIsID)
    : m_Name(name), m_FirstColumnIsID(firstColumnIsID), m_ResolveColumnName(resolveColumnName) {
    columnNameDict.reserve(DEFAULT_COLUMN_COUNT);
    Append(data);
    // Has to follow Append, because the names come from row 0 of the parsed grid.
    ResolveColumnName();
}

std::string_view CsvTable::GetLinkBreak(LineBreak lineBreak) {
    switch (lineBreak) {
        case LineBreak::CRLF:
            return CRLF;
        case LineBreak::LF:
            return "\n";
        case LineBreak::CR:
            return "\r";
        default:
            return "";
    }
}

void CsvTable::Init(char16_t separator) {
    if (IsSurrogate(separator)) {
        reef::Log::Error("Csv separator must be one character, not half of a pair: U+{0:04X}",
                         static_cast<unsigned>(separator));
        return;
    }
    // GetDataList reads this at each parse, so grids already built keep their cells. GetData
    // ignores it and uses its own argument.
    s_Separator = separator;
}

const std::string& CsvTable::Read(int32_t row, int32_t column) const {
    if (!InGrid(m_RawDataList, row) || column < 0) return kEmpty;
    const Row& r = m_RawDataList[row];
    // Rows may differ in length, so the column is checked against its own row.
    return column < static_cast<int32_t>(r.size()) ? r[column] : kEmpty;
}

const std::string& CsvTable::Read(int32_t row, std::string_view columnName) const {
    return Read(row, GetColumnByColumnName(columnName));
}

const std::string& CsvTable::Read(std::string_view id, std::string_view columnName) const {
    return Read(GetRowByID(id), columnName);
}

const std::string& CsvTable::Read(std::string_view id, int32_t column) const {
    return Read(GetRowByID(id), column);
}

int32_t CsvTable::GetRowByID(std::string_view id) const {
    // ResolveRowID fills the map whatever the flag says; the flag takes effect here.
    if (!m_FirstColumnIsID) return -1;
    auto it = rowIdDict.find(id);
    return it == rowIdDict.end() ? -1 : it->second;
}

int32_t CsvTable::GetColumnByColumnName(std::string_view columnName) const {
    if (columnName.empty()) return -1;
    auto it = columnNameDict.find(columnName);
    return it == columnNameDict.end() ? -1 : it->second;
}

void CsvTable::Write(int32_t row, int32_t column, std::string_view value) {
    if (row < 0 || column < 0) return;
    // In a table of 2 rows, writing "x" to (4, 3) adds rows 2, 3 and 4. Rows 2 and 3 stay without
    // cells, as reserve sets only capacity, and row 4 is resized to 4 cells.
    if (!value.empty()) {
        while (RowCount() <= row) m_RawDataList.emplace_back().reserve(DEFAULT_COLUMN_COUNT);
        Row& r = m_RawDataList[row];
        if (static_cast<int32_t>(r.size()) <= column) r.resize(column + 1);
        r[column] = value;
    } else if (InGrid(m_RawDataList, row) &&
               column < static_cast<int32_t>(m_RawDataList[row].size())) {
        m_RawDataList[row][column].clear();
    }
    ResolveRowID(row);
}

void CsvTable::Write(int32_t row, std::string_view columnName, std::string_view value) {
    int32_t column = GetColumnByColumnName(columnName);
    if (column != -1) Write(row, column, value);
}

// An unknown ID becomes row -1, which the index-based Write ignores, so it never adds a row.
void CsvTable::Write(std::string_view id, std::string_view columnName, std::string_view value) {
    Write(GetRowByID(id), columnName, value);
}

void CsvTable::Write(std::string_view id, int32_t column, std::string_view value) {
    Write(GetRowByID(id), column, value);
}

void CsvTable::Append(std::string_view data) { InsertData(RowCount(), data); }

void CsvTable::InsertData(int32_t row, std::string_view data) {
    if (data.empty()) return;
    row = std::clamp(row, 0, RowCount());
    if (row == RowCount()) {
        // Parse straight into the grid's end: no second list to move rows through.
        const int32_t first = RowCount();
        if (!GetDataList(data, m_RawDataList)) return;
        // The parser only adds at the end, so the rows from `first` on are the new ones.
        for (int32_t r = first; r < RowCount(); ++r) ResolveRowID(r);
        return;
    }
    Grid rows;
    if (!GetDataList(data, rows)) return;
    m_RawDataList.insert(m_RawDataList.begin() + row, std::make_move_iterator(rows.begin()),
                         std::make_move_iterator(rows.end()));
    // The insert moved the rows' contents out but left the outer list's length alone, so
    // rows.size() still counts the new rows.
    for (int32_t r = row; r < row + static_cast<int32_t>(rows.size()); ++r) ResolveRowID(r);
}

void CsvTable::RemoveValue(int32_t row, int32_t column) {
    if (!InGrid(m_RawDataList, row) || column < 0) return;
    Row& r = m_RawDataList[row];
    if (column < static_cast<int32_t>(r.size())) r.erase(r.begin() + column);
}

void CsvTable::RemoveValue(int32_t row, std::string_view columnName) {
    RemoveValue(row, GetColumnByColumnName(columnName));
}

void CsvTable::RemoveRow(int32_t row) {
    if (InGrid(m_RawDataList, row)) m_RawDataList.erase(m_RawDataList.begin() + row);
}

void CsvTable::RemoveColumn(int32_t column) {
    if (column < 0) return;
    for (Row& r : m_RawDataList)
        if (column < static_cast<int32_t>(r.size())) r.erase(r.begin() + column);
}

void CsvTable::RemoveColumn(std::string_view columnName) {
    // Forget the name first: `columnName` may view a cell this removal destroys.
    if (columnName.empty()) return;
    auto it = columnNameDict.find(columnName);
    if (it == columnNameDict.end()) return;
    // Copied out because the erase makes `it` invalid.
    const int32_t column = it->second;
    columnNameDict.erase(it);
    RemoveColumn(column);
}

// The start column applies to the first row only: from (1, 2), row 1 is searched from column 2 and
// row 2 from column 0. A match at `start` itself is returned, so a continued search must pass the
// last column plus one. An empty value matches stored empty cells, not the missing end of a short
// row.
CsvTableCoords CsvTable::FindValue(std::string_view value, CsvTableCoords start) const {
    int32_t row = std::clamp(start.row, 0, RowCount());
    int32_t column = std::max(start.column, 0);
    for (; row < RowCount(); ++row, column = 0) {
        const Row& r = m_RawDataList[row];
        for (int32_t c = column; c < static_cast<int32_t>(r.size()); ++c)
            if (r[c] == value) return {row, c};
    }
    return {};
}

std::string CsvTable::GetData(LineBreak lineBreak, char16_t separator) const {
    if (lineBreak == LineBreak::None) lineBreak = m_LineBreak;
    if (lineBreak == LineBreak::None) lineBreak = LineBreak::CRLF;
    const std::string_view br = GetLinkBreak(lineBreak);
    const std::string sep = SeparatorText(separator);
    // A first pass finds the padding width and the text size, so that the output seldom has to
    // grow.
    size_t width = 0, chars = 0;
    for (const Row& r : m_RawDataList) {
        width = std::max(width, r.size());
        for (const std::string& cell : r) chars += cell.size();
    }
    std::string out;
    // The added eighth of the text leaves room for quotes; it is an estimate, not a limit.
    out.reserve(chars + m_RawDataList.size() * (width * sep.size() + br.size()) + chars / 8);
    for (const Row& r : m_RawDataList) {
        for (size_t c = 0; c < width; ++c) {
            if (c < r.size() && !r[c].empty()) WriteCell(out, r[c], sep);
            out += sep;
        }
        // Each cell was followed by a separator, so the last one is cut: cells a and b at width 3
        // give "a,b,," and then "a,b,". At width 0 none was written, and there is nothing to cut.
        if (width > 0) out.resize(out.size() - sep.size());
        out += br;
    }
    return out;
}

bool CsvTable::GetDataList(std::string_view data, Grid& out) {
    if (data.empty()) return false;
    // Only the first text with a break decides. CRLF is looked for first because it also contains
    // a CR and an LF.
    if (m_LineBreak == LineBreak::None) {
        if (data.find(CRLF) != std::string_view::npos)
            m_LineBreak = LineBreak::CRLF;
        else if (data.find(CR) != std::string_view::npos)
            m_LineBreak = LineBreak::CR;
        else if (data.find(LF) != std::string_view::npos)
            m_LineBreak = LineBreak::LF;
    }
    // Needs a name of its own, as the parser holds only a view of it.
    const std::string sep = SeparatorText(s_Separator);
    CsvParser(data, sep, stringBuilder).Run(out);
    return true;
}

// For a repeated ID the row indexed last wins: with first cells A, B, A in rows 0 to 2, parsing
// leaves A at row 2. Rows with an empty first cell get no entry.
void CsvTable::ResolveRowID(int32_t row) {
    if (!InGrid(m_RawDataList, row)) return;
    const Row& r = m_RawDataList[row];
    if (r.empty() || r[0].empty()) return;
    auto it = rowIdDict.find(std::string_view(r[0]));
    if (it != rowIdDict.end())
        it->second = row;
    else
        rowIdDict.emplace(r[0], row);
}

// Row 0 stays in the grid as an ordinary row. For a repeated name the last column wins:
// "id,name,name" maps name to column 2. Empty names are skipped, matching the lookup, which
// answers -1 for them.
void CsvTable::ResolveColumnName() {
    if (!m_ResolveColumnName || m_RawDataList.empty()) return;
    const Row& names = m_RawDataList[0];
    for (int32_t c = 0; c < static_cast<int32_t>(names.size()); ++c)
        if (!names[c].empty()) columnNameDict.insert_or_assign(names[c], c);
}

}  // namespace BrinUtils::EasyCSV
