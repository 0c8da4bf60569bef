#include "platform/services/settings_salvage.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace reef {
namespace {

using Bytes = std::string;
// Far beyond any settings store: a larger file is not read into memory whole.
constexpr size_t kMaxFile = size_t{256} << 20;

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    Bytes out;
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        out.append(buf, static_cast<size_t>(in.gcount()));
        if (out.size() > kMaxFile) return {};
    }
    return out;
}

uint32_t Be(std::string_view b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// A SQLite varint at b[at]; false when it runs past end.
bool Varint(std::string_view b, size_t& at, size_t end, uint64_t& out) {
    out = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) return false;
        auto c = static_cast<unsigned char>(b[at++]);
        if (i == 8) {
            out = (out << 8) | c;
            return true;
        }
        out = (out << 7) | (c & 0x7Fu);
        if (!(c & 0x80u)) return true;
    }
    return true;
}

size_t SerialSize(uint64_t st) {
    static constexpr size_t kFixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (st < 10) return kFixed[st];
    if (st < 12) return SIZE_MAX;  // reserved
    return static_cast<size_t>((st - (st % 2 ? 13 : 12)) / 2);
}

bool IsPageSize(uint32_t ps) { return ps >= 512 && ps <= 65536 && (ps & (ps - 1)) == 0; }

struct Column {
    uint64_t serial;
    std::string_view bytes;
};

// The columns of one record (its payload, wholly at b[at, end)); nothing when it is not a
// well-formed record.
std::optional<std::vector<Column>> ParseRecord(std::string_view b, size_t at, size_t end) {
    uint64_t headerSize = 0;
    size_t start = at;
    if (!Varint(b, at, end, headerSize) || headerSize < 2 || start + headerSize > end) return std::nullopt;
    std::vector<Column> cols;
    size_t body = start + static_cast<size_t>(headerSize);
    while (at < start + headerSize) {
        uint64_t st = 0;
        if (!Varint(b, at, start + headerSize, st)) return std::nullopt;
        size_t n = SerialSize(st);
        if (n == SIZE_MAX || body + n > end) return std::nullopt;
        cols.push_back({st, b.substr(body, n)});
        body += n;
        if (cols.size() > 16) return std::nullopt;
    }
    return cols;
}

bool IsText(const Column& c) { return c.serial >= 13 && c.serial % 2 == 1; }

int64_t IntOf(const Column& c) {
    if (c.serial == 8 || c.serial == 9) return c.serial == 9;
    uint64_t raw = 0;
    for (char ch : c.bytes) raw = (raw << 8) | static_cast<unsigned char>(ch);
    int shift = 64 - static_cast<int>(c.bytes.size()) * 8;
    return c.bytes.empty() ? 0 : static_cast<int64_t>(raw << shift) >> shift;  // sign-extended
}

// A row of the settings table; nothing when the record is not one.
std::optional<std::pair<std::string, SettingValue>> ReadRow(const std::vector<Column>& cols) {
    if (cols.size() != 3 || !IsText(cols[0]) || !IsText(cols[1])) return std::nullopt;
    std::string_view type = cols[1].bytes;
    if (type != "int" && type != "float" && type != "string") return std::nullopt;
    const Column& v = cols[2];
    SettingValue value;
    if ((v.serial >= 1 && v.serial <= 6) || v.serial == 8 || v.serial == 9) {
        int64_t n = IntOf(v);
        value = type == "float" ? SettingValue(static_cast<double>(n)) : SettingValue(n);
    } else if (v.serial == 7) {
        uint64_t raw = static_cast<uint64_t>(IntOf(v));
        double d;
        std::memcpy(&d, &raw, sizeof d);
        value = d;
    } else if (v.serial >= 12) {
        value = std::string(v.bytes);
    } else {
        return std::nullopt;  // NULL: the table refuses it
    }
    return std::make_pair(std::string(cols[0].bytes), std::move(value));
}

// Calls f with the record of each cell of a table leaf page whose payload lies within it;
// returns false when the page is not a table leaf.
template <class F>
bool ForEachLeafRecord(std::string_view page, size_t headerAt, F&& f) {
    size_t ps = page.size();
    if (headerAt + 8 > ps || static_cast<unsigned char>(page[headerAt]) != 0x0D) return false;
    size_t cells = Be(page, headerAt + 3, 2);
    if (headerAt + 8 + cells * 2 > ps) return false;
    // Payloads longer than this spill onto overflow pages (usable size less 35).
    const size_t maxLocal = ps - 35;
    for (size_t c = 0; c < cells; ++c) {
        size_t at = Be(page, headerAt + 8 + c * 2, 2);
        if (at < headerAt + 8 || at >= ps) continue;
        uint64_t payload = 0, rowid = 0;
        if (!Varint(page, at, ps, payload) || !Varint(page, at, ps, rowid)) continue;
        if (payload > maxLocal || at + payload > ps) continue;
        if (auto cols = ParseRecord(page, at, at + static_cast<size_t>(payload))) f(*cols);
    }
    return true;
}

using Pages = std::map<uint32_t, std::string_view>;  // page number (1-based) → its latest whole copy

void ReadLeaf(std::string_view page, size_t headerAt, std::map<std::string, SettingValue, std::less<>>& rows) {
    ForEachLeafRecord(page, headerAt, [&](const std::vector<Column>& cols) {
        if (auto row = ReadRow(cols)) rows.insert_or_assign(std::move(row->first), std::move(row->second));
    });
}

