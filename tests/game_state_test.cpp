/*
 * Checks the value types of the game state and the table that reaches its fields by name. A
 * default-made GameState supplies empty values, findField turns a name into a FieldRef, and
 * writeField and readField carry a RecordValue in and out through it. The rules that keep the two
 * flag types apart are checked at compile time, so a break there stops the build instead of
 * failing a test.
 */
#include <gtest/gtest.h>

#include <set>
#include <type_traits>

#include "state/game_state.h"

namespace kestrava {
namespace {

// Turns "does a == b compile" into a true or false value, so that a missing operator can be
// asserted; written as a plain expression it would simply break the build.
template <typename A, typename B>
concept Comparable = requires(A a, B b) { a == b; };

// The two flag conventions cannot be mixed: a True/False flag never compares
// with a number, so it can never be tested against 1 by mistake.
static_assert(!Comparable<TrueFalse, int>);
static_assert(!Comparable<TrueFalse, OneZero>);
static_assert(Comparable<OneZero, int>);
// This covers implicit conversion, such as passing a flag where a bool is expected; an explicit
// operator bool would not trip either check.
static_assert(!std::is_convertible_v<TrueFalse, bool>);
static_assert(!std::is_convertible_v<OneZero, bool>);

TEST(GameStateValues, EmptyCountsAsZeroAndAsEmptyText) {
    GameState s;
    EXPECT_TRUE(s.Fatigue == 0);
    EXPECT_TRUE(s.SatanCarolBeaten == 0);
    EXPECT_TRUE(s.Item1 == "");
    EXPECT_TRUE(s.Item1.blank());
    EXPECT_TRUE(s.PlaceFlag1.isFalse());
    EXPECT_EQ(s.MonsterName + "の", "の");
    EXPECT_EQ(s.Money + 5, 5);
    EXPECT_TRUE(s.Money.isEmpty());
}

TEST(GameStateValues, IntIsFloor) {
    // Rounds toward minus infinity: -0.5 gives -1, where a cast to int would give 0.
    EXPECT_EQ(Int(-0.5), -1);
    EXPECT_EQ(Int(2.9), 2);
    EXPECT_EQ(Int(-3), -3);
}

TEST(GameStateValues, EmptyShowsAsNothingOnALabel) {
    EXPECT_EQ(toText(Whole()), "");
    EXPECT_EQ(toText(Whole(12)), "12");
    EXPECT_EQ(toText(Real(2.5)), "2.5");
}

TEST(FieldTable, EveryNameOnceAndFindable) {
    std::set<std::string_view> names;
    for (const auto& f : gameStateFields()) {
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
        // Compares addresses, so the lookup must hand back the table's own entry, and
        // gameStateFields() must return the same storage on repeated calls.
        EXPECT_EQ(findField(f.name), &f);
    }
    EXPECT_EQ(findField("NoSuchField"), nullptr);
    for (const char* name : {"CurHP", "PlaceFlag14", "BSkill7", "CarolStage", "AutoBattleInterval", "GalleryPage"})
        EXPECT_NE(findField(name), nullptr) << name;
}

TEST(FieldTable, ValuesKeepTheirKindThroughTheTable) {
    GameState s;
    struct Case {
        const char* field;
        RecordValue value;
    } cases[] = {
        {"CarolStage", RecordValue::ofNumber(2.5)}, {"CurHP", RecordValue::ofNumber(24.5)},
        {"MonsterName", RecordValue::ofText("ポチ")}, {"Item1", RecordValue::ofText("")},
        {"Item2", RecordValue::empty()},             {"HasPicture", RecordValue::ofFlag(false)},
        {"PlaceFlag3", RecordValue::ofFlag(true)},   {"DragonBeaten", RecordValue::ofNumber(1)},
        {"Rank", RecordValue::ofNumber(12)},         {"PickedChoice", RecordValue::ofText("薬草")},
    };
    // The cases share one GameState, so the checks after the loop also show that later writes left
    // CarolStage, PlaceFlag3 and DragonBeaten alone.
    for (const auto& c : cases) {
        const FieldRef* f = findField(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        ASSERT_TRUE(writeField(s, *f, c.value)) << c.field;
        EXPECT_EQ(readField(s, *f), c.value) << c.field;
    }
    EXPECT_EQ(s.CarolStage, 2.5);
    EXPECT_TRUE(s.PlaceFlag3.isTrue());
    EXPECT_TRUE(s.DragonBeaten == 1);
}

TEST(FieldTable, QuotedNumbersFillNumberFields) {
    GameState s;
    ASSERT_TRUE(writeField(s, *findField("SkillRank"), RecordValue::ofText("5")));
    EXPECT_EQ(s.SkillRank, 5);
    EXPECT_EQ(readField(s, *findField("SkillRank")), RecordValue::ofNumber(5));
}

TEST(FieldTable, AValueOfTheWrongKindIsRefusedAndChangesNothing) {
    GameState s;
    s.Rank = 3;
    s.MonsterName = "ポチ";
    s.AutoDay = TrueFalse::of(true);
    // Rank refuses 2.5, although CurHP takes 24.5 in the test above. AutoDay refuses both the
    // number 1 and the text "#TRUE#", while the number field Sick refuses a flag.
    struct Case {
        const char* field;
        RecordValue value;
    } cases[] = {
        {"Rank", RecordValue::ofNumber(2.5)},       {"Rank", RecordValue::ofText("three")},
        {"Rank", RecordValue::ofFlag(true)},        {"MonsterName", RecordValue::ofNumber(3)},
        {"AutoDay", RecordValue::ofNumber(1)},      {"AutoDay", RecordValue::ofText("#TRUE#")},
        {"Sick", RecordValue::ofFlag(true)},        {"MonsterPicture", RecordValue::ofText("gif/Mon1.gif")},
    };
    for (const auto& c : cases) EXPECT_FALSE(writeField(s, *findField(c.field), c.value)) << c.field;
    // Compared after all the refusals, so a write that stored its value before returning false
    // shows up here.
    EXPECT_EQ(s.Rank, 3);
    EXPECT_EQ(s.MonsterName, "ポチ");
    EXPECT_TRUE(s.AutoDay.isTrue());
}

}  // namespace
}  // namespace kestrava
