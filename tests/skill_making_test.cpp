// Skill making: the design screen's lists, weighing a design (nature, the
// strength limit, cost and hit rate), the confirmation that writes the skill
// file and starts the retreat, and the names a skill file can have.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "state/shift_jis.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
using Lines = std::vector<std::string>;

constexpr const char* kBarredNature = "　その系統の技は習得することができません。他の系統を選択してください。";
constexpr const char* kTooStrong = "　技の消費精神力が大きすぎます。技ステータスをもっと低くしてください。";

// Cost and rate are passed as text and must be spelled as the screen prints them, such as "0.5",
// "2" and "70". The name goes in without the OR that the game's state puts before it.
std::string accepted(const std::string& name, const std::string& cost, const std::string& rate) {
    return "　あなたの技、『" + name + "』は精神消費" + cost + "、命中率" + rate + "％です。この技でよろしいですか？";
}

// What the player picks; anything left out stays unpicked.
struct Design {
    // An empty name is not typed at all, and the game then falls back on 名無し拳.
    std::string name;
    // The text of a list item exactly as the list shows it; with nullptr the list keeps its value
    // of -1.
    const char* element = nullptr;
    const char* nature = nullptr;
    // The option button, not the category's own name: Option1 is a close attack, Option2 a ranged
    // one, Option5 a special move. It is clicked even when a design leaves it at the default.
    const char* category = "Option1";
    // Effects, stats and amounts belong together by index. An initializer with fewer than three
    // entries leaves the rest nullptr, so {"3"} sets the first amount alone.
    std::array<const char*, 3> effects{};
    std::array<const char*, 3> stats{};
    std::array<const char*, 3> amounts{};
    const char* rank = nullptr;
};

// A wolf (barred from tail, horn, flying and beak skills) with Intellect 60,
// on the skill-making screen as the father's visit leaves it.
class Making : public ::testing::Test {
protected:
    Making() {
        t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
        // Intellect 60 keeps the retreat sum simple: 10 × rank 3 × cost 2 ÷ 60 is exactly 1.
        // Skill1 and Skill2 are the two slots a close attack can go into, emptied so that a skill
        // learned too early would show.
        for (const char* set : {"Kind \"狼族\"", "Intellect 60", "Skill1 \"\"", "Skill2 \"\""}) t.run(std::string("set ") + set);
        openMaking();
    }

    // The making screen opened afresh from the main screen, as the father's visit does.
    void openMaking() {
        // With the screen already up there is nothing to do, so a loop can call this on each pass:
        // the first pass finds the screen the fixture opened, the later ones start from the main
        // screen that a confirmed skill leads back to.
        if (t.game.host.find("Making")) return;
        t.run("close BringUp");
        t.run("show Making");
    }
    // Sets what the design names and leaves the other controls as they are. It clears no earlier
    // pick, so it expects a freshly opened screen.
    void pick(const Design& d) {
        if (!d.name.empty()) t.run("type Making.SkillName " + d.name);
        auto choose = [&](const std::string& control, const char* item) {
            // The check is needed for more than leaving a list unpicked: joining a null character
            // pointer to a string is undefined behaviour.
            if (item) t.run("choose Making." + control + " " + item);
        };
        choose("Combo1", d.element);
        choose("Combo2", d.nature);
        // The same index in the three arrays is one effect: the second is Combo5 with its stat in
        // Combo6 and its multiplier in Text2. The Text controls are lists too, so their values are
        // chosen, not typed.
        const char* effectLists[] = {"Combo3", "Combo5", "Combo7"};
        const char* statLists[] = {"Combo4", "Combo6", "Combo8"};
        const char* amountLists[] = {"Text1", "Text2", "Text3"};
        for (size_t i = 0; i < 3; ++i) {
            choose(effectLists[i], d.effects[i]);
            choose(statLists[i], d.stats[i]);
            choose(amountLists[i], d.amounts[i]);
        }
        choose("List1", d.rank);
        t.run(std::string("click Making.") + d.category);
    }
    // Ends on Kettei, with an acceptance or a refusal. To weigh another design, go back through
    // Kettei.Command2, or confirm and call openMaking().
    void weigh(const Design& d) {
        pick(d);
        t.run("click Making.Command1");
    }
    // Text comes back inside double quotes and numbers come back bare, which is why the
    // expectations have "\"なし\"" for an effect but "1" for a rank.
    std::string field(const std::string& name) { return t.get("state " + name); }
    // Takes the name as the state holds it, OR included, without the .kss ending.
    std::string skillFile(const std::string& name) {
        auto text = shiftJisToUtf8(testing::readFile(t.player.path() / "Skill" / (name + ".kss")));
        // Bytes that do not decode give a fixed text instead, so the comparison in the test fails
        // and its output says why.
        return text ? text.value() : "(not Shift-JIS)";
    }
    TestGame t;
};

