// The item box: every item's effect by its name, using and discarding, the
// word of "言霊", the sparring battles of the training dummies, and the
// receiving rule that the shops and dungeons put items in by.
#include <gtest/gtest.h>

#include <map>

#include "items/item_slots.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
using Lines = std::vector<std::string>;

// A monster at rank 2 with known values, on its main screen.
class ItemScene {
public:
    // The values let a change in either direction be seen: CurHP 100 lies well below Stamina 300,
    // and the Train fields start at 5 instead of 0, so both setting and adding can be told apart.
    ItemScene() {
        t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
        for (const char* set : {"Rank 2", "Stamina 300", "CurHP 100", "Attack 50", "Defense 50", "Speed 50", "Spirit 50",
                                "Intellect 50", "Fatigue 30", "Sick 1", "Element \"火属性\"", "TrainStamina 5", "TrainAttack 5",
                                "TrainDefense 5", "TrainSpeed 5", "TrainSpirit 5", "TrainIntellect 5", "BoostDays 0", "BoostValue 1"})
            t.run(std::string("set ") + set);
    }
    // Writes all six slots, blanking those past the end of the list, so nothing of an earlier fill
    // stays; entries after the sixth are ignored.
    void fill(const Lines& items) {
        for (size_t i = 0; i < 6; ++i) t.run("set Item" + std::to_string(i + 1) + " \"" + (i < items.size() ? items[i] : "") + "\"");
    }
    void open() { t.run("click BringUp.BringHelp"); }
    // Reads the slots from the state, where buttons() reads the screen; comparing the two shows
    // whether the box was redrawn after a change.
    Lines slots() {
        Lines shown;
        for (Text* slot : itemSlots(t.game.state)) shown.push_back(slot->str());
        return shown;
    }
    Lines buttons() {
        Lines shown;
        for (int n = 1; n <= 6; ++n) shown.push_back(t.get("get ItemBox.Command" + std::to_string(n)));
        return shown;
    }
    std::string field(const std::string& name) { return t.get("state " + name); }
    TestGame t;
};

// The scene is a class of its own so that looped tests can build a fresh ItemScene for each case;
// the other tests use the one inherited here.
class Items : public ::testing::Test, public ItemScene {};

TEST_F(Items, TheBoxShowsTheSixSlotsAndGoesHomeOnCancel) {
    fill({"メディシン", "", "ウォッカ", "何かの石", "", "アイ"});
    open();
    EXPECT_EQ(t.get("caption ItemBox"), "アイテム袋");
    EXPECT_EQ(buttons(), (Lines{"メディシン", "", "ウォッカ", "何かの石", "", "アイ"}));
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(t.get("get ItemBox.Command" + std::to_string(n) + "D"), "破棄");
        EXPECT_EQ(t.get("get ItemBox.Command" + std::to_string(n) + ".enabled"), "1") << "an empty slot's button is enabled too";
    }
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "ItemBox visible enabled"}));
    t.run("click ItemBox.Command7");
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "BringUp visible enabled"}));
}

