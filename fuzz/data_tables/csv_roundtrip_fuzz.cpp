// Text written by the table and by the record writer must read back to the same cells.
#include "data_tables/csv_helper.h"
#include "fuzz_common.h"

using namespace BrinUtils::EasyCSV;

namespace {

struct Texts {
    std::string a, b, c;
    REEF_FIELDS(Texts, a, b, c)
};

// The grid as GetData writes it: every row filled to the widest row (a row of no cells
// reads back as one empty cell when no row has any).
CsvTable::Grid Filled(const CsvTable::Grid& g) {
    size_t width = 0;
    for (const auto& r : g) width = std::max(width, r.size());
    CsvTable::Grid out = g;
    for (auto& r : out) r.resize(std::max<size_t>(width, 1));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz_csv::Input in = fuzz_csv::Split(data, size);
    CsvTable::Init(in.separator);

    CsvTable first("a", in.text, false, true);
    const std::string written = first.GetData(in.lineBreak, in.separator);
    CsvTable second("b", written, false, true);
    fuzz_csv::Check(second.RawDataList() == Filled(first.RawDataList()));
    // Writing is stable: the second text is the first.
    fuzz_csv::Check(second.GetData(in.lineBreak, in.separator) == written);

    // Records of strings through the writer and the mapper.
    CsvTable::Init(CsvTable::DEFAULT_SEPARATOR);
    std::vector<Texts> records;
    for (const auto& row : first.RawDataList()) {
        Texts t;
        if (row.size() > 0) t.a = row[0];
        if (row.size() > 1) t.b = row[1];
        if (row.size() > 2) t.c = row[2];
        records.push_back(std::move(t));
    }
    const std::string csv = CsvHelper::ConvertToCsvString(records);
    CsvHelper::Create("r", csv);
    std::vector<Texts> back = CsvHelper::ConvertToList<Texts>("r");
    fuzz_csv::Check(back.size() == records.size());
    for (size_t i = 0; i < back.size(); ++i)
        fuzz_csv::Check(back[i].a == records[i].a && back[i].b == records[i].b &&
                        back[i].c == records[i].c);
    CsvHelper::Clear();
    return 0;
}
