/*
 * Turns script text into a list of checked commands, and holds the field lookup and comparison
 * behind expect-save. ParseScript takes a line at a time: trim, split into words, find the command
 * in kOps, check the argument count, then convert the arguments by command. The first error stops
 * the parse and is returned with its line number. For expect-save, ParseFieldPath yields the steps
 * that LookupField later follows through a record, and SaveValueMatches compares what it finds
 * with the parsed value.
 */
#include "platform/app/script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace reef {

namespace {

// A negative args turns off the count check, and the command's own case in ParseScript must then
// validate its arguments.
struct Op {
    const char* word;
    ScriptOp op;
    int args;  // words after the command
};

constexpr Op kOps[] = {
    {"wait", ScriptOp::Wait, 1},
    {"click", ScriptOp::Click, 1},
    {"drag", ScriptOp::Drag, 2},
    {"hold", ScriptOp::Hold, 2},
    {"release", ScriptOp::Release, 1},
    {"expect-text", ScriptOp::ExpectText, 2},
    {"expect-active", ScriptOp::ExpectActive, 2},
    {"expect-visible", ScriptOp::ExpectVisible, 2},
    {"expect-sprite", ScriptOp::ExpectSprite, 2},
    {"expect-save", ScriptOp::ExpectSave, -1},  // FIELD and the rest of the line
    {"advance-clock", ScriptOp::AdvanceClock, 1},
    {"wait-openers", ScriptOp::WaitOpeners, 0},
    {"screenshot", ScriptOp::Screenshot, 1},
    {"dump-save", ScriptOp::DumpSave, 0},
    {"dump-texts", ScriptOp::DumpTexts, 0},
    {"dump-overflow", ScriptOp::DumpOverflow, 0},
    {"expect-fit", ScriptOp::ExpectFit, 0},
    {"quit", ScriptOp::Quit, 0},
};

// Carriage return is in the set so that files with CRLF line ends parse the same as LF ones.
std::string_view Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Splits a line into words; quoted words keep their spaces. Empty error on success.
std::string SplitWords(std::string_view line, std::vector<std::string>& words) {
    // Quotes are special only at the start of a word: a"b stays one plain word with the quote in
    // it. A quoted word may be empty and still counts as an argument.
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Backslash n gives a line break, and a backslash before another character gives
                // that character. This lets expect-text match a label of several lines from one
                // script line.
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    w += e == 'n' ? '\n' : e;
                } else {
                    w += c;
                }
            }
            if (!closed) return "a quoted word is not closed";
            if (i < line.size() && line[i] != ' ' && line[i] != '\t')
                return "a quoted word runs into text";
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return {};
}

// The whole word must be a number, so "5s" fails on the leftover "s". The isfinite test is needed
// because from_chars also accepts "inf" and "nan".
bool ParseSeconds(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && out >= 0;
}

}  // namespace


// expectName is true at the start and after a dot. "a.b[0][2]" gives the steps a, b, 0, 2, while
// "a..b", "a." and "a[0]b" are refused. On false, out may hold the steps read so far.
bool ParseFieldPath(std::string_view text, FieldPath& out) {
    out.clear();
    size_t i = 0;
    bool expectName = true;
    while (i < text.size()) {
        if (text[i] == '[') {
            size_t close = text.find(']', i);
            // Refuses a missing "]", empty brackets, and an index with no name before it.
            if (close == std::string_view::npos || close == i + 1 || out.empty()) return false;
            size_t index = 0;
            auto digits = text.substr(i + 1, close - i - 1);
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // The index is unsigned, so "-1" fails here, as do trailing letters and numbers too
            // large for size_t.
            if (ec != std::errc() || p != digits.data() + digits.size()) return false;
            out.emplace_back(index);
            i = close + 1;
            expectName = false;
        } else if (text[i] == '.') {
            if (expectName) return false;
            ++i;
            expectName = true;
            if (i == text.size()) return false;
        } else {
            if (!expectName) return false;
            size_t end = text.find_first_of(".[", i);
            if (end == std::string_view::npos) end = text.size();
            out.emplace_back(std::string(text.substr(i, end - i)));
            i = end;
            expectName = false;
        }
    }
    return !out.empty();
}

// Walks by pointer and copies only the final value. A discarded result means the path is absent or
// meets the wrong kind of container; a field that is present but null returns null, so callers can
// tell the two apart.
Json LookupField(const Json& record, const FieldPath& field) {
    const Json* at = &record;
    for (const FieldStep& step : field) {
        if (const auto* name = std::get_if<std::string>(&step)) {
            if (!at->is_object()) return Json(Json::value_t::discarded);
            auto it = at->find(*name);
            if (it == at->end()) return Json(Json::value_t::discarded);
            at = &*it;
        } else {
            size_t index = std::get<size_t>(step);
            if (!at->is_array() || index >= at->size()) return Json(Json::value_t::discarded);
            at = &(*at)[index];
        }
    }
    return *at;
}

bool SaveValueMatches(const Json& found, const Json& expected) {
    if (found.is_number() && expected.is_number()) {
        if (found.is_number_float() || expected.is_number_float()) {
            double a = found.get<double>(), b = expected.get<double>();
            // The tolerance is relative: 0.1 + 0.2 matches 0.3, but 1e-12 does not match 0. The
            // equality test comes first to cover two zeros, where the tolerance is 0.
            return a == b || std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b));
        }
        // Two integers skip the tolerance, which would otherwise make 10000000000 match
        // 10000000001.
        return found == expected;
    }
    return found == expected;
}

