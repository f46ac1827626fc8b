// The ending's credits and what they leave behind, and the character gallery
// they unlock.
#include <gtest/gtest.h>

#include "data/ending_frames.h"
#include "data/gallery_pages.h"
#include "state/shift_jis.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
using Lines = std::vector<std::string>;

// Every test starts with the ending just opened for a monster that has its first and seventh
// skills set and the other skill slots untouched.
class Ending : public ::testing::Test {
protected:
    Ending() {
        t.createMonster("ポチ", "竜族", "0.5 0.4 0 0.7 0.9 0.2 0.9");
        t.run("set Skill1 \"正拳突き\"");
        t.run("set Skill7 \"ブレス\"");
        t.run("close BringUp");
        // Reading the sound log also empties it, so this drops whatever was logged before the
        // ending opens. The first "sounds" in a test then begins with the ending's own music.
        t.run("sounds");
        t.run("show Endings");
    }
    TestGame t;
};

// Each tick applies one row of kEndingFrames, and a row may change the text, the picture, both or
// neither. The loop therefore carries the expected text and picture from row to row and compares
// both after every tick. One tick beyond the last row ends the program.
TEST_F(Ending, TheCreditsRollEveryFiveSeconds) {
    EXPECT_EQ(t.run("sounds"), (Lines{"open Midi/snow0.mid alias bgm", "play bgm"}));
    EXPECT_EQ(t.get("caption Endings"), "エンディング");
    EXPECT_EQ(t.get("get Endings.Label1"), "Kestrava");
    EXPECT_EQ(t.get("get Endings.Timer1.interval"), "5000");
    // These are the values before the first tick, needed in case an early row keeps what is
    // already there.
    std::string text = "Kestrava", picture;
    for (size_t frame = 0; frame < kEndingFrames.size(); ++frame) {
        const OpeningFrame& f = kEndingFrames[frame];
        t.run("tick Endings.Timer1");
        if (!f.keepText) text = std::string(f.text);
        // A row whose picture is neither Clear nor File leaves the previous picture up, so
        // `picture` stays as it was.
        if (f.picture == OpeningFrame::Picture::Clear) picture = "";
        if (f.picture == OpeningFrame::Picture::File) picture = std::string(f.source);
        EXPECT_EQ(t.get("get Endings.Label1"), text) << frame;
        EXPECT_EQ(t.get("get Endings.Picture1.picture"), picture) << frame;
    }
    EXPECT_EQ(t.get("get Endings.Label1"), "To Be Continued...") << "frames 23 and 24 change nothing";
    EXPECT_TRUE(t.run("sounds").empty());
    // console.run returns the closing status lines too, which run leaves out, so the "ended" after
    // "ok" can be checked here.
    EXPECT_EQ(t.console.run("tick Endings.Timer1"), (Lines{"ticked 1", "ok", "ended"}));
    EXPECT_EQ(t.run("sounds"), (Lines{"stop bgm", "close bgm"}));
}

TEST_F(Ending, TheLastFrameRecordsTheMonsterAndUnlocksTheExtras) {
    // The table has 25 rows, frames 0 to 24, so the 26th tick is the one that ends the program.
    t.console.run("tick Endings.Timer1 26");
    EXPECT_TRUE(t.game.host.ended());
    // The record is stored as Shift_JIS with CRLF line ends, so the UTF-8 literal is converted
    // before the bytes are compared. The empty skill slots still take their places: the bare
    // commas and blank lines between the two skill names keep the seventh skill on the last line.
    const std::string expected = utf8ToShiftJis(
        "\"ポチ\",\"竜族\",25,7,5,9,10,6,1,\"良好\",10,1,0,0,0,0,0,0,0,1000,\"無属性\",25,,,,,,,\r\n"
        "\"正拳突き\",\r\n,\r\n\r\n\r\n\"ブレス\"\r\n").value();
    EXPECT_EQ(testing::readFile(t.player.path() / "ポチ.kst2"), expected);
    EXPECT_FALSE(std::filesystem::exists(t.player.path() / "ポチ.kst")) << "the save file is not written";
    EXPECT_EQ(testing::readFile(t.player.path() / "Config.ksc"), "#FALSE#,5000,1\r\n#TRUE#,750,#TRUE#\r\n#TRUE#\r\n");

    // The next start shows the extras, for a new monster as for a loaded one.
    TestGame next(false);
    // The settings must be in place before start() is called. Config.ksc is the one file copied,
    // so the visible buttons below cannot come from the monster's record.
    std::filesystem::copy_file(t.player.path() / "Config.ksc", next.player.path() / "Config.ksc");
    next.game.start();
    next.createMonster("", "", "0 0 0 0 0 0 0");
    EXPECT_EQ(next.get("get BringUp.DebugIn.visible"), "1");
    EXPECT_EQ(next.get("get BringUp.Denndoh.visible"), "1");
}

