// Fuzzes the automation script reader: it must never crash or recurse without bound, an
// error names a line of the text and shows no raw control bytes, and every command it keeps
// is one the runner can carry out (a field that parses, seconds within the limit).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/app/script.h"
#include "platform/core/log.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    reef::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const reef::ScriptParse r = reef::ParseScript(text);
    int lines = 1;
    for (char c : text) lines += c == '\n';
    if (!r.Ok()) {
        Check(r.errorLine >= 1 && r.errorLine <= lines && !r.error.empty());
        for (unsigned char c : r.error) Check(c >= 0x20 && c != 0x7f);
        return 0;
    }
    int last = 0;
    for (const reef::ScriptCommand& c : r.commands) {
        Check(c.line > last && c.line <= lines);
        last = c.line;
        Check(c.seconds >= 0 && c.seconds <= reef::kMaxScriptSeconds);
        if (c.op == reef::ScriptOp::ExpectSave) {
            reef::FieldPath field;
            Check(reef::ParseFieldPath(c.text, field) && !c.value.is_discarded());
            Check(reef::SaveValueMatches(c.value, c.value));
        }
    }
    return 0;
}
