/*
 * Checks how records that list their members with REEF_FIELDS become JSON text through ToJson and
 * come back through FromJson and ReadJson. Text that is no object, or nests too deep, gives no
 * record at all, while a bad value inside an object costs only that value. The tests compare whole
 * records through the defaulted operator==, so a member that is skipped or misread fails them.
 * What reading had to change shows up in two places: the warnings a LogCapture collects and the
 * fault list a caller may pass in.
 */
#include "platform/services/json_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace reef {
namespace {

// The defaults are neither zero nor empty, so a member that kept its default can be told from one
// that was cleared.
struct Goal {
    int need = 8;
    std::vector<int> rewards{1, 2};
    bool operator==(const Goal&) const = default;
    REEF_FIELDS(Goal, need, rewards)
};

// Shaped like the game's save record, with one field of each supported kind.
struct Save {
    int unLockLevel = 0;
    int64_t stamp = 0;
    double coins = 3000;
    float volume = 1.0f;
    bool agree = false;
    std::string signTime;
    // The eight -1 entries also serve as fallbacks for single elements. A bad element at index 1
    // leaves the -1 that stood there, while one at index 8, past the defaults, becomes 0.
    std::vector<int> levelNowList = std::vector<int>(8, -1);
    std::vector<std::string> names{"a"};
    Goal goal;
    std::vector<Goal> goals;
    bool operator==(const Save&) const = default;
    REEF_FIELDS(Save, unLockLevel, stamp, coins, volume, agree, signTime, levelNowList, names, goal,
                goals)
};

TEST(JsonRecord, WritesMembersInFieldOrder) {
    Save s;
    s.signTime = "2021/9/5 20:38:16";
    // An empty list has to appear as [] and not be left out, because a missing member would read
    // back as the default {1, 2}.
    s.goals = {Goal{3, {}}};
    EXPECT_EQ(
        ToJson(s),
        R"({"unLockLevel":0,"stamp":0,"coins":3000.0,"volume":1.0,"agree":false,)"
        R"("signTime":"2021/9/5 20:38:16","levelNowList":[-1,-1,-1,-1,-1,-1,-1,-1],)"
        R"("names":["a"],"goal":{"need":8,"rewards":[1,2]},"goals":[{"need":3,"rewards":[]}]})");
}

TEST(JsonRecord, RoundTripsEveryField) {
    Save s;
    s.unLockLevel = 33;
    // The lowest int64 has no positive counterpart, so a reader that parses the digits first and
    // negates afterwards would overflow here.
    s.stamp = std::numeric_limits<int64_t>::min();
    // The sum is 0.30000000000000004, which needs 17 significant digits; a writer that rounds to
    // 15 would give back 0.3 and fail the comparison.
    s.coins = 0.1 + 0.2;
    s.volume = 0.3f;
    s.agree = true;
    s.signTime = "中文 \"quoted\" \\ \n";
    s.levelNowList = {5, -2, -3, -1, 0, 1, 2, 33};
    // The default is {"a"}, so this passes only if an empty array in the text really replaces the
    // list.
    s.names = {};
    s.goal = {1, {7}};
    s.goals = {Goal{}, Goal{2, {}}};
    auto back = FromJson<Save>(ToJson(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
}

TEST(JsonRecord, NumbersRoundTripBitForBit) {
    struct Num {
        double d = 0;
        float f = 0;
        REEF_FIELDS(Num, d, f)
    };
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 rng(7);
    // These are the edges of both formats: smallest subnormal, smallest normal, largest finite and
    // negative zero. 16777217 needs 25 bits, so as a float it is already 16777216 before it is
    // written.
    const std::pair<double, float> specials[] = {
        {0.1, 0.1f},
        {1.0 / 3, 1.0f / 3},
        {5e-324, std::numeric_limits<float>::denorm_min()},
        {2.2250738585072014e-308, std::numeric_limits<float>::min()},
        {std::numeric_limits<double>::max(), std::numeric_limits<float>::max()},
        {-0.0, -0.0f},
        {123456789.123456789, 16777217.0f},
    };
    // Compares bit patterns because -0.0 == 0.0 holds, and a lost sign would pass an ordinary
    // comparison.
    auto check = [](double d, float f) {
        auto back = FromJson<Num>(ToJson(Num{d, f}));
        ASSERT_TRUE(back);
        EXPECT_EQ(std::bit_cast<uint64_t>(back->d), std::bit_cast<uint64_t>(d)) << d;
        EXPECT_EQ(std::bit_cast<uint32_t>(back->f), std::bit_cast<uint32_t>(f)) << f;
    };
    for (auto [d, f] : specials) check(d, f);
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread the values over all exponents, where a uniform distribution would
        // hardly ever yield a tiny number.
        double d = std::bit_cast<double>(rng());
        float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        // NaN and infinity are written as null, so they cannot come back bit for bit.
        if (!std::isfinite(d) || !std::isfinite(f)) continue;
        check(d, f);
    }
    // The float must be written with its own shortest digits. Widened to double first, 0.1f would
    // come out as 0.10000000149011612.
    EXPECT_EQ(ToJson(Num{0.1, 0.1f}), R"({"d":0.1,"f":0.1})");
}

TEST(JsonRecord, ReadsLeniently) {
    struct Case {
        const char* what;
        const char* text;
        std::function<void(Save&)> expect;  // changes from the defaults
        // Whether at least one warning is expected. An unknown member logs none, although the
        // fault list does name it.
        bool logged;
    };
    const Case cases[] = {
        {"empty object keeps every default", "{}", [](Save&) {}, false},
        {"missing members keep defaults", R"({"coins": 12.5})", [](Save& s) { s.coins = 12.5; },
         false},
        {"extra members are ignored", R"({"unknown": [1, {"x": 2}], "agree": true})",
         [](Save& s) { s.agree = true; }, false},
        {"text that is wholly a number reads as the number", R"({"unLockLevel": "3", "coins": " 123456 "})",
         [](Save& s) { s.unLockLevel = 3; s.coins = 123456; }, true},
        {"text that is not a number keeps the default", R"({"unLockLevel": "3a", "coins": "1,5"})",
         [](Save&) {}, true},
        {"null keeps the default", R"({"coins": null})", [](Save&) {}, true},
        {"whole number with a fraction part counts", R"({"unLockLevel": 3.0})",
         [](Save& s) { s.unLockLevel = 3; }, false},
        {"fraction for an int is cut toward zero", R"({"unLockLevel": -3.5})",
         [](Save& s) { s.unLockLevel = -3; }, true},
        {"int out of 32 bits is clamped", R"({"unLockLevel": 4294967296})",
         [](Save& s) { s.unLockLevel = std::numeric_limits<int>::max(); }, true},
        {"huge number for an int is clamped", R"({"unLockLevel": 1e10, "stamp": -1e300})",
         [](Save& s) {
             s.unLockLevel = std::numeric_limits<int>::max();
             s.stamp = std::numeric_limits<int64_t>::min();
         },
         true},
        {"int64 takes 64 bits", R"({"stamp": 9223372036854775807})",
         [](Save& s) { s.stamp = std::numeric_limits<int64_t>::max(); }, false},
        {"int64 beyond 64 bits is clamped", R"({"stamp": 9223372036854775808})",
         [](Save& s) { s.stamp = std::numeric_limits<int64_t>::max(); }, true},
        {"number for a bool keeps the default", R"({"agree": 1})", [](Save&) {}, true},
        {"float out of range is clamped", R"({"volume": -1e39})",
         [](Save& s) { s.volume = -std::numeric_limits<float>::max(); }, true},
        {"integer for a float", R"({"volume": 2})", [](Save& s) { s.volume = 2; }, false},
        {"a bad element costs only itself", R"({"levelNowList": [1, "x", "2", {}, 4, 5, 6, 7, null]})",
         [](Save& s) { s.levelNowList = {1, -1, 2, -1, 4, 5, 6, 7, 0}; }, true},
        {"shorter array replaces the list", R"({"levelNowList": [4]})",
         [](Save& s) { s.levelNowList = {4}; }, false},
        {"object for an array keeps the default", R"({"levelNowList": {"0": 1}})", [](Save&) {},
         true},
        {"nested record reads leniently too", R"({"goal": {"need": "x", "rewards": [9]}})",
         [](Save& s) { s.goal.rewards = {9}; }, true},
        {"array for a record keeps the default", R"({"goal": [1]})", [](Save&) {}, true},
        {"list of records", R"({"goals": [{"need": 1}, {}]})",
         [](Save& s) {
             s.goals = {Goal{1, {1, 2}}, Goal{}};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto got = FromJson<Save>(c.text);
        ASSERT_TRUE(got);
        // Starts from a fresh default record, so each case states only its differences and every
        // other member is checked for staying untouched.
        Save want;
        c.expect(want);
        EXPECT_EQ(*got, want);
        // Works both ways: a missing warning fails the case, and so does a warning for input that
        // needed none.
        EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.logged);
    }
}

TEST(JsonRecord, ListsWhatReadingChangedOrDropped) {
    std::vector<std::string> faults;
    // "5" is read as 5 but still counts as a fault, since the text held the wrong type. With the
    // bool, the list element and the unknown member that makes four; the well-formed names adds
    // none.
    auto got = FromJson<Save>(R"({"coins": "5", "agree": 1, "levelNowList": [1, "x"], "extra": 2, "names": ["b"]})",
                              &faults);
    ASSERT_TRUE(got);
    // Has to stop the test on a mismatch, because the lines below index the list.
    ASSERT_EQ(faults.size(), 4u);
    EXPECT_NE(faults[0].find("coins"), std::string::npos);
    EXPECT_NE(faults[1].find("agree"), std::string::npos);
    EXPECT_NE(faults[2].find("levelNowList.1"), std::string::npos);
    EXPECT_NE(faults[3].find("extra"), std::string::npos);
    faults.clear();
    EXPECT_TRUE(FromJson<Save>(ToJson(Save{}), &faults));
    EXPECT_TRUE(faults.empty()) << "our own text reads back exactly";
}

TEST(JsonRecord, DeepNestingIsRefusedWithoutCrashing) {
    // The huge depth would exhaust the stack of a reader that recursed before checking; the other
    // lies just past the bound.
    for (int depth : {100000, json_detail::kMaxDepth + 1}) {
        // Brackets are balanced and the rest is well formed, so depth is the only reason left to
        // refuse the text.
        std::string text = "{\"goals\":" + std::string(depth, '[') + std::string(depth, ']') + ",\"coins\":5}";
        LogCapture log;
        EXPECT_FALSE(FromJson<Save>(text)) << depth;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "deeper")) << depth;
    }
    // Brackets inside texts are not nesting.
    std::string inText = "{\"signTime\":\"" + std::string(1000, '[') + "\\\"\"}";
    // The escaped quote after the brackets must not end the text either. A depth counter that took
    // it for the closing quote would lose track of where the string stops.
    auto got = FromJson<Save>(inText);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->signTime, std::string(1000, '[') + "\"");
    // The enclosing object is one level itself, so kMaxDepth - 1 arrays inside it reach exactly
    // kMaxDepth. The arrays are the wrong type for names, but that costs only values, not the
    // record.
    std::string nested = "{\"names\":" + std::string(json_detail::kMaxDepth - 1, '[') +
                         std::string(json_detail::kMaxDepth - 1, ']') + "}";
    EXPECT_TRUE(FromJson<Save>(nested)) << "nesting up to the bound is read";
}

