// Saving from the main screen and loading from the title: the file's exact
// bytes, a round trip of every saved field, the status violation screen, and
// what happens when a save or a load fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <random>

#include "state/monster_file.h"
#include "state/record_layout.h"
#include "state/shift_jis.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
using Lines = std::vector<std::string>;

// Takes the converted value without checking it, so the text must have a Shift-JIS form. Tests
// that need broken bytes append them after this call.
std::string sjis(const std::string& utf8) { return utf8ToShiftJis(utf8).value(); }

// Abilities come from the first six rolls in the order stamina, attack, defense, speed, spirit,
// intellect, and the seventh picks the element. The blank name and kind turn into the defaults
// 名無しのごんべえ and その他族, and that default name also names the file.
TEST(SaveFile, ANewMonsterIsWrittenByteForByte) {
    TestGame t;
    // Stamina 25, attack 7, defense 5, speed 9, spirit 10, intellect 6, no element.
    t.createMonster("", "", "0.5 0.4 0 0.7 0.9 0.2 0.9");
    t.run("click BringUp.Save");
    EXPECT_EQ(t.get("get BringUp.Labeling"), "保存完了しました｡");
    // Eleven lines, each ended by CR LF, holding 29, 14, 2, 2, 1, 1, 1, 7, 6, 6 and 3 values. A
    // value that was never set takes no characters between its commas, so the second line's 13
    // commas stand for 14 unset flags. The three blank lines are not filler: each holds one unset
    // skill, and dropping one would shift what follows.
    const std::string expected = sjis(
        "\"名無しのごんべえ\",\"その他族\",25,7,5,9,10,6,1,\"良好\",10,1,0,0,0,0,0,0,0,1000,\"無属性\",25,,,,,,,\r\n"
        ",,,,,,,,,,,,,\r\n"
        ",\r\n"
        ",\r\n"
        "\r\n"
        "\r\n"
        "\r\n"
        "0,0,0,0,0,0,0\r\n"
        ",,,,,\r\n"
        ",,,,,\r\n"
        ",,\r\n");
    EXPECT_EQ(testing::readFile(t.player.path() / "名無しのごんべえ.kst"), expected);
}

// Every saved field set, with values of every kind.
const Lines kEverySavedField = {
    "MonsterName \"ポチ\"", "Kind \"竜族\"", "Stamina 180", "Attack 77", "Defense -12", "Speed 65.5", "Spirit 40",
    "Intellect 33", "Rank 4", "Condition \"疲労\"", "Growth 19", "DayCount 400", "TrainStamina 12", "TrainAttack 0",
    "TrainDefense 3.5", "TrainSpeed 8", "TrainSpirit 0", "TrainIntellect 16", "Fatigue 21", "Money 98765",
    "Element \"雷属性\"", "CurHP 24.5", "Item1 \"薬草\"", "Item2 ", "Item3 \"\"", "Item4 \"力の実\"", "Item5 ", "Item6 \"鍵\"",
    "HasPicture #FALSE#", "PlaceFlag1 #TRUE#", "PlaceFlag3 #TRUE#", "PlaceFlag14 #FALSE#", "Skill1 \"正拳突き\"",
    "Skill2 \"OR炎の拳\"", "Skill3 ", "Skill4 \"火炎弾\"", "Skill5 \"防御\"", "Skill6 ", "Skill7 \"ORすごい技\"",
    "CapriceBeaten 1", "DragonBeaten 0", "GolemBeaten 1", "DablisBeaten 0", "SculptureBeaten 0", "SatanCarolBeaten 0",
    "DemonWorldOpen 1", "CarolStage 2.5", "SkyPalaceTold 1", "FactStage 3", "ElmStage 2", "KTStage 5",
    "LastVisitDay 390", "MenuMarathon 2", "MenuWeights 1", "MenuWall 0", "MenuSprint 2", "MenuStudy 1", "MenuRest 0",
    "SkillRetreat 0", "SkillRetreatDays -3", "LearnedSkill \"OR炎の拳\"",
};

