// The automation script: one command a line, parsed before anything runs.
//
//   wait SECONDS | click PATH | drag PATH PATH | hold PATH PATH | release PATH | expect-text PATH "TEXT"
//   expect-active PATH true|false | expect-visible PATH true|false
//   expect-sprite PATH NAME | expect-save FIELD VALUE | advance-clock SECONDS
//   wait-openers | screenshot FILE | dump-save | dump-texts | dump-overflow | expect-fit | quit
// "#" starts a comment line; blank lines are skipped. Words are separated by white space;
// a word with spaces is written in double quotes (\" and \\ escape inside quotes).
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/text_escape.h"
#include "platform/services/json_record.h"

namespace reef {

enum class ScriptOp {
    Wait,
    Click,
    Drag,
    Hold,
    Release,
    ExpectText,
    ExpectActive,
    ExpectVisible,
    ExpectSprite,
    ExpectSave,
    AdvanceClock,
    WaitOpeners,
    Screenshot,
    DumpSave,
    DumpTexts,
    DumpOverflow,
    ExpectFit,
    Quit
};

// A field of the save record: member names and array indices ("levelNowList[3]").
using FieldStep = std::variant<std::string, size_t>;
using FieldPath = std::vector<FieldStep>;

struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;         // 1-based line in the file
    std::string source;   // the line as written, trimmed
    std::string path;     // node path (click, drag from, expect-*) or file (screenshot)
    std::string path2;    // drag target
    std::string text;     // expected text or sprite name; the field as written for expect-save
    double seconds = 0;   // wait, advance-clock
    bool active = false;  // expect-active, expect-visible
    FieldPath field;      // expect-save
    Json value;           // expect-save: the expected value
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  // 0 when the script parsed
    std::string error;
    bool Ok() const { return errorLine == 0; }
};

ScriptParse ParseScript(std::string_view text);

// The largest script read: scripts are a few kilobytes; anything near this is not one.
inline constexpr size_t kMaxScriptBytes = 1 << 20;

// The longest `wait` or `advance-clock`: ten years of seconds.
inline constexpr double kMaxScriptSeconds = 10 * 365.25 * 86400;

// "levelNowList[3]", "a.b[0][2]"; false for anything else.
bool ParseFieldPath(std::string_view text, FieldPath& out);

// The value at the field, or a discarded value when the record has no such field.
Json LookupField(const Json& record, const FieldPath& field);

// Whether a saved value equals the expected one: numbers compare by value (3 matches 3.0),
// a bare word matches a text, everything else compares exactly.
bool SaveValueMatches(const Json& found, const Json& expected);

}  // namespace reef