TEST_F(Making, OpensWithItsListsEmptyAndCloseAttackChosen) {
    EXPECT_EQ(t.get("caption Making"), "山ごもり準備・習得する技のステータス");
    EXPECT_EQ(t.get("get Making.Combo1.items"), "無属性\t水属性\t火属性\t雷属性\t風属性\t氷属性\t毒属性");
    EXPECT_EQ(t.get("get Making.Combo2.items"),
              "拳技\t脚技\t気功技\t突撃技\t投げ技\t投射技\t爪技\t牙技\t角技\t尾技\t飛行技\t嘴技\t魔法技\t特殊技\tその他技");
    const std::string effects =
        "敵にダメージ\t敵攻撃力減少\t敵防御力減少\t敵素早さ減少\t敵知力減少\t自分にダメージ\t自分攻撃力減少\t自分防御力減少\t"
        "自分素早さ減少\t自分知力減少\t毒を付加\t麻痺を付加\t睡眠を付加\t脱力を付加\t盲目を付加\tなし";
    // Half steps up to 10, then whole steps up to 21.
    const std::string multipliers = "0\t0.5\t1\t1.5\t2\t2.5\t3\t3.5\t4\t4.5\t5\t5.5\t6\t6.5\t7\t7.5\t8\t8.5\t9\t9.5\t10\t"
                                    "11\t12\t13\t14\t15\t16\t17\t18\t19\t20\t21";
    for (const char* list : {"Combo3", "Combo5", "Combo7"}) EXPECT_EQ(t.get(std::string("get Making.") + list + ".items"), effects);
    for (const char* list : {"Combo4", "Combo6", "Combo8"})
        EXPECT_EQ(t.get(std::string("get Making.") + list + ".items"), "攻撃力\t守備力\t素早さ\t知力\t精神力\t体力");
    for (const char* list : {"Text1", "Text2", "Text3"}) EXPECT_EQ(t.get(std::string("get Making.") + list + ".items"), multipliers);
    EXPECT_EQ(t.get("get Making.List1.items"), "1\t2\t3\t4\t5\t6\t7\t8\t9\t10");
    // A value of -1 means that nothing is picked. This takes samples from the lists, not the whole
    // set.
    for (const char* list : {"Combo1", "Combo2", "Combo3", "Combo4", "Text1", "Combo8", "Text3", "List1"})
        EXPECT_EQ(t.get(std::string("get Making.") + list + ".value"), "-1") << list;
    EXPECT_EQ(t.get("get Making.SkillName"), "");
    EXPECT_EQ(t.get("get Making.Option1.value"), "1");
    // These two buttons exist but are hidden; the next test shows that a click on Option3 is
    // turned down.
    EXPECT_EQ(t.get("get Making.Option3.visible"), "0");
    EXPECT_EQ(t.get("get Making.Option4.visible"), "0");
    EXPECT_EQ(field("MakeKind"), "\"近接攻撃\"");
}

