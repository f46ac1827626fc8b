// The skill slots: receiving a skill, the nature restrictions, and the skill
// box with its property screen.
#include <gtest/gtest.h>

#include "skills/skill_file.h"
#include "skills/skill_rules.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;

// The steps share one state, so their order is part of the test. Close and ranged attacks have two
// slots each, guard, evasion and special moves one each; a skill finding its slots full is refused
// and replaces nothing. 踊り is a kind without a slot.
TEST(ReceivingSkills, EachKindFillsTheFirstEmptySlotOfItsKind) {
    GameState s;
    const struct {
        const char* name;
        const char* kind;
        bool received;
    } steps[] = {
        {"正拳突き", "近接攻撃", true}, {"ソバット", "近接攻撃", true}, {"エルボー", "近接攻撃", false},
        {"火炎弾", "間接攻撃", true},   {"水鉄砲", "間接攻撃", true},   {"落雷", "間接攻撃", false},
        {"気合", "防御技", true},       {"防御", "防御技", false},      {"回避", "回避技", true},
        {"奥義", "必殺技", true},       {"奥義2", "必殺技", false},     {"妙技", "踊り", false},
    };
    for (const auto& step : steps) EXPECT_EQ(receiveSkill(s, step.name, step.kind), step.received) << step.name;
    EXPECT_EQ(s.Skill1, "正拳突き");
    EXPECT_EQ(s.Skill2, "ソバット");
    EXPECT_EQ(s.Skill3, "火炎弾");
    EXPECT_EQ(s.Skill4, "水鉄砲");
    EXPECT_EQ(s.Skill5, "気合");
    EXPECT_EQ(s.Skill6, "回避");
    EXPECT_EQ(s.Skill7, "奥義");
    // Emptying slot 1 while slot 2 is taken shows that a gap is filled where it is, and that the
    // skills behind it do not move up.
    s.Skill1 = "";  // forgotten
    EXPECT_TRUE(receiveSkill(s, "エルボー", "近接攻撃"));
    EXPECT_EQ(s.Skill1, "エルボー");
    EXPECT_EQ(s.Skill2, "ソバット");
}

TEST(ReceivingSkills, TheGymsSlotKinds) {
    // Kinds 1 to 5 have names; 0 and 6 lie just outside the range and give an empty text.
    const char* kinds[] = {"", "近接攻撃", "間接攻撃", "防御技", "回避技", "必殺技", ""};
    for (long long k = 0; k <= 6; ++k) EXPECT_EQ(skillKindOfSlotKind(k), kinds[k]) << k;
}

// The table pairs refusals with species that may learn the same nature. An OR before the nature
// makes no difference: 鳥族 is refused both 拳技 and OR拳技. Ｚ技, which stands for an unpicked nature, is
// barred to some species as well.
TEST(NatureRestrictions, SpeciesThatCannotLearnANature) {
    const struct {
        const char* species;
        const char* nature;
        bool may;
    } cases[] = {
        {"鳥族", "拳技", false},     {"狼族", "拳技", true},     {"魚族", "爪技", false},     {"鳥族", "爪技", true},
        {"妖精族", "牙技", false},   {"狼族", "角技", false},    {"竜族", "角技", true},      {"亜人族", "尾技", false},
        {"甲殻族", "飛行技", false}, {"鳥族", "飛行技", true},   {"竜族", "嘴技", false},     {"鳥族", "嘴技", true},
        {"機械族", "魔法技", false}, {"魔族", "Ｚ技", false},    {"狼族", "Ｚ技", true},      {"機械族", "特殊技", true},
        {"鳥族", "OR拳技", false},   {"鳥族", "OR特殊技", true}, {"魚族", "投げ技", false},   {"その他族", "その他技", true},
    };
    for (const auto& c : cases) EXPECT_EQ(mayLearnNature(c.species, c.nature), c.may) << c.species << " " << c.nature;
}