// Each item from the same monster: the fields it changes, and nothing else of
// those watched.
TEST_F(Items, EveryItemByItsName) {
    const Lines watched = {"CurHP", "Fatigue", "Sick", "Element", "Stamina", "Attack", "Defense", "Speed", "Spirit", "Intellect",
                           "TrainStamina", "TrainAttack", "TrainDefense", "TrainSpeed", "TrainSpirit", "TrainIntellect",
                           "BoostDays", "BoostValue"};
    // Results start from the scene's values at rank 2: メディシン adds 50 to CurHP 100, 鬼気酒 halves it
    // to 50, and アイ moves 2 points, one for each rank, from Intellect to Spirit. Boost items set
    // BoostDays and BoostValue and leave the abilities alone. Entries with an empty list must
    // change none of the watched fields.
    const struct {
        const char* item;
        Lines changed;  // "Field value"
    } cases[] = {
        {"メディシン", {"CurHP 150"}},
        {"ミドルメディシン", {"CurHP 250"}},
        {"ハイメディシン", {"CurHP 300"}},
        {"エクスメディシン", {"CurHP 300"}},
        {"ビタミン剤", {"Fatigue 20"}},
        {"ビタミンカプセル", {"Fatigue 15"}},
        {"ビタミンドリンク", {"Fatigue 10"}},
        {"高級ビタミンドリンク", {"Fatigue 0"}},
        {"プロテイン", {"BoostDays 1", "BoostValue 4"}},
        {"濃縮プロテイン", {"BoostDays 1", "BoostValue 6"}},
        {"プロテインＭＡＸ", {"BoostDays 1", "BoostValue 10"}},
        {"バネギプス", {"BoostDays 5", "BoostValue 2"}},
        {"ブリキトーイ", {"BoostDays 1", "BoostValue 6"}},
        {"純銀トーイ", {"BoostDays 1", "BoostValue 10"}},
        {"純金トーイ", {"BoostDays 1", "BoostValue 20"}},
        {"鬼気酒", {"BoostDays 1", "BoostValue 4", "CurHP 50"}},
        {"インドメタシン", {"TrainStamina 25", "TrainAttack 25", "TrainDefense 25", "TrainSpeed 25", "TrainSpirit 25", "TrainIntellect 25"}},
        {"インドメタシンＭＡＸ", {"TrainStamina 45", "TrainAttack 45", "TrainDefense 45", "TrainSpeed 45", "TrainSpirit 45", "TrainIntellect 45"}},
        {"エキスパンダー", {"TrainAttack 33"}},
        {"パンダエキス", {"TrainAttack 61"}},
        {"低酸素マスク", {"TrainStamina 65"}},
        {"薄酸素マスク", {"TrainStamina 125"}},
        {"睡眠学習装置", {"TrainIntellect 45"}},
        {"風邪薬", {"Sick 0"}},
        {"金魚鉢", {"Element \"水属性\""}},
        {"エルフの羽", {"Element \"風属性\""}},
        {"パロットの羽", {"Element \"雷属性\""}},
        {"ゾンビパウダー", {"Element \"毒属性\""}},
        {"南極の氷", {"Element \"氷属性\""}},
        {"ゴブリン酒", {"Element \"無属性\""}},
        {"ウォッカ", {"Fatigue 0", "CurHP 25", "TrainStamina 0", "TrainAttack 0", "TrainDefense 0", "TrainIntellect 0", "TrainSpeed 0", "TrainSpirit 9999"}},
        {"友情の証", {"Fatigue 0", "CurHP 300", "Sick 0", "TrainStamina 9999", "TrainAttack 9999", "TrainDefense 9999", "TrainSpeed 9999",
                     "TrainSpirit 9999", "TrainIntellect 9999"}},
        {"巨大なガラクタ", {}},
        {"アイ", {"Spirit 52", "Intellect 48"}},
        {"諸刃の剣", {"Attack 52", "Defense 48"}},
        {"パーメラの翼", {"Speed 52", "Stamina 298"}},
        {"座禅の極み", {"Spirit 52"}},  // Int(2 / 4) = 0 off the other four
        {"薬草", {}},
        {"安らぎ", {}},
    };
    for (const auto& c : cases) {
        ItemScene s;
        // The item lies between two others, so using the wrong slot or closing the gap would show.
        s.fill({"メディシン", c.item, "ビタミン剤"});
        std::map<std::string, std::string> expected;
        // Takes the values before use as the expectation; the case then replaces those it names,
        // so an unlisted change fails as well.
        for (const std::string& f : watched) expected[f] = s.field(f);
        for (const std::string& change : c.changed) {
            // Splits at the first blank: "CurHP 150" becomes field CurHP and value 150. Text
            // values keep their quotes, as field() returns them.
            const size_t blank = change.find(' ');
            expected[change.substr(0, blank)] = change.substr(blank + 1);
        }
        s.open();
        s.t.run("click ItemBox.Command2");
        for (const std::string& f : watched) EXPECT_EQ(s.field(f), expected[f]) << c.item << ": " << f;
        EXPECT_EQ(s.slots(), (Lines{"メディシン", "", "ビタミン剤", "", "", ""})) << c.item << " is used up";
        EXPECT_EQ(s.buttons(), s.slots()) << c.item;
        // ItemPick and ItemSlotNo outlast the use and tell the item and its slot, counted from 1.
        EXPECT_EQ(s.field("ItemPick"), "\"" + std::string(c.item) + "\"");
        EXPECT_EQ(s.field("ItemSlotNo"), "2");
    }
}