TEST_F(Making, TheOptionButtonsSetTheCategory) {
    // Option1 comes last because the screen opens with it chosen: in this order each click has to
    // change MakeKind, and one that did nothing would be noticed.
    const struct {
        const char* button;
        const char* kind;
    } cases[] = {{"Option5", "必殺技"}, {"Option2", "間接攻撃"}, {"Option1", "近接攻撃"}};
    for (const auto& c : cases) {
        t.run(std::string("click Making.") + c.button);
        EXPECT_EQ(field("MakeKind"), std::string("\"") + c.kind + "\"");
    }
    EXPECT_NE(t.status("click Making.Option3"), "ok") << "guard and evasion cannot be chosen";
}

// An empty design weighs 0. The cost is the weight less 1 but at least 0.5, so 0.5 is what the
// message shows.
TEST_F(Making, NothingPickedIsANamelessSkillOfRankOne) {
    t.run("click Making.Command1");
    EXPECT_EQ(t.get("caption Kettei"), "！");
    EXPECT_EQ(t.get("get Kettei.Label1"), accepted("名無し拳", "0.5", "70"));
    EXPECT_EQ(t.get("get Kettei.Command1.visible"), "1");
    EXPECT_EQ(t.game.host.find("Making"), nullptr);
    // Weighing already puts the OR before the name in the state, ahead of the confirmation, while
    // the message shows the name without it.
    EXPECT_EQ(field("SkillName"), "\"OR名無し拳\"");
    EXPECT_EQ(field("SkillElement"), "\"Ｚ属性\"");
    EXPECT_EQ(field("SkillNature"), "\"Ｚ技\"");
    EXPECT_EQ(field("SkillRank"), "1");
    // Unpicked lists are stored as real values, not as blanks: effect なし, stat 攻撃力 and amount 0.
    // The skill file therefore has the same nine lines however few effects were picked.
    for (const char* effect : {"Effect1", "Effect2", "Effect3"}) EXPECT_EQ(field(effect), "\"なし\"");
    for (const char* stat : {"Effect1Stat", "Effect2Stat", "Effect3Stat"}) EXPECT_EQ(field(stat), "\"攻撃力\"");
    EXPECT_EQ(field("Effect3Amount"), "0");
    // The amounts are read slot by slot, so these two fields are left holding the last one: slot
    // 3, whose unpicked multiplier reads as 0.
    EXPECT_EQ(field("MakeAmountSlot"), "3");
    EXPECT_EQ(field("MakeAmountText"), "\"0\"");

    // A species barred from "Ｚ技" is refused the same design.
    t.run("click Kettei.Command2");
    // The cancel before this reopened an empty making screen, so the species is the one thing that
    // differs from the design accepted above.
    t.run("set Kind \"竜族\"");
    t.run("click Making.Command1");
    EXPECT_EQ(t.get("get Kettei.Label1"), kBarredNature);
    EXPECT_EQ(t.get("get Kettei.Command1.visible"), "0");
}

