// The title screen reads Config.ksc when it opens.
#include <gtest/gtest.h>

#include "state/settings_file.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;

// One file and what the state must hold after the title opens. Only the fields listed in expected
// are compared, so a case can name just the ones it is about. \"-\" and an empty string differ:
// the first writes no file, the second writes a file of no bytes.
struct SettingsCase {
    const char* what;
    std::string file;  // Shift-JIS bytes; "-" for no file at all
    std::vector<std::pair<std::string, std::string>> expected;
};

// ExtrasUnlocked is unset by default, not #FALSE#, and so reads as an empty text.
const std::vector<std::pair<std::string, std::string>> kDefaults = {
    {"AutoDay", "#FALSE#"}, {"AutoDayInterval", "5000"}, {"StopOnVisitor", "1"}, {"BgmOn", "#TRUE#"},
    {"AutoBattleInterval", "750"}, {"SoundOn", "#TRUE#"}, {"ExtrasUnlocked", ""},
};

TEST(SettingsFile, ReadWhenTheTitleOpens) {
    // Two kinds of trouble are told apart. A value of the wrong kind, a missing value or a 1/0
    // setting outside its range throws away the whole file, so even a valid #TRUE# for AutoDay is
    // lost. An unusable interval is replaced alone, by 5000 for days or 750 for battles. The limit
    // lies at 2147483647, which is kept, while 2147483648 is not. Intervals the screen does not
    // offer, such as 600 or 2000, are kept too.
    const SettingsCase cases[] = {
        {"a missing file gives the defaults", "-", kDefaults},
        {"the example file", "#FALSE#,5000,1\r\n#FALSE#,750,#FALSE#\r\n\r\n",
         {{"AutoDay", "#FALSE#"}, {"AutoDayInterval", "5000"}, {"StopOnVisitor", "1"}, {"BgmOn", "#FALSE#"},
          {"AutoBattleInterval", "750"}, {"SoundOn", "#FALSE#"}, {"ExtrasUnlocked", ""}}},
        {"everything on", "#TRUE#,1000,0\r\n#TRUE#,100,#TRUE#\r\n#TRUE#\r\n",
         {{"AutoDay", "#TRUE#"}, {"AutoDayInterval", "1000"}, {"StopOnVisitor", "0"}, {"BgmOn", "#TRUE#"},
          {"AutoBattleInterval", "100"}, {"SoundOn", "#TRUE#"}, {"ExtrasUnlocked", "#TRUE#"}}},
        {"a file that ends after its second line", "#TRUE#,3000,1\r\n#TRUE#,250,#FALSE#\r\n",
         {{"AutoDay", "#TRUE#"}, {"AutoDayInterval", "3000"}, {"ExtrasUnlocked", ""}}},
        {"an interval not on the list is kept", "#FALSE#,5000,1\r\n#FALSE#,600,#FALSE#\r\n\r\n", {{"AutoBattleInterval", "600"}}},
        {"a value of the wrong kind gives the defaults", "1,5000,1\r\n#FALSE#,750,#FALSE#\r\n\r\n", kDefaults},
        {"a missing value gives the defaults", "#TRUE#,5000\r\n#FALSE#,750,#FALSE#\r\n\r\n", kDefaults},
        {"garbage gives the defaults", "\x81\x20\xFF\xFE", kDefaults},
        {"an empty file gives the defaults", "", kDefaults},
        // A 1/0 setting holds 1 or 0; anything else refuses the file.
        {"a visitor stop beyond any whole number", "#FALSE#,5000,3000000000\r\n#FALSE#,750,#FALSE#\r\n\r\n", kDefaults},
        {"a visitor stop of 5", "#TRUE#,1000,5\r\n#TRUE#,750,#FALSE#\r\n\r\n", kDefaults},
        {"a visitor stop of -1", "#TRUE#,1000,-1\r\n#TRUE#,750,#FALSE#\r\n\r\n", kDefaults},
        {"a quoted visitor stop", "#TRUE#,1000,\"0\"\r\n#TRUE#,750,#FALSE#\r\n\r\n", {{"AutoDay", "#TRUE#"}, {"StopOnVisitor", "0"}}},
        // An interval no timer can run reads as the screen's own choice; the
        // rest of the file still counts.
        {"a day interval beyond a timer", "#TRUE#,4294967296,0\r\n#TRUE#,100,#TRUE#\r\n\r\n",
         {{"AutoDay", "#TRUE#"}, {"AutoDayInterval", "5000"}, {"StopOnVisitor", "0"}, {"AutoBattleInterval", "100"}}},
        {"a negative day interval", "#TRUE#,-5,0\r\n#TRUE#,100,#TRUE#\r\n\r\n", {{"AutoDayInterval", "5000"}}},
        {"a day interval of 0", "#TRUE#,0,0\r\n#TRUE#,100,#TRUE#\r\n\r\n", {{"AutoDayInterval", "5000"}}},
        {"no day interval", "#TRUE#,,0\r\n#TRUE#,100,#TRUE#\r\n\r\n", {{"AutoDayInterval", "5000"}}},
        {"the longest day interval a timer holds", "#TRUE#,2147483647,0\r\n#TRUE#,100,#TRUE#\r\n\r\n",
         {{"AutoDayInterval", "2147483647"}}},
        {"a day interval not on the screen", "#TRUE#,2000,0\r\n#TRUE#,100,#TRUE#\r\n\r\n", {{"AutoDayInterval", "2000"}}},
        {"a battle interval beyond a timer", "#TRUE#,1000,0\r\n#TRUE#,2147483648,#TRUE#\r\n\r\n",
         {{"AutoDayInterval", "1000"}, {"AutoBattleInterval", "750"}, {"SoundOn", "#TRUE#"}}},
        {"a negative battle interval", "#TRUE#,1000,0\r\n#TRUE#,-100,#TRUE#\r\n\r\n", {{"AutoBattleInterval", "750"}}},
        {"no battle interval", "#TRUE#,1000,0\r\n#TRUE#,,#TRUE#\r\n\r\n", {{"AutoBattleInterval", "750"}}},
    };
    for (const auto& c : cases) {
        // Settings are read as the game starts, so the game is built unstarted and the file is
        // written before start().
        TestGame t(false);
        if (c.file != "-") testing::writeFile(t.player.path() / "Config.ksc", c.file);
        t.game.start();
        for (const auto& [field, value] : c.expected) EXPECT_EQ(t.get("state " + field), value) << c.what << ": " << field;
    }
}