// The boost fields are set as well although the file has no place for them, to show that loading
// resets them instead of carrying them over.
TEST(SaveFile, EverySavedFieldComesBackAsItWas) {
    TestGame saver;
    saver.createMonster("ポチ", "竜族", "0 0 0 0 0 0 0");
    for (const auto& set : kEverySavedField) saver.run("set " + set);
    saver.run("set BoostDays 3");
    saver.run("set BoostFactor 2");
    saver.run("click BringUp.Save");

    // Passing false leaves the game unstarted, so the save file is already in the player's folder
    // when start() runs.
    TestGame loader(false);
    std::filesystem::copy_file(saver.player.path() / "ポチ.kst", loader.player.path() / "ポチ.kst");
    loader.game.start();
    loader.run("click Title.Command2");
    EXPECT_EQ(loader.get("caption MonsterLoad"), "続きから…");
    loader.run("type MonsterLoad.MonsterName ポチ");
    loader.run("click MonsterLoad.Command1");
    EXPECT_EQ(loader.run("screens"), (Lines{"PictureForm hidden enabled", "BringUp visible enabled"}));
    // Both sides are read through the same console, so this shows that the two games agree, not
    // that either is right. The literal checks after the loop pin down the values where a shared
    // mistake could hide.
    for (const auto& set : kEverySavedField) {
        // The field name ends at the first space. An entry such as "Item2 " keeps its trailing
        // space and sets the field to nothing at all, while "Item3 \"\"" sets an empty text.
        std::string field = set.substr(0, set.find(' '));
        EXPECT_EQ(loader.get("state " + field), saver.get("state " + field)) << field;
    }
    EXPECT_EQ(loader.get("state CurHP"), "24.5");
    EXPECT_EQ(loader.get("state CarolStage"), "2.5");
    EXPECT_EQ(loader.get("state Item2"), "") << "an empty slot stays empty";
    EXPECT_EQ(loader.get("state Item3"), "\"\"") << "an emptied slot stays an empty text";
    // LastShownDay is not among the fields set above. Loading fills it from the saved day count,
    // 400.
    EXPECT_EQ(loader.get("state LastShownDay"), "400");
    EXPECT_EQ(loader.get("state BoostFactor"), "1") << "a running boost is gone after loading";
    EXPECT_EQ(loader.get("state BoostDays"), "");
    EXPECT_EQ(loader.get("get BringUp.MName"), "ポチ");
    // The date is worked out from the day count with years of 365 days: 400 - 365 leaves day 35 of
    // the second year, and 35 - 31 days of January gives February 4th.
    EXPECT_EQ(loader.get("caption BringUp"), "2年目2月4日(400日目)");
}

// Sick and SickDays are not stored, only Condition is. The saver sets them to 1 and 7 in each case
// so that a loader that somehow kept them would be caught: 肺炎 must give 10 days, not 7, 風邪 must
// give no day count, and 良好 must leave both unset.
TEST(SaveFile, AnIllnessIsRebuiltFromTheCondition) {
    const struct {
        const char* condition;
        const char* sick;
        const char* sickDays;
    } cases[] = {{"風邪", "1", ""}, {"肺炎", "1", "10"}, {"良好", "", ""}};
    for (const auto& c : cases) {
        TestGame saver;
        saver.createMonster("ミケ", "", "0 0 0 0 0 0 0");
        saver.run(std::string("set Condition \"") + c.condition + "\"");
        saver.run("set Sick 1");
        saver.run("set SickDays 7");
        saver.run("click BringUp.Save");
        TestGame loader;
        std::filesystem::copy_file(saver.player.path() / "ミケ.kst", loader.player.path() / "ミケ.kst");
        loader.run("click Title.Command2");
        loader.run("type MonsterLoad.MonsterName ミケ");
        loader.run("click MonsterLoad.Command1");
        EXPECT_EQ(loader.get("state Sick"), c.sick) << c.condition;
        EXPECT_EQ(loader.get("state SickDays"), c.sickDays) << c.condition;
    }
}