TEST(JsonRecord, WrongTypeWarningNamesTheMemberPath) {
    LogCapture log;
    FromJson<Save>(R"({"goals": [{"need": "x"}]})");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "goals.0.need"));
}

TEST(JsonRecord, TextThatIsNotAnObjectYieldsNoRecord) {
    // NaN is tolerated inside a complete object, as a later test shows; here that text is refused
    // because its object is never closed. [Infinity] fails because the outermost value is an
    // array.
    for (const char* text : {"", "   ", "[1,2]", "42", "\"text\"", "null", "{\"a\":", "{} trailing",
                             "{'single': 1}", "\xff\xfe{}", "{\"coins\":NaN", "[Infinity]"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_FALSE(FromJson<Save>(text));
    }
}

TEST(JsonRecord, ReadJsonKeepsTheFieldsTheTextLacks) {
    Save s;
    s.coins = 5;
    EXPECT_TRUE(ReadJson(R"({"agree": true})", s));
    EXPECT_EQ(s.coins, 5);
    EXPECT_TRUE(s.agree);
    LogCapture log;
    // A refused text must not reset the record: agree is still true afterwards, while its default
    // is false.
    EXPECT_FALSE(ReadJson("[]", s));
    EXPECT_TRUE(s.agree);
}

TEST(JsonRecord, InvalidUtf8InATextIsReplacedNotThrown) {
    Save s;
    // The byte c3 announces a two-byte character, but 28 is a plain "(" and cannot continue it.
    // Only c3 is replaced by U+FFFD (ef bf bd), and the bracket survives.
    s.signTime = "bad \xc3\x28 byte";
    std::string text = ToJson(s);
    auto back = FromJson<Save>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->signTime, "bad \xEF\xBF\xBD( byte");
}

