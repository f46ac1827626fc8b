// The load screen's list of saves: what it shows and in what order, what
// choosing and activating an entry do, and that a folder holding broken,
// huge or strange files neither hangs the list nor changes the game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "state/monster_file.h"
#include "state/shift_jis.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using testing::TestGame;

class SaveList : public ::testing::Test {
protected:
    fs::path file(const std::string& name) const { return t.player.path() / name; }

    // A save the game wrote, of a monster with this rank and day, last
    // changed so many hours ago.
    void putSave(const std::string& name, long long rank, long long day, int hoursAgo) {
        GameState s;
        s.MonsterName = name;
        s.Kind = "竜族";
        s.Rank = rank;
        s.DayCount = day;
        ASSERT_TRUE(saveMonster(s, t.folder)) << name;
        age(name + ".kst", hoursAgo);
    }
    // A file of the player's folder with these bytes, last changed so many
    // hours ago.
    void putFile(const std::string& name, const std::string& bytes, int hoursAgo) {
        testing::writeFile(file(name), bytes);
        age(name, hoursAgo);
    }
    void age(const std::string& name, int hoursAgo) { fs::last_write_time(file(name), now_ - std::chrono::hours(hoursAgo)); }

    std::string items() { return t.get("get MonsterLoad.Saves.items"); }

    TestGame t;

private:
    const fs::file_time_type now_ = fs::file_time_type::clock::now();
};

std::string sjis(const std::string& utf8) { return utf8ToShiftJis(utf8).value(); }

// The first line of a save in Shift-JIS, with these values in place of the
// rank and the day.
std::string firstLine(const std::string& name, const std::string& rank, const std::string& day) {
    return sjis("\"" + name + "\",\"竜族\",25,7,5,9,10,6," + rank + ",\"良好\",10," + day + ",0,0,0,0,0,0,0,1000,\"無属性\",25,,,,,,,\r\n");
}
const std::string kOtherLines = ",,,,,,,,,,,,,\r\n,\r\n,\r\n\r\n\r\n\r\n0,0,0,0,0,0,0\r\n,,,,,\r\n,,,,,\r\n,,\r\n";

// The same without its line end.
std::string withoutLineEnd(const std::string& line) { return line.substr(0, line.size() - 2); }

TEST_F(SaveList, ShowsTheSavedMonstersNewestFirstWithRankAndDay) {
    putSave("タマ", 2, 40, 5);
    putSave("ポチ", 3, 222, 1);
    putSave("ハヤテ", 10, 2890, 20);
    // Saved at the same moment: by name.
    putSave("アカ", 1, 3, 9);
    putSave("アオ", 1, 2, 9);
    t.run("click Title.Command2");
    EXPECT_EQ(items(), "ポチ　ランク3　222日目\tタマ　ランク2　40日目\tアオ　ランク1　2日目\tアカ　ランク1　3日目\t"
                       "ハヤテ　ランク10　2890日目");
    EXPECT_EQ(t.get("get MonsterLoad.Saves.value"), "-1") << "nothing is chosen when the screen opens";
    EXPECT_EQ(t.get("get MonsterLoad.MonsterName"), "");
    EXPECT_EQ(t.get("get MonsterLoad.Label1"), "ロードするモンスターの名前を入力して下さい。（拡張子.kstは不要です）");
}

TEST_F(SaveList, OnlySaveFilesThatSomeoneCouldLoadAreListed) {
    putSave("ポチ", 3, 222, 1);
    for (const char* other : {"ポチ.kst2", "ポチ.kst.tmp", "ポチ.gif", "Config.ksc", "ポチ.KST", ".kst"}) putFile(other, "", 0);
    fs::create_directory(file("箱.kst"));
    ASSERT_EQ(mkfifo(file("管.kst").c_str(), 0600), 0) << "a pipe would hold a reader that waits on it";
    fs::create_symlink(file("いない.kst"), file("迷子.kst"));
    testing::writeFile(file("\xFF\xFE.kst"), "");  // a name that is not UTF-8
    fs::create_directories(file("Skill"));
    putFile("Skill/技.kst", "", 0);
    t.run("click Title.Command2");
    EXPECT_EQ(items(), "ポチ　ランク3　222日目");
}

