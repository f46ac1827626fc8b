// The gyms: the categories and their offers, the free lessons, buying a
// skill with its checks, and leaving for the town.
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
using Lines = std::vector<std::string>;

constexpr const char* kWelcome = "師範「どんな技を伝授したいんだ？」";
constexpr const char* kNotTaught = "師範「悪いが、うちでは取り扱っていないんだ」";
constexpr const char* kCannotUse = "師範「君のポルメルはその技を使えないぞ！」";
constexpr const char* kRankTooLow = "師範「その技を使うにはランクが足りないぞ！」";
constexpr const char* kTooPoor = "師範「お金が足りないぞ！」";
constexpr const char* kNoRoom = "師範「その種類の技はもう覚えきれないぞ！技を忘れてから来るんだな」";

// The town each gym stands in.
int townOf(const std::string& gym) {
    const struct {
        const char* gym;
        int town;
    } towns[] = {{"イズミ道場", 1}, {"ＣＴ道場", 3}, {"シプ道場", 5}, {"小峰道場", 7}, {"セディア道場", 10}, {"Gymnasium", 14}};
    for (const auto& t : towns)
        if (gym == t.gym) return t.town;
    // Non-fatal, because a fatal assertion cannot be used in a function that returns a value; the
    // test goes on with town 0.
    ADD_FAILURE() << gym;
    return 0;
}

// A monster in a town, about to enter its gym. June: no free lessons.
class Gym : public ::testing::Test {
protected:
    // Runs once for each TEST_F, not for each case of a loop, so whatever a case changes and
    // enter() does not reset is carried into the next one.
    Gym() { t.createMonster("ポチ", "", "0 0 0 0 0 0 0"); }

    // Sets known defaults, then the caller's values, then walks through the town to its gym. The
    // order matters: with {"Money 4321"} the later set replaces the default 100000. Skill slots
    // have no default here and keep what an earlier case left.
    void enter(const std::string& gym, const std::vector<std::string>& sets = {}) {
        for (const char* set : {"Kind \"狼族\"", "Rank 10", "Month 6", "Money 100000"}) t.run(std::string("set ") + set);
        for (const std::string& set : sets) t.run("set " + set);
        // Closed if it is still open, so that a loop can call enter() again after leave().
        if (t.game.host.find("BringUp")) t.run("close BringUp");
        // The town code decides which gym opens, so it has to be set before the gym button is
        // clicked.
        t.run("set PlaceCode " + std::to_string(townOf(gym)));
        t.run("show GoingTown");
        t.run("click GoingTown.Command3");
    }
    // Undoes enter(): closes the gym first and then the town under it, so that the next enter()
    // shows the town anew with its own PlaceCode.
    void leave() {
        t.run("click GoingGym.Command6");
        t.run("close GoingTown");
    }
    Lines buttons() {
        Lines shown;
        for (int i = 1; i <= 5; ++i) shown.push_back(t.get("get GoingGym.Command" + std::to_string(i)));
        return shown;
    }
    std::string field(const std::string& name) { return t.get("state " + name); }
    TestGame t;
};

TEST_F(Gym, OpensOverItsTownAndGivesItBack) {
    enter("ＣＴ道場", {"Money 4321"});
    EXPECT_EQ(field("FacilityName"), "\"ＣＴ道場\"");
    EXPECT_EQ(t.get("caption GoingGym"), "ＣＴ道場");
    EXPECT_EQ(t.get("get GoingGym.Label1"), kWelcome);
    EXPECT_EQ(t.get("get GoingGym.Label2"), "所持金");
    EXPECT_EQ(t.get("get GoingGym.Label3"), "4321");
    EXPECT_EQ(t.get("get GoingGym.Picture1.picture"), "gif/picture/Gym.gif");
    EXPECT_EQ(buttons(), (Lines{"近接攻撃技", "間接攻撃技", "防御技", "回避技", "必殺技"}));
    // While the gym is open the town stays visible but disabled; leaving must enable it again,
    // whether by Command6 or by Escape.
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible disabled", "GoingGym visible enabled"}));
    // Leaves from inside a list, so that the next entry proves the list is not remembered.
    t.run("click GoingGym.Command1");
    t.run("click GoingGym.Command6");
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible enabled"}));
    // Entering again shows the five categories afresh; Escape leaves too.
    t.run("click GoingTown.Command3");
    EXPECT_EQ(buttons(), (Lines{"近接攻撃技", "間接攻撃技", "防御技", "回避技", "必殺技"}));
    t.run("key GoingGym Escape");
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible enabled"}));
}