// The timers the intervals drive never run faster than a player could choose.
TEST(SettingsFile, AnIntervalNoTimerCanRunDrivesTheTimersAtTheFallback) {
    // Both intervals in the file are unusable, so the fallbacks of 5000 and 750 apply. AutoDay is
    // still taken as #TRUE# from the same file, which is why the timer is enabled. The settings
    // screen must then show the matching choices as selected, not leave them blank.
    TestGame t(false);
    testing::writeFile(t.player.path() / "Config.ksc", "#TRUE#,4294967296,0\r\n#TRUE#,-5,#TRUE#\r\n\r\n");
    t.game.start();
    t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
    EXPECT_EQ(t.get("get BringUp.Timer1.interval"), "5000");
    EXPECT_EQ(t.get("get BringUp.Timer1.enabled"), "1");
    t.run("click BringUp.Extras");
    EXPECT_EQ(t.get("get ExtrasS.OptionC.value"), "1") << "5秒";
    EXPECT_EQ(t.get("get ExtrasS.OptionG.value"), "1") << "ふつう";
}

// The first read finds only the shipped file and the second finds both. The values are chosen to
// differ from the defaults where it matters: #TRUE# for AutoDay in the first read and 500 for the
// battle interval in the second could not come from a fallback to defaults.
TEST(SettingsFile, PlayersFileWinsOverTheShippedOne) {
    testing::TempDir data;
    testing::TempDir player;
    testing::writeFile(data.path() / "Config.ksc", "#TRUE#,1000,0\r\n#TRUE#,100,#TRUE#\r\n#TRUE#\r\n");
    GameFolder folder(player.path(), data.path());
    GameState s;
    ASSERT_TRUE(readSettings(s, folder));
    EXPECT_TRUE(s.AutoDay.isTrue());
    testing::writeFile(player.path() / "Config.ksc", "#FALSE#,3000,1\r\n#FALSE#,500,#FALSE#\r\n\r\n");
    // Reads into the same state again, so the player's values must also replace those left by the
    // first read.
    ASSERT_TRUE(readSettings(s, folder));
    EXPECT_TRUE(s.AutoDay.isFalse());
    EXPECT_EQ(s.AutoBattleInterval, 500);
}

// The third line is blank because ExtrasUnlocked is unset by default, yet it is still written.
TEST(SettingsFile, WritesTheThreeLinesInShiftJisWithCrLf) {
    testing::TempDir player;
    GameFolder folder(player.path(), player.path());
    GameState s;
    applyDefaultSettings(s);
    ASSERT_TRUE(writeSettings(s, folder));
    EXPECT_EQ(testing::readFile(player.path() / "Config.ksc"), "#FALSE#,5000,1\r\n#TRUE#,750,#TRUE#\r\n\r\n");
    s.ExtrasUnlocked.set(true);
    ASSERT_TRUE(writeSettings(s, folder));
    // A fresh state, so the unlocked flag can only have come from the file.
    GameState back;
    ASSERT_TRUE(readSettings(back, folder));
    EXPECT_TRUE(back.ExtrasUnlocked.isTrue());
    EXPECT_FALSE(testing::holdsTemporaryFiles(player.path()));
}

}  // namespace
}  // namespace kestrava