// A save that cannot be read is listed as such; loading it says why, as typing
// its name does.
TEST_F(SaveList, AnUnreadableSaveIsListedAndLoadingItGivesTheLoadMessage) {
    putSave("ポチ", 3, 222, 1);
    putFile("ゴン.kst", sjis("\"ゴン\",\"竜族\"\r\n"), 2);
    t.run("click Title.Command2");
    EXPECT_EQ(items(), "ポチ　ランク3　222日目\tゴン（読みこめません）");
    t.run("choose MonsterLoad.Saves ゴン（読みこめません）");
    EXPECT_EQ(t.get("get MonsterLoad.MonsterName"), "ゴン");
    t.run("activate MonsterLoad.Saves");
    EXPECT_EQ(t.get("get MonsterLoad.Problem"), "「ゴン」のセーブファイルを読みこめませんでした。（行の数が正しくありません（11行のところに1行））");
    EXPECT_EQ(t.get("get MonsterLoad.Problem.visible"), "1");
    EXPECT_EQ(t.get("state MonsterName"), "");
    EXPECT_EQ(t.run("screens"), (std::vector<std::string>{"PictureForm hidden enabled", "MonsterLoad visible enabled"}));
}

// What the list shows comes from the first line alone: a file is listed with
// its rank and day exactly when that line holds a monster.
TEST_F(SaveList, TheFirstLineDecidesWhatIsShown) {
    const struct {
        const char* name;
        std::string bytes;
        const char* shown;
    } cases[] = {
        {"空", "", "空（読みこめません）"},
        {"短い", sjis("\"短い\",\"竜族\",25\r\n"), "短い（読みこめません）"},
        {"小数", firstLine("小数", "1.5", "30") + kOtherLines, "小数（読みこめません）"},
        {"文字", firstLine("文字", "\"三\"", "30") + kOtherLines, "文字（読みこめません）"},
        {"無名", firstLine("", "2", "30") + kOtherLines, "無名（読みこめません）"},
        {"危険", firstLine("../x", "2", "30") + kOtherLines, "危険（読みこめません）"},
        {"壊れ", std::string("\"\x81\",\r\n"), "壊れ（読みこめません）"},
        {"閉じない", sjis("\"閉じない,\"竜族\"\r\n"), "閉じない（読みこめません）"},
        // A name the load screen refuses to look up cannot be loaded from the list either.
        {"a\\b", firstLine("a\\b", "2", "30") + kOtherLines, "a\\b（読みこめません）"},
        // Only the first line is read: a save broken further down, or one that
        // goes on with bytes that are no text at all, still shows its rank.
        {"後ろ", firstLine("後ろ", "4", "500") + ",,,\r\n", "後ろ　ランク4　500日目"},
        {"雑音", firstLine("雑音", "5", "600") + std::string(5000, '\xFF'), "雑音　ランク5　600日目"},
        // A bare line feed ends a line too; a file of one line without its end still has it.
        {"改行", withoutLineEnd(firstLine("改行", "6", "700")) + "\n", "改行　ランク6　700日目"},
        {"一行", withoutLineEnd(firstLine("一行", "7", "800")), "一行　ランク7　800日目"},
        // Another name inside than the file's: the file's name is the one that loads it.
        {"別名", firstLine("タロウ", "8", "900") + kOtherLines, "別名　ランク8　900日目"},
    };
    int hoursAgo = 0;
    std::string expected;
    for (const auto& c : cases) {
        putFile(std::string(c.name) + ".kst", c.bytes, hoursAgo++);
        expected += std::string(expected.empty() ? "" : "\t") + c.shown;
    }
    t.run("click Title.Command2");
    EXPECT_EQ(items(), expected);
}