// The quoted \"30\" and \"2\" must be read as numbers, and .5 and -.5 as fractions. The fifth
// value of the ninth line, also quoted, is KTStage. The last value of the file is a quoted empty
// text, which must stay different from an unset one.
TEST(SaveFile, FilesOfTheOldWritersLoad) {
    TestGame t;
    // Numbers in quotes, a fraction without its leading zero, flags, empties.
    const std::string file = sjis(
        "\"タマ\",\"猫族\",\"30\",7,5,9,10,6,\"2\",\"良好\",10,12,0,.5,0,0,0,0,-.5,1000,\"無属性\",.5,\"薬草\",,,,,,#TRUE#\r\n"
        "#TRUE#,,,,,,,,,,,,,\r\n"
        "\"ファング\",\r\n"
        ",\r\n\r\n\r\n\r\n"
        "0,0,0,0,0,0,0\r\n"
        "1,0,0,0,\"2\",\r\n"
        "0,0,0,0,0,0\r\n"
        "0,0,\"\"\r\n");
    testing::writeFile(t.player.path() / "タマ.kst", file);
    t.run("click Title.Command2");
    t.run("type MonsterLoad.MonsterName タマ");
    t.run("click MonsterLoad.Command1");
    EXPECT_EQ(t.get("state Stamina"), "30");
    EXPECT_EQ(t.get("state Rank"), "2");
    EXPECT_EQ(t.get("state TrainAttack"), "0.5");
    EXPECT_EQ(t.get("state CurHP"), "0.5");
    EXPECT_EQ(t.get("state HasPicture"), "#TRUE#");
    EXPECT_EQ(t.get("state KTStage"), "2");
    EXPECT_EQ(t.get("state LearnedSkill"), "\"\"");
    // The file says #TRUE# for the picture, but no タマ.gif was put in the folder. The load must
    // still succeed and just show no picture.
    EXPECT_EQ(t.get("get BringUp.MFace.picture"), "") << "a picture that is not there is not shown";
}

// A desktop whose language writes a decimal comma (German here) sets its
// locale from the environment at start, as the desktop game does through Qt.
// Record files write a decimal point whatever the locale: a save with
// fractions loads whole and is written back the same.
TEST(SaveFile, FractionsSurviveALocaleWithADecimalComma) {
    // This first save is made before the locale changes, so its bytes serve as the reference for
    // what the loader writes later under the decimal comma.
    TestGame saver;
    saver.createMonster("ミケ", "狼族", "0.5 0.4 0 0.7 0.9 0.2 0.9");
    for (const char* set : {"Stamina 12.5", "CurHP 10.25", "Speed 65.5", "TrainDefense 3.75"}) saver.run(std::string("set ") + set);
    saver.run("click BringUp.Save");
    const std::string saved = testing::readFile(saver.player.path() / "ミケ.kst");
    // Without a fraction in the file the rest of the test would prove nothing.
    ASSERT_NE(saved.find("12.5"), std::string::npos);

    // Sets the locale on construction and puts the old one back on destruction. The locale belongs
    // to the whole process, and a failed ASSERT returns from the test early, so the restore has to
    // be in a destructor or later tests would run with a decimal comma.
    struct CommaLocale {
        // The old name is copied into a string first, because the next setlocale call may
        // overwrite the storage behind the returned pointer. If the German locale is missing,
        // setlocale returns null and changes nothing, which the ASSERT below reports.
        CommaLocale() : was(std::setlocale(LC_ALL, nullptr)) { set = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr; }
        ~CommaLocale() { std::setlocale(LC_ALL, was.c_str()); }
        std::string was;
        bool set;
    } comma;
    ASSERT_TRUE(comma.set) << "the de_DE.UTF-8 locale is missing (the tests make it with localedef into LOCPATH)";
    // Confirms that the locale really changes the decimal point, since a locale that loads but
    // keeps the point would let the test pass for nothing.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");

    // Built while the comma locale is active, so that reading the file and writing it back both
    // happen under it.
    TestGame loader;
    testing::writeFile(loader.player.path() / "ミケ.kst", saved);
    loader.run("click Title.Command2");
    loader.run("type MonsterLoad.MonsterName ミケ");
    loader.run("click MonsterLoad.Command1");
    EXPECT_EQ(loader.get("state Stamina"), "12.5");
    EXPECT_EQ(loader.get("state CurHP"), "10.25");
    EXPECT_EQ(loader.get("state Speed"), "65.5");
    EXPECT_EQ(loader.get("state TrainDefense"), "3.75");
    loader.run("click BringUp.Save");
    EXPECT_EQ(testing::readFile(loader.player.path() / "ミケ.kst"), saved);
}