// An effect weighs its multiplier, times 3 for stamina in a special move or 6 in the other
// categories; poison and paralysis have fixed weights, and effects on oneself subtract. The sum is
// held against a limit that grows with the rank. Outside special moves, rank 1 lets 2 pass and
// refuses 3, rank 2 lets 3 pass, and rank 3 lets 4 pass and refuses 4.5. A special move of rank 10
// may weigh 21, where a close attack of that rank is refused at 12.
TEST_F(Making, DesignsAreWeighedCostedAndRated) {
    // The expected cost is the sum of the positive weights less 1, and at least 0.5. In the case
    // of 21, -20 and 6 the weight is 7, which rank 6 allows, but the cost is 21 + 6 - 1 = 26.
    // Likewise 7 with a self effect of 5 weighs 2 and passes at rank 1, yet costs 6.
    const struct {
        const char* what;
        Design design;
        const char* message;  // nullptr: accepted with this cost and hit rate
        // Left empty for refused designs, where neither cost nor rate is compared.
        const char* cost;
        const char* rate;
    } cases[] = {
        {"the worked example", {"炎の拳", "火属性", "拳技", "Option1", {"敵にダメージ"}, {"攻撃力"}, {"3"}, "3"}, nullptr, "2", "70"},
        {"a barred nature", {"尾撃", nullptr, "尾技"}, kBarredNature, "", ""},
        {"weight at the limit", {"四", nullptr, nullptr, "Option1", {"敵にダメージ"}, {}, {"4"}, "3"}, nullptr, "3", "70"},
        {"weight over the limit", {"四半", nullptr, nullptr, "Option1", {"敵にダメージ"}, {}, {"4.5"}, "3"}, kTooStrong, "", ""},
        {"a special move of rank 10 up to 21",
         {"極", nullptr, nullptr, "Option5", {"敵にダメージ"}, {"攻撃力"}, {"21"}, "10"}, nullptr, "20", "40"},
        {"stamina counts three times in a special move",
         {"極体", nullptr, nullptr, "Option5", {"敵にダメージ"}, {"体力"}, {"21"}, "10"}, kTooStrong, "", ""},
        {"stamina × 7 in a special move weighs 21",
         {"体七", nullptr, nullptr, "Option5", {"敵にダメージ"}, {"体力"}, {"7"}, "10"}, nullptr, "20", "40"},
        {"stamina counts six times otherwise", {"体二", nullptr, nullptr, "Option1", {"敵にダメージ"}, {"体力"}, {"2"}, "10"}, kTooStrong, "", ""},
        {"stamina × 1.5 weighs 9", {"体", nullptr, nullptr, "Option1", {"敵にダメージ"}, {"体力"}, {"1.5"}, "10"}, nullptr, "8", "70"},
        {"too strong alone", {"七", nullptr, nullptr, "Option1", {"敵にダメージ"}, {}, {"7"}}, kTooStrong, "", ""},
        {"a self effect makes room but costs nothing",
         {"捨身", nullptr, nullptr, "Option1", {"敵にダメージ", "自分にダメージ"}, {}, {"7", "5"}}, nullptr, "6", "40"},
        {"three damage effects", {"三連", nullptr, nullptr, "Option1", {"敵にダメージ", "敵にダメージ", "敵にダメージ"}, {}, {"0.5", "0.5", "0.5"}},
         nullptr, "0.5", "100"},
        {"a hit rate above 100 is cut", {"百", nullptr, nullptr, "Option5", {"敵にダメージ", "敵にダメージ", "敵にダメージ"}, {}, {}, "10"},
         nullptr, "0.5", "100"},
        {"a hit rate below 1 is raised",
         {"壱", nullptr, nullptr, "Option1", {"敵にダメージ", "自分にダメージ", "敵攻撃力減少"}, {}, {"21", "20", "6"}, "6"}, nullptr, "26", "1"},
        {"two damage effects, ranged, rank 6",
         {"双", nullptr, nullptr, "Option2", {"敵にダメージ", "敵にダメージ"}, {}, {"3", "3"}, "6"}, nullptr, "5", "70"},
        {"paralysis weighs 3 whatever its multiplier", {"痺", nullptr, nullptr, "Option1", {"麻痺を付加"}, {}, {"10"}}, kTooStrong, "", ""},
        {"paralysis at rank 2", {"痺二", nullptr, nullptr, "Option1", {"麻痺を付加"}, {}, {"10"}, "2"}, nullptr, "2", "70"},
        {"poison weighs 2", {"毒", nullptr, nullptr, "Option1", {"毒を付加"}, {}, {"10"}}, nullptr, "1", "70"},
        {"\"なし\" still counts its multiplier", {"無", nullptr, nullptr, "Option1", {"なし"}, {}, {"3"}}, kTooStrong, "", ""},
        {"eleven and more count as numbers", {"十一", nullptr, nullptr, "Option1", {"敵にダメージ"}, {}, {"11"}, "10"}, nullptr, "10", "55"},
        {"a cheap skill of a high rank hits more", {"軽", nullptr, nullptr, "Option1", {"敵にダメージ"}, {}, {"1"}, "10"}, nullptr, "0.5", "100"},
    };
    // The cases share one game, so the order of steps matters: weigh, check Kettei, then cancel to
    // get an empty making screen for the next design.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        weigh(c.design);
        if (c.message) {
            EXPECT_EQ(t.get("get Kettei.Label1"), c.message);
            EXPECT_EQ(t.get("get Kettei.Command1.visible"), "0");
        } else {
            EXPECT_EQ(t.get("get Kettei.Label1"), accepted(c.design.name, c.cost, c.rate));
            EXPECT_EQ(t.get("get Kettei.Command1.visible"), "1");
            // The message and the state are checked apart, because the state is what the skill
            // file and the length of the retreat are made from.
            EXPECT_EQ(field("SkillCost"), c.cost);
            EXPECT_EQ(field("SkillAccuracy"), c.rate);
            EXPECT_EQ(field("SkillName"), "\"OR" + c.design.name + "\"");
        }
        // Without this the next pick would find no making screen, or one still holding the last
        // design's choices.
        t.run("click Kettei.Command2");
    }
}

