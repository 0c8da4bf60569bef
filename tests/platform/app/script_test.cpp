/*
 * Checks the script parser, its text escaping and the matching of save fields, without running any
 * command. The parsing tests feed source text to ParseScript and read back either the commands or
 * the line and message of the error. The last test follows a field name through ParseFieldPath and
 * LookupField to SaveValueMatches, against a small JSON record. The tests share no state, so they
 * can run in any order.
 */
#include "platform/app/script.h"

#include <gtest/gtest.h>

using namespace reef;

namespace {

TEST(ScriptParse, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    auto r = ParseScript(
        "# start\n"
        "\n"
        "wait 1.5\r\n"
        "click Canvas/panel/buy\n"
        "drag //cell0 \"//my cell\"\n"
        "expect-text //title \"金币 \\\"3\\\"\"\n"
        "expect-active //shop false\n"
        "expect-save levelNowList[3] 2\n"
        "expect-save name 小鱼\n"
        "advance-clock 90000\n"
        "screenshot out.png\n"
        "  dump-save  \n"
        "wait-openers\n"
        "quit\n");
    ASSERT_TRUE(r.Ok()) << r.errorLine << ": " << r.error;
    // Fourteen source lines less one comment and one blank line leave 12 commands. This has to be
    // an ASSERT, because the indexes up to c[11] would otherwise read past the end.
    ASSERT_EQ(r.commands.size(), 12u);
    const auto& c = r.commands;
    EXPECT_EQ(c[0].op, ScriptOp::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].path, "Canvas/panel/buy");
    // Quotes keep an argument with a space in one piece and are themselves removed.
    EXPECT_EQ(c[2].path2, "//my cell");
    EXPECT_EQ(c[3].text, "金币 \"3\"");
    EXPECT_FALSE(c[4].active);
    EXPECT_EQ(c[5].value, Json(2));
    // levelNowList[3] splits into a member name and an index. The size is asserted first so that
    // field[1] exists, and std::get throws if that step does not hold a size_t.
    ASSERT_EQ(c[5].field.size(), 2u);
    EXPECT_EQ(std::get<size_t>(c[5].field[1]), 3u);
    EXPECT_EQ(c[6].value, Json("小鱼")) << "a bare word stands for a text";
    EXPECT_EQ(c[7].op, ScriptOp::AdvanceClock);
    EXPECT_EQ(c[8].path, "out.png");
    EXPECT_EQ(c[9].op, ScriptOp::DumpSave);
    EXPECT_EQ(c[10].op, ScriptOp::WaitOpeners);
    EXPECT_EQ(c[11].op, ScriptOp::Quit);
    EXPECT_EQ(c[11].line, 14);
}

TEST(ScriptParse, VisibilityAndSpriteExpectations) {
    auto r = ParseScript("expect-visible //qipao false\nexpect-sprite //musicBtn toggle_on\n");
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.commands[0].op, ScriptOp::ExpectVisible);
    EXPECT_FALSE(r.commands[0].active);
    EXPECT_EQ(r.commands[1].op, ScriptOp::ExpectSprite);
    EXPECT_EQ(r.commands[1].path, "//musicBtn");
    EXPECT_EQ(r.commands[1].text, "toggle_on");
}

TEST(ScriptParse, ReportsTheFirstBadLine) {
    struct Case {
        const char* text;
        int line;
        // A fragment of the message, looked up with find, so the wording around it can change
        // without breaking the case.
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\nclik //buy\n", 2, "unknown command"},
        {"wait\n", 1, "takes 1 argument"},
        {"wait -1\n", 1, "number of seconds"},
        {"wait soon\n", 1, "number of seconds"},
        {"click a b\n", 1, "takes 1 argument"},
        {"expect-active //x yes\n", 1, "true or false"},
        {"expect-visible //x 1\n", 1, "expect-visible needs true or false"},
        {"expect-sprite //x\n", 1, "takes 2 arguments"},
        {"expect-text //x \"open\n", 1, "not closed"},
        {"expect-save coins\n", 1, "a field and a value"},
        {"expect-save list[x] 1\n", 1, "is not a field"},
        {"expect-save [1] 1\n", 1, "is not a field"},
        {"expect-save a..b 1\n", 1, "is not a field"},
        {"expect-save a \"unclosed\n", 1, "not closed"},
        {"expect-save a [1, 2\n", 1, "not valid JSON"},
        {"quit now\n", 1, "takes 0 arguments"},
        {"wait-openers 5\n", 1, "takes 0 arguments"},
        {"#ok\n\n\ndump-save\nadvance-clock x\n", 5, "number of seconds"},
        {"wait 315576001\n", 1, "more than ten years"},
        {"advance-clock 1e12\n", 1, "more than ten years"},
        {"wait inf\n", 1, "number of seconds"},
    };
    for (const Case& c : cases) {
        auto r = ParseScript(c.text);
        EXPECT_EQ(r.errorLine, c.line) << c.text;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.text << " gave: " << r.error;
    }
}