// Skipping the credits leaves the same record, settings and state as watching
// them to the end, and ends the program all the same.
TEST(EndingSkip, SkippingWritesWhatTheLastFrameWrites) {
    // The sound log is emptied after the ending opens, unlike in the Ending fixture, so a later
    // "sounds" reports just what finishing or skipping the credits adds.
    auto rollTo = [](TestGame& t) {
        t.createMonster("ポチ", "竜族", "0.5 0.4 0 0.7 0.9 0.2 0.9");
        t.run("set Skill1 \"正拳突き\"");
        t.run("close BringUp");
        t.run("show Endings");
        t.run("sounds");
    };
    TestGame watched;
    rollTo(watched);
    watched.console.run("tick Endings.Timer1 " + std::to_string(kEndingFrames.size() + 1));
    ASSERT_TRUE(watched.game.host.ended());
    // Kept in a variable because a second read would find the log already emptied, and five runs
    // are compared with it.
    const Lines watchedSounds = watched.run("sounds");

    for (const char* skip : {"key Endings Escape", "key Endings Enter", "key Endings Space", "click Endings.Picture1", "click Endings.Label1"}) {
        TestGame t;
        rollTo(t);
        // Four ticks stop well short of the last frame, so the files compared below must come from
        // the skip itself.
        t.console.run("tick Endings.Timer1 4");
        EXPECT_EQ(t.console.run(skip), (Lines{"ok", "ended"})) << skip;
        EXPECT_EQ(t.run("sounds"), watchedSounds) << skip;
        EXPECT_EQ(testing::readFile(t.player.path() / "ポチ.kst2"), testing::readFile(watched.player.path() / "ポチ.kst2")) << skip;
        EXPECT_EQ(testing::readFile(t.player.path() / "Config.ksc"), testing::readFile(watched.player.path() / "Config.ksc")) << skip;
        // Compares the state in memory as well, since a skip could write the right files and still
        // leave some field different.
        EXPECT_EQ(testing::fieldValues(t.game.state), testing::fieldValues(watched.game.state)) << skip;
    }
}

TEST_F(Ending, ReachingItAgainReplacesTheRecord) {
    // The old content is made longer than the new record, so a write that failed to cut the file
    // short would leave "older" or its tail behind.
    testing::writeFile(t.player.path() / "ポチ.kst2", "an older record that is longer than the new one will be, to be sure");
    t.console.run("tick Endings.Timer1 26");
    // Six bytes in Shift_JIS: two quotes of one byte and two kana of two bytes each.
    EXPECT_EQ(testing::readFile(t.player.path() / "ポチ.kst2").substr(0, 6), utf8ToShiftJis("\"ポチ\"").value());
    EXPECT_EQ(testing::readFile(t.player.path() / "ポチ.kst2").find("older"), std::string::npos);
}

class Gallery : public ::testing::Test {
protected:
    // The flag is set while the main screen is already open, so the screen is closed and shown
    // again to open with the extras unlocked before its button is clicked.
    Gallery() {
        t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
        t.run("set ExtrasUnlocked #TRUE#");
        t.run("close BringUp");
        t.run("show BringUp");
        t.run("click BringUp.Denndoh");
    }
    // Gives the first visible box in the order listed, or an empty string when none is visible.
    std::string visibleBox() {
        for (const char* box : {"Picture1", "MFace", "Picture2"})
            if (t.get(std::string("get Bangai.") + box + ".visible") == "1") return box;
        return "";
    }
    TestGame t;
};