// The save holds only a flag for the picture. The image itself is found by the monster's name,
// ハナ.gif, so the whole folder is copied to the loader and not just the .kst file.
TEST(SaveFile, APictureIsLoadedWithTheMonster) {
    TestGame t;
    const auto source = testing::dataDir() / "gif/Mon1.gif";
    std::filesystem::copy_file(source, t.player.path() / "ハナ.gif");
    t.createMonster("ハナ", "", "0 0 0 0 0 0 0");
    t.run("set HasPicture #TRUE#");
    t.run("click BringUp.Save");
    TestGame loader;
    std::filesystem::copy(t.player.path(), loader.player.path(), std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    loader.run("click Title.Command2");
    loader.run("type MonsterLoad.MonsterName ハナ");
    loader.run("click MonsterLoad.Command1");
    EXPECT_EQ(loader.get("get BringUp.MFace.picture"), "ハナ.gif");
}

// Loads must fail whole: the message shows on the load screen and nothing of
// the game state changes.
TEST(LoadScreen, FailedLoadsChangeNothing) {
    // Each case breaks one thing. The overlong line has 200 commas, so 201 values where 29 belong,
    // with the other ten lines correct. たくさん is refused for its text and not its quotes, as quoted
    // numbers do load. In the last case the typed name is fine and the name inside the file, ../x,
    // is what must be refused.
    const struct {
        const char* what;
        std::string typed;
        std::string file;  // what "typed.kst" holds, if anything
    } cases[] = {
        {"no name", "", ""},
        {"no such monster", "いない", ""},
        {"a name that leaves the folder", "../etc/passwd", ""},
        {"too few lines", "短い", "\"短い\",\"竜族\"\r\n"},
        {"a line of the wrong length", "長い", std::string(200, ',') + "\r\n,,,,,,,,,,,,,\r\n,\r\n,\r\n\r\n\r\n\r\n0,0,0,0,0,0,0\r\n,,,,,\r\n,,,,,\r\n,,\r\n"},
        {"a value of the wrong kind", "誤り",
         "\"誤り\",\"竜族\",\"たくさん\",7,5,9,10,6,1,\"良好\",10,1,0,0,0,0,0,0,0,1000,\"無属性\",25,,,,,,,\r\n,,,,,,,,,,,,,\r\n,\r\n,\r\n\r\n\r\n\r\n0,0,0,0,0,0,0\r\n,,,,,\r\n,,,,,\r\n,,\r\n"},
        {"bytes that are not Shift-JIS", "壊れ", "\"\x81\",\r\n"},
        {"a stored name that is not safe", "危険",
         "\"../x\",\"竜族\",25,7,5,9,10,6,1,\"良好\",10,1,0,0,0,0,0,0,0,1000,\"無属性\",25,,,,,,,\r\n,,,,,,,,,,,,,\r\n,\r\n,\r\n\r\n\r\n\r\n0,0,0,0,0,0,0\r\n,,,,,\r\n,,,,,\r\n,,\r\n"},
    };
    for (const auto& c : cases) {
        TestGame t;
        if (!c.file.empty()) {
            std::string bytes = c.file;
            // The case with a stray \\x81 is not valid UTF-8, so it cannot be converted and its
            // bytes are written as they stand. The others are turned into proper Shift-JIS, so
            // they fail for the reason they name.
            if (auto converted = utf8ToShiftJis(c.file)) bytes = converted.value();
            testing::writeFile(t.player.path() / (c.typed + ".kst"), bytes);
        }
        // A marker value: a load that fills in some fields before it fails would replace the 5.
        t.run("set Money 5");
        t.run("click Title.Command2");
        t.run("type MonsterLoad.MonsterName \"" + c.typed + "\"");
        t.run("click MonsterLoad.Command1");
        EXPECT_EQ(t.get("get MonsterLoad.Problem.visible"), "1") << c.what;
        EXPECT_FALSE(t.get("get MonsterLoad.Problem").empty()) << c.what;
        EXPECT_EQ(t.get("state MonsterName"), "") << c.what;
        EXPECT_EQ(t.get("state Money"), "5") << c.what;
        // A successful load sets LastShownDay, so an empty value shows that the steps after
        // reading did not run either.
        EXPECT_EQ(t.get("state LastShownDay"), "") << c.what;
    }
}

// A save file of eleven lines, each given here or as a new monster's.
std::string saveFile(std::initializer_list<std::pair<int, std::string>> changed) {
    // The same record as a new monster's, with a name and a kind filled in. Tests replace single
    // lines so that exactly one thing differs from a file that loads.
    std::vector<std::string> lines = {
        "\"ポチ\",\"竜族\",25,7,5,9,10,6,1,\"良好\",10,1,0,0,0,0,0,0,0,1000,\"無属性\",25,,,,,,,",
        ",,,,,,,,,,,,,", ",", ",", "", "", "", "0,0,0,0,0,0,0", ",,,,,", ",,,,,", ",,",
    };
    // Line numbers count from 1, as in the messages the player sees, so {9, ...} replaces
    // lines[8]. They must lie between 1 and 11, as nothing here checks them.
    for (const auto& [line, text] : changed) lines[static_cast<size_t>(line - 1)] = text;
    std::string file;
    for (const auto& line : lines) file += line + "\r\n";
    return sjis(file);
}

// Loads a file written as ポチ.kst through the load screen.
void loadPochi(TestGame& t, const std::string& bytes) {
    testing::writeFile(t.player.path() / "ポチ.kst", bytes);
    t.run("click Title.Command2");
    t.run("type MonsterLoad.MonsterName ポチ");
    t.run("click MonsterLoad.Command1");
}

// A refused save says in Japanese which line is wrong and how.
TEST(LoadScreen, ARefusedSaveSaysWhichLineAndWhatIsWrong) {
    const struct {
        std::string bytes;
        const char* detail;
    } cases[] = {
        {saveFile({{9, "abc,,,,,"}}), "9行目の1番目の値の形式が正しくありません"},
        {saveFile({{8, "3000000000,0,0,0,0,0,0"}}), "8行目の1番目の値は1か0でなければなりません"},
        {saveFile({{8, "0,0,5,0,0,0,0"}}), "8行目の3番目の値は1か0でなければなりません"},
        {saveFile({{1, "\"ポチ\",\"竜族\",25,7,5,9,10,6,1.5,\"良好\",10,1,0,0,0,0,0,0,0,1000,\"無属性\",25,,,,,,,"}}),
         "1行目の9番目の値は整数でなければなりません"},
        {saveFile({{1, "\"ポチ\",\"竜族\",25,7,5,9,10,6,1,良好,10,1,0,0,0,0,0,0,0,1000,\"無属性\",25,,,,,,,"}}),
         "1行目の10番目の値の形式が正しくありません"},
        {saveFile({{1, "\"ポチ\",\"竜族\",25,7,5,9,10,6,1,\"良好\",10,1,0,0,0,0,0,0,0,1000,\"無属性\",25,,,,,,,1"}}),
         "1行目の29番目の値は#TRUE#か#FALSE#でなければなりません"},
        {saveFile({{3, "\"正拳突き,"}}), "3行目の1番目の値の文字列が「\"」で閉じられていません"},
        {saveFile({{11, "0,0,\"a\"b"}}), "11行目の3番目の値の「\"」のあとに余分な文字があります"},
        {saveFile({{2, ",,,"}}), "2行目の値の数が正しくありません（14個のところに4個）"},
        {saveFile({{9, "1\r2,,,,,"}}), "9行目の途中に改行文字があります"},
        {saveFile({{1, ",\"竜族\",25,7,5,9,10,6,1,\"良好\",10,1,0,0,0,0,0,0,0,1000,\"無属性\",25,,,,,,,"}}),
         "1行目にモンスターの名前がありません"},
        {sjis("\"ポチ\"\r\n"), "行の数が正しくありません（11行のところに1行）"},
        {saveFile({}) + "\x81", "12行目にShift-JISとして読めない文字があります"},
        {sjis("\"ポチ\"\r\n") + "\xFF\r\n", "2行目にShift-JISとして読めない文字があります"},
    };
    for (const auto& c : cases) {
        TestGame t;
        loadPochi(t, c.bytes);
        EXPECT_EQ(t.get("get MonsterLoad.Problem"), std::string("「ポチ」のセーブファイルを読みこめませんでした。（") + c.detail + "）");
        EXPECT_EQ(t.get("state MonsterName"), "");
    }
}

// Numbers of any size come back from a save as they were written, within
// fifteen significant digits, and a file the game writes it can read.
TEST(SaveFile, NumbersOfAnySizeSurviveASave) {
    const struct {
        const char* line9;
        const char* carolStage;
    } cases[] = {
        {"999999999999999999999999999999,,,,,", "1000000000000000000000000000000"},
        {"-1234567890123456789012345678901234567890,,,,,", "-1234567890123460000000000000000000000000"},
        {".00005,,,,,", "0.00005"},
        {"-.000000000000000000000000000001,,,,,", "-0.000000000000000000000000000001"},
        {"0.1234567890123456789,,,,,", "0.123456789012346"},
    };
    for (const auto& c : cases) {
        TestGame t;
        loadPochi(t, saveFile({{9, c.line9}}));
        // The BringUp screen exists only if the load succeeded. Stopping here keeps a refused file
        // from showing up as a confusing failure in the checks that follow.
        ASSERT_NE(t.game.host.find("BringUp"), nullptr) << c.line9;
        EXPECT_EQ(t.get("state CarolStage"), c.carolStage);
        t.run("click BringUp.Save");
        ASSERT_EQ(t.get("get BringUp.Labeling"), "保存完了しました｡");

        // The second game reads what the first one wrote. The value must now stay the same, as it
        // has already been rounded to fifteen digits.
        TestGame again;
        loadPochi(again, testing::readFile(t.player.path() / "ポチ.kst"));
        ASSERT_NE(again.game.host.find("BringUp"), nullptr) << "the game reads what it wrote: " << c.line9;
        EXPECT_EQ(again.get("state CarolStage"), c.carolStage);
    }
}

// A name whose characters have a one-way Shift-JIS form is taken as the file
// gives it back, so the monster keeps one save file.
TEST(SaveFile, ANameComesBackFromItsFileAsItWent) {
    // 〜 and ～ look alike but are different characters. Writing 〜 to Shift-JIS and reading it back
    // gives ～, so the name is changed to that form when the monster is created, before any file
    // exists.
    TestGame t;
    t.createMonster("波〜", "", "0 0 0 0 0 0 0");
    EXPECT_EQ(t.get("state MonsterName"), "\"波～\"");
    t.run("click BringUp.Save");
    EXPECT_EQ(t.get("get BringUp.Labeling"), "保存完了しました｡");
    // The player may type either character, and both must lead to the one file.
    for (const char* typed : {"波〜", "波～"}) {
        TestGame loader;
        std::filesystem::copy(t.player.path(), loader.player.path(), std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        loader.run("click Title.Command2");
        loader.run(std::string("type MonsterLoad.MonsterName ") + typed);
        loader.run("click MonsterLoad.Command1");
        ASSERT_NE(loader.game.host.find("BringUp"), nullptr) << typed;
        EXPECT_EQ(loader.get("state MonsterName"), "\"波～\"");
        loader.run("click BringUp.Save");
        EXPECT_EQ(loader.get("get BringUp.Labeling"), "保存完了しました｡");
        // Lists the whole folder instead of testing for one file, so a second save written under
        // the other form of the name would show up as an extra entry.
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(loader.player.path())) files.push_back(entry.path().filename());
        EXPECT_EQ(files, (Lines{"波～.kst"})) << "the next save goes to the same file";
    }
}

// A monster saved under the typed form before names were taken as their files
// hold them is still found by the name the player knows.
TEST(SaveFile, AnEarlierSaveUnderTheTypedFormStillLoads) {
    // The file name holds the typed 〜 while the record inside holds ～. Loading must find the file
    // under the typed name but take the monster's name from the record.
    TestGame t;
    testing::writeFile(t.player.path() / "波〜.kst", saveFile({{1, "\"波～\",\"竜族\",25,7,5,9,10,6,1,\"良好\",10,1,0,0,0,0,0,0,0,1000,\"無属性\",25,,,,,,,"}}));
    t.run("click Title.Command2");
    t.run("type MonsterLoad.MonsterName 波〜");
    t.run("click MonsterLoad.Command1");
    ASSERT_NE(t.game.host.find("BringUp"), nullptr);
    EXPECT_EQ(t.get("state MonsterName"), "\"波～\"");
}

TEST(LoadScreen, CancelGoesBackToTheTitle) {
    TestGame t;
    t.run("click Title.Command2");
    t.run("key MonsterLoad Escape");
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "Title visible enabled"}));
}

