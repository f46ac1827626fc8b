// The visitor screen: every visit's face, line and effect, where ending or
// ignoring the talk leads, the visitor of the day seen once, the father's
// retreat, and the visitor battles' setup and outcome.
#include <gtest/gtest.h>

#include "battle/fighting.h"
#include "skills/skill_file.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
using Lines = std::vector<std::string>;

// A monster at home on 23 January of its first year, when the mother comes
// (visit 4): the notice line leads to the visitor screen, and a test that
// wants another visit names it before the click.
class Visitor {
public:
    static constexpr int kTheMother = 4;
    // The values set here are the baseline the tests compare against: Money 1000 and CurHP 40 must
    // survive a scene without effect, Spirit 30 comes back as the fighter's ASP, and DayCount 23
    // is what LastVisitDay must read once a visit is over.
    Visitor() {
        t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
        for (const char* set : {"Stamina 60", "CurHP 40", "Spirit 30", "Rank 3", "Money 1000", "DayCount 23"}) t.run(std::string("set ") + set);
    }
    // The text goes to the game's set command as it stands, so a string value brings its own
    // quotes, a yes/no value is written #TRUE#, and a name followed only by a space empties the
    // field.
    void set(const std::string& assignment) { t.run("set " + assignment); }
    // Strings come back with their quotes around them and an empty field as empty text; expected
    // values are spelled that way throughout.
    std::string field(const std::string& name) { return t.get("state " + name); }
    std::string get(const std::string& control) { return t.get("get " + control); }
    bool open(const char* screen) { return t.game.host.find(screen) != nullptr; }

    // The main screen opened anew, as after any screen: its notice for today.
    void reopenHome() {
        // Closing first makes the following show a fresh opening, which works out the day's notice
        // from the fields as they are now. The check lets a test call this from a state where the
        // main screen is already closed.
        if (open("BringUp")) t.run("close BringUp");
        t.run("show BringUp");
    }
    // Clicks the day's notice, with the given visit at the door.
    void comeToTheDoor(int visitorId = kTheMother) {
        // The order matters: the notice has to be made for the mother before VisitorId is
        // overwritten, and the click then carries the new id to the visitor screen. The ASSERT
        // checks leave only this helper when they fail; the calling test carries on.
        reopenHome();
        ASSERT_EQ(get("BringUp.Labeling"), "母親が家にきています。");
        set("VisitorId " + std::to_string(visitorId));
        t.run("click BringUp.Labeling");
        ASSERT_TRUE(open("ComePerson"));
        ASSERT_FALSE(open("BringUp"));
    }
    // A visit met away from home (a dungeon, the tournament day, a battle's end).
    void meetAway(int visitorId) {
        set("AwayFromHome #TRUE#");
        set("VisitorId " + std::to_string(visitorId));
        // There is no notice to click here, so the main screen is closed by hand and the visitor
        // screen shown directly. AwayFromHome and VisitorId must be set before that, because the
        // screen reads them as it opens. The close is unconditional, so call this while the main
        // screen is open.
        t.run("close BringUp");
        t.run("show ComePerson");
    }
    void talk() { t.run("click ComePerson.Command1"); }
    void endTalk() { t.run("click ComePerson.Command3"); }
    void ignore() { t.run("click ComePerson.Command2"); }
    // This is the look of the screen once the talk is done, and also when the visitor has already
    // left: the only thing to do is to end it.
    bool onlyEndButton() {
        return get("ComePerson.Command3.visible") == "1" && get("ComePerson.Command1.visible") == "0" &&
               get("ComePerson.Command2.visible") == "0";
    }

    TestGame t;
};

// The value is compared as text with what the game prints, so a string needs its inner quotes, and
// an empty value demands that the field is still unset.
struct FieldIs {
    const char* field;
    const char* value;
};

// The setup assignments run before the visitor arrives, and the fields in after are checked
// straight after the talk. Only the beginning of the spoken line is kept.
struct HomeVisit {
    int id;
    const char* face;
    const char* lineStart;
    Lines setup;
    std::vector<FieldIs> after;
};

