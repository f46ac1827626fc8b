// The settings screen, the status screen and the picture registration.
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
using Lines = std::vector<std::string>;

// Each test drives a fresh game through text commands: run() performs a player's action or sets a
// state value, and get() reads a control or the state back as text. The monster is created first
// because the main screen, BringUp, is where these tests start.
class Screens : public ::testing::Test {
protected:
    Screens() { t.createMonster("ポチ", "狼族", "0.5 0.5 0.5 0.5 0.5 0.5 0.9"); }
    // Returns the raw bytes, so the comparisons below also cover the CRLF line ends.
    std::string config() { return testing::readFile(t.player.path() / "Config.ksc"); }
    TestGame t;
};

TEST_F(Screens, SettingsArePresetFromTheGameAndWrittenByDecide) {
    t.run("set AutoDay #TRUE#");
    t.run("set AutoDayInterval 3000");
    t.run("set StopOnVisitor 0");
    t.run("set AutoBattleInterval 250");
    t.run("set BgmOn #TRUE#");
    t.run("set SoundOn #FALSE#");
    t.run("click BringUp.Extras");
    EXPECT_EQ(t.get("caption ExtrasS"), "環境設定");
    // The chosen buttons follow from the values set above: Option1 for automatic days on, OptionB
    // for 3000, OptionE for 250, Option3 for music on, Option6 for effects off.
    for (const char* chosen : {"Option1", "OptionB", "OptionE", "Option3", "Option6"}) EXPECT_EQ(t.get(std::string("get ExtrasS.") + chosen + ".value"), "1") << chosen;
    EXPECT_EQ(t.get("get ExtrasS.Check1.value"), "0");

    t.run("click ExtrasS.OptionA");
    t.run("click ExtrasS.Check1");
    t.run("click ExtrasS.OptionH");
    t.run("click ExtrasS.Option4");
    t.run("click ExtrasS.Option5");
    t.run("click ExtrasS.Command1");
    // First line: AutoDay, its interval, StopOnVisitor. Second: BgmOn, AutoBattleInterval,
    // SoundOn. The third is ExtrasUnlocked, empty here because it was never set. AutoDay stays
    // #TRUE# since Option1 was not touched.
    EXPECT_EQ(config(), "#TRUE#,1000,1\r\n#FALSE#,1000,#TRUE#\r\n\r\n");
    EXPECT_EQ(t.get("state AutoDayInterval"), "1000");
    EXPECT_EQ(t.get("get BringUp.Timer1.enabled"), "1") << "a day every second from the moment the main screen reopens";
    EXPECT_EQ(t.get("get BringUp.Timer1.interval"), "1000");

    TestGame next(false);  // the next start reads what was written
    // The copy has to come before start(), which reads the file. The 1000 checked below differs
    // from a first start's 750, so it can only come from there.
    std::filesystem::copy_file(t.player.path() / "Config.ksc", next.player.path() / "Config.ksc");
    next.game.start();
    EXPECT_EQ(next.get("state AutoBattleInterval"), "1000");
    EXPECT_EQ(next.get("state SoundOn"), "#TRUE#");
}

// A first start (no Config.ksc): no automatic days at 5 seconds with the stop
// for visitors, battles at ふつう with music and effects on.
TEST_F(Screens, AFirstStartShowsItsSettings) {
    t.run("click BringUp.Extras");
    for (const char* chosen : {"Option2", "OptionC", "Check1", "OptionG", "Option3", "Option5"})
        EXPECT_EQ(t.get(std::string("get ExtrasS.") + chosen + ".value"), "1") << chosen;
    EXPECT_EQ(t.get("state ExtrasUnlocked"), "");
}

// Opening the screen with 600 selects OptionG, and Decide then stores that button's 750 in place
// of the 600.
TEST_F(Screens, AnIntervalNotOnTheListReadsAsNormal) {
    t.run("set AutoBattleInterval 600");
    t.run("click BringUp.Extras");
    EXPECT_EQ(t.get("get ExtrasS.OptionG.value"), "1");
    t.run("click ExtrasS.Command1");
    EXPECT_EQ(t.get("state AutoBattleInterval"), "750");
}