// No file is read further than any first line the game writes could run: one
// with no line end by then is not shown with a rank, and a huge one is not
// read through.
TEST_F(SaveList, AFileIsReadNoFurtherThanAFirstLineCanRun) {
    putFile("長い.kst", std::string(16 * 1024 + 1, '9'), 3);
    putFile("大きい.kst", firstLine("大きい", "9", "1000"), 2);
    fs::resize_file(file("大きい.kst"), 64ull << 20);  // the rest is 64 MiB of zero bytes
    age("大きい.kst", 2);
    // About the longest first line a save can have: a name of 246 bytes, every
    // fractional number as long as a number can be, long whole numbers.
    const std::string name(246, 'n'), real = ",-" + std::string(308, '1'), whole = ",-" + std::string(15, '9');
    std::string longest = "\"" + name + "\",\"竜族\"";
    for (int i = 0; i < 6; ++i) longest += real;                     // the six abilities
    longest += ",1,\"良好\"" + whole + ",1";                          // rank, condition, growth, day
    for (int i = 0; i < 7; ++i) longest += real;                     // training, fatigue
    longest += whole + ",\"無属性\"" + real + ",,,,,,,\r\n";           // money, element, hit points, items, picture
    putFile(name + ".kst", sjis(longest) + kOtherLines, 1);
    t.run("click Title.Command2");
    EXPECT_EQ(items(), name + "　ランク1　1日目\t大きい　ランク9　1000日目\t長い（読みこめません）");
}

TEST_F(SaveList, ChoosingFillsTheNameAndActivatingLoadsTheChosenSave) {
    putSave("ポチ", 3, 222, 1);
    putSave("タマ", 2, 40, 5);
    t.run("set Money 5");
    const auto before = testing::fieldValues(t.game.state);
    t.run("click Title.Command2");
    t.run("type MonsterLoad.MonsterName ミケ");
    t.run("choose MonsterLoad.Saves タマ　ランク2　40日目");
    EXPECT_EQ(t.get("get MonsterLoad.MonsterName"), "タマ");
    t.run("choose MonsterLoad.Saves ポチ　ランク3　222日目");
    EXPECT_EQ(t.get("get MonsterLoad.MonsterName"), "ポチ");
    EXPECT_EQ(testing::fieldValues(t.game.state), before) << "listing and choosing change nothing of the game";

    // The name typed after choosing gives way to the save that is activated.
    t.run("type MonsterLoad.MonsterName タマ");
    t.run("activate MonsterLoad.Saves");
    EXPECT_EQ(t.run("screens"), (std::vector<std::string>{"PictureForm hidden enabled", "BringUp visible enabled"}));
    EXPECT_EQ(t.get("state MonsterName"), "\"ポチ\"");
    EXPECT_EQ(t.get("state Rank"), "3");
    EXPECT_EQ(t.get("state DayCount"), "222");
}

TEST_F(SaveList, ChoosingAndLoadingByTheButtonLoadsToo) {
    putSave("タマ", 2, 40, 5);
    t.run("click Title.Command2");
    t.run("choose MonsterLoad.Saves タマ　ランク2　40日目");
    t.run("click MonsterLoad.Command1");
    EXPECT_EQ(t.get("state MonsterName"), "\"タマ\"");
    EXPECT_EQ(t.get("caption BringUp"), "1年目2月9日(40日目)");
}

TEST_F(SaveList, AnEmptyFolderShowsAnEmptyList) {
    t.run("click Title.Command2");
    EXPECT_EQ(items(), "");
    EXPECT_EQ(t.get("get MonsterLoad.Saves.value"), "-1");
    EXPECT_EQ(t.status("activate MonsterLoad.Saves"), "error: Saves has no item chosen");
    t.run("type MonsterLoad.MonsterName ポチ");
    t.run("click MonsterLoad.Command1");
    EXPECT_EQ(t.get("get MonsterLoad.Problem"), "「ポチ」のセーブファイルが見つかりません。") << "the name box works as before";
}

// The list is read when the screen opens: a save made since shows the next time.
TEST_F(SaveList, TheListIsReadAfreshEachTimeTheScreenOpens) {
    t.run("click Title.Command2");
    EXPECT_EQ(items(), "");
    putSave("ポチ", 3, 222, 1);
    t.run("click MonsterLoad.Command2");
    t.run("click Title.Command2");
    EXPECT_EQ(items(), "ポチ　ランク3　222日目");
}

}  // namespace
}  // namespace kestrava