// A monster with abilities below the floor, loaded from its file.
class Violation : public ::testing::Test {
protected:
    // Saves the monster from a separate game and loads it into t, because the check on abilities
    // runs when a save is loaded, not when it is written. It does not check which screen follows:
    // that is BringUp when all is in order and IhanForm when an ability is too low.
    void load(std::initializer_list<std::string> sets) {
        TestGame saver;
        saver.createMonster("ロウ", "", "0.5 0.5 0.5 0.5 0.5 0.5 0.9");  // 25, then 8 each
        for (const auto& s : sets) saver.run("set " + s);
        saver.run("click BringUp.Save");
        std::filesystem::copy_file(saver.player.path() / "ロウ.kst", t.player.path() / "ロウ.kst");
        t.run("click Title.Command2");
        t.run("type MonsterLoad.MonsterName ロウ");
        t.run("click MonsterLoad.Command1");
    }
    // The amount is the distance below the floor of -100, so an ability of -101 gives \"1\" and
    // one of -150 gives \"50\".
    static std::string message(const std::string& stat, const std::string& amount) {
        return "あなたのステータスは、 " + stat + " が、規定値より " + amount +
               " 低くなっています。このステータスを直すには、他のステータスを下げることで補わなければなりません。どのステータスを下げますか？（複数選択不可）";
    }
    TestGame t;
};