TEST(Visitors, EveryHomeVisitShowsItsFaceAndLineAndAppliesItsEffect) {
    // An effect is measured from the fixture's baseline unless the row's setup changes it: visit 4
    // turns the 1000 into 1300, while visit 2 starts from 120 and must end at 500. Visits 42 and
    // 44 open with the same words, so their line starts run on to the item's name to tell them
    // apart.
    const HomeVisit visits[] = {
        {1, "Face_Grace", "グレース「フォレスの森って", {}, {{"PlaceFlag1", "#TRUE#"}}},
        {2, "Face_Tom", "トム「お金に困って", {"Money 120"}, {{"Money", "500"}}},
        {3, "Face_Grace", "グレース「ティアの泉って", {}, {{"PlaceFlag3", "#TRUE#"}}},
        {4, "Face_Mother", "母親「今日はおこづかい日", {}, {{"Money", "1300"}}},
        {5, "Face_Grace", "みんな「ハッピーバースデイ！」", {}, {{"Item6", "\"友情の証\""}}},
        {6, "Face_Santa", "サンタ「メリークリスマス！", {}, {{"Item6", "\"純金トーイ\""}}},
        {9, "Face_Vivian", "ヴィヴィアン「モンスターと言えど", {}, {{"Skill2", "\"眠りのキッス\""}}},
        {10, "Face_Vivian", "ヴィヴィアン「あなたのモンスターはメス？", {}, {{"Skill4", "\"チャーム\""}}},
        {12, "Face_Grace", "グレース「東に行くと", {}, {{"PlaceFlag5", "#TRUE#"}}},
        {13, "Face_Carol", "キャロル「ティアの泉には", {"CarolStage 1"}, {{"CarolStage", "2"}}},
        {14, "Face_Elm", "男「貴様か", {}, {{"ElmStage", "1"}}},
        {16, "Face_Elm", "エルム「フフ…私の言うことを", {"ElmStage 2"}, {{"ElmStage", "3"}}},
        {18, "Face_Tom", "トム「北に、古い城が", {}, {{"PlaceFlag10", "#TRUE#"}}},
        {28, "Face_Fact", "ファクト「外の世界の事を", {"SatanCarolBeaten 1"}, {{"FactStage", "3"}}},
        {29, "Face_Grace", "グレース「外の世界…？", {"FactStage 3"}, {{"FactStage", "4"}}},
        {30, "Face_Tom", "トム「外の世界…か。", {}, {{"FactStage", "5"}}},
        {31, "Face_Michael", "マイケル「外の世界…。", {}, {{"FactStage", "6"}}},
        {32, "Face_Vivian", "ヴィヴィアン「…外…か。", {}, {{"FactStage", "7"}}},
        {33, "Face_Jack", "ジャック「…おまえは強いよ", {}, {{"FactStage", "8"}}},
        {34, "Face_Father", "父親「…外に出る、か", {}, {{"FactStage", "9"}}},
        {35, "Face_Fact", "ファクト「準備は出来たのか…？", {}, {{"FactStage", "10"}}},
        {42, "Face_Vivian", "ヴィヴィアン「こんな物を手に入れたんだけど、使うかしら？…これは『諸刃の剣』", {}, {{"Item5", "\"諸刃の剣\""}}},
        {43, "Face_Vivian", "ヴィヴィアン「こんな本を", {}, {{"Item5", "\"座禅の極み\""}}},
        {44, "Face_Vivian", "ヴィヴィアン「こんな物を手に入れたんだけど、使うかしら？…これは『パーメラの翼』", {}, {{"Item5", "\"パーメラの翼\""}}},
        {45, "Face_Vivian", "ヴィヴィアン「知力を失う代わりに", {}, {{"Item5", "\"アイ\""}}},
    };
    for (const HomeVisit& v : visits) {
        SCOPED_TRACE(v.id);
        // A new game for each row keeps one visit's flags, items and stages from reaching the
        // next.
        Visitor h;
        for (const std::string& line : v.setup) h.set(line);
        h.comeToTheDoor(v.id);
        EXPECT_EQ(h.get("ComePerson.Picture1.picture"), std::string("builtin:") + v.face);
        // On arrival the visitor has a face but no words yet, and the talk cannot be ended before
        // it has begun.
        EXPECT_EQ(h.get("ComePerson.Label1"), "");
        EXPECT_EQ(h.get("ComePerson.Command3.visible"), "0");
        h.talk();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the label begins with the expected text.
        EXPECT_EQ(h.get("ComePerson.Label1").rfind(v.lineStart, 0), 0u) << h.get("ComePerson.Label1");
        for (const FieldIs& f : v.after) EXPECT_EQ(h.field(f.field), f.value) << f.field;
        EXPECT_TRUE(h.onlyEndButton());
        // The talk applies the effect but does not yet use up the day. The day is recorded by
        // ending the talk, which is why the same field is read again below and must then be 23.
        EXPECT_EQ(h.field("LastVisitDay"), "");
        h.endTalk();
        EXPECT_TRUE(h.open("BringUp"));
        EXPECT_FALSE(h.open("ComePerson"));
        EXPECT_EQ(h.field("LastVisitDay"), "23");
        EXPECT_EQ(h.get("BringUp.Labeling"), "") << "the visitor of the day is gone";
    }
}

// The whole line is compared, since a check of its beginning, as in the table of home visits,
// would say nothing about how it ends.
TEST(Visitors, ElmsChallengeLineHasNoClosingBracket) {
    Visitor h;
    h.set("Rank 7");
    h.comeToTheDoor(15);
    h.talk();
    EXPECT_EQ(h.get("ComePerson.Label1"), "エルム「まだＭＢをやっていたのか…。相当強くなったと見えるが…、これ以上ＭＢを続けると言うのなら、私を倒してからにしろ！");
    EXPECT_EQ(h.field("ElmStage"), "2");
}