// The settings table's root page, from the schema table on page 1; 0 when it is not there.
uint32_t SettingsRoot(const Pages& pages) {
    auto first = pages.find(1);
    if (first == pages.end()) return 0;
    uint32_t root = 0;
    ForEachLeafRecord(first->second, 100, [&](const std::vector<Column>& cols) {
        // type, name, tbl_name, rootpage, sql
        if (cols.size() == 5 && IsText(cols[0]) && cols[0].bytes == "table" && IsText(cols[1]) &&
            cols[1].bytes == "settings" && cols[3].serial >= 1 && cols[3].serial <= 6)
            root = static_cast<uint32_t>(IntOf(cols[3]));
    });
    return root;
}

// Walks the table's tree from its root: only pages it reaches hold live rows (a freed page
// keeps its old rows). Pages that are gone (a cut file) are passed over.
void Walk(const Pages& pages, uint32_t n, int depth, std::set<uint32_t>& seen,
          std::map<std::string, SettingValue, std::less<>>& rows) {
    // A real tree of a settings table is a few levels deep; deeper is damage.
    if (depth > 20 || !seen.insert(n).second) return;
    auto it = pages.find(n);
    if (it == pages.end()) return;
    std::string_view page = it->second;
    size_t h = n == 1 ? 100 : 0;
    auto type = static_cast<unsigned char>(page[h]);
    if (type == 0x0D) {
        ReadLeaf(page, h, rows);
        return;
    }
    if (type != 0x05 || h + 12 > page.size()) return;
    size_t cells = Be(page, h + 3, 2);
    if (h + 12 + cells * 2 > page.size()) return;
    for (size_t c = 0; c < cells; ++c) {
        size_t at = Be(page, h + 12 + c * 2, 2);
        if (at + 4 <= page.size()) Walk(pages, Be(page, at, 4), depth + 1, seen, rows);
    }
    Walk(pages, Be(page, h + 8, 4), depth + 1, seen, rows);
}

// How many whole pages of this size look like b-tree pages (the header gives no size).
size_t Score(std::string_view file, uint32_t ps) {
    size_t score = 0;
    for (size_t at = ps; at + ps <= file.size(); at += ps) {
        auto type = static_cast<unsigned char>(file[at]);
        if ((type == 0x02 || type == 0x05 || type == 0x0A || type == 0x0D) && 8 + Be(file, at + 3, 2) * 2 <= ps)
            ++score;
    }
    return score;
}

uint32_t PageSize(std::string_view file) {
    if (file.size() >= 100 && file.compare(0, 16, std::string_view("SQLite format 3\0", 16)) == 0) {
        uint32_t ps = Be(file, 16, 2);
        if (ps == 1) ps = 65536;
        if (IsPageSize(ps)) return ps;
    }
    // SQLite's default first: a tie goes to it.
    uint32_t best = 4096;
    size_t bestScore = Score(file, best);
    for (uint32_t ps = 512; ps <= 65536; ps *= 2) {
        size_t sc = Score(file, ps);
        // Smaller sizes see more pages; a larger size wins only with as many of them whole.
        if (sc > 0 && sc * ps > bestScore * best) best = ps, bestScore = sc;
    }
    return best;
}

}  // namespace

std::map<std::string, SettingValue, std::less<>> SalvageSettingsRows(const std::string& path) {
    std::map<std::string, SettingValue, std::less<>> rows;
    Bytes file = ReadFile(path);
    // A log is read only beside the file it belongs to: alone (a directory in the file's
    // place) it may be another database's, as stale as anything.
    if (file.empty()) return rows;
    Bytes wal = ReadFile(path + "-wal");
    uint32_t ps = 0;
    if (wal.size() >= 32 && (Be(wal, 0, 4) & 0xFFFFFFFEu) == 0x377F0682u && IsPageSize(Be(wal, 8, 4)))
        ps = Be(wal, 8, 4);
    if (ps == 0) ps = PageSize(file);
    Pages pages;
    std::string_view f(file);
    // A cut last page keeps the start of its cell list, and the cells written last lie
    // nearest that list: read it padded out, and the cells past the cut fail to parse.
    Bytes last;
    size_t whole = f.size() / ps * ps;
    if (whole < f.size()) {
        last = std::string(f.substr(whole));
        last.resize(ps, '\0');
    }
    size_t n = 1;
    for (size_t at = 0; at + ps <= f.size(); at += ps, ++n) pages[static_cast<uint32_t>(n)] = f.substr(at, ps);
    if (!last.empty()) pages[static_cast<uint32_t>(n)] = last;
    std::string_view w(wal);
    if (ps && w.size() >= 32 && Be(w, 8, 4) == ps)
        for (size_t at = 32; at + 24 + ps <= w.size(); at += 24 + ps)
            if (uint32_t n = Be(w, at, 4)) pages[n] = w.substr(at + 24, ps);
    if (uint32_t root = SettingsRoot(pages)) {
        std::set<uint32_t> seen;
        Walk(pages, root, 0, seen, rows);
        if (!rows.empty()) return rows;
    }
    // No schema to start from (page 1 lost): every whole leaf page, in page order.
    for (const auto& [n, page] : pages) ReadLeaf(page, n == 1 ? 100 : 0, rows);
    return rows;
}

}  // namespace reef
