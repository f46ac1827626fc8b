/*
 * Pins down the text format shared by the game's save, settings and skill files, working upward
 * from one value to a comma-separated line to a whole record. Reading and writing are tested
 * against each other, so what the writers produce must come back through the parsers, and bad
 * input must be refused rather than half read. The last groups check the size bound through the
 * game's own loading paths and the Shift-JIS conversion in both directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "skills/skill_file.h"
#include "state/record_file.h"
#include "state/record_format.h"
#include "state/settings_file.h"
#include "state/shift_jis.h"
#include "state/values.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using K = RecordValue::Kind;

TEST(RecordValues, ReadEachKindAsWritten) {
    struct Case {
        const char* text;
        K kind;
        double number;
        const char* str;
        bool flag;
    } cases[] = {
        {"25", K::Number, 25, "", false},
        {"24.5", K::Number, 24.5, "", false},
        {"-3", K::Number, -3, "", false},
        {".5", K::Number, 0.5, "", false},
        {"-.5", K::Number, -0.5, "", false},
        {"7.", K::Number, 7, "", false},
        {"\"良好\"", K::Text, 0, "良好", false},
        {"\"\"", K::Text, 0, "", false},
        {"\"a,b\"", K::Text, 0, "a,b", false},
        {"#TRUE#", K::Flag, 0, "", true},
        {"#FALSE#", K::Flag, 0, "", false},
        {"", K::Empty, 0, "", false},
    };
    for (const auto& c : cases) {
        auto v = parseValue(c.text);
        ASSERT_TRUE(v) << c.text;
        // All four fields are compared, so those a kind does not use must keep their defaults: a
        // text leaves number at 0 and flag false. Nothing at all and "" both have an empty text
        // and differ only in kind.
        EXPECT_EQ(v->kind, c.kind) << c.text;
        EXPECT_EQ(v->number, c.number) << c.text;
        EXPECT_EQ(v->text, c.str) << c.text;
        EXPECT_EQ(v->flag, c.flag) << c.text;
    }
}

TEST(RecordValues, RefuseWhatIsNoValue) {
    // No spaces are trimmed, flags are upper case only, and a minus sign is read but a plus is
    // not. Exponents are refused too, which is why formatNumber has to write plain decimals.
    for (const char* bad : {"abc", "1e5", "1,5", "--1", ".", "-", "#true#", "\"a\"b\"", "+3", " 3"}) {
        EXPECT_FALSE(parseValue(bad)) << bad;
    }
}

TEST(RecordValues, QuotedNumbersReadAsNumbers) {
    auto v = parseValue("\"5\"");
    ASSERT_TRUE(v);
    // The quotes decide the kind, and asNumber() converts the text only when asked.
    EXPECT_EQ(v->kind, K::Text);
    EXPECT_EQ(v->asNumber(), 5.0);
    EXPECT_EQ(parseValue("\"五\"")->asNumber(), std::nullopt);
}

TEST(RecordValues, NumbersAreWrittenShortest) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double and becomes 0.3 at fifteen digits. Negative
    // zero loses its sign.
    struct Case {
        double n;
        const char* text;
    } cases[] = {{12, "12"}, {2.5, "2.5"}, {-3, "-3"}, {0.5, "0.5"}, {0, "0"}, {-0.0, "0"}, {0.1 + 0.2, "0.3"}, {1000000, "1000000"}};
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.n), c.text) << c.n;
}

// Numbers are written in plain decimal however large or small, with fifteen
// significant digits, and every number written reads back.
TEST(RecordValues, EveryNumberWrittenReadsBack) {
    // 9007199254740992 is rounded at its fifteenth digit and ends in 990, while 8999999999999999
    // keeps all sixteen digits.
    struct Case {
        double n;
        std::string text;
    } cases[] = {
        {1e30, "1000000000000000000000000000000"},
        {-1e30, "-1000000000000000000000000000000"},
        {999999999999999999999999999999.0, "1000000000000000000000000000000"},
        {1.5e300, "15" + std::string(299, '0')},
        {0.00005, "0.00005"},
        {-0.00005, "-0.00005"},
        {0.0001, "0.0001"},
        {1.25e-10, "0.000000000125"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3 * 1e-7, "0.0000000666666666666667"},
        {123456789.125, "123456789.125"},
        {9007199254740992.0, "9007199254740990"},
        {8999999999999999.0, "8999999999999999"},
        {-4500000000000000.5, "-4500000000000000"},
    };
    for (const auto& c : cases) {
        const std::string written = formatNumber(c.n);
        EXPECT_EQ(written, c.text) << c.n;
        auto back = parseNumber(written);
        ASSERT_TRUE(back) << written;
        // Rounding to fifteen digits moves a number by at most 5e-15 of its size, so 1e-14 leaves
        // room for that and little more.
        EXPECT_NEAR(*back, c.n, std::fabs(c.n) * 1e-14) << written;
    }
    // These are the ends of the double range. The largest, rounded to fifteen digits, would be
    // 1.79769313486232e308, which no double can hold, so plain rounding would not read back. For
    // 5e-324 the tolerance itself comes to zero and the match must be exact.
    for (double n : {5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, -1.7976931348623157e308}) {
        auto back = parseNumber(formatNumber(n));
        ASSERT_TRUE(back) << n;
        EXPECT_NEAR(*back, n, std::fabs(n) * 1e-14) << n;
    }
}

TEST(RecordValues, NumbersBeyondWhatANumberHoldsAreRefused) {
    EXPECT_FALSE(parseNumber(std::string(310, '9')));
    EXPECT_FALSE(parseNumber(std::string(400, '1')));
    EXPECT_TRUE(parseNumber(std::string(300, '9')));
    // This is 1e-401, below the smallest double; it is refused rather than quietly read as 0.
    EXPECT_EQ(parseNumber("0." + std::string(400, '0') + "1"), std::nullopt);
}

TEST(RecordLines, SplitOnCommasOutsideTexts) {
    auto line = parseLine("\"名無しのごんべえ\",25,,#TRUE#,\"x,y\",");
    ASSERT_TRUE(line);
    // Five commas stand outside quotes, giving six values: the one in "x,y" does not split, and
    // the last comma opens a final empty value.
    ASSERT_EQ(line->size(), 6u);
    EXPECT_EQ((*line)[0].text, "名無しのごんべえ");
    EXPECT_EQ((*line)[1].number, 25);
    EXPECT_EQ((*line)[2].kind, K::Empty);
    EXPECT_TRUE((*line)[3].flag);
    EXPECT_EQ((*line)[4].text, "x,y");
    EXPECT_EQ((*line)[5].kind, K::Empty);
}

TEST(RecordLines, AnEmptyLineHoldsOneEmptyValue) {
    auto line = parseLine("");
    ASSERT_TRUE(line);
    ASSERT_EQ(line->size(), 1u);
    EXPECT_EQ((*line)[0].kind, K::Empty);
    EXPECT_EQ(parseLine(",,")->size(), 3u);
}

TEST(RecordLines, WriteThenReadGivesTheSameValues) {
    // An empty text and an empty value must stay distinct: the first is written as "", the second
    // as nothing between its commas.
    RecordLine line = {RecordValue::ofText("ポチ"), RecordValue::ofNumber(24.5), RecordValue::empty(), RecordValue::ofFlag(false),
                       RecordValue::ofText(""), RecordValue::empty()};
    std::string text = writeLine(line);
    EXPECT_EQ(text, "\"ポチ\",24.5,,#FALSE#,\"\",");
    auto back = parseLine(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, line);
}

TEST(RecordLines, MalformedLinesFailWithAReason) {
    // In turn: a text never closed, characters after a closing quote, a bare word, and a doubled
    // quote, which does not stand for a quote inside a text.
    for (const char* bad : {"\"open", "\"a\"x,1", "1,2,zz", "\"a\"\"b\""}) {
        auto line = parseLine(bad);
        EXPECT_FALSE(line) << bad;
        EXPECT_FALSE(line.error().empty()) << bad;
    }
}

TEST(RecordFiles, LinesEndInCrLfAndAFinalLineEndStartsNoLine) {
    std::vector<RecordLine> lines = {{RecordValue::ofFlag(false), RecordValue::ofNumber(5000), RecordValue::ofNumber(1)},
                                     {RecordValue::empty()}};
    std::string text = writeRecord(lines);
    // The line holding one empty value is written as a bare line end, so the reader must count it
    // yet not add a third line after it.
    EXPECT_EQ(text, "#FALSE#,5000,1\r\n\r\n");
    auto back = parseRecord(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 2u);
    EXPECT_EQ(parseRecord("1\n2\n")->size(), 2u);  // bare line feeds are read too
    auto stray = parseRecord("1\r2\r\n");
    EXPECT_FALSE(stray);
    EXPECT_EQ(stray.error(), "1行目の途中に改行文字があります");
}

// A file in a record file's place that is larger than any record file is
// refused before it is read: the load screen says so for a save, and a
// skill or the settings file reads as not there to be had. Each kind at the
// bound still reads as far as its lines allow.
TEST(RecordFiles, AFileLargerThanAnyRecordFileIsRefusedUnread) {
    const std::string lineFeeds(10'000'000, '\n');
    const struct {
        const char* file;
        std::function<std::string(testing::TestGame&)> read;
    } cases[] = {
        {"ミケ.kst",
         [](testing::TestGame& t) {
             // The reader runs twice on one game. The refused first load leaves the load screen
             // open, so only the first run goes through the title.
             if (!t.game.host.find("MonsterLoad")) t.run("click Title.Command2");
             t.run("type MonsterLoad.MonsterName ミケ");
             t.run("click MonsterLoad.Command1");
             return t.get("get MonsterLoad.Problem");
         }},
        {"Config.ksc", [](testing::TestGame& t) { return readSettings(t.game.state, t.folder).error(); }},
        {"Skill/OR大技.kss", [](testing::TestGame& t) { return readSkillFile(t.game.state, t.folder, "OR大技").error(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        testing::TestGame t;
        testing::writeFile(t.player.path() / c.file, lineFeeds);
        EXPECT_NE(c.read(t).find(kRecordTooLarge), std::string::npos);
        testing::writeFile(t.player.path() / c.file, std::string(kMaxRecordBytes, '\n'));
        // Line feeds alone need not make a valid file, so another error may come back here; only
        // the size message is ruled out.
        EXPECT_EQ(c.read(t).find(kRecordTooLarge), std::string::npos) << "a file at the bound is read";
    }
}

TEST(ShiftJis, RoundTripsJapaneseText) {
    const std::string text = "名無しのごんべえ,保存完了しました｡,ＡＢＣ,abc";
    auto bytes = utf8ToShiftJis(text);
    ASSERT_TRUE(bytes);
    // A round trip alone would pass with any reversible encoding, so the first character's bytes
    // are checked as well.
    EXPECT_EQ(bytes->substr(0, 2), "\x96\xBC");  // 名
    auto back = shiftJisToUtf8(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, text);
}

TEST(ShiftJis, RefusesWhatTheCodePageCannotHold) {
    EXPECT_FALSE(utf8ToShiftJis("emoji \xF0\x9F\x98\x80"));
    EXPECT_FALSE(fitsShiftJis("한국어"));
    EXPECT_TRUE(fitsShiftJis("ポチ"));
    EXPECT_FALSE(shiftJisToUtf8("\x81"));      // a lead byte with nothing after it
    EXPECT_FALSE(shiftJisToUtf8("\x96\x0A"));  // a lead byte before a line feed
}

}  // namespace
}  // namespace kestrava