TEST_F(Gym, EachCategoryShowsTheGymsListInOrder) {
    // A caption is the skill and its price in brackets, and buttons beyond the end of the list are
    // blanked. The month, rank and kind come from the defaults of enter(), which keep free lessons
    // from replacing a list.
    const struct {
        const char* gym;
        const char* button;
        Lines shown;
    } cases[] = {
        {"イズミ道場", "Command1", {"正拳突き(1000)", "ローキック(1000)", "体当たり(2000)", "ひっかき(2000)", ""}},
        {"イズミ道場", "Command2", {"石つぶて(1000)", "気合(3000)", "睨みつけ(4000)", "水鉄砲(2000)", ""}},
        {"ＣＴ道場", "Command1", {"アッパーカット(4000)", "回し蹴り(4000)", "支え釣り込み足(3000)", "噛み付き(4000)", "尻尾ムチ(4000)"}},
        {"ＣＴ道場", "Command2", {"岩盤投げ(4000)", "孔撃(4000)", "つむじ風(2000)", "", ""}},
        {"ＣＴ道場", "Command5", {"乱れ正拳(8000)", "弾丸飛沫の舞(10000)", "", "", ""}},
        {"シプ道場", "Command1", {"掌打(4000)", "目潰し(4000)", "突撃(4000)", "大腰(6000)", ""}},
        {"シプ道場", "Command2", {"火炎弾(4000)", "氷塊投げ(2000)", "", "", ""}},
        {"シプ道場", "Command5", {"波動(10000)", "キャノンラッシュ(10000)", "", "", ""}},
        {"小峰道場", "Command1", {"鳩尾ブロー(8000)", "ソバット(6000)", "カカト落とし(8000)", "角突撃(6000)", "低空飛行突撃(4000)"}},
        {"小峰道場", "Command2", {"放電(10000)", "毒液(2000)", "", "", ""}},
        {"小峰道場", "Command5", {"16文キック(14000)", "ホーンスマッシュ(14000)", "パワーボム(12000)", "", ""}},
        {"セディア道場", "Command1", {"エルボー(6000)", "背負い投げ(8000)", "尻尾縛り(10000)", "急降下(8000)", ""}},
        {"セディア道場", "Command2", {"火炎放射(8000)", "大海嘯(10000)", "", "", ""}},
        {"セディア道場", "Command5", {"ファング(16000)", "Ｇスープレックス(16000)", "旋風の太刀(14000)", "", ""}},
        {"Gymnasium", "Command1", {"巴投げ(10000)", "喧嘩キック(8000)", "喉笛噛み(14000)", "叩きつけ(12000)", ""}},
        {"Gymnasium", "Command2", {"竜巻(8000)", "", "", "", ""}},
        {"Gymnasium", "Command5", {"32文ロケット砲(20000)", "凍てつく剣爪(18000)", "パイルドライバー(18000)", "炎舞(16000)", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gym) + " " + c.button);
        // Enters anew for each row because a chosen category cannot be swapped for another while
        // the gym stays open.
        enter(c.gym);
        t.run(std::string("click GoingGym.") + c.button);
        EXPECT_EQ(buttons(), c.shown);
        EXPECT_EQ(t.get("get GoingGym.Label1"), kWelcome) << "a list sets no line of its own";
        leave();
    }
}