class SkillScreens : public ::testing::Test {
protected:
    SkillScreens() {
        // A state apart from the game's own, used just to describe the skill for the file. The
        // game learns of the skill through the slot's name and the file alone.
        GameState s;
        s.SkillName = "OR炎の拳";
        s.SkillKind = "近接攻撃";
        s.SkillRank = 5;
        s.SkillElement = "火属性";
        s.SkillNature = "OR拳技";
        s.Effect1 = "敵にダメージ";
        s.Effect1Stat = "攻撃力";
        // Above 10 on purpose: such a multiplier is written in quotes, so reading this file back
        // covers that form too.
        s.Effect1Amount = 12;
        for (Text* e : {&s.Effect2, &s.Effect3}) *e = "なし";
        for (Text* e : {&s.Effect2Stat, &s.Effect3Stat}) *e = "攻撃力";
        s.Effect2Amount = 0;
        s.Effect3Amount = 0;
        s.SkillAccuracy = 90;
        s.SkillCost = 2.5;
        // EXPECT and not ASSERT, because a fatal assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(writeSkillFile(s, t.folder));
        t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
        t.run("set Skill1 \"OR炎の拳\"");
        // No file is written for this name; the last test relies on that.
        t.run("set Skill2 \"まぼろし\"");
        t.run("click BringUp.BringTech");
    }
    TestGame t;
};

TEST_F(SkillScreens, TheBoxShowsEverySlotByTheDisplayRule) {
    EXPECT_EQ(t.get("caption SkillBox"), "スキル編集");
    // The box drops a leading OR for display and shows other names unchanged, while SlotSkill1
    // below keeps the full name that leads to the file.
    EXPECT_EQ(t.get("get SkillBox.Command1"), "炎の拳");
    EXPECT_EQ(t.get("get SkillBox.Command2"), "まぼろし");
    EXPECT_EQ(t.get("get SkillBox.Command3"), "");
    EXPECT_EQ(t.get("state SlotSkill1"), "\"OR炎の拳\"");
    // Clicking an empty slot must leave the box open and bring up no property screen.
    t.run("click SkillBox.Command3");  // an empty slot
    EXPECT_NE(t.game.host.find("SkillBox"), nullptr);
    EXPECT_EQ(t.game.host.find("SkillList"), nullptr);
    t.run("key SkillBox Escape");
    EXPECT_NE(t.game.host.find("BringUp"), nullptr);
}

TEST_F(SkillScreens, ThePropertyScreenShowsTheFile) {
    t.run("click SkillBox.Command1");
    EXPECT_EQ(t.get("caption SkillList"), "技のプロパティ");
    EXPECT_EQ(t.get("get SkillList.Label1"), "炎の拳");
    EXPECT_EQ(t.get("get SkillList.Label3"), "火属性");
    EXPECT_EQ(t.get("get SkillList.Label5"), "近接攻撃");
    // The OR is dropped from the skill's name but not from its nature, so the two labels must not
    // share one display rule.
    EXPECT_EQ(t.get("get SkillList.Label7"), "OR拳技") << "the nature keeps its OR";
    EXPECT_EQ(t.get("get SkillList.Label9"), "5");
    EXPECT_EQ(t.get("get SkillList.Label11"), "2.5");
    EXPECT_EQ(t.get("get SkillList.Missing.visible"), "0");
    // The number of the slot that was clicked; forgetting has to know which one to empty.
    EXPECT_EQ(t.get("state PickedChoice"), "1");
    t.run("click SkillList.Command1");
    EXPECT_EQ(t.get("get SkillBox.Command1"), "炎の拳");
}

TEST_F(SkillScreens, ForgettingEmptiesOnlyThatSlot) {
    t.run("click SkillBox.Command1");
    t.run("click SkillList.Command2");
    // A forgotten slot reads as nothing at all, unlike a slot set to an empty text, which reads as
    // two quotes.
    EXPECT_EQ(t.get("state Skill1"), "");
    EXPECT_EQ(t.get("state Skill2"), "\"まぼろし\"");
    EXPECT_EQ(t.get("get SkillBox.Command1"), "");
    // Forgetting touches the monster's slot and not the disk, so the same skill could still be
    // read by its name.
    EXPECT_TRUE(std::filesystem::exists(t.player.path() / "Skill/OR炎の拳.kss")) << "the skill file stays";
}

TEST_F(SkillScreens, ASkillWithoutItsFileStillShowsAndCanBeForgotten) {
    t.run("click SkillBox.Command2");
    EXPECT_EQ(t.get("get SkillList.Label1"), "まぼろし");
    EXPECT_EQ(t.get("get SkillList.Missing.visible"), "1");
    // The state can still hold values from a skill read earlier, so a missing file has to blank
    // the labels.
    EXPECT_EQ(t.get("get SkillList.Label3"), "") << "nothing of the last skill read shows";
    t.run("click SkillList.Command2");
    EXPECT_EQ(t.get("state Skill2"), "");
}

}  // namespace
}  // namespace kestrava
