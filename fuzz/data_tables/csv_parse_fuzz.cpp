// Any text must parse into some grid, and every read, search and write of that grid must
// stay inside it. Also feeds the other readers of outside text in the kit.
#include "core_utils/color_extend.h"
#include "core_utils/number_parse.h"
#include "core_utils/string_extentions.h"
#include "data_tables/csv_helper.h"
#include "fuzz_common.h"

using namespace BrinUtils;
using namespace BrinUtils::EasyCSV;

namespace {

struct Row3 {
    int32_t a = 0;
    float b = 0;
    std::string c;
    bool d = false;
    double e = 0;
    REEF_FIELDS(Row3, a, b, c, d, e)
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    reef::Log::SetStderr(false);  // conversion errors are expected here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz_csv::Input in = fuzz_csv::Split(data, size);
    CsvTable::Init(in.separator);
    CsvTable table("fuzz", in.text, true, true);
    const auto& grid = table.RawDataList();

    // Reads by index, name and ID, in and out of range.
    for (int32_t r = -1; r <= table.RowCount() && r < 8; ++r)
        for (int32_t c = -1; c < 8; ++c) (void)table.Read(r, c);
    if (!grid.empty())
        for (const auto& name : grid[0]) {
            (void)table.Read(1, name);
            (void)table.Read(name, name);
            (void)table.FindValue(name, {1, 1});
        }
    (void)table.GetData(in.lineBreak, in.separator);

    // Typed rows from whatever the text held.
    CsvHelper::Create("fuzz", in.text);
    (void)CsvHelper::ConvertToList<Row3>("fuzz", 0);
    (void)CsvHelper::ConvertToDictionary<Row3>("fuzz", 0);
    std::string reason;
    (void)CsvHelper::IsCsvStringValid<Row3>(in.text, reason);
    CsvHelper::Clear();

    // Edits at positions taken from the text.
    const int32_t r = static_cast<int32_t>(size % 7) - 1, c = static_cast<int32_t>(size % 5) - 1;
    table.Write(r, c, "x");
    table.Write(r, c, "");
    table.RemoveValue(r, c);
    table.InsertData(r, in.text.substr(0, 64));
    table.RemoveColumn(c);
    table.RemoveRow(r);
    if (!grid.empty() && !grid[0].empty()) table.RemoveColumn(std::string_view(grid[0][0]));
    (void)table.GetData();

    // The other parsers of outside text.
    (void)StringExtentions::SplitTwice(in.text, ',', '|');
    (void)ColorExtend::FromHex({}, in.text);
    int32_t i;
    float f;
    double d;
    bool b;
    (void)TryParseInt32(in.text, i);
    (void)TryParseFloat(in.text, f);
    (void)TryParseDouble(in.text, d);
    (void)TryParseBool(in.text, b);
    CsvTable::Init(CsvTable::DEFAULT_SEPARATOR);
    return 0;
}