TEST_F(Making, EachEffectsWeightAndCostShareAreKept) {
    // Sleep weighs 2 in spite of its multiplier of 9. The self effect weighs -2.5, untouched by
    // the stamina factor, and the last one weighs 1 × 3 = 3 because this is a special move.
    // Together that is 2.5, which rank 4 accepts.
    weigh({"三種", nullptr, nullptr, "Option5", {"睡眠を付加", "自分攻撃力減少", "敵防御力減少"}, {"体力", "体力", "体力"}, {"9", "2.5", "1"}, "4"});
    EXPECT_EQ(field("MakeWeight1"), "2");
    EXPECT_EQ(field("MakeWeight2"), "-2.5");
    EXPECT_EQ(field("MakeWeight3"), "3");
    // The cost shares are the weights with the negative one raised to 0, so an effect on oneself
    // makes room under the limit without making the skill cheaper.
    EXPECT_EQ(field("MakeCost1"), "2");
    EXPECT_EQ(field("MakeCost2"), "0");
    EXPECT_EQ(field("MakeCost3"), "3");
    EXPECT_EQ(field("Effect2Amount"), "2.5");
    EXPECT_EQ(t.get("get Kettei.Command1.visible"), "1");
}

TEST_F(Making, ConfirmingWritesTheSkillAndStartsTheRetreat) {
    weigh({"炎の拳", "火属性", "拳技", "Option1", {"敵にダメージ"}, {"攻撃力"}, {"3"}, "3"});
    t.run("click Kettei.Command1");
    // The layout is name, category and rank; element and nature; then two lines for each of the
    // three effects; and last the hit rate and cost. The nature gets its own OR here, and unpicked
    // effects are still written out.
    EXPECT_EQ(skillFile("OR炎の拳"),
              "\"OR炎の拳\",\"近接攻撃\",\"3\"\r\n\"火属性\",\"OR拳技\"\r\n\"敵にダメージ\"\r\n\"攻撃力\",3\r\n\"なし\"\r\n\"攻撃力\",0\r\n"
              "\"なし\"\r\n\"攻撃力\",0\r\n70,2\r\n");
    // LearnedSkill keeps the name during the retreat; the father's second visit moves it into a
    // slot.
    EXPECT_EQ(field("LearnedSkill"), "\"OR炎の拳\"");
    EXPECT_EQ(field("SkillKind"), "\"近接攻撃\"");
    EXPECT_EQ(field("SkillRetreat"), "1");
    // Int(1 + 10 × 3 × 2 ÷ 60) = 2, less the day the main screen counts off as it opens.
    EXPECT_EQ(field("SkillRetreatDays"), "1");
    // The making screen and Kettei are both gone, and the main screen is back in their place.
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "BringUp visible enabled"}));
    EXPECT_EQ(t.get("get BringUp.BringOut.visible"), "0") << "the monster cannot go out while away";
    EXPECT_EQ(field("Skill1"), "\"\"") << "the skill is learned only when the retreat ends";
}