TEST_F(Screens, CancelLeavesTheSettingsAndTheFileAlone) {
    // This file has music and effects off while the running game has them on, so even writing back
    // untouched settings would change its bytes.
    testing::writeFile(t.player.path() / "Config.ksc", "#FALSE#,5000,1\r\n#FALSE#,750,#FALSE#\r\n#TRUE#\r\n");
    t.run("set ExtrasUnlocked #TRUE#");
    t.run("click BringUp.Extras");
    t.run("click ExtrasS.Option1");
    t.run("click ExtrasS.OptionD");
    t.run("key ExtrasS Escape");
    EXPECT_EQ(config(), "#FALSE#,5000,1\r\n#FALSE#,750,#FALSE#\r\n#TRUE#\r\n");
    EXPECT_EQ(t.get("state AutoDay"), "#FALSE#");
    EXPECT_EQ(t.get("state AutoBattleInterval"), "750");
    EXPECT_NE(t.game.host.find("BringUp"), nullptr);
}

TEST_F(Screens, DecideKeepsTheExtrasUnlocked) {
    t.run("set ExtrasUnlocked #TRUE#");
    t.run("click BringUp.Extras");
    t.run("click ExtrasS.Command1");
    EXPECT_EQ(config(), "#FALSE#,5000,1\r\n#TRUE#,750,#TRUE#\r\n#TRUE#\r\n");
}

TEST_F(Screens, StatusShowsTheHiddenNumbers) {
    t.run("set ExtrasUnlocked #TRUE#");
    // Closing and showing the main screen makes it open with the flag already set, before DebugIn
    // is clicked.
    t.run("close BringUp");
    t.run("show BringUp");
    t.run("click BringUp.DebugIn");
    EXPECT_EQ(t.get("caption DBug"), "ステータス");
    EXPECT_EQ(t.get("get DBug.FGFG"), "000000");
    EXPECT_EQ(t.get("get DBug.TI"), "0");
    EXPECT_EQ(t.get("get DBug.HP"), "25");
    EXPECT_EQ(t.get("get DBug.EName"), "ポチ");
    EXPECT_EQ(t.get("get DBug.RN"), "1");
    t.run("click DBug.Command1");
    EXPECT_NE(t.game.host.find("BringUp"), nullptr);

    // Changed between two openings of the status screen, so the second must show current values.
    // FGFG is compared as exact text: zero gave "000000", and 12.5 gives "012.50000", padded to
    // three digits before the point and five after.
    t.run("set Rank 3");
    t.run("set TrainAttack 12.5");
    t.run("set Fatigue 7");
    t.run("click BringUp.DebugIn");
    EXPECT_EQ(t.get("get DBug.HP"), "50");
    EXPECT_EQ(t.get("get DBug.FGFG"), "012.50000");
    EXPECT_EQ(t.get("get DBug.TI"), "7");
}

TEST_F(Screens, PictureRegistration) {
    t.run("click BringUp.MFace");
    EXPECT_EQ(t.get("caption PictureEntry"), "GIFファイルの読み込み");

    t.run("click PictureEntry.Command1");  // no file yet
    EXPECT_EQ(t.get("get PictureEntry.Problem.visible"), "1");
    EXPECT_EQ(t.get("state HasPicture"), "");

    // The file has a GIF signature but no picture behind it, so checking the first bytes alone
    // would accept it.
    testing::writeFile(t.player.path() / "ポチ.gif", "GIF89a but not really");
    t.run("click PictureEntry.Command1");
    EXPECT_EQ(t.get("get PictureEntry.Problem.visible"), "1");
    EXPECT_EQ(t.get("state HasPicture"), "");
    // The screen stays open after a failure, which lets the next click retry without reopening it.
    EXPECT_NE(t.game.host.find("PictureEntry"), nullptr);

    // overwrite_existing is needed because the broken file still has this name; without it
    // copy_file would throw.
    std::filesystem::copy_file(testing::dataDir() / "gif/picture/Izumi.gif", t.player.path() / "ポチ.gif",
                               std::filesystem::copy_options::overwrite_existing);
    t.run("click PictureEntry.Command1");
    EXPECT_EQ(t.get("state HasPicture"), "#TRUE#");
    EXPECT_EQ(t.get("get BringUp.MFace.picture"), "ポチ.gif");
    EXPECT_EQ(t.get("get BringUp.MFace.picture"), "ポチ.gif");
    auto* face = dynamic_cast<PictureBox*>(t.game.host.find("BringUp")->find("MFace"));
    EXPECT_TRUE(face->stretch) << "a picture of another size is scaled into the box";

    t.run("click BringUp.MFace");
    t.run("click PictureEntry.Command2");
    // Declining stores an explicit #FALSE#, unlike the empty text of a monster whose picture was
    // never decided.
    EXPECT_EQ(t.get("state HasPicture"), "#FALSE#");
    EXPECT_EQ(t.get("get BringUp.MFace.picture"), "");
}

}  // namespace
}  // namespace kestrava