TEST(Visitors, MichaelAndBillDrawTheirGiftWithAFreshDrawForEachTest) {
    // The first draw is compared with 1, the second with 2, the third with 3 and, for visit 11, a
    // fourth with 4; the first match names the gift. With 0.3 0 0.6 the numbers are 2, 1, 3, so
    // only the third test matches, whereas a single draw of 2 kept for all tests would have given
    // 金魚鉢. When nothing matches, as with 4, 4, 4 for visit 8, the gift is the same as for a first
    // draw of 1.
    const struct {
        int id;
        const char* draws;  // Int(4 × draw + 1): 0 → 1, 0.3 → 2, 0.6 → 3, 0.9 → 4
        const char* gift;
    } cases[] = {
        {8, "0", "巨大なガラクタ"},         {8, "0.3 0.3", "金魚鉢"},           {8, "0.3 0 0.6", "マネキン"},
        {8, "0.9 0.9 0.9", "巨大なガラクタ"}, {11, "0", "巨大なガラクタ"},       {11, "0.3 0.3", "ブリキトーイ"},
        {11, "0.9 0.9 0.6", "ブリキトーイ"},  {11, "0.9 0.9 0.9 0.9", "ビタミン剤"}, {11, "0.9 0.9 0.9 0.6", "巨大なガラクタ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.draws);
        Visitor h;
        // The slot is emptied so that the gift has room in Item1, the field read at the end.
        h.set("Item1 ");
        h.comeToTheDoor(c.id);
        EXPECT_EQ(h.get("ComePerson.Picture1.picture"), c.id == 8 ? "builtin:Face_Michael" : "builtin:Face_Bill");
        // The draws are queued just before the talk, after the screens have opened, so that they
        // are there for the gift.
        h.t.run(std::string("random ") + c.draws);
        h.talk();
        EXPECT_EQ(h.field("Item1"), std::string("\"") + c.gift + "\"");
    }
}

// A gift has a slot of its own, Item6 for visit 5. With Item6 and Item1 both taken, it must move
// to the first free one, Item2, and leave the other two as they were.
TEST(Visitors, AGiftNeverThrowsAwayAnItemWhileASlotIsFree) {
    Visitor h;
    h.set("Item6 \"アイ\"");
    h.set("Item1 \"メディシン\"");
    h.comeToTheDoor(5);
    h.talk();
    EXPECT_EQ(h.field("Item6"), "\"アイ\"");
    EXPECT_EQ(h.field("Item1"), "\"メディシン\"");
    EXPECT_EQ(h.field("Item2"), "\"友情の証\"");

    // With no slot free there is nowhere to move to, so visit 6 replaces what lies in its own slot
    // 6. The neighbouring Item5 shows that nothing else is overwritten.
    Visitor full;
    for (int n = 1; n <= 6; ++n) full.set("Item" + std::to_string(n) + " \"アイ\"");
    full.comeToTheDoor(6);
    full.talk();
    EXPECT_EQ(full.field("Item6"), "\"純金トーイ\"") << "with every slot full the gift takes its own";
    EXPECT_EQ(full.field("Item5"), "\"アイ\"");
}

TEST(Visitors, IgnoredVisitorLeavesTheNoticeAndIsThenGone) {
    Visitor h;
    // These two settings decide whether the day timer runs again after the visitor screen, which
    // is checked through Timer1 below.
    h.set("AutoDay #TRUE#");
    h.set("StopOnVisitor 1");
    h.comeToTheDoor(1);
    h.ignore();
    EXPECT_TRUE(h.open("BringUp"));
    EXPECT_FALSE(h.open("ComePerson"));
    // Ignoring records the day just as ending a talk does, but the visit's effect stays out and
    // the day itself does not advance. The notice remains on the main screen, and this record is
    // what makes the next click on it find nobody.
    EXPECT_EQ(h.field("LastVisitDay"), "23");
    EXPECT_EQ(h.field("DayCount"), "23");
    EXPECT_NE(h.field("PlaceFlag1"), "#TRUE#");
    EXPECT_EQ(h.get("BringUp.Labeling"), "母親が家にきています。");
    EXPECT_EQ(h.get("BringUp.Timer1.enabled"), "1") << "the days go on as the settings say";

    // Clicking the notice pauses the days and finds the visitor gone.
    h.t.run("click BringUp.Labeling");
    EXPECT_EQ(h.get("ComePerson.Label1"), "「もう帰ってしまったようだ。今は誰もいない。」");
    EXPECT_TRUE(h.onlyEndButton());
    EXPECT_EQ(h.field("VisitorGone"), "1");
    h.endTalk();
    EXPECT_TRUE(h.open("BringUp"));
    EXPECT_NE(h.field("PlaceFlag1"), "#TRUE#");
    // Neither visit 1's flag nor the mother's 300 may arrive from the empty doorstep, although the
    // notice still named the mother.
    EXPECT_EQ(h.field("Money"), "1000");
    EXPECT_EQ(h.get("BringUp.Labeling"), "");
    EXPECT_EQ(h.get("BringUp.Timer1.enabled"), "1");
}

TEST(Visitors, ScenesThatCannotBeIgnoredAndScenesOutOfRange) {
    // The ignore button stays visible in these scenes, but clicking it must leave the player on
    // the visitor screen.
    for (int id : {23, 24, 25, 26}) {
        SCOPED_TRACE(id);
        Visitor h;
        h.meetAway(id);
        h.ignore();
        EXPECT_TRUE(h.open("ComePerson"));
        EXPECT_FALSE(h.open("BringUp"));
        EXPECT_EQ(h.get("ComePerson.Command2.visible"), "1");
    }
    // These ids lie just outside the visits, which run up to 45 in this file. Such a visitor has
    // no face, says nothing and changes nothing, and since the talk never brings up the end
    // button, ignoring is the way out.
    for (int id : {0, 46}) {
        SCOPED_TRACE(id);
        Visitor h;
        h.comeToTheDoor(id);
        EXPECT_EQ(h.get("ComePerson.Picture1.picture"), "");
        h.talk();
        EXPECT_EQ(h.get("ComePerson.Label1"), "");
        EXPECT_EQ(h.get("ComePerson.Command3.visible"), "0");
        EXPECT_EQ(h.field("Money"), "1000");
        h.ignore();
        EXPECT_TRUE(h.open("BringUp"));
    }
}

TEST(Visitors, AwayFromHomeTheVisitorIsNeverGoneAndIgnoringGoesStraightHome) {
    // Fact in カストロ城, though a visitor at home was dismissed today.
    Visitor h;
    // This equals the current day, which at home would give the line about the visitor having
    // left. Away from home the talk button must be offered all the same.
    h.set("LastVisitDay 23");
    h.set("PlaceCode 11");
    h.meetAway(19);
    EXPECT_EQ(h.get("ComePerson.Picture1.picture"), "builtin:Face_Fact");
    EXPECT_EQ(h.get("ComePerson.Command1.visible"), "1");
    h.ignore();
    EXPECT_TRUE(h.open("BringUp"));
    EXPECT_EQ(h.field("DayCount"), "23");
    // Going straight home also resets the place from 11 to 0, without spending a day and without
    // Fact's story moving on.
    EXPECT_EQ(h.field("PlaceCode"), "0");
    EXPECT_EQ(h.field("FactStage"), "");
}

TEST(Visitors, EndingTheTalkAwayLeadsBackWhereThePlayerWas) {
    // Each row names one field to check after the talk and the screen expected after its end. For
    // visit 36 the empty FactStage means that the talk leaves that stage alone.
    const struct {
        int id;
        const char* face;
        FieldIs after;
        const char* next;
    } cases[] = {
        {17, "Face_Carol", {"CarolStage", "1"}, "EventsA"},
        {19, "Face_Fact", {"FactStage", "1"}, "GoingDangeon"},
        {21, "Face_KT", {"PlaceFlag12", "#TRUE#"}, "BringUp"},
        {23, "Face_Elm_Death", {"ElmStage", "4"}, "GoingDangeon"},
        {25, "Face_Carol", {"DemonWorldOpen", "1"}, "GoingDangeon"},
        {27, "Face_SatanCarol2", {"CarolStage", "7"}, "GoingDangeon"},
        {36, "Face_Fact", {"FactStage", ""}, "Endings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Visitor h;
        h.set("PlaceCode 13");
        h.meetAway(c.id);
        EXPECT_EQ(h.get("ComePerson.Picture1.picture"), std::string("builtin:") + c.face);
        h.talk();
        EXPECT_EQ(h.field(c.after.field), c.after.value);
        h.endTalk();
        EXPECT_FALSE(h.open("ComePerson"));
        // A talk away from home uses up the day's visit too, although an earlier visit the same
        // day does not prevent it.
        EXPECT_EQ(h.field("LastVisitDay"), "23");
        // A screen the game does not have yet sends the player home.
        const char* next = h.t.game.host.knows(c.next) ? c.next : "BringUp";
        EXPECT_TRUE(h.open(next)) << next;
    }
    // Visits 21 and 25 change a second field each, which the one field per row above has no place
    // for.
    Visitor told;
    told.meetAway(21);
    told.talk();
    EXPECT_EQ(told.field("SkyPalaceTold"), "1");
    Visitor carol;
    carol.meetAway(25);
    carol.talk();
    EXPECT_EQ(carol.field("CarolStage"), "5");
}

// A monster of rank 10 leaving the arena of イズミの街 before the KT
// character has spoken.
class LeavingTheArena : public Visitor {
public:
    // Passing true makes the day's visitor already gone before the arena is left. The checks below
    // are EXPECT because the ASSERT forms return from the function and cannot be used in a
    // constructor.
    explicit LeavingTheArena(bool visitorDismissedToday = false) {
        if (visitorDismissedToday) set("LastVisitDay 23");
        set("Rank 10");
        set("KTStage 0");
        set("PlaceCode 1");
        t.run("close BringUp");
        t.run("show GoingTown");
        // The first click goes from the town into the arena and the second leaves it again, which
        // is where the visitor screen steps in.
        t.run("click GoingTown.Command4");
        t.run("click GoingArena.Command4");
        EXPECT_TRUE(open("ComePerson"));
        EXPECT_FALSE(open("GoingArena"));
    }
    // An open town is not enough: the form and its first button must both be enabled, or the
    // player would be stuck in front of a town that takes no clicks.
    bool townIsBack() { return !open("ComePerson") && get("GoingTown.Command1.enabled") == "1" && t.game.host.find("GoingTown")->enabled; }
};

// The three ways through the scene are talking, ignoring, and finding the visitor gone. Only the
// talk may move KTStage, from 0 to 2, but all of them must end in a usable town.
TEST(Visitors, TheKTCharacterAtTheArenaAlwaysGivesTheTownBack) {
    {
        LeavingTheArena a;
        a.talk();
        EXPECT_EQ(a.field("KTStage"), "2");
        a.endTalk();
        EXPECT_TRUE(a.townIsBack());
        EXPECT_EQ(a.field("LastVisitDay"), "23");
    }
    {
        // Ignoring goes back to the town as the end of the scene does: the
        // visitor has been seen today and is gone on the next way out.
        LeavingTheArena a;
        a.ignore();
        EXPECT_TRUE(a.townIsBack());
        EXPECT_EQ(a.field("KTStage"), "0");
        EXPECT_EQ(a.field("LastVisitDay"), "23");
        a.t.run("click GoingTown.Command4");
        a.t.run("click GoingArena.Command4");
        EXPECT_EQ(a.get("ComePerson.Label1"), "「もう帰ってしまったようだ。今は誰もいない。」");
        a.endTalk();
        EXPECT_TRUE(a.townIsBack());
    }
    {
        LeavingTheArena a(true);
        EXPECT_EQ(a.get("ComePerson.Label1"), "「もう帰ってしまったようだ。今は誰もいない。」");
        a.endTalk();
        EXPECT_TRUE(a.townIsBack());
        EXPECT_FALSE(a.open("BringUp"));
    }
}

// The father's retreat ends with visit 38, which teaches the skill of the
// player's own design.
class RetreatOver : public Visitor {
public:
    // The kind decides which slots the skill may enter. Passing false leaves the skill file out
    // while LearnedSkill still names the skill, so the game knows the name but cannot look up its
    // kind.
    RetreatOver(const char* kind, bool writeFile = true) {
        if (writeFile) {
            // This state is separate from the running game's and serves only to fill the file. Its
            // SkillName must match LearnedSkill below.
            GameState s;
            s.SkillName = "OR稲妻拳";
            s.SkillKind = kind;
            s.SkillRank = 1;
            s.SkillElement = "雷属性";
            s.SkillNature = "OR打撃技";
            s.Effect1 = "敵にダメージ";
            s.Effect1Stat = "攻撃力";
            s.Effect1Amount = 2;
            s.Effect2 = "なし";
            s.Effect2Stat = "攻撃力";
            s.Effect2Amount = 0;
            s.Effect3 = "なし";
            s.Effect3Stat = "攻撃力";
            s.Effect3Amount = 0;
            s.SkillAccuracy = 90;
            s.SkillCost = 10;
            EXPECT_TRUE(writeSkillFile(s, t.folder));
        }
        // Starting with all seven slots empty lets each test fill just the ones it wants occupied.
        for (const char* slot : {"Skill1", "Skill2", "Skill3", "Skill4", "Skill5", "Skill6", "Skill7"}) set(std::string(slot) + " ");
        set("SkillRetreat 1");
        set("SkillRetreatDays 1");
        set("LearnedSkill \"OR稲妻拳\"");
    }
    // VisitorId is not set here, unlike in comeToTheDoor: the retreat fields alone must make the
    // notice name the father instead of the day's mother. They are set before the main screen is
    // reopened, since that is when the notice is made.
    void learn() {
        reopenHome();
        ASSERT_EQ(get("BringUp.Labeling"), "父親が家にきています。");
        t.run("click BringUp.Labeling");
        EXPECT_EQ(get("ComePerson.Picture1.picture"), "builtin:Face_Father");
        talk();
        EXPECT_EQ(get("ComePerson.Label1"), "父親「おめでとう。お前のポルメルは例の技を習得できたぞ！」");
        // The retreat is over as soon as the father has spoken, whether or not a slot took the
        // skill; the tests without room or without a file pass through here too.
        EXPECT_EQ(field("SkillRetreat"), "0");
        EXPECT_EQ(field("SkillRetreatDays"), "0");
        endTalk();
        EXPECT_TRUE(open("BringUp"));
        EXPECT_EQ(field("LastVisitDay"), "23");
    }
};

// Slots 1 and 2 belong to 近接攻撃, 3 and 4 to 間接攻撃, and 7 to 必殺技. The skill takes the first empty
// slot of its kind: with slot 1 filled it goes to 2, with slot 3 filled to 4.
TEST(Visitors, TheRetreatTeachesTheSkillIntoTheEmptySlotOfItsKind) {
    {
        RetreatOver r("近接攻撃");
        r.learn();
        EXPECT_EQ(r.field("Skill1"), "\"OR稲妻拳\"");
        EXPECT_EQ(r.field("GotItem"), "\"OR稲妻拳\"");
    }
    {
        RetreatOver r("近接攻撃");
        r.set("Skill1 \"正拳突き\"");
        r.learn();
        EXPECT_EQ(r.field("Skill1"), "\"正拳突き\"");
        EXPECT_EQ(r.field("Skill2"), "\"OR稲妻拳\"");
    }
    {
        RetreatOver r("間接攻撃");
        r.set("Skill3 \"石つぶて\"");
        r.learn();
        EXPECT_EQ(r.field("Skill4"), "\"OR稲妻拳\"");
    }
    {
        RetreatOver r("必殺技");
        r.learn();
        EXPECT_EQ(r.field("Skill7"), "\"OR稲妻拳\"");
    }
}

TEST(Visitors, TheRetreatTeachesNothingWithoutRoomOrWithoutItsFile) {
    {
        RetreatOver r("近接攻撃");
        r.set("Skill1 \"正拳突き\"");
        r.set("Skill2 \"ローキック\"");
        r.learn();
        EXPECT_EQ(r.field("Skill1"), "\"正拳突き\"");
        EXPECT_EQ(r.field("Skill2"), "\"ローキック\"");
        // A skill without room must not spill into an empty slot of another kind.
        EXPECT_EQ(r.field("Skill7"), "");
    }
    {
        RetreatOver r("近接攻撃", false);
        r.learn();
        for (const char* slot : {"Skill1", "Skill2", "Skill3", "Skill4", "Skill5", "Skill6", "Skill7"}) EXPECT_EQ(r.field(slot), "") << slot;
    }
}

TEST(Visitors, TheFathersOfferOfSkillMaking) {
    Visitor h;
    h.comeToTheDoor(39);
    // The offer is already on the label before any click, whereas the visitors in the home table
    // wait for the talk button.
    EXPECT_EQ(h.get("ComePerson.Label1"), "父親「修行の季節だな。オリジナルの技を編み出したくないか？まあ、無視してくれても構わんが」");
    EXPECT_EQ(h.get("ComePerson.Command1.visible"), "1");
    h.talk();
    EXPECT_EQ(h.get("ComePerson.Label1"), "父親「よし、わかった。どんな技を習得したいか教えてくれ」");
    h.endTalk();
    EXPECT_FALSE(h.open("ComePerson"));
    // Either screen is accepted, depending on whether the host knows the design screen; the main
    // screen is the way back when it does not.
    EXPECT_TRUE(h.open(h.t.game.host.knows("Making") ? "Making" : "BringUp"));
    EXPECT_EQ(h.field("LastVisitDay"), "23");

    // Once the day's visitor is gone, the father is gone too.
    Visitor late;
    late.comeToTheDoor(39);
    late.ignore();
    late.t.run("click BringUp.Labeling");
    EXPECT_EQ(late.get("ComePerson.Label1"), "「もう帰ってしまったようだ。今は誰もいない。」");
    EXPECT_TRUE(late.onlyEndButton());
    late.endTalk();
    EXPECT_TRUE(late.open("BringUp"));
}

// The texts are the opponent's fields as printed, without quotes for name and special. In each row
// one of picture and largePicture is empty, and that decides which image control shows the
// opponent; an empty special means that BSkill7 stays empty.
struct BattleCase {
    int id;
    Lines setup;
    bool away;
    const char* name;
    const char* hp;
    const char* rank;
    const char* kind;
    const char* music;
    const char* picture;       // Fighting.Picture2
    const char* largePicture;  // Fighting.Image1
    const char* special;       // BSkill7
    FieldIs story;
};

TEST(VisitorBattles, EachBattleFieldsItsOpponentWithItsKindMusicAndLook) {
    // Visit 7 follows the player's rank, so it appears three times: rank 1 meets 51 hit points,
    // rank 6 meets 1449 and rank 11 meets 5742, and Rank itself must not change. Visit 15 instead
    // fields an opponent of rank 8 against a player of rank 7.
    const BattleCase cases[] = {
        {7, {"Rank 1"}, false, "チェイス", "51", "1", "4", "3", "gif/Mon69.gif", "", "", {"Rank", "1"}},
        {7, {"Rank 6"}, false, "チェイス", "1449", "6", "4", "3", "gif/Mon69.gif", "", "16文キック", {"Rank", "6"}},
        {7, {"Rank 11"}, false, "チェイス", "5742", "11", "4", "3", "gif/Mon69.gif", "", "ブレス", {"Rank", "11"}},
        {15, {"Rank 7"}, false, "キマイラ", "3645", "8", "4", "3", "gif/Mon70.gif", "", "急降下叩きつけ", {"ElmStage", "2"}},
        {20, {}, true, "コリンズ", "4485", "9", "2", "3", "gif/Mon71.gif", "", "炎舞", {"FactStage", "2"}},
        {24, {}, true, "キャプチャー", "6660", "11", "2", "4", "gif/Mon59.gif", "", "激雹の陣", {"CarolStage", "4"}},
        {26, {}, true, "サタンキャロル", "9999", "12", "2", "5", "gif/Mon74.gif", "", "殺戮の乱気流", {"CarolStage", "6"}},
        {40, {}, false, "ムツデリュウ", "10965", "12", "8", "2", "", "builtin:Picture1", "デッドエレクティヴ", {"KTStage", "3"}},
        {41, {}, false, "インビンシブル", "14271", "12", "12", "5", "", "builtin:Picture5", "クー・デ・グラース", {"KTStage", "7"}},
    };
    for (const BattleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.rank);
        Visitor h;
        for (const std::string& line : c.setup) h.set(line);
        if (c.away) h.meetAway(c.id);
        else h.comeToTheDoor(c.id);
        h.talk();
        // The story moves on with the talk, before the battle starts, and so does not depend on
        // who wins.
        EXPECT_EQ(h.field(c.story.field), c.story.value);
        h.endTalk();
        ASSERT_TRUE(h.open("Fighting"));
        EXPECT_FALSE(h.open("ComePerson"));
        EXPECT_EQ(h.field("LastVisitDay"), "23");
        EXPECT_EQ(h.field("BName"), std::string("\"") + c.name + "\"");
        EXPECT_EQ(h.field("BHP"), c.hp);
        EXPECT_EQ(h.field("BMaxHP"), c.hp);
        EXPECT_EQ(h.field("BRank"), c.rank);
        EXPECT_EQ(h.field("BattleKind"), c.kind);
        EXPECT_EQ(h.field("BattleMusic"), c.music);
        EXPECT_EQ(h.field("BCondition"), "\"通常\"");
        EXPECT_EQ(h.field("BSkill5"), "");
        EXPECT_EQ(h.field("BSkill6"), "");
        EXPECT_EQ(h.field("BSkill7"), *c.special ? std::string("\"") + c.special + "\"" : "");
        EXPECT_EQ(h.field("BMaxSP"), h.field("BSP"));
        EXPECT_EQ(h.get("Fighting.Picture2.picture"), c.picture);
        EXPECT_EQ(h.get("Fighting.Picture2.visible"), *c.largePicture ? "0" : "1");
        EXPECT_EQ(h.get("Fighting.Image1.picture"), c.largePicture);
        EXPECT_EQ(h.get("Fighting.LBLBName"), c.name);
        // The monster fights with its hit points on the battle scale.
        const int rank = std::stoi(h.field("Rank"));
        // The scale is (rank + 1) / 2 times the 40 of CurHP: rank 3 gives 80 and rank 6 gives 140.
        // Multiplying before halving keeps the integer result exact for even ranks.
        const std::string hp = std::to_string(40 * (rank + 1) / 2);
        EXPECT_EQ(h.field("AHP"), hp);
        EXPECT_EQ(h.field("AMaxHP"), hp);
        // Spirit is taken over unscaled, unlike the hit points.
        EXPECT_EQ(h.field("ASP"), "30");
        EXPECT_EQ(h.field("AName"), "\"ポチ\"");
        auto* f = h.t.game.host.find<Fighting>("Fighting");
        ASSERT_NE(f, nullptr);
        // Visit 41 has its own background and uses the colour for the name's text, where the other
        // battles put it behind the name.
        if (c.id == 41) {
            EXPECT_EQ(f->background.source, "builtin:PictureForm");
            EXPECT_EQ(f->LBLBName.foreColor, 0x3FBFBFu);
            EXPECT_EQ(f->Label1.backColor, 0x000000u);
        } else {
            EXPECT_EQ(f->background.source, "builtin:Picture7");
            EXPECT_EQ(f->LBLBName.backColor, 0x3FBFBFu);
        }
    }
}

// Side B falls (or side A) and the battle steps to its finish.
void finishBattle(Visitor& h, bool won, const std::string& monsterHp) {
    h.t.run("click Fighting.Command1");
    h.t.run("click Fighting.Command6");
    // This value counts only for a win. On a loss the next line sets AHP to 0 and replaces it.
    h.set("AHP " + monsterHp);
    h.set(won ? "BHP 0" : "AHP 0");
    // Setting the phase by hand skips the exchange of blows. The next click must take the battle
    // from 5 to 10, and one more click there closes it, so the outcome has to be written before
    // this point.
    h.set("BattlePhase 5");
    h.t.run("click Fighting.Command6");
    ASSERT_EQ(h.field("BattlePhase"), "10");
    h.t.run("click Fighting.Command6");
}

// The monster leaves the battle with 7 on the battle scale after a win and 0 after a loss, yet
// CurHP stays at 40 both times and a loss does not kill.
TEST(VisitorBattles, AFriendlyChallengeEndsAtHomeWithTheHitPointsUnchanged) {
    for (bool won : {false, true}) {
        Visitor h;
        h.comeToTheDoor(7);
        h.talk();
        h.endTalk();
        finishBattle(h, won, "7");
        EXPECT_TRUE(h.open("BringUp"));
        EXPECT_FALSE(h.open("Fighting"));
        EXPECT_EQ(h.field("CurHP"), "40");
        EXPECT_EQ(h.get("BringUp.Labeling"), "") << "Jack has been seen today";
    }
}

TEST(VisitorBattles, StoryBattlesCarryTheHitPointsBackOrKill) {
    {
        Visitor h;
        h.set("Rank 9");
        h.comeToTheDoor(40);
        h.talk();
        h.endTalk();
        finishBattle(h, true, "15");
        EXPECT_TRUE(h.open("BringUp"));
        // The battle scale is undone on the way out: at rank 9 it is (9 + 1) / 2 = 5, so the
        // remaining 15 become 3.
        EXPECT_EQ(h.field("CurHP"), "3");
    }
    {
        Visitor h;
        h.comeToTheDoor(41);
        h.talk();
        h.endTalk();
        finishBattle(h, false, "15");
        EXPECT_TRUE(h.open("DeadMonster"));
        EXPECT_EQ(h.field("DeathCause"), "\"死因:ショック死\"");
        // Losing does not take back the stage reached in the talk.
        EXPECT_EQ(h.field("KTStage"), "7") << "the story moved on when the player talked";
    }
}

TEST(VisitorBattles, BeatingCaptureBringsCarolBackIntoTheDungeon) {
    Visitor h;
    h.set("PlaceCode 8");
    h.meetAway(24);
    h.talk();
    h.endTalk();
    finishBattle(h, true, "20");
    ASSERT_TRUE(h.open("ComePerson"));
    // Winning this battle leads to another visitor scene and not to a place: the game itself
    // changes the visit from 24 to 25.
    EXPECT_EQ(h.field("VisitorId"), "25");
    EXPECT_EQ(h.get("ComePerson.Picture1.picture"), "builtin:Face_Carol");
    h.ignore();
    EXPECT_TRUE(h.open("ComePerson")) << "Carol cannot be ignored";
    h.talk();
    EXPECT_EQ(h.get("ComePerson.Label1"), "キャロル「く…貴様…！フ、フハハハハハ！…行け、行くが良い！そして身を滅ぼすが良い！」");
    EXPECT_EQ(h.field("CarolStage"), "5");
    EXPECT_EQ(h.field("DemonWorldOpen"), "1");
    h.endTalk();
    EXPECT_TRUE(h.open(h.t.game.host.knows("GoingDangeon") ? "GoingDangeon" : "BringUp"));
}

// Coming home from デン・ブルグ the second time, Carol waits on the road.
TEST(VisitorBattles, CarolOnTheRoadFromDenBurgIsMetEvenAfterAHomeVisitor) {
    Visitor h;
    // The half step marks the point in the story at which the way home from this town is
    // interrupted; the talk then moves it to 3.
    h.set("CarolStage 2.5");
    // The day's visit is already used up, which must not keep Carol from appearing with the talk
    // button available.
    h.set("LastVisitDay 23");
    h.set("PlaceCode 14");
    h.t.run("close BringUp");
    h.t.run("show GoingTown");
    // The test sets neither VisitorId nor AwayFromHome: leaving the town has to bring about the
    // meeting by itself.
    h.t.run("click GoingTown.ToTheHome");
    ASSERT_TRUE(h.open("ComePerson"));
    EXPECT_EQ(h.get("ComePerson.Picture1.picture"), "builtin:Face_Carol");
    EXPECT_EQ(h.get("ComePerson.Command1.visible"), "1");
    h.talk();
    EXPECT_EQ(h.field("CarolStage"), "3");
    h.endTalk();
    ASSERT_TRUE(h.open("Fighting"));
    EXPECT_EQ(h.field("BName"), "\"スカルプチュア\"");
    EXPECT_EQ(h.field("BattleKind"), "2");
    EXPECT_EQ(h.field("BattleMusic"), "4");
    EXPECT_EQ(h.field("BRank"), "10");
    finishBattle(h, true, "11");
    EXPECT_EQ(h.field("SculptureBeaten"), "1");
    // After the win the player stands in the town again and still has the way home ahead.
    EXPECT_TRUE(h.open("GoingTown"));
}

}  // namespace
}  // namespace kestrava