// An ability of exactly -100 still passes.
TEST_F(Violation, TheFloorIsMinusOneHundred) {
    load({"Attack -100", "Stamina -500"});
    EXPECT_NE(t.game.host.find("BringUp"), nullptr) << "stamina takes no part in the check";
}

TEST_F(Violation, OneBelowTheFloor) {
    load({"Attack -101"});
    EXPECT_EQ(t.get("caption IhanForm"), "ステータス違反");
    EXPECT_EQ(t.get("get IhanForm.Label1"), message("攻撃力", "1"));
    // The first choice, stamina, is already selected when the screen opens.
    EXPECT_EQ(t.get("get IhanForm.Option1.value"), "1");
}

// Speed comes after defense, so it is reported first although defense is further below. Each
// payment lifts the reported ability to exactly -100 and then the check runs again. Stamina pays
// three points for each missing one; attack pays one for one, so 8 - 50 = -42. Once nothing is
// below the floor the main screen opens.
TEST_F(Violation, TheLastOneBelowIsReportedAndPaidForInTurn) {
    load({"Defense -150", "Speed -120"});
    EXPECT_EQ(t.get("get IhanForm.Label1"), message("素早さ", "20"));
    t.run("click IhanForm.Command1");
    EXPECT_EQ(t.get("state Speed"), "-100");
    EXPECT_EQ(t.get("state Stamina"), "-35");  // 25 - 3 × 20
    EXPECT_EQ(t.get("get IhanForm.Label1"), message("守備力", "50"));
    t.run("click IhanForm.Option2");
    t.run("click IhanForm.Command1");
    EXPECT_EQ(t.get("state Defense"), "-100");
    EXPECT_EQ(t.get("state Attack"), "-42");
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "BringUp visible enabled"}));
}