TEST_F(Items, EffectsThatScaleWithRankOrFloor) {
    // Fractions are floored: 鬼気酒 on CurHP 7 leaves 3, ウォッカ leaves 1. Rank multiplies some effects:
    // インドメタシン at rank 7 gives 5 + 7 × 10 = 75, 睡眠学習装置 at rank 12 gives 5 + 12 × 20 = 245. A
    // transfer that would reach -100 is refused: アイ at rank 2 leaves -98 alone but takes -97.5 to
    // -99.5. 座禅の極み at rank 10 refuses -97.5, where the unrounded 2.5 gives exactly -100, yet takes
    // off Int(2.5) = 2 when it does work.
    const struct {
        const char* item;
        Lines before;
        Lines after;
    } cases[] = {
        {"エクスメディシン", {"CurHP 10", "Stamina 300"}, {"CurHP 300"}},
        {"ウォッカ", {"CurHP 7"}, {"CurHP 1"}},
        {"火鉢", {"Element \"水属性\""}, {"Element \"火属性\""}},
        {"鬼気酒", {"CurHP 7"}, {"CurHP 3"}},
        {"ビタミンドリンク", {"Fatigue 5"}, {"Fatigue -15"}},  // the next day advance floors it
        {"インドメタシン", {"Rank 7"}, {"TrainSpeed 75"}},
        {"睡眠学習装置", {"Rank 12"}, {"TrainIntellect 245"}},
        // The transfers only while the lowered ability stays above -100.
        {"アイ", {"Rank 2", "Intellect -98"}, {"Intellect -98", "Spirit 50"}},
        {"アイ", {"Rank 2", "Intellect -97.5"}, {"Intellect -99.5", "Spirit 52"}},
        {"諸刃の剣", {"Rank 10", "Defense -90"}, {"Defense -90", "Attack 50"}},
        {"諸刃の剣", {"Rank 10", "Defense -89"}, {"Defense -99", "Attack 60"}},
        {"座禅の極み", {"Rank 10", "Speed -97.5"}, {"Speed -97.5", "Spirit 50", "Attack 50"}},
        {"座禅の極み", {"Rank 10", "Attack -97"}, {"Attack -99", "Speed 48", "Defense 48", "Intellect 48", "Spirit 60"}},
        {"パーメラの翼", {"Rank 12", "Stamina 300", "CurHP 300"}, {"Speed 62", "Stamina 288", "CurHP 288"}},
        // Hit points above the stamina come down after any use.
        {"薬草", {"CurHP 400"}, {"CurHP 300"}},
    };
    for (const auto& c : cases) {
        ItemScene s;
        for (const std::string& set : c.before) s.t.run("set " + set);
        s.fill({c.item});
        s.open();
        s.t.run("click ItemBox.Command1");
        // For パーメラの翼 at rank 12 this covers two steps: Stamina drops by 12 to 288, and CurHP 300
        // then follows it down.
        for (const std::string& check : c.after) {
            const size_t blank = check.find(' ');
            EXPECT_EQ(s.field(check.substr(0, blank)), check.substr(blank + 1)) << c.item << " with " << c.before.back();
        }
        EXPECT_EQ(s.slots()[0], "") << "used up even when its guard held";
    }
}

TEST_F(Items, TheWordOfKotodama) {
    // The first condition met picks the word. CurHP 149 of 300 gives 安らぎ although the scene's
    // Fatigue 30 and Attack 50 would also qualify; at CurHP 150, Fatigue 21 gives 余裕, and 20
    // passes. Then the first ability under 75 is named, in the order Attack, Defense, Speed,
    // Spirit, Intellect. With all five at 75 the word is 体力, unless the monster has the name in
    // the last row.
    const struct {
        Lines before;
        const char* word;
    } cases[] = {
        {{"CurHP 149"}, "安らぎ"},
        {{"CurHP 150", "Fatigue 21"}, "余裕"},
        {{"Fatigue 20", "Attack 74"}, "力"},
        {{"Fatigue 20", "Attack 75", "Defense 74"}, "打たれ強さ"},
        {{"Fatigue 20", "Attack 75", "Defense 75", "Speed 74"}, "速さ"},
        {{"Fatigue 20", "Attack 75", "Defense 75", "Speed 75", "Spirit 74"}, "心"},
        {{"Fatigue 20", "Attack 75", "Defense 75", "Speed 75", "Spirit 75", "Intellect 74"}, "脳みそ"},
        {{"Fatigue 20", "Attack 75", "Defense 75", "Speed 75", "Spirit 75", "Intellect 75"}, "体力"},
        {{"CurHP 300", "Fatigue 0", "Attack 75", "Defense 75", "Speed 75", "Spirit 75", "Intellect 75", "MonsterName \"名無しのごんべえ\""}, "名前"},
    };
    for (const auto& c : cases) {
        ItemScene s;
        // Lifts the scene's CurHP 100 out of the low range first, so that rows not about hit
        // points get past that condition.
        s.t.run("set CurHP 300");
        for (const std::string& set : c.before) s.t.run("set " + set);
        s.fill({"メディシン", "", "言霊"});
        s.open();
        s.t.run("click ItemBox.Command3");
        EXPECT_EQ(s.field("KotodamaWord"), "\"" + std::string(c.word) + "\"") << c.before.back();
        EXPECT_EQ(s.slots(), (Lines{"メディシン", "", c.word, "", "", ""})) << "the word stays in the same slot";
        EXPECT_EQ(s.t.get("get ItemBox.Command3"), c.word);
    }
    // The word is an item without an effect: used, it is gone.
    ItemScene s;
    s.fill({"言霊"});
    s.open();
    s.t.run("click ItemBox.Command1");
    // Taken after the first click, which turns 言霊 into its word; the second click is the one that
    // uses the word up.
    const std::string hp = s.field("CurHP");
    s.t.run("click ItemBox.Command1");
    EXPECT_EQ(s.slots()[0], "");
    EXPECT_EQ(s.field("CurHP"), hp);
}

