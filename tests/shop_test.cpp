// The shops and the castle: the goods of every shop and buying them, the
// king's errands, the priest, and the king's trial.
#include <gtest/gtest.h>

#include "items/item_slots.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
using Lines = std::vector<std::string>;

// A monster in a town, about to open one of its first two facilities.
class ShopScene {
public:
    // CurHP 30 is the 30 in the trial's 165 battle points, and Money 5000 is the balance the shop
    // label is compared with, so a change to either alters the numbers expected further down.
    ShopScene() {
        t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
        for (const char* set : {"Stamina 40", "CurHP 30", "Rank 2", "Money 5000"}) t.run(std::string("set ") + set);
    }
    // PlaceCode is set before GoingTown is shown, so the town form opens on the place under test
    // and its Command1 or Command2 leads to that place's facilities. The shop or castle is left
    // open for the caller to click in.
    void enter(int placeCode, const char* button) {
        t.run("close BringUp");
        t.run("set PlaceCode " + std::to_string(placeCode));
        t.run("show GoingTown");
        t.run(std::string("click GoingTown.") + button);
    }
    void castle() { enter(3, "Command1"); }
    // All six slots are written, with an empty text where the list is shorter, so nothing from an
    // earlier fill stays behind. For example, a list of one item sets Item1 and clears Item2 to
    // Item6; entries past the sixth are ignored.
    void fill(const Lines& items) {
        for (size_t i = 0; i < 6; ++i) t.run("set Item" + std::to_string(i + 1) + " \"" + (i < items.size() ? items[i] : "") + "\"");
    }
    // The slots are read straight from the game state, so the texts come without the quotes that
    // field() puts round a text.
    Lines slots() {
        Lines held;
        for (Text* slot : itemSlots(t.game.state)) held.push_back(slot->str());
        return held;
    }
    // The result is the printed form of the field: a text stands in quotes, a true flag reads
    // #TRUE#, a number is bare, and a field without a value gives an empty string. Expected values
    // have to be written that way.
    std::string field(const std::string& name) { return t.get("state " + name); }
    // Shops and castle share the GoingShop form, so this one label holds the shopkeeper's,
    // soldier's, king's and priest's words.
    std::string speech() { return t.get("get GoingShop.Label1"); }
    TestGame t;
};

// The fixture is itself a scene, so a test can call enter() or talk(*this, n) directly. Tests that
// loop over cases build a new ShopScene for each one, so money, slots and flags do not leak from
// one case to the next.
class Shop : public ::testing::Test, public ShopScene {};

// The goods stand in the order of Command1 to Command3 and must be three, since the tests index
// them by button number. Each caption ends with its price in plain digits and ASCII brackets,
// because a test cuts item and price out of it.
struct ShopRow {
    int town;
    const char* button;
    const char* facility;
    const char* greeting;
    Lines goods;
};

// Town 3 has a single row because its Command1 opens the castle instead of a shop.
const ShopRow kShops[] = {
    {1, "Command1", "イズミ薬局", "店主「いらっしゃい！」", {"メディシン(300)", "ビタミン剤(200)", "風邪薬(500)"}},
    {1, "Command2", "イズミ道具店", "店主「いらっしゃい！」", {"マネキン(400)", "エキスパンダー(800)", "プロテイン(800)"}},
    {3, "Command2", "ＣＴ雑貨店", "店主「いらっしゃい！」", {"メディシン(300)", "プロテイン(800)", "バネギプス(5000)"}},
    {5, "Command1", "シプ薬局", "店主「いらっしゃい！」", {"ミドルメディシン(1800)", "ビタミンカプセル(600)", "風邪薬(500)"}},
    {5, "Command2", "シプ道具店", "店主「いらっしゃい！」", {"マネキン(400)", "エキスパンダー(800)", "低酸素マスク(1800)"}},
    {7, "Command1", "骨董品屋", "店主「いらっしゃい！」", {"動くマネキン(800)", "火鉢(1000)", "金魚鉢(1000)"}},
    {7, "Command2", "質流れ品屋", "店主「いらっしゃい！」", {"エルフの羽(1000)", "パロットの羽(1000)", "南極の氷(1000)"}},
    {10, "Command1", "セディア薬局", "店主「いらっしゃい！」", {"ハイメディシン(4500)", "ビタミンカプセル(600)", "インドメタシン(1500)"}},
    {10, "Command2", "セディア酒場", "店主「いらっしゃい！」", {"ゴブリン酒(100)", "ウォッカ(300)", "鬼気酒(500)"}},
    {12, "Command1", "フェアリー薬局", "店主「いらっしゃい！」", {"ハイメディシン(4500)", "ビタミンドリンク(1200)", "プロテインＭＡＸ(3000)"}},
    {12, "Command2", "フェアリー道具店", "店主「いらっしゃい！」", {"Hybridマネキン(1200)", "言霊(1000)", "薄酸素マスク(3600)"}},
    {14, "Command1", "Pharmacy", "店主「いらっしゃい！」", {"エクスメディシン(10000)", "高級ビタミンドリンク(1800)", "インドメタシンＭＡＸ(3000)"}},
    {14, "Command2", "JackOfAllTrades", "店主「Welcome!」", {"オーラマネキン(1600)", "アイ(8000)", "パンダエキス(1600)"}},
};