// On an error the result still holds the commands parsed before it, so check Ok() before running
// them.
ScriptParse ParseScript(std::string_view text) {
    ScriptParse r;
    int lineNo = 0;
    size_t pos = 0;
    // With "<=" a last line without a line break is read too; pos then becomes size + 1 and the
    // loop ends.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = Trim(text.substr(pos, nl - pos));
        pos = nl + 1;
        ++lineNo;
        // A UTF-8 byte order mark is not white space to Trim and would otherwise become part of
        // the first word.
        if (lineNo == 1 && line.starts_with("\xEF\xBB\xBF")) line = Trim(line.substr(3));
        if (line.empty() || line.starts_with('#')) continue;

        auto fail = [&](std::string_view message) {
            r.errorLine = lineNo;
            r.error = EscapeText(message);
            return r;
        };
        // The line is not blank here, so a successful split gives at least one word and words[0]
        // exists.
        std::vector<std::string> words;
        if (std::string e = SplitWords(line, words); !e.empty()) return fail(e);
        const Op* op = nullptr;
        for (const Op& o : kOps)
            if (words[0] == o.word) op = &o;
        if (!op) return fail(fmt::format("unknown command \"{}\"", words[0]));

        ScriptCommand c;
        c.op = op->op;
        c.line = lineNo;
        c.source = std::string(line);
        int given = static_cast<int>(words.size()) - 1;
        // This check is what makes words[1] and words[2] valid to read in the cases below.
        if (op->args >= 0 && given != op->args)
            return fail(fmt::format("{} takes {} argument{}, not {}", op->word, op->args,
                                    op->args == 1 ? "" : "s", given));

        switch (c.op) {
            case ScriptOp::Wait:
            case ScriptOp::AdvanceClock:
                if (!ParseSeconds(words[1], c.seconds))
                    return fail(fmt::format("{} needs a number of seconds (0 or more), not \"{}\"",
                                            op->word, words[1]));
                if (c.seconds > kMaxScriptSeconds)
                    return fail(fmt::format("{} {} is more than ten years ({} seconds at most)",
                                            op->word, words[1], kMaxScriptSeconds));
                break;
            case ScriptOp::Click:
            case ScriptOp::Release:
            case ScriptOp::Screenshot:
                c.path = words[1];
                break;
            case ScriptOp::Drag:
            case ScriptOp::Hold:
                c.path = words[1];
                c.path2 = words[2];
                break;
            case ScriptOp::ExpectText:
            case ScriptOp::ExpectSprite:
                c.path = words[1];
                c.text = words[2];
                break;
            case ScriptOp::ExpectActive:
            case ScriptOp::ExpectVisible:
                c.path = words[1];
                if (words[2] != "true" && words[2] != "false")
                    return fail(
                        fmt::format("{} needs true or false, not \"{}\"", op->word, words[2]));
                c.active = words[2] == "true";
                break;
            case ScriptOp::ExpectSave: {
                // The value is the rest of the line after the field, read as JSON; a bare word
                // that is not JSON stands for a text.
                std::string_view rest = Trim(line.substr(std::string_view("expect-save").size()));
                // Works on the raw line, not on words, because splitting would strip the quotes
                // that JSON needs. In "expect-save a.b[2] 5" the field is "a.b[2]" and the value
                // the number 5.
                size_t sp = rest.find_first_of(" \t");
                if (sp == std::string_view::npos)
                    return fail("expect-save needs a field and a value");
                std::string_view field = rest.substr(0, sp);
                std::string_view value = Trim(rest.substr(sp));
                if (!ParseFieldPath(field, c.field))
                    return fail(fmt::format(
                        "\"{}\" is not a field (write name, name.member or name[3])", field));
                c.text = std::string(field);
                // The save loader's guard: the parser recurses once per level.
                if (json_detail::TooDeep(value))
                    return fail(fmt::format("the value nests deeper than {} levels",
                                            json_detail::kMaxDepth));
                // Exceptions are turned off, so bad JSON comes back as a discarded value.
                c.value = Json::parse(value.begin(), value.end(), nullptr, false);
                if (c.value.is_discarded()) {
                    // Text that opens like JSON was meant as JSON, so it is an error and not a
                    // bare word. Plain words such as two words become one string, while 12 and
                    // true have already parsed as a number and a boolean; quote them to mean text.
                    if (value.starts_with('"') || value.starts_with('[') || value.starts_with('{'))
                        return fail(fmt::format("the value {}{} is not valid JSON",
                                                value.substr(0, 80), value.size() > 80 ? "…" : ""));
                    c.value = std::string(value);
                }
                break;
            }
            case ScriptOp::WaitOpeners:
            case ScriptOp::DumpSave:
            case ScriptOp::DumpTexts:
            case ScriptOp::DumpOverflow:
            case ScriptOp::ExpectFit:
            case ScriptOp::Quit:
                break;
        }
        r.commands.push_back(std::move(c));
    }
    return r;
}

}  // namespace reef