// Text other writers produce that strict JSON refuses whole: each spot costs only its value.
TEST(JsonRecord, WhatStrictJsonRefusesCostsOnlyItsValue) {
    struct Case {
        std::string text;
        std::function<void(const Save&)> check;
    };
    const Case cases[] = {
        {R"({"coins":NaN,"unLockLevel":4})", [](const Save& s) {
             EXPECT_EQ(s.coins, 3000) << "no side to clamp to";
             EXPECT_EQ(s.unLockLevel, 4);
         }},
        {R"({"coins":-Infinity,"stamp":Infinity,"unLockLevel":1e400})", [](const Save& s) {
             // An infinity, or a number too large for any double, goes to the end of the member's
             // own range on the side of its sign.
             EXPECT_EQ(s.coins, -std::numeric_limits<double>::max());
             EXPECT_EQ(s.stamp, std::numeric_limits<int64_t>::max());
             EXPECT_EQ(s.unLockLevel, std::numeric_limits<int>::max());
         }},
        {R"({"volume":1e39,"levelNowList":[1,-1e999,3],"agree":true})", [](const Save& s) {
             EXPECT_EQ(s.volume, std::numeric_limits<float>::max());
             EXPECT_EQ(s.levelNowList, (std::vector<int>{1, std::numeric_limits<int>::min(), 3}));
             EXPECT_TRUE(s.agree);
         }},
        {"{\"signTime\":\"a\xc3(b\",\"names\":[\"\xe4\xb8\",\"\xe4\xb8\xad\"],\"unLockLevel\":2}", [](const Save& s) {
             EXPECT_EQ(s.signTime, "a\xEF\xBF\xBD(b");
             // The first name is a three-byte character cut after two bytes, and each stray byte
             // gets its own replacement mark. The complete character next to it is left alone.
             EXPECT_EQ(s.names, (std::vector<std::string>{"\xEF\xBF\xBD\xEF\xBF\xBD", "\xe4\xb8\xad"}));
             EXPECT_EQ(s.unLockLevel, 2);
         }},
        {"{\"signTime\":\"NaN Infinity 1e400\",\"coins\":1e400}", [](const Save& s) {
             // Guards against a repair that searches the raw text for NaN or Infinity without
             // skipping quoted strings.
             EXPECT_EQ(s.signTime, "NaN Infinity 1e400") << "texts are left as they are";
             EXPECT_EQ(s.coins, std::numeric_limits<double>::max());
         }},
        {R"({"coins":5,"goal":{"need":1,"need":2},"coins":6})", [](const Save& s) {
             EXPECT_EQ(s.coins, 6) << "the last one given";
             EXPECT_EQ(s.goal.need, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        std::vector<std::string> faults;
        auto back = FromJson<Save>(c.text, &faults);
        ASSERT_TRUE(back);
        c.check(*back);
        EXPECT_FALSE(faults.empty()) << "what was changed is listed";
    }
    // Repeated names have to be tracked per object; one set for the whole text would report need
    // three times over as a repeat.
    std::vector<std::string> faults;
    ASSERT_TRUE(FromJson<Save>(R"({"goal":{"need":1},"goals":[{"need":1},{"need":2}]})", &faults));
    EXPECT_TRUE(faults.empty()) << "one name in two objects is no repeat";
}

TEST(JsonRecord, NonFiniteNumbersAreWrittenAsNullAndReadAsDefaults) {
    Save s;
    // Differs from reading a literal Infinity, which clamps: once written as null the sign and
    // size are gone, so coins returns to its default 3000.
    s.coins = std::numeric_limits<double>::infinity();
    s.volume = std::nanf("");
    std::string text = ToJson(s);
    EXPECT_NE(text.find(R"("coins":null)"), std::string::npos);
    LogCapture log;
    auto back = FromJson<Save>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->coins, 3000);
    EXPECT_EQ(back->volume, 1.0f);
}

}  // namespace
}  // namespace reef