// A value nested past the save loader's limit is refused before the recursive parser sees
// it; one at the limit is read. A refused value is never taken for a bare word.
TEST(ScriptParse, ExpectSaveValuesNestOnlyAsDeepAsASave) {
    // Builds a value of nested empty arrays: nested(2) gives "expect-save a [[]]".
    auto nested = [](int levels) {
        return "expect-save a " + std::string(levels, '[') + std::string(levels, ']') + "\n";
    };
    auto atLimit = ParseScript(nested(json_detail::kMaxDepth));
    EXPECT_TRUE(atLimit.Ok()) << atLimit.error;
    // One level past the limit pins the boundary. 100000 levels stand for input deep enough to
    // endanger the stack of a recursive parser.
    for (int levels : {json_detail::kMaxDepth + 1, 100000}) {
        auto r = ParseScript(nested(levels));
        EXPECT_EQ(r.errorLine, 1) << levels;
        EXPECT_NE(r.error.find("nests deeper than 256 levels"), std::string::npos) << r.error;
        // The deepest value is 200000 characters long, so this bound fails if the message quotes
        // it in full.
        EXPECT_LT(r.error.size(), 200u);
    }
    // These braces are both too deep and never closed, so just the refusal is checked and not
    // which reason is given.
    auto objects = ParseScript("expect-save a " + std::string(100000, '{') + "\n");
    EXPECT_FALSE(objects.Ok());
}

TEST(ScriptParse, TenYearsIsTheLongestWait) {
    // Ten years of 365.25 days are 3652.5 * 86400 = 315576000 seconds. The limit itself is
    // accepted by both commands, while 315576001 is among the bad lines above. Zero is a valid
    // wait, so the lower bound is inclusive too.
    auto r = ParseScript("wait 315576000\nadvance-clock 315576000\nwait 0\n");
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.commands[0].seconds, kMaxScriptSeconds);
}

// An empty script, or one of comments and blank lines only, parses to no commands at all.
TEST(ScriptParse, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    // In the last text a byte order mark stands before the "#". It has to be skipped first, or the
    // line would no longer start as a comment.
    for (const char* text :
         {"", "\n\n", "# only a comment\n#another\n   \n", "\xEF\xBB\xBF# bom\n"}) {
        auto r = ParseScript(text);
        EXPECT_TRUE(r.Ok()) << r.error;
        EXPECT_TRUE(r.commands.empty());
    }
}

// Bytes that are not text never reach the terminal as they are.
TEST(ScriptParse, ErrorsShowBytesThatAreNotTextEscaped) {
    auto r = ParseScript("cl\xFFick\x01 //buy\n");
    EXPECT_EQ(r.errorLine, 1);
    // The doubled backslashes stand for single ones: the message holds the visible characters
    // \xff, not the raw byte.
    EXPECT_NE(r.error.find("\"cl\\xffick\\x01\""), std::string::npos) << r.error;
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"金币 3000", "金币 3000"},
        {"a\tb\nc", "a\\tb\\nc"},
        {"\x1b[31m", "\\x1b[31m"},
        {"\xC3\x28", "\\xc3("},                        // a lead byte without its continuation
        {"\xE0\x80\xAF", "\\xe0\\x80\\xaf"},           // an overlong form
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xF0\x9F\x90\x9F", "\xF0\x9F\x90\x9F"},      // a fish stays a fish
        {"\x7F", "\\x7f"},
        {"\xE4\xB8", "\\xe4\\xb8"},  // cut short at the end
    };
    // Bytes that do not form valid UTF-8 are escaped one by one, and reading resumes right after
    // them. For C3 28 this gives \xc3 followed by a plain "(", since 28 is a valid character by
    // itself.
    for (const Case& c : cases) EXPECT_EQ(EscapeText(c.in), c.out) << c.out;
}

TEST(SaveFields, LookupIndexesNestedMembersAndArrays) {
    Json rec = Json::parse(
        R"({"coins": 3000.0, "levelNowList": [0, -1, 5, 2], "box": {"items": [[1, 2], [3]]}})");
    struct Case {
        const char* field;
        const char* value;  // JSON, or null for "no such field"
    };
    // box.items[1][0] goes to box, then items, then its second element [3], and takes the 3 in it.
    // levelNowList has four entries, so index 3 is the last and index 4 finds nothing.
    const Case cases[] = {
        {"coins", "3000"},        {"levelNowList[2]", "5"},     {"levelNowList[3]", "2"},
        {"box.items[1][0]", "3"}, {"levelNowList[4]", nullptr}, {"missing", nullptr},
        {"coins[0]", nullptr},    {"box.nothing", nullptr},
    };
    for (const Case& c : cases) {
        FieldPath f;
        // Even the fields that are absent from the record must parse, because a missing field is a
        // result of the lookup and not a syntax error.
        ASSERT_TRUE(ParseFieldPath(c.field, f)) << c.field;
        Json found = LookupField(rec, f);
        if (!c.value) {
            // A discarded value marks "no such field", which keeps it apart from a field that
            // holds JSON null.
            EXPECT_TRUE(found.is_discarded()) << c.field;
        } else {
            EXPECT_TRUE(SaveValueMatches(found, Json::parse(c.value)))
                << c.field << " = " << found.dump();
        }
    }
    EXPECT_FALSE(SaveValueMatches(Json(2), Json(3)));
    EXPECT_FALSE(SaveValueMatches(Json("2"), Json(2))) << "a text never equals a number";
    // In doubles 0.1 + 0.2 is slightly more than 0.3, so an exact comparison would fail here;
    // numbers match within a tolerance.
    EXPECT_TRUE(SaveValueMatches(Json(0.1 + 0.2), Json(0.3)));
}

}  // namespace