// Rank 10 and multiplier 12 are written in quotes, rank 1 and multiplier 1.5 without. A reader of
// these files has to accept both forms.
TEST_F(Making, TheFileQuotesTheRankAndLargeMultipliers) {
    const struct {
        Design design;
        const char* line1;
        // Line numbers in these names count from 1, so line4 is compared with lines[3]: the first
        // effect's stat and multiplier.
        const char* line4;
        const char* line9;
    } cases[] = {
        {{"大", nullptr, nullptr, "Option5", {"敵にダメージ"}, {}, {"12"}, "10"},
         "\"OR大\",\"必殺技\",\"10\"", "\"攻撃力\",\"12\"", "70,11"},
        {{"小", nullptr, nullptr, "Option2", {"敵にダメージ"}, {"知力"}, {"1.5"}, "1"}, "\"OR小\",\"間接攻撃\",1", "\"知力\",1.5",
         "70,0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design.name);
        // The confirmation in the pass before left a retreat running, so it is cleared before the
        // next design.
        t.run("set SkillRetreat 0");
        openMaking();
        weigh(c.design);
        t.run("click Kettei.Command1");
        const std::string text = skillFile("OR" + c.design.name);
        Lines lines;
        // Cuts the text at each CR LF and drops what follows the last one. Since the file ends
        // with a line break, nothing is lost and nine lines remain.
        for (size_t from = 0, end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2) lines.push_back(text.substr(from, end - from));
        // An assertion that stops the test, since the lines below index up to lines[8].
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[0], c.line1);
        EXPECT_EQ(lines[3], c.line4);
        EXPECT_EQ(lines[8], c.line9);
    }
}

// The days are Int(1 + 10 × 3 × 2 ÷ Intellect). Intellect 60 gives 2, 7 gives Int(9.57) = 9, and
// 600 gives Int(1.1) = 1. Zero and negative values are counted as 1, which gives 61 and avoids a
// division by zero.
TEST_F(Making, TheRetreatGrowsWithRankAndCostAndShrinksWithIntellect) {
    const struct {
        const char* intellect;
        long long days;  // as the main screen shows them, one counted off
    } cases[] = {{"60", 2 - 1}, {"7", 9 - 1}, {"600", 1 - 1}, {"0", 61 - 1}, {"-5", 61 - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Intellect ") + c.intellect);
        // The confirmation below returns to the main screen, so from the second pass on this has
        // real work to do.
        openMaking();
        t.run(std::string("set Intellect ") + c.intellect);
        weigh({"炎の拳", nullptr, nullptr, "Option1", {"敵にダメージ"}, {}, {"3"}, "3"});  // cost 2
        t.run("click Kettei.Command1");
        EXPECT_EQ(field("SkillRetreatDays"), std::to_string(c.days));
    }
}

TEST_F(Making, SavingUnderAnExistingNameReplacesThatSkill) {
    weigh({"炎の拳", nullptr, nullptr, "Option1", {"敵にダメージ"}, {}, {"3"}, "3"});
    t.run("click Kettei.Command1");
    // Put into the slot by hand, because the game itself would fill it only at the end of the
    // retreat.
    t.run("set Skill1 \"OR炎の拳\"");
    openMaking();
    // Weight 6 is just allowed at rank 5 and costs 5, so both rank and cost differ from the first
    // skill's 3 and 2.
    weigh({"炎の拳", nullptr, nullptr, "Option1", {"敵にダメージ"}, {}, {"6"}, "5"});
    t.run("click Kettei.Command1");
    t.run("click BringUp.BringTech");
    EXPECT_EQ(t.get("get SkillBox.Command1"), "炎の拳");
    t.run("click SkillBox.Command1");
    // Label9 is the rank and Label11 the cost. Reading 5 and 5 here, not 3 and 2, proves that the
    // second file took the first one's place.
    EXPECT_EQ(t.get("get SkillList.Label9"), "5");
    EXPECT_EQ(t.get("get SkillList.Label11"), "5");
    // The unpicked nature is plain Ｚ技 in the state after weighing; its OR comes with the file.
    EXPECT_EQ(t.get("get SkillList.Label7"), "ORＺ技");
}

TEST_F(Making, KetteisCancelBringsBackAnEmptyScreen) {
    // Almost every kind of control is given a value other than its opening one, so that a pick
    // surviving the cancel would show below.
    pick({"尾撃", "水属性", "尾技", "Option5", {"敵にダメージ"}, {"知力"}, {"2"}, "4"});
    t.run("click Making.Command1");
    EXPECT_EQ(t.get("get Kettei.Label1"), kBarredNature);
    t.run("click Kettei.Command2");
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "Making visible enabled"}));
    EXPECT_EQ(t.get("get Making.SkillName"), "");
    for (const char* list : {"Combo1", "Combo2", "Combo3", "Combo4", "Text1", "List1"})
        EXPECT_EQ(t.get(std::string("get Making.") + list + ".value"), "-1") << list;
    EXPECT_EQ(t.get("get Making.Option1.value"), "1");
    EXPECT_EQ(t.get("get Making.Option5.value"), "0");
    EXPECT_EQ(field("MakeKind"), "\"近接攻撃\"");
    // Weighing alone does not even create the folder; that is left to the confirmation.
    EXPECT_FALSE(std::filesystem::exists(t.player.path() / "Skill"));
}