TEST_F(Items, ABlankSlotChangesNothing) {
    fill({"", "メディシン"});
    open();
    // The button of an empty slot can be clicked, so the blank has to be handled on the click. If
    // the next item were used instead, メディシン in slot 2 would raise CurHP to 150.
    t.run("click ItemBox.Command1");
    EXPECT_EQ(field("CurHP"), "100");
    EXPECT_EQ(slots(), (Lines{"", "メディシン", "", "", "", ""}));
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "ItemBox visible enabled"}));
}

TEST_F(Items, SeveralItemsInARowAndTheLastBoostStands) {
    // バネギプス sets 5 days at value 2, then プロテインＭＡＸ sets 1 day at 10. The second pair replaces the
    // first: the days are not added, nor is the longer time kept. The two メディシン do add up, 100 +
    // 50 + 50 = 200.
    fill({"バネギプス", "プロテインＭＡＸ", "メディシン", "メディシン"});
    open();
    for (const char* button : {"Command1", "Command2", "Command3", "Command4"}) t.run(std::string("click ItemBox.") + button);
    EXPECT_EQ(field("BoostDays"), "1");
    EXPECT_EQ(field("BoostValue"), "10");
    EXPECT_EQ(field("CurHP"), "200");
    EXPECT_EQ(slots(), (Lines{"", "", "", "", "", ""}));
}

TEST_F(Items, DiscardingEmptiesTheSlotAndTheNextItemFillsTheLowestGap) {
    fill({"メディシン", "ウォッカ", "アイ", "言霊", "火鉢", "風邪薬"});
    open();
    // Slot 5 is emptied before slot 2, so the later receiveItem shows that position decides and
    // not which gap came first.
    t.run("click ItemBox.Command5D");
    t.run("click ItemBox.Command2D");
    EXPECT_EQ(slots(), (Lines{"メディシン", "", "アイ", "言霊", "", "風邪薬"}));
    EXPECT_EQ(buttons(), slots());
    EXPECT_EQ(field("CurHP"), "100") << "thrown away, not used";
    EXPECT_TRUE(receiveItem(t.game.state, "プロテイン"));
    EXPECT_EQ(slots(), (Lines{"メディシン", "プロテイン", "アイ", "言霊", "", "風邪薬"}));
}

TEST(ItemReceiving, TheFirstEmptySlotOrNothing) {
    // Works on a bare GameState, without a game or screens. Six items fill it exactly, and the
    // seventh returns false and overwrites nothing.
    GameState s;
    EXPECT_TRUE(receiveItem(s, "メディシン")) << "a slot never written is empty";
    EXPECT_EQ(s.Item1, "メディシン");
    for (const char* item : {"a", "b", "c", "d", "e"}) EXPECT_TRUE(receiveItem(s, item));
    EXPECT_FALSE(receiveItem(s, "ウォッカ"));
    Lines held;
    for (Text* slot : itemSlots(s)) held.push_back(slot->str());
    EXPECT_EQ(held, (Lines{"メディシン", "a", "b", "c", "d", "e"}));
}