TEST_F(Shop, EveryShopOpensOnTopOfItsTownAndGivesItBack) {
    for (const ShopRow& row : kShops) {
        ShopScene s;
        s.enter(row.town, row.button);
        EXPECT_EQ(s.field("FacilityName"), "\"" + std::string(row.facility) + "\"");
        EXPECT_EQ(s.t.get("caption GoingShop"), row.facility);
        EXPECT_EQ(s.speech(), row.greeting) << row.facility;
        Lines goods;
        for (int n = 1; n <= 3; ++n) goods.push_back(s.t.get("get GoingShop.Command" + std::to_string(n)));
        EXPECT_EQ(goods, row.goods) << row.facility;
        EXPECT_EQ(s.t.get("get GoingShop.Label2"), "所持金");
        EXPECT_EQ(s.t.get("get GoingShop.Label3"), "5000");
        EXPECT_EQ(s.t.get("get GoingShop.Command4"), "出る");
        EXPECT_EQ(s.t.get("get GoingShop.Picture1.picture"), "gif/picture/Shop.gif");
        // The town stays visible but disabled under the shop, and leaving must enable it again;
        // otherwise the player would be stuck on a town that takes no clicks.
        EXPECT_EQ(s.t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible disabled", "GoingShop visible enabled"}));
        s.t.run("click GoingShop.Command4");
        EXPECT_EQ(s.t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible enabled"})) << row.facility;
    }
}

// Every goods button: the item named before its bracket goes into a slot for
// the price in the bracket.
TEST_F(Shop, EveryGoodsIsTheItemOfItsCaptionAtItsPrice) {
    for (const ShopRow& row : kShops) {
        for (int n = 1; n <= 3; ++n) {
            const std::string& caption = row.goods[static_cast<size_t>(n - 1)];
            const size_t bracket = caption.find('(');
            const std::string item = caption.substr(0, bracket);
            // The 2 takes off both brackets. In メディシン(300) the name is 15 bytes of UTF-8, so the
            // bracket is at 15 of 20 bytes and 20 - 15 - 2 = 3 bytes remain: 300.
            const std::string price = caption.substr(bracket + 1, caption.size() - bracket - 2);
            ShopScene s;
            s.t.run("set Money " + price);
            // One slot is taken beforehand, so the purchase has to find the first free slot, the
            // second, and leave the herb alone.
            s.fill({"薬草"});
            s.enter(row.town, row.button);
            s.t.run("click GoingShop.Command" + std::to_string(n));
            EXPECT_EQ(s.field("Money"), "0") << caption << ": exactly the price is enough";
            EXPECT_EQ(s.t.get("get GoingShop.Label3"), "0");
            EXPECT_EQ(s.slots(), (Lines{"薬草", item, "", "", "", ""})) << caption;
            EXPECT_EQ(s.field("GotItem"), "\"" + item + "\"");
            EXPECT_EQ(s.field("GotPrice"), price);
            EXPECT_EQ(s.field("PickedChoice"), "\"" + caption + "\"");
            EXPECT_EQ(s.speech(), row.greeting) << "a purchase changes no speech line";
        }
    }
}

TEST_F(Shop, TooLittleMoneyBuysNothingAndTheShopkeeperSaysSo) {
    // One less than the 300 of the first item, the nearest amount that must be refused. It still
    // covers the second item at 200, leaving 99.
    t.run("set Money 299");
    enter(1, "Command1");
    t.run("click GoingShop.Command1");
    EXPECT_EQ(speech(), "店主「お金が足りないぞ！」");
    EXPECT_EQ(field("Money"), "299");
    EXPECT_EQ(slots(), (Lines{"", "", "", "", "", ""}));
    t.run("click GoingShop.Command2");  // ビタミン剤(200)
    EXPECT_EQ(field("Money"), "99");
    EXPECT_EQ(slots(), (Lines{"ビタミン剤", "", "", "", "", ""}));
    EXPECT_EQ(speech(), "店主「お金が足りないぞ！」") << "the last word stays after a purchase";
}

// With every slot taken the shop keeps its goods and the monster its money.
TEST_F(Shop, NothingIsSoldIntoFullSlots) {
    const Lines full = {"a", "b", "c", "d", "e", "f"};
    fill(full);
    enter(1, "Command1");
    t.run("click GoingShop.Command1");
    EXPECT_EQ(field("Money"), "5000");
    EXPECT_EQ(t.get("get GoingShop.Label3"), "5000");
    EXPECT_EQ(slots(), full);
    EXPECT_EQ(speech(), "店主「荷物がいっぱいのようだな」");
    // The slot is freed while the shop stays open, so the next click has to look at the slots
    // again. The item lands in the gap at the fourth slot, not at the end, and 5000 - 300 = 4700.
    t.run("set Item4 \"\"");
    t.run("click GoingShop.Command1");
    EXPECT_EQ(field("Money"), "4700");
    EXPECT_EQ(slots(), (Lines{"a", "b", "c", "メディシン", "e", "f"}));
}

TEST_F(Shop, BuyingSeveralFillsTheSlotsInOrder) {
    // Slots 1, 3, 5 and 6 are free, so three purchases go to 1, 3 and 5 and skip the taken ones.
    // They cost 400 + 800 + 800 = 2000 of the 5000.
    fill({"", "b", "", "d"});
    enter(1, "Command2");
    for (const char* button : {"Command1", "Command2", "Command3"}) t.run(std::string("click GoingShop.") + button);
    EXPECT_EQ(slots(), (Lines{"マネキン", "b", "エキスパンダー", "d", "プロテイン", ""}));
    EXPECT_EQ(field("Money"), "3000");
}

TEST_F(Shop, TheCastle) {
    castle();
    EXPECT_EQ(t.get("caption GoingShop"), "キャピタル城");
    EXPECT_EQ(speech(), "兵士「くれぐれも粗相の無いようにな」");
    EXPECT_EQ(t.get("get GoingShop.Command1"), "王の話を聞く");
    EXPECT_EQ(t.get("get GoingShop.Command2"), "神官のお告げ");
    EXPECT_EQ(t.get("get GoingShop.Picture1.picture"), "gif/picture/Castle.gif");
    t.run("click GoingShop.Command4");
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible enabled"}));
}

TEST_F(Shop, TheTrialIsOfferedOnlyAtRankTenLateInTheStory) {
    const struct {
        int rank;
        int stage;
        const char* third;
    } cases[] = {{10, 2, "王の試練"}, {10, 5, "王の試練"}, {10, 1, ""}, {9, 3, ""}, {11, 3, ""}};
    for (const auto& c : cases) {
        ShopScene s;
        s.t.run("set Rank " + std::to_string(c.rank));
        s.t.run("set KTStage " + std::to_string(c.stage));
        s.castle();
        EXPECT_EQ(s.t.get("get GoingShop.Command3"), c.third) << c.rank << "/" << c.stage;
        // An empty caption means the trial is not offered, and then a click on the blank button
        // must neither start a fight nor change the soldier's words. Where it is offered, the
        // click is left to the trial's own test.
        if (*c.third) continue;
        s.t.run("click GoingShop.Command3");
        EXPECT_EQ(s.t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible disabled", "GoingShop visible enabled"}));
        EXPECT_EQ(s.speech(), "兵士「くれぐれも粗相の無いようにな」");
    }
}

// Each click moves the talk on and replaces the label, so the line is collected after every click.
// The castle must already be open.
Lines talk(ShopScene& s, int times) {
    Lines said;
    for (int i = 0; i < times; ++i) {
        s.t.run("click GoingShop.Command1");
        said.push_back(s.speech());
    }
    return said;
}

TEST_F(Shop, TheKingsFirstErrandOpensZionMountain) {
    t.run("set CapriceBeaten 0");
    castle();
    const Lines said = talk(*this, 8);
    EXPECT_EQ(said, (Lines{"王「君に頼みたいことがある…」", "王「ここから北に行くと、シオン山という山がある。」",
                           "王「そこでは、良質の鉱石が取れるのだが…」", "王「最近、凶悪なモンスターが出没していて…」",
                           "王「うかつに人間が近寄ることもできない。」", "王「そこで、ここを訪れたＭＢに頼んでいるのだが…」",
                           "王「カプリースと言うモンスターを倒して欲しいのだ」", "王「頼む…」"}));
    EXPECT_EQ(field("PlaceFlag7"), "#TRUE#");
    EXPECT_EQ(field("PlaceFlag14"), "");
    // The eighth line is the last, and a further click repeats it with the step held at 7 instead
    // of running on or starting over.
    EXPECT_EQ(talk(*this, 1), (Lines{"王「頼む…」"}));
    EXPECT_EQ(field("KingTalkStep"), "7");
    // The talk goes on where it stopped after leaving and coming back.
    t.run("click GoingShop.Command4");
    // The castle is reopened from the town that is still standing, without enter(), so the place
    // is not set up again and the step is all that carries the talk on.
    t.run("click GoingTown.Command1");
    EXPECT_EQ(talk(*this, 1), (Lines{"王「頼む…」"}));
}

TEST_F(Shop, TheSecondErrandWaitsForRankNine) {
    t.run("set CapriceBeaten 1");
    t.run("set DragonBeaten 0");
    // Step 7 is where the first errand's talk ends, so the second one begins from a leftover step
    // rather than from an unset one.
    t.run("set KingTalkStep 7");
    t.run("set Rank 8");
    castle();
    EXPECT_EQ(talk(*this, 2), (Lines{"王「何用だ？」", "王「何用だ？」"}));
    // The king's dismissal puts the step to 1, not 0. That is why the talk at rank 9 begins with
    // the valley and skips the opening request, and why, after its last line and one more
    // dismissal, it comes round to the valley again.
    EXPECT_EQ(field("KingTalkStep"), "1");
    t.run("set Rank 9");
    const Lines said = talk(*this, 9);
    EXPECT_EQ(said, (Lines{"王「ここから南東に、谷がある。」", "王「山々に囲まれていて、人目に触れることが無い。」",
                           "王「そこに、強暴なドラゴンが巣食っている。」", "王「このままでは人里を襲いかねない…」",
                           "王「そのドラゴンを倒して欲しいのだ」", "王「頼む…」", "王「何用だ？」",
                           "王「ここから南東に、谷がある。」", "王「山々に囲まれていて、人目に触れることが無い。」"}));
    EXPECT_EQ(field("PlaceFlag14"), "#TRUE#");
    EXPECT_EQ(field("PlaceFlag7"), "");
}

TEST_F(Shop, TheSecondErrandFromTheStart) {
    t.run("set CapriceBeaten 1");
    t.run("set Rank 9");
    castle();
    EXPECT_EQ(talk(*this, 1), (Lines{"王「君に頼みたいことがある…」"}));
    // The flag changes while the castle is open, and the very next click must follow it, breaking
    // off the talk after its first line.
    t.run("set DragonBeaten 1");
    EXPECT_EQ(talk(*this, 2), (Lines{"王「何用だ？」", "王「何用だ？」"})) << "both errands done";
}

TEST_F(Shop, ThePriest) {
    const struct {
        Lines state;
        const char* words;
    } cases[] = {
        {{"CapriceBeaten 0", "Rank 12"}, "神官「シオン山に邪悪な気を感じます…」"},
        {{"CapriceBeaten 1", "DragonBeaten 0", "Rank 9"}, "神官「竜の谷に邪悪な気を感じます…」"},
        {{"CapriceBeaten 1", "DragonBeaten 0", "Rank 8"}, "神官「……」"},
        {{"CapriceBeaten 1", "DragonBeaten 1", "SatanCarolBeaten 0", "Rank 11"}, "神官「シオン山の頂上付近に強力な邪気を感じます…」"},
        {{"CapriceBeaten 1", "DragonBeaten 1", "SatanCarolBeaten 0", "Rank 10"}, "神官「……」"},
        {{"CapriceBeaten 1", "DragonBeaten 1", "SatanCarolBeaten 1", "Rank 12"}, "神官「……」"},
    };
    for (const auto& c : cases) {
        ShopScene s;
        for (const std::string& set : c.state) s.t.run("set " + set);
        s.castle();
        s.t.run("click GoingShop.Command2");
        // The last setting of each case is its rank, which serves as the label when a case fails.
        EXPECT_EQ(s.speech(), c.words) << c.state.back();
        EXPECT_EQ(s.field("KingTalkStep"), "") << "the priest changes nothing";
    }
}

// The trial against the king's champion, played to a forced end.
TEST_F(Shop, TheKingsTrial) {
    for (const bool win : {true, false}) {
        ShopScene s;
        // BRank 3 and BSkill5 stand for what an earlier enemy left behind: the trial must
        // overwrite the one with 10 and clear the other. Money 777 and Attack 61 are odd values
        // that are easy to follow through the fight.
        for (const char* set : {"Rank 10", "KTStage 2", "Money 777", "Attack 61", "BRank 3", "BSkill5 \"気合\""}) s.t.run(std::string("set ") + set);
        s.castle();
        s.t.run("click GoingShop.Command3");
        // The fight takes the castle's place on the screen list, with the town still disabled
        // below, and the castle has to come back once it ends.
        EXPECT_EQ(s.t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible disabled", "Fighting visible enabled"}));
        EXPECT_EQ(s.field("BattleKind"), "6");
        EXPECT_EQ(s.field("BattleMusic"), "4");
        EXPECT_EQ(s.field("BName"), "\"試練を与える者\"");
        EXPECT_EQ(s.field("BHP"), "9999");
        EXPECT_EQ(s.field("BMaxHP"), "9999");
        EXPECT_EQ(s.field("BSP"), "999");
        EXPECT_EQ(s.field("BMaxSP"), "999");
        EXPECT_EQ(s.field("BAttack"), "250");
        EXPECT_EQ(s.field("BElement"), "\"風属性\"");
        EXPECT_EQ(s.field("BSkill1"), "\"試練の毒霧\"");
        EXPECT_EQ(s.field("BSkill4"), "\"試練の毒霧\"");
        EXPECT_EQ(s.field("BSkill5"), "");
        EXPECT_EQ(s.field("BSkill7"), "\"最後の試練\"");
        EXPECT_EQ(s.field("BRank"), "10");
        EXPECT_EQ(s.field("AHP"), "165");  // 30 × 11 / 2
        EXPECT_EQ(s.field("AAttack"), "61");
        EXPECT_EQ(s.t.get("get Fighting.Picture2.picture"), "gif/Mon78.gif");

        s.t.finishBattle(win);
        EXPECT_EQ(s.t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible disabled", "GoingShop visible enabled"}));
        // A win raises the rank from 10 to 11, which also takes the offer away, since it is made
        // at rank ten. A loss leaves both as they were, so the trial can be tried again.
        EXPECT_EQ(s.field("Rank"), win ? "11" : "10");
        EXPECT_EQ(s.t.get("get GoingShop.Command3"), win ? "" : "王の試練");
        // The battle runs on its own points, 165 at the start, so CurHP is still 30 whichever way
        // it ends, and no money is won or lost.
        EXPECT_EQ(s.field("CurHP"), "30");
        EXPECT_EQ(s.field("Money"), "777");
        s.t.run("click GoingShop.Command4");
        EXPECT_EQ(s.t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible enabled"}));
    }
}

}  // namespace
}  // namespace kestrava