TEST_F(Gallery, OpensOnItsIntroduction) {
    EXPECT_EQ(t.get("caption Bangai"), "Kestrava 設定資料集");
    EXPECT_EQ(t.get("get Bangai.Label1"), "Kestrava 設定資料集");
    EXPECT_EQ(t.get("get Bangai.Label2"), "　このモードでは、ＫＶ世界の知られざる設定をかき集めて作られた資料集です。");
    EXPECT_EQ(t.get("get Bangai.Picture1.picture"), "builtin:Face_SatanCarol2");
    EXPECT_EQ(visibleBox(), "Picture1");
    EXPECT_EQ(t.get("state GalleryPage"), "0");
}

// Starting from page 0, 29 clicks reach page 29. Pages 1 to 13 use Picture1, 14 to 24 use MFace
// and 25 to 29 use Picture2, so a change to the page table may have to move these bounds too.
TEST_F(Gallery, PagesThroughEveryProfile) {
    for (int page = 1; page < 30; ++page) {
        t.run("click Bangai.Command1");
        const GalleryPage& row = kGalleryPages[static_cast<size_t>(page)];
        EXPECT_EQ(t.get("state GalleryPage"), std::to_string(page));
        EXPECT_EQ(t.get("get Bangai.Label1"), std::string(row.title)) << page;
        EXPECT_EQ(visibleBox(), page < 14 ? "Picture1" : page < 25 ? "MFace" : "Picture2") << page;
        // Page 14 has no text and takes its picture from the monster, so it has a test of its own.
        if (page != 14) {
            EXPECT_EQ(t.get("get Bangai.Label2").rfind("　", 0), 0u) << page << ": a paragraph begins with a full-width space";
            const std::string expected = row.source == GalleryPage::Source::Builtin ? "builtin:" + std::string(row.picture) : std::string(row.picture);
            EXPECT_EQ(t.get("get Bangai." + visibleBox() + ".picture"), expected) << page;
        }
    }
    EXPECT_EQ(t.get("get Bangai.Label1"), "インビンシブル");
    t.run("click Bangai.Command1");
    EXPECT_EQ(t.get("state GalleryPage"), "29") << "the last page stays";
    // Forty clicks are more than the 29 needed to get back, so the last eleven press against the
    // first page.
    for (int i = 0; i < 40; ++i) t.run("click Bangai.Command2");
    EXPECT_EQ(t.get("state GalleryPage"), "0") << "the first page stays";
}

TEST_F(Gallery, TheMonstersOwnPage) {
    for (int i = 0; i < 14; ++i) t.run("click Bangai.Command1");
    EXPECT_EQ(t.get("get Bangai.Label1"), "ボスポルメル・ブリーダーポルメル資料集");
    EXPECT_EQ(t.get("get Bangai.Label2"), "");
    EXPECT_EQ(t.get("get Bangai.MFace.picture"), "") << "a monster without a picture shows none";
}

TEST_F(Gallery, TheTwoQuotedProfiles) {
    t.run("click Bangai.Command1");
    // substr counts bytes: seven characters of three UTF-8 bytes each make 21.
    EXPECT_EQ(t.get("get Bangai.Label2").substr(0, 21), "　物語の中心的");
    // Ten more clicks lead from page 1 to page 11.
    for (int i = 0; i < 10; ++i) t.run("click Bangai.Command1");
    EXPECT_EQ(t.get("get Bangai.Label2"), "　主人公の母（ヤンママ）。小遣い日は毎月２３日で、ランクに比例して小遣いは上がって行く。いつまで子供の面倒を見つづけるのだろうか？");
}

TEST_F(Gallery, LeavingGoesHomeAndResetsThePage) {
    // Moves off page 0 first, so the 0 read after leaving shows a reset and not the starting
    // value.
    t.run("click Bangai.Command1");
    t.run("key Bangai Escape");
    EXPECT_EQ(t.get("state GalleryPage"), "0");
    EXPECT_NE(t.game.host.find("BringUp"), nullptr);
}

}  // namespace
}  // namespace kestrava