// Option4 is speed itself, the ability that is too low. It cannot pay for its own shortfall, so
// the same message stays up and the player has to choose again.
TEST_F(Violation, PayingWithTheReportedAbilityChangesNothing) {
    load({"Speed -120"});
    t.run("click IhanForm.Option4");
    t.run("click IhanForm.Command1");
    EXPECT_EQ(t.get("state Speed"), "-120");
    EXPECT_EQ(t.get("get IhanForm.Label1"), message("素早さ", "20"));
    EXPECT_EQ(t.get("get IhanForm.Option4.value"), "1") << "the last choice stays chosen";
}

// A disk that fills up after the first bytes, once broken.
class BrokenDisk : public PosixFileCalls {
public:
    // Off at first, so that a test can make a good save before the disk starts to fail.
    bool broken = false;

    // Behaves as a real full disk does: the first write is cut short and returns fewer bytes than
    // asked for, and the next one fails with ENOSPC. A writer that took a short write for success
    // would leave a truncated file.
    ssize_t write(int fd, const void* bytes, size_t count) override {
        if (!broken) return PosixFileCalls::write(fd, bytes, count);
        if (room_ == 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = PosixFileCalls::write(fd, bytes, std::min(count, room_));
        if (n > 0) room_ -= static_cast<size_t>(n);
        return n;
    }

private:
    // Bytes still accepted once broken is set. It is never refilled, so every later write fails
    // too.
    size_t room_ = 10;
};

// Put together by hand because the folder must be given the failing disk. Each object is built
// from ones declared above it, so they have to stay in this order. The fixed seed makes the new
// monster's rolls the same in every run.
TEST(SaveFailure, TheLastGoodSaveStaysWholeAndTheNoticeSaysSo) {
    testing::TempDir player;
    BrokenDisk disk;
    GameFolder folder(player.path(), testing::dataDir(), disk);
    Clock clock;
    Random random(clock);
    random.seed(3);
    RecordingSoundBackend backend;
    Sound sound(folder, backend);
    Game game(folder, random, sound);
    Console console(game);
    game.start();
    for (const char* line : {"click Title.Command1", "tick Openings.Timer1 53", "type NewMonsters.TextName ポチ", "click NewMonsters.Command1",
                             "click BringUp.Save"})
        ASSERT_EQ(console.run(line).back(), "ok") << line;
    const auto file = player.path() / "ポチ.kst";
    const std::string good = testing::readFile(file);
    ASSERT_FALSE(good.empty());

    disk.broken = true;
    // Makes the second save differ from the first. Without a change, comparing the file with the
    // old bytes could not tell a kept save from a replaced one.
    console.run("set Money 5");
    ASSERT_EQ(console.run("click BringUp.Save").back(), "ok");
    EXPECT_EQ(console.run("get BringUp.Labeling").front(), "保存に失敗しました｡");
    // The old file must be byte for byte intact and no partial file may stay behind, so a new save
    // must not touch the old one until it has been written whole.
    EXPECT_EQ(testing::readFile(file), good);
    EXPECT_FALSE(testing::holdsTemporaryFiles(player.path()));
    EXPECT_EQ(console.run("state Money").front(), "5") << "nothing else changes";
}

// A name the folder cannot hold, or one its save file would give back as
// another name (¥ is written as the backslash), is not saved.
TEST(SaveFailure, ANameThatCannotComeBackIsNotSaved) {
    // The name is set directly in the state because creating a monster called 波〜 would already
    // turn it into 波～, which can be saved. The folder must stay empty, so the name has to be
    // refused before any file is made.
    for (const char* name : {"a/b", "¥100", "波〜"}) {
        TestGame t;
        t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
        t.run(std::string("set MonsterName \"") + name + "\"");
        t.run("click BringUp.Save");
        EXPECT_EQ(t.get("get BringUp.Labeling"), "保存に失敗しました｡") << name;
        EXPECT_TRUE(std::filesystem::is_empty(t.player.path())) << name;
    }
}

// Random and mutated save files: each loads whole or changes nothing, and
// none crashes.
TEST(SaveFileFuzz, MutatedFilesLoadWholeOrNotAtAll) {
    testing::TempDir player;
    GameFolder folder(player.path(), player.path());
    GameState original;
    original.MonsterName = "ポチ";
    original.Kind = "竜族";
    original.Stamina = 99;
    original.CurHP = 12.5;
    original.CarolStage = 2.5;
    original.Item1 = "薬草";
    original.HasPicture = TrueFalse::of(false);
    original.PlaceFlag2 = TrueFalse::of(true);
    original.Skill1 = "ORパンチ";
    ASSERT_TRUE(saveMonster(original, folder));
    const std::string valid = testing::readFile(player.path() / "ポチ.kst");

    // The fixed seed and plain remainders give the same files in every run, so a failure can be
    // repeated.
    std::mt19937 rng(20261213);
    // Mostly characters that mean something in the format, such as separators, quotes, digits and
    // the letters of the flags, so that many mutations get past the first checks. The last four
    // bytes upset the Shift-JIS decoding.
    const std::string alphabet = std::string(",\"\r\n#.-0123456789TRUEFALSE") + "\x82\xA0\x81\xFF";
    int loaded = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string bytes = valid;
        const int mutations = 1 + static_cast<int>(rng() % 4);
        // A cut at position 0 can empty the file, and the remainder by its size below would then
        // divide by zero, so the loop stops.
        for (int m = 0; m < mutations && !bytes.empty(); ++m) {
            size_t at = rng() % bytes.size();
            switch (rng() % 5) {
            case 0: bytes[at] = alphabet[rng() % alphabet.size()]; break;
            case 1: bytes.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
            case 2: bytes.erase(at, 1 + rng() % 8); break;
            case 3: bytes.resize(at); break;
            default: bytes[at] = static_cast<char>(rng() % 256); break;
            }
        }
        if (i % 10 == 0) {  // now and then a file of pure noise
            bytes.resize(rng() % 400);
            for (char& c : bytes) c = static_cast<char>(rng() % 256);
        }
        testing::writeFile(player.path() / "ポチ.kst", bytes);
        // Filled with markers that the valid file does not hold. Kind is left unset, so a load
        // that failed after reading the first two values would show there as well.
        GameState state;
        state.Money = 777;
        state.MonsterName = "前";
        Status result = loadMonster(state, folder, "ポチ");
        if (result) {
            ++loaded;
            EXPECT_FALSE(state.MonsterName.blank());
            EXPECT_NE(state.MonsterName, "前") << "a load takes the name from the file";
        } else {
            EXPECT_EQ(state.Money, 777) << "a failed load changed the state";
            EXPECT_EQ(state.MonsterName, "前");
            EXPECT_TRUE(state.Kind.isEmpty());
        }
    }
    // Guards the test itself: if every file were refused, the checks on a successful load would
    // never run.
    EXPECT_GT(loaded, 0) << "some mutations (of a digit, say) still give a valid file";
}

}  // namespace
}  // namespace kestrava