// The four dummies: each is used up, fought at once and returns to the box,
// win or lose, leaving the monster as it was.
TEST_F(Items, SparringWithTheDummies) {
    // The expected enemy for each dummy. The hp column is checked against both BHP and BMaxHP, and
    // sp against both BSP and BMaxSP, so the battle must start with full values; skills lists
    // BSkill1 to BSkill7 in order, with "" for an empty slot.
    const struct {
        const char* dummy;
        const char* rank;
        const char* hp;
        const char* sp;
        Lines skills;
    } cases[] = {
        {"マネキン", "2", "124", "-999", {"", "", "", "", "", "", ""}},
        {"動くマネキン", "4", "400", "105", {"突撃", "突撃", "", "", "", "", ""}},
        {"Hybridマネキン", "6", "2000", "150", {"突撃", "突撃", "岩盤投げ", "岩盤投げ", "", "", "16文キック"}},
        {"オーラマネキン", "8", "3500", "150", {"突撃", "突撃", "岩盤投げ", "岩盤投げ", "", "", "32文ロケット砲"}},
    };
    for (const auto& c : cases) {
        // Both outcomes run from a fresh scene, so that a reward or a penalty would show against
        // the same start.
        for (const bool win : {true, false}) {
            ItemScene s;
            s.t.run("set BSkill5 \"気合\"");  // nothing of an earlier battle stays
            s.fill({"メディシン", c.dummy});
            s.open();
            s.t.run("click ItemBox.Command2");
            EXPECT_EQ(s.t.run("screens"), (Lines{"PictureForm hidden enabled", "Fighting visible enabled"})) << c.dummy;
            EXPECT_EQ(s.field("BName"), "\"" + std::string(c.dummy) + "\"");
            EXPECT_EQ(s.field("BRank"), c.rank);
            EXPECT_EQ(s.field("BHP"), c.hp);
            EXPECT_EQ(s.field("BMaxHP"), c.hp);
            EXPECT_EQ(s.field("BSP"), c.sp);
            EXPECT_EQ(s.field("BMaxSP"), c.sp);
            EXPECT_EQ(s.field("BElement"), "\"無属性\"");
            const GameState& st = s.t.game.state;
            Lines skills;
            for (const Text* skill : {&st.BSkill1, &st.BSkill2, &st.BSkill3, &st.BSkill4, &st.BSkill5, &st.BSkill6, &st.BSkill7})
                skills.push_back(skill->str());
            EXPECT_EQ(skills, c.skills) << c.dummy;
            EXPECT_EQ(s.field("BattleKind"), "5");
            EXPECT_EQ(s.field("BattleMusic"), "1");
            EXPECT_EQ(s.field("AHP"), "150") << "the monster's own hit points, 100 × 3 / 2";
            EXPECT_EQ(s.field("AMaxHP"), "150");
            EXPECT_EQ(s.t.get("get Fighting.Picture2.picture"), "gif/Mon0.gif");
            EXPECT_EQ(s.t.get("get Fighting.LBLBName"), c.dummy);
            EXPECT_EQ(s.slots(), (Lines{"メディシン", "", "", "", "", ""})) << "the dummy is used up";

            s.t.finishBattle(win);
            EXPECT_EQ(s.t.run("screens"), (Lines{"PictureForm hidden enabled", "ItemBox visible enabled"})) << c.dummy << (win ? " won" : " lost");
            // The battle ran on AHP, its own figure of 150, so CurHP must still be 100 after a win
            // and after a loss.
            EXPECT_EQ(s.field("CurHP"), "100") << "sparring changes nothing outside the battle";
            EXPECT_EQ(s.buttons(), s.slots());
        }
    }
}

// Opened in a dungeon, the box comes back after the sparring battle and its
// "キャンセル" goes back into the dungeon at the same step.
TEST_F(Items, FromADungeonTheBoxReturnsThere) {
    t.run("set PlaceFlag1 #TRUE#");
    t.run("click BringUp.BringOut");
    t.run("click GoOut.ForesForest");
    // Set by hand to a definite step, so that a return which began the dungeon again could be
    // noticed.
    t.run("set DungeonStep 7");
    fill({"マネキン", "メディシン"});
    // Opens the same box from the dungeon; Command7 must then lead to GoingDangeon, where it leads
    // to BringUp when the box was opened from there.
    t.run("click GoingDangeon.Command4");
    EXPECT_EQ(buttons(), (Lines{"マネキン", "メディシン", "", "", "", ""}));
    // Heals before the sparring, 100 + 50, so the 150 checked at the end comes from this use and
    // not from the battle.
    t.run("click ItemBox.Command2");
    EXPECT_EQ(field("CurHP"), "150");
    t.run("click ItemBox.Command1");
    t.finishBattle(true);
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "ItemBox visible enabled"}));
    // A battle has come in between, so the box's place of return must outlast the Fighting screen.
    t.run("click ItemBox.Command7");
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingDangeon visible enabled"}));
    EXPECT_EQ(field("DungeonStep"), "7");
    EXPECT_EQ(field("CurHP"), "150") << "nothing of the sparring carries back";
}

}  // namespace
}  // namespace kestrava