TEST_F(Gym, WhatAGymDoesNotTeachIsAnsweredAndTheButtonsStay) {
    const struct {
        const char* gym;
        const char* button;
    } cases[] = {{"イズミ道場", "Command3"}, {"イズミ道場", "Command4"}, {"イズミ道場", "Command5"},
                 {"Gymnasium", "Command3"},  {"セディア道場", "Command4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gym) + " " + c.button);
        enter(c.gym);
        t.run(std::string("click GoingGym.") + c.button);
        EXPECT_EQ(t.get("get GoingGym.Label1"), kNotTaught);
        EXPECT_EQ(buttons(), (Lines{"近接攻撃技", "間接攻撃技", "防御技", "回避技", "必殺技"}));
        // The categories are still there to choose.
        t.run("click GoingGym.Command2");
        // A changed caption is enough here, since the gyms list different ranged attacks. It shows
        // that the refused click did not count as choosing a category.
        EXPECT_NE(t.get("get GoingGym.Command2"), "間接攻撃技");
        leave();
    }
}

TEST_F(Gym, AShownCategoryKeepsTheButtonsAndAnEmptyOneDoesNothing) {
    // There is money for either offer and an empty slot to receive it, so a sale made by mistake
    // would show in Money or Skill3.
    enter("シプ道場", {"Money 5000", "Skill3 \"\"", "Skill4 \"\""});
    t.run("click GoingGym.Command2");
    EXPECT_EQ(buttons(), (Lines{"火炎弾(4000)", "氷塊投げ(2000)", "", "", ""}));
    // On the first page these buttons are categories too; were Command5 still read as one, it
    // would bring up 波動(10000) and the captions would change.
    for (const char* empty : {"Command3", "Command4", "Command5"}) t.run(std::string("click GoingGym.") + empty);
    EXPECT_EQ(field("Money"), "5000");
    EXPECT_EQ(field("Skill3"), "\"\"");
    EXPECT_EQ(t.get("get GoingGym.Label1"), kWelcome);
    EXPECT_EQ(buttons(), (Lines{"火炎弾(4000)", "氷塊投げ(2000)", "", "", ""})) << "no other category can be chosen now";
}

TEST_F(Gym, FreeLessonsReplaceTheListInTheirMonth) {
    // Many rows come in pairs around a limit: イズミ道場 in month 12 teaches 切り裂き at rank 6 and shows
    // its usual list at rank 5. ＣＴ道場 in month 3 has two steps for 竜族, プチブレス at ranks 4 and 7 and
    // ブレス at 8, while 狼族 gets the usual list even at rank 10. セディア道場 in month 7 also looks at the
    // kind, there in favour of 狼族.
    const struct {
        const char* gym;
        const char* button;
        int month;
        int rank;
        const char* kind;
        const char* first;  // Command1 afterwards
        const char* line;   // Label1 afterwards
    } cases[] = {
        {"イズミ道場", "Command1", 12, 6, "狼族", "切り裂き", "師範「大分強くなったな。よし、特別に『切り裂き』を教えてやろう」"},
        {"イズミ道場", "Command1", 12, 5, "狼族", "正拳突き(1000)", kWelcome},
        {"イズミ道場", "Command1", 11, 10, "狼族", "正拳突き(1000)", kWelcome},
        {"イズミ道場", "Command2", 8, 3, "狼族", "乱射水鉄砲", "師範「結構強くなったな。特別に『乱射水鉄砲』を教えてやろう」"},
        {"イズミ道場", "Command2", 8, 2, "狼族", "石つぶて(1000)", kWelcome},
        {"Gymnasium", "Command2", 5, 9, "狼族", "落雷", "師範「今日はとっておきの『落雷』を教えてやろう」"},
        {"Gymnasium", "Command2", 5, 8, "狼族", "竜巻(8000)", kWelcome},
        {"ＣＴ道場", "Command5", 3, 3, "竜族", "乱れ正拳(8000)", kWelcome},
        {"ＣＴ道場", "Command5", 3, 4, "竜族", "プチブレス", "師範「もうそろそろ『プチブレス』を覚えても良い頃だろう」"},
        {"ＣＴ道場", "Command5", 3, 7, "竜族", "プチブレス", "師範「もうそろそろ『プチブレス』を覚えても良い頃だろう」"},
        {"ＣＴ道場", "Command5", 3, 8, "竜族", "ブレス", "師範「もうお前のドラゴンも『ブレス』を覚えても良いんじゃないか？」"},
        {"ＣＴ道場", "Command5", 3, 10, "狼族", "乱れ正拳(8000)", kWelcome},
        {"シプ道場", "Command5", 1, 5, "狼族", "バイオ液", "師範「今日は特別に、『バイオ液』を教えてやろう」"},
        {"シプ道場", "Command5", 1, 4, "狼族", "波動(10000)", kWelcome},
        {"小峰道場", "Command5", 10, 9, "狼族", "転生神炎", "師範「今日は特別に『転生神炎』を教えてやろう」"},
        {"小峰道場", "Command5", 10, 8, "狼族", "16文キック(14000)", kWelcome},
        {"セディア道場", "Command5", 7, 8, "狼族", "ウルフファング", "師範「今日はお前のポルメルに『ウルフファング』を教えてやろう」"},
        {"セディア道場", "Command5", 7, 8, "竜族", "ファング(16000)", kWelcome},
        {"Gymnasium", "Command5", 9, 10, "狼族", "ザ・テンペスト", "師範「特別に『ザ・テンペスト』を教えてやろう」"},
        {"Gymnasium", "Command5", 9, 9, "狼族", "32文ロケット砲(20000)", kWelcome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gym) + " month " + std::to_string(c.month) + " rank " + std::to_string(c.rank) + " " + c.kind);
        enter(c.gym, {"Month " + std::to_string(c.month), "Rank " + std::to_string(c.rank), std::string("Kind \"") + c.kind + "\""});
        t.run(std::string("click GoingGym.") + c.button);
        EXPECT_EQ(t.get("get GoingGym.Command1"), c.first);
        EXPECT_EQ(t.get("get GoingGym.Label1"), c.line);
        // The conversion makes this compare characters; two const char* would compare addresses.
        if (std::string(c.line) != kWelcome) {
            EXPECT_EQ(buttons(), (Lines{c.first, "", "", "", ""})) << "the free skill stands alone";
        }
        leave();
    }
}