TEST_F(Making, CancellingMakesNoSkill) {
    // Set beforehand so that the 0 expected below can come from nothing but the cancel.
    t.run("set SkillRetreat 1");
    t.run("set SkillRetreatDays 0");
    t.run("type Making.SkillName 炎の拳");
    t.run("key Making Escape");
    EXPECT_EQ(field("SkillRetreat"), "0");
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "BringUp visible enabled"}));
    EXPECT_FALSE(std::filesystem::exists(t.player.path() / "Skill"));
}

// The typed name becomes a file name: one that cannot be stored safely is
// refused on the screen, and nothing is taken or written.
TEST_F(Making, ANameThatCannotBeAFileNameIsRefusedOnTheScreen) {
    // Path separators, a quote, the two directory names, a control character, Hangul that
    // Shift-JIS cannot hold, and a length one too great. The yen sign shares its Shift-JIS byte,
    // 0x5C, with the backslash.
    const std::string names[] = {"炎/拳", "炎\\拳", "炎\"拳", ".", "..", "炎\t拳", "한글", std::string(245, 'a'), "¥100"};
    // A known earlier value, to show that a refused name does not overwrite the design in the
    // state.
    t.run("set SkillName \"前の技\"");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The name goes to the host directly, not inside a command line, so tabs, quotes and
        // blanks reach the field unchanged.
        ASSERT_TRUE(t.game.host.type("Making", "SkillName", name));
        t.run("click Making.Command1");
        EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "Making visible enabled"}));
        EXPECT_EQ(t.get("get Making.NameWarning.visible"), "1");
        EXPECT_NE(t.get("get Making.NameWarning"), "");
        EXPECT_EQ(field("SkillName"), "\"前の技\"");
    }
    EXPECT_FALSE(std::filesystem::exists(t.player.path() / "Skill"));
}

TEST_F(Making, NamesThatFitAreSavedAsTyped) {
    // With OR before it and .kss after it, the longest name makes a file name of 2 + 244 + 4 = 250
    // bytes. The two blanks are kept as a name and are not replaced by 名無し拳.
    const std::string names[] = {std::string(244, 'a'), "炎,拳", "  "};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        openMaking();
        ASSERT_TRUE(t.game.host.type("Making", "SkillName", name));
        t.run("click Making.Command1");
        EXPECT_EQ(t.get("get Kettei.Label1"), accepted(name, "0.5", "70"));
        t.run("click Kettei.Command1");
        EXPECT_EQ(field("LearnedSkill"), "\"OR" + name + "\"");
        EXPECT_TRUE(std::filesystem::exists(t.player.path() / "Skill" / ("OR" + name + ".kss")));
    }
}