TEST_F(Gym, AFreeLessonCostsNothingAndGoesIntoItsSlot) {
    // Rank 8 is exactly what ブレス asks for, and Money 0 would fail the check of a skill with a
    // price.
    enter("ＣＴ道場", {"Month 3", "Rank 8", "Kind \"竜族\"", "Money 0", "Skill7 \"\""});
    t.run("click GoingGym.Command5");
    t.run("click GoingGym.Command1");
    EXPECT_EQ(field("Skill7"), "\"ブレス\"");
    EXPECT_EQ(field("Money"), "0");
    EXPECT_EQ(field("GotItem"), "\"ブレス\"");
    EXPECT_EQ(field("GymRankNeeded"), "8");
    // The lesson's line stays after the skill is taken; a successful purchase writes no line of
    // its own.
    EXPECT_EQ(t.get("get GoingGym.Label1"), "師範「もうお前のドラゴンも『ブレス』を覚えても良いんじゃないか？」");
}

TEST_F(Gym, TheChecksComeInOrderNatureRankMoney) {
    // Each row gets one check further than the row before. At rank 5 the skill is refused though
    // 8000 would pay for it; at rank 6 a purse of 7999 falls one short; 8000 buys and leaves 0.
    // Both limits are therefore inclusive.
    const struct {
        const char* kind;
        int rank;
        int money;
        const char* line;
        const char* money_after;
        const char* slot1;
    } cases[] = {
        {"魚族", 1, 0, kCannotUse, "0", "\"\""},        // a fist skill: barred before rank and money are looked at
        {"狼族", 5, 8000, kRankTooLow, "8000", "\"\""},  // 喧嘩キック needs rank 6
        {"狼族", 6, 7999, kTooPoor, "7999", "\"\""},
        {"狼族", 6, 8000, kWelcome, "0", "\"喧嘩キック\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " rank " + std::to_string(c.rank) + " money " + std::to_string(c.money));
        enter("Gymnasium", {std::string("Kind \"") + c.kind + "\"", "Rank " + std::to_string(c.rank), "Money " + std::to_string(c.money),
                            "Skill1 \"\"", "Skill2 \"\""});
        t.run("click GoingGym.Command1");
        t.run("click GoingGym.Command2");  // 喧嘩キック(8000), a kick (脚技)
        EXPECT_EQ(t.get("get GoingGym.Label1"), c.line);
        EXPECT_EQ(field("Money"), c.money_after);
        // The amount on the label must follow the field, in the refused rows as in the sold one.
        EXPECT_EQ(t.get("get GoingGym.Label3"), c.money_after);
        EXPECT_EQ(field("Skill1"), c.slot1);
        // These two hold in the refused rows too, so price and slot kind are filled in before the
        // checks decide.
        EXPECT_EQ(field("GotPrice"), "8000");
        EXPECT_EQ(field("GymSlotKind"), "1");
        leave();
    }
}

TEST_F(Gym, APurchaseReadsTheSkillsFirstTwoLinesOnly) {
    // Rank 6 just meets the skill's own rank. Effect1 and SkillAccuracy get marker values, which
    // would be lost if the purchase read further into the skill's file.
    enter("セディア道場", {"Rank 6", "Effect1 \"毒を付加\"", "SkillAccuracy 42"});
    t.run("click GoingGym.Command5");
    t.run("click GoingGym.Command2");  // Ｇスープレックス(16000)
    // The caption is a short form: the button says Ｇスープレックス but the name stored is ジャーマンスープレックス,
    // so a caption cannot be taken as the skill's name.
    EXPECT_EQ(field("GotItem"), "\"ジャーマンスープレックス\"");
    EXPECT_EQ(field("Skill7"), "\"ジャーマンスープレックス\"");
    EXPECT_EQ(field("Money"), "84000");
    EXPECT_EQ(field("SkillName"), "\"ジャーマンスープレックス\"");
    EXPECT_EQ(field("SkillKind"), "\"必殺技\"");
    EXPECT_EQ(field("SkillRank"), "6");
    EXPECT_EQ(field("Effect1"), "\"毒を付加\"") << "lines 3 to 9 are not read";
    EXPECT_EQ(field("SkillAccuracy"), "42");
}

TEST_F(Gym, EachSkillGoesIntoTheSlotOfItsCatalogueKind) {
    enter("ＣＴ道場", {"Kind \"竜族\"", "Skill1 \"\"", "Skill2 \"\"", "Skill3 \"\"", "Skill4 \"\""});
    t.run("click GoingGym.Command1");
    t.run("click GoingGym.Command5");  // 尻尾ムチ(4000): listed with the close attacks, received as a ranged one
    EXPECT_EQ(field("Skill3"), "\"尻尾ムチ\"");
    EXPECT_EQ(field("Skill1"), "\"\"");
    t.run("click GoingGym.Command1");  // アッパーカット(4000)
    // The list stays up after a purchase, so the same button buys again. Three sales at 4000 take
    // 100000 down to 88000.
    t.run("click GoingGym.Command1");
    EXPECT_EQ(field("Skill1"), "\"アッパーカット\"");
    EXPECT_EQ(field("Skill2"), "\"アッパーカット\"") << "a second copy takes the second slot";
    EXPECT_EQ(field("Money"), "88000");
}

// Nobody pays for a skill that has no empty slot to go into.
TEST_F(Gym, WithEverySlotOfItsKindFilledNothingIsSoldOrPaid) {
    // Money 1000 is exactly the price, which leaves the full slots as what stops the sale.
    enter("イズミ道場", {"Skill1 \"エルボー\"", "Skill2 \"ソバット\"", "Money 1000"});
    t.run("click GoingGym.Command1");
    t.run("click GoingGym.Command1");  // 正拳突き(1000)
    EXPECT_EQ(t.get("get GoingGym.Label1"), kNoRoom);
    EXPECT_EQ(field("Money"), "1000");
    EXPECT_EQ(field("Skill1"), "\"エルボー\"");
    EXPECT_EQ(field("Skill2"), "\"ソバット\"");
    // The money check still comes first.
    t.run("set Money 999");
    // With both obstacles present the money line wins, so the free slot is looked for after the
    // price has been compared.
    t.run("click GoingGym.Command1");
    EXPECT_EQ(t.get("get GoingGym.Label1"), kTooPoor);
}

TEST_F(Gym, ASkillWhoseFileCannotBeReadIsNotSold) {
    // Written before the gym is entered; the file has a single line, one short of the two that a
    // purchase reads.
    testing::writeFile(t.player.path() / "Skill" / "正拳突き.kss", "\"x\",\"y\",1\r\n");
    enter("イズミ道場", {"Skill1 \"\"", "Money 1000"});
    t.run("click GoingGym.Command1");
    t.run("click GoingGym.Command1");
    EXPECT_EQ(t.get("get GoingGym.Label1"), "師範「すまん、その技の書が見当たらないんだ」");
    // The purse held exactly the price and the slot was empty, so the unchanged money shows that
    // the file is read before anything is paid.
    EXPECT_EQ(field("Money"), "1000");
    EXPECT_EQ(field("Skill1"), "\"\"");
}

}  // namespace
}  // namespace kestrava