// A typed name with a one-way Shift-JIS character is taken as the monster's
// save file will give it back, so the slot still finds the skill's file after
// the monster is saved and loaded.
TEST_F(Making, ASkillIsFoundByItsSlotAfterTheMonsterIsSavedAndLoaded) {
    // The wave dash U+301C typed here and the full-width tilde U+FF5E expected below share one
    // code in Windows' Shift-JIS, which decodes to the tilde. Kept as typed, the name would no
    // longer match after loading.
    t.run("type Making.SkillName 波〜拳");
    t.run("click Making.Command1");
    EXPECT_EQ(t.get("get Kettei.Label1"), accepted("波～拳", "0.5", "70"));
    t.run("click Kettei.Command1");
    EXPECT_EQ(field("LearnedSkill"), "\"OR波～拳\"");
    t.run("set Skill1 \"OR波～拳\"");
    t.run("click BringUp.Save");

    // A second game with its own folder, so that what it shows comes from the copied files and not
    // from the first game's memory.
    TestGame loader;
    std::filesystem::copy(t.player.path(), loader.player.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    loader.run("click Title.Command2");
    loader.run("type MonsterLoad.MonsterName ポチ");
    loader.run("click MonsterLoad.Command1");
    loader.run("click BringUp.BringTech");
    EXPECT_EQ(loader.get("get SkillBox.Command1"), "波～拳");
    loader.run("click SkillBox.Command1");
    // Stops here if the property screen did not open, since the checks below read its labels.
    ASSERT_NE(loader.game.host.find("SkillList"), nullptr) << "the skill's file is found";
    EXPECT_EQ(loader.get("get SkillList.Label1"), "波～拳");
    EXPECT_EQ(loader.get("get SkillList.Label11"), "0.5");
}

// The whole road: the father's offer on 18 January opens the making screen;
// the retreat counts down on the main screen; his second visit teaches the skill.
TEST(SkillRetreat, FromTheFathersOfferToTheLearnedSkill) {
    TestGame t;
    t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
    for (const char* set : {"Kind \"狼族\"", "Intellect 60", "Skill1 \"\"", "Skill2 \"\"", "DayCount 18"}) t.run(std::string("set ") + set);
    // The main screen opened anew shows the father at the door; talking to
    // him to the end.
    auto fatherVisits = [&] {
        // The greeting and the countdown belong to the opening of the main screen, so it has to be
        // closed and shown again for a changed DayCount to take effect.
        t.run("close BringUp");
        t.run("show BringUp");
        EXPECT_EQ(t.get("get BringUp.Labeling"), "父親が家にきています。");
        t.run("click BringUp.Labeling");
        t.run("click ComePerson.Command1");
        t.run("click ComePerson.Command3");
    };
    fatherVisits();
    // An assertion that ends the test, because the rest types into this screen.
    ASSERT_EQ(t.get("caption Making"), "山ごもり準備・習得する技のステータス");

    t.run("type Making.SkillName 炎の拳");
    t.run("choose Making.Combo3 敵にダメージ");
    t.run("choose Making.Text1 3");
    t.run("choose Making.List1 3");
    t.run("click Making.Command1");
    t.run("click Kettei.Command1");  // a retreat of 2 days, one counted off as the main screen opens
    EXPECT_EQ(t.get("get BringUp.Labeling"), "修行中です。");
    EXPECT_EQ(t.get("state SkillRetreatDays"), "1");

    t.run("set DayCount 19");
    // Opening the main screen counts off the one day left, so this visit finds the retreat
    // finished and the talk ends with the skill in Skill1, not with another offer.
    fatherVisits();
    EXPECT_EQ(t.get("state Skill1"), "\"OR炎の拳\"");
    EXPECT_EQ(t.get("state SkillRetreat"), "0");
    EXPECT_EQ(t.get("get BringUp.BringOut.visible"), "1");
    t.run("click BringUp.BringTech");
    EXPECT_EQ(t.get("get SkillBox.Command1"), "炎の拳");
}

}  // namespace
}  // namespace kestrava
