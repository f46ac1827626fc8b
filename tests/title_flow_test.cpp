// The way from the title through the opening to a new monster on the main
// screen, driven as a player drives it.
#include <gtest/gtest.h>

#include <optional>

#include "data/opening_frames.h"
#include "raising/new_monsters.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
using Lines = std::vector<std::string>;

// The seven draws are used in the order stamina, attack, defense, speed, spirit, intellect,
// element. The results fit 20 + floor(11 * draw) for stamina and 5 + floor(6 * draw) for an
// ability: 0.5 gives 20 + 5 = 25, 0.99 gives 5 + 5 = 10, and 0.34 gives 5 + 2 = 7.
TEST(NewMonster, RollsAbilitiesAndElementFromTheDrawsInOrder) {
    TestGame t;
    t.createMonster("ポチ", "竜族", "0.5 0 0.99 0.5 0.34 0.17 0.05");
    EXPECT_EQ(t.get("state MonsterName"), "\"ポチ\"");
    EXPECT_EQ(t.get("state Kind"), "\"竜族\"");
    EXPECT_EQ(t.get("state Stamina"), "25");
    EXPECT_EQ(t.get("state Attack"), "5");
    EXPECT_EQ(t.get("state Defense"), "10");
    EXPECT_EQ(t.get("state Speed"), "8");
    EXPECT_EQ(t.get("state Spirit"), "7");
    EXPECT_EQ(t.get("state Intellect"), "6");
    EXPECT_EQ(t.get("state Element"), "\"火属性\"");
    // The monster starts with its hit points full, equal to the stamina just rolled.
    EXPECT_EQ(t.get("state CurHP"), "25");
    EXPECT_EQ(t.get("state BoostFactor"), "1");
    EXPECT_EQ(t.get("state HasPicture"), "") << "fields a new monster does not set stay empty";
    EXPECT_EQ(t.get("state Item1"), "");

    EXPECT_EQ(t.get("caption BringUp"), "1年目1月1日(1日目)");
    EXPECT_EQ(t.get("get BringUp.MName"), "ポチ");
    EXPECT_EQ(t.get("get BringUp.MKind"), "竜族");
    EXPECT_EQ(t.get("get BringUp.MCondition"), "良好");
    EXPECT_EQ(t.get("get BringUp.Label4"), "1");
    EXPECT_EQ(t.get("get BringUp.Label7"), "1000");
    EXPECT_EQ(t.get("get BringUp.Label9"), "25");
    EXPECT_EQ(t.get("get BringUp.Labeling"), "");
    // The list is compared whole, so it also proves that the title, the opening and the new
    // monster screen are gone.
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "BringUp visible enabled"}));
}

// Each of the six elements takes one tenth of the range, and everything from 0.6 up gives no
// element. The six zeros in front are used up by stamina and the five abilities, which leaves the
// tested draw for the element.
TEST(NewMonster, ElementRollTable) {
    const std::pair<const char*, const char*> rolls[] = {
        {"0.0", "火属性"}, {"0.1", "水属性"}, {"0.2", "風属性"}, {"0.3", "雷属性"}, {"0.4", "毒属性"},
        {"0.5", "氷属性"}, {"0.6", "無属性"}, {"0.99", "無属性"},
    };
    for (auto [draw, element] : rolls) {
        TestGame t;
        t.createMonster("", "", std::string("0 0 0 0 0 0 ") + draw);
        EXPECT_EQ(t.get("state Element"), std::string("\"") + element + "\"") << draw;
    }
}

// With empty arguments createMonster neither types a name nor chooses a species, so the screen's
// own defaults apply. Draws of 0 give the lowest rolls, 20 for stamina and 5 for an ability.
TEST(NewMonster, DefaultsForAnEmptyNameAndNoSpecies) {
    TestGame t;
    t.createMonster("", "", "0 0 0 0 0 0 0");
    EXPECT_EQ(t.get("state MonsterName"), "\"名無しのごんべえ\"");
    EXPECT_EQ(t.get("state Kind"), "\"その他族\"");
    EXPECT_EQ(t.get("state Stamina"), "20");
    EXPECT_EQ(t.get("state Attack"), "5");
}

TEST(NewMonster, ANameOfBlanksStaysAsTyped) {
    TestGame t;
    // The quotes keep the three blanks together as one console argument. Only a really empty name
    // is replaced by the default one.
    t.createMonster("\"   \"", "", "0 0 0 0 0 0 0");
    EXPECT_EQ(t.get("state MonsterName"), "\"   \"");
}

// Goes through 2000 seeded monsters rather than chosen draws, to show that both ends of each range
// are reached and nothing outside it. The seeds 1 to 2000 are fixed, so a result is the same on
// every run.
TEST(NewMonster, RollsCoverEveryValue) {
    TestGame t(false);
    std::set<long long> stamina, attack;
    int noElement = 0;
    const int monsters = 2000;
    for (int i = 0; i < monsters; ++i) {
        t.random.seed(static_cast<unsigned long long>(i) + 1);
        // The game was not started, so there is no title or opening to pass: the screen is shown
        // directly, from inside a dispatch of the host.
        t.game.host.dispatch([&] { t.game.host.show("NewMonsters"); });
        t.run("click NewMonsters.Command1");
        // An empty stamina is counted as -1, which is not in the expected set and so fails the
        // comparison below.
        stamina.insert(t.game.state.Stamina.isEmpty() ? -1 : Int(t.game.state.Stamina));
        attack.insert(Int(t.game.state.Attack));
        noElement += t.game.state.Element == "無属性";
        // Closes the main screen that the creation opened, so that the next round starts from the
        // same place.
        t.run("close BringUp");
    }
    EXPECT_EQ(stamina, (std::set<long long>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
    EXPECT_EQ(attack, (std::set<long long>{5, 6, 7, 8, 9, 10}));
    // Four tenths of the draws give no element, so about 800 of the 2000 monsters; the tolerance
    // allows 700 to 900. That is more than four standard deviations to either side.
    EXPECT_NEAR(noElement / double(monsters), 0.4, 0.05);
}

// A name is taken in the form its save file gives back, or refused with a
// message when it cannot be a file's name or has no such form.
TEST(NewMonster, NamesAreTakenAsTheirFilesHoldThemOrRefused) {
    const std::string tooLong(247, 'a');
    // Ten characters but 30 bytes in UTF-8, so a limit that counted bytes would wrongly refuse it.
    // The two wave dashes come back from the file as full-width tildes.
    const std::string longestAllowed = "ポチポチポチポチ〜〜";  // ten characters
    const std::string tagged = "ポチ\xF3\xA0\x80\x81";  // a language tag, which the code page drops
    const struct {
        std::string typed;
        std::optional<std::string> stored;  // nothing: refused
    } names[] = {
        {"a/b", {}}, {"a\\b", {}}, {"a\"b", {}}, {"tab\there", {}}, {"nl\nx", {}}, {".", {}}, {"..", {}}, {tooLong, {}},
        {"smile\xF0\x9F\x98\x80", {}}, {"한글", {}}, {tagged, {}}, {"¥100", {}},
        {"ポチポチポチポチポチポ", {}}, {"abcdefghijk", {}},
        {"...", "..."}, {longestAllowed, "ポチポチポチポチ～～"}, {"abcdefghij", "abcdefghij"}, {"ポチ２号", "ポチ２号"}, {"a.b", "a.b"},
        // Characters with only a one-way Shift-JIS form take the form the
        // file gives back.
        {"ポチ〜", "ポチ～"}, {"−", "－"}, {"‖", "∥"}, {"—", "―"}, {"¢", "￠"}, {"£", "￡"}, {"¬", "￢"}, {"‾", "~"},
    };
    for (const auto& [typed, stored] : names) {
        TestGame t;
        t.run("click Title.Command1");
        t.run("tick Openings.Timer1 53");
        // The name goes to the text box through the host and not in a console line, since some of
        // the names hold a newline, a tab or a quote. Typing has to succeed even for a name over
        // the limit: the refusal under test comes with the click.
        ASSERT_TRUE(t.game.host.type("NewMonsters", "TextName", typed));
        t.run("random 0 0 0 0 0 0 0");
        t.run("click NewMonsters.Command1");
        if (stored) {
            // The state has to hold the stored form at once, not only after a save and a load, so
            // that the monster's name and its file's name agree.
            EXPECT_EQ(t.get("state MonsterName"), "\"" + *stored + "\"") << typed;
            continue;
        }
        EXPECT_EQ(t.get("get NewMonsters.NameWarning.visible"), "1") << typed;
        EXPECT_FALSE(t.get("get NewMonsters.NameWarning").empty()) << typed;
        EXPECT_EQ(t.get("state MonsterName"), "") << typed;
        EXPECT_EQ(t.get("state Stamina"), "") << "nothing is rolled for a refused name";
        // The seven queued draws are still there, so the name is checked before the first roll.
        EXPECT_EQ(t.game.random.queuedCount(), 7u);
    }
}

// Pins the exact message for the two kinds of refusal: a character that cannot be used and a name
// that is too long, here eleven characters against a limit of ten.
TEST(NewMonster, RefusalsSayWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"¥100", "名前に「¥」は使えません。"},
        {"ポチポチポチポチポチポ", "名前は10文字までです。"},
    };
    for (const auto& [typed, why] : cases) {
        TestGame t;
        t.run("click Title.Command1");
        t.run("tick Openings.Timer1 53");
        // The box announces the limit of ten, yet the console's type command gets eleven
        // characters in, so the check on the click is needed as well.
        EXPECT_EQ(t.get("get NewMonsters.TextName.maxLength"), "10");
        t.run(std::string("type NewMonsters.TextName ") + typed);
        t.run("click NewMonsters.Command1");
        EXPECT_EQ(t.get("get NewMonsters.NameWarning"), why);
    }
}

// A name whose save file is already in the player's folder (the very name,
// or one its files hold in the same form) is not taken silently: the screen
// asks, and only the player's yes lets the new monster's first save replace
// the old one.
TEST(NewMonster, ANameAlreadySavedIsTakenOnlyWhenThePlayerSaysSo) {
    // None marks the rows in which the screen must not ask; No and Escape are two ways to the same
    // result.
    enum class Answer { None, Yes, No, Escape };
    const struct {
        const char* saved;  // the monster saved before
        const char* typed;  // the new monster's name as typed
        Answer answer;
        const char* asked;  // the save the screen names, or nothing: not asked
    } cases[] = {
        {"ポチ", "ポチ", Answer::Yes, "ポチ"},
        {"ポチ", "ポチ", Answer::No, "ポチ"},
        {"ポチ", "ポチ", Answer::Escape, "ポチ"},
        {"ポチ～", "ポチ〜", Answer::Yes, "ポチ～"},
        {"ポチ～", "ポチ〜", Answer::No, "ポチ～"},
        {"ポチ～", "ポチ～", Answer::No, "ポチ～"},
        {"名無しのごんべえ", "", Answer::No, "名無しのごんべえ"},
        {"ポチ", "タマ", Answer::None, nullptr},
        {"ポチ", "ポチ2", Answer::None, nullptr},
    };
    // Each row saves a first monster, returns to the title in the same game and tries to create a
    // second. The state of the first is still loaded at that point, which is why the checks
    // compare with a snapshot instead of expecting empty fields.
    for (const auto& c : cases) {
        const std::string label = std::string(c.saved) + " / " + c.typed;
        TestGame t;
        t.createMonster(c.saved, "竜族", "0 0 0 0 0 0 0");
        // 777 marks the old save: a new monster's save holds 1000 instead, so the file's text
        // shows whose it is.
        t.run("set Money 777");
        t.run("click BringUp.Save");
        t.run("show Title");
        t.run("close BringUp");
        const std::filesystem::path oldFile = t.player.path() / (std::string(c.saved) + ".kst");
        const std::string oldSave = testing::readFile(oldFile);
        // Makes sure the mark really reached the file; without it the later check that it is gone
        // would prove nothing.
        ASSERT_NE(oldSave.find(",777,"), std::string::npos) << label;

        t.run("click Title.Command1");
        t.run("tick Openings.Timer1 53");
        // An empty name is not typed at all. The default name then applies, and that one is
        // checked against the saved files too.
        if (*c.typed) t.run(std::string("type NewMonsters.TextName ") + c.typed);
        // The highest draws, where the first monster had the lowest: a stamina of 30 instead of 20
        // shows that the second one was really rolled.
        t.run("random 0.99 0.99 0.99 0.99 0.99 0.99 0.99");
        // Taken after the typing and the queued draws, so a difference later on can only come from
        // the click or the answer.
        const auto before = testing::fieldValues(t.game.state);
        t.run("click NewMonsters.Command1");

        if (!c.asked) {
            EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "BringUp visible enabled"})) << label;
            EXPECT_EQ(t.get("state MonsterName"), std::string("\"") + c.typed + "\"") << label;
            // Creating a monster under another name leaves the old file alone, also when that name
            // merely begins with the saved one, as ポチ2 does with ポチ.
            EXPECT_EQ(testing::readFile(oldFile), oldSave) << label;
            continue;
        }
        // Asked: nothing is rolled or created yet, and the answer is about
        // this name, which cannot change under it.
        EXPECT_EQ(t.get("get NewMonsters.NameWarning.visible"), "1") << label;
        EXPECT_EQ(t.get("get NewMonsters.NameWarning"),
                  std::string("「") + c.asked + "」のセーブデータがあります。このまま育てると、保存したときに上書きされます。")
            << label;
        EXPECT_EQ(t.get("get NewMonsters.KeepName"), "このまま育てる") << label;
        EXPECT_EQ(t.get("get NewMonsters.OtherName"), "名前を変える") << label;
        EXPECT_EQ(t.get("get NewMonsters.Command1.visible"), "0") << label;
        EXPECT_EQ(t.get("get NewMonsters.TextName.enabled"), "0") << label;
        EXPECT_EQ(testing::fieldValues(t.game.state), before) << label;
        EXPECT_EQ(t.game.random.queuedCount(), 7u) << label;

        // While the question is open, Escape answers it with no and stays on this screen. Without
        // a question the same key leads back to the title.
        if (c.answer == Answer::No || c.answer == Answer::Escape) {
            t.run(c.answer == Answer::No ? "click NewMonsters.OtherName" : "key NewMonsters Escape");
            EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "NewMonsters visible enabled"})) << label;
            EXPECT_EQ(testing::fieldValues(t.game.state), before) << "nothing created: " << label;
            EXPECT_EQ(t.game.random.queuedCount(), 7u) << label;
            // The screen has to be back as it was before the question, or the player could not
            // type another name and confirm it.
            EXPECT_EQ(t.get("get NewMonsters.NameWarning.visible"), "0") << label;
            EXPECT_EQ(t.get("get NewMonsters.Command1.visible"), "1") << label;
            EXPECT_EQ(t.get("get NewMonsters.KeepName.visible"), "0") << label;
            EXPECT_EQ(t.get("get NewMonsters.TextName.enabled"), "1") << label;
            EXPECT_EQ(testing::readFile(oldFile), oldSave) << label;
            // Another name goes on at once.
            t.run("type NewMonsters.TextName タマ");
            t.run("click NewMonsters.Command1");
            EXPECT_EQ(t.get("state MonsterName"), "\"タマ\"") << label;
            t.run("click BringUp.Save");
            // The second monster is saved to a file of its own, so the first one's bytes must not
            // have changed.
            EXPECT_EQ(testing::readFile(oldFile), oldSave) << label;
            continue;
        }
        // Yes: the monster is made under that name, and its first save
        // replaces the old one, as the player chose.
        t.run("click NewMonsters.KeepName");
        EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "BringUp visible enabled"})) << label;
        // The monster gets the name in the form its file holds: ポチ〜 was typed, ポチ～ is stored.
        EXPECT_EQ(t.get("state MonsterName"), std::string("\"") + c.asked + "\"") << label;
        EXPECT_EQ(t.get("state Stamina"), "30") << label;
        EXPECT_EQ(testing::readFile(oldFile), oldSave) << "nothing is written before the save: " << label;
        t.run("click BringUp.Save");
        const std::string newSave = testing::readFile(oldFile);
        // The old mark is gone and the new monster's 1000 is there, so the file was replaced and
        // not added to.
        EXPECT_EQ(newSave.find(",777,"), std::string::npos) << label;
        EXPECT_NE(newSave.find(",1000,"), std::string::npos) << label;
    }
}

TEST(NewMonster, CancelGoesBackToTheTitleAndTheOpeningPlaysAgain) {
    TestGame t;
    t.run("click Title.Command1");
    t.run("tick Openings.Timer1 53");
    // Reading the recorded sounds also empties the record, so the later reading holds only what
    // came after this point.
    t.run("sounds");
    t.run("key NewMonsters Escape");
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "Title visible enabled"}));
    EXPECT_EQ(t.get("state MonsterName"), "");
    t.run("click Title.Command1");
    EXPECT_EQ(t.run("sounds"), (Lines{"open Midi/laughter.mid alias bgm", "play bgm"}));
    // The text of the first showing is gone: the opening starts blank again, not at its last
    // frame.
    EXPECT_EQ(t.get("get Openings.Label1"), "");
}

// Walks through the frame table one tick at a time and compares text, picture and frame count with
// each entry. The table is the expectation here, so a change of the story needs no change in this
// loop.
TEST(Opening, ShowsEveryFrameWithItsPictureEveryThreeSeconds) {
    TestGame t;
    t.run("click Title.Command1");
    EXPECT_EQ(t.run("sounds"), (Lines{"open Midi/laughter.mid alias bgm", "play bgm"}));
    EXPECT_EQ(t.get("get Openings.Timer1.interval"), "3000");
    // Nothing is shown before the first tick; frame 0 appears with it and not with the click on
    // the title.
    EXPECT_EQ(t.get("get Openings.Picture1.picture"), "");
    EXPECT_EQ(t.game.sound.openFile("bgm"), "Midi/laughter.mid") << "the opening theme is shipped";

    // The picture expected on screen, carried from frame to frame: an entry that neither clears it
    // nor names a new one keeps the last picture.
    std::string picture;
    for (size_t frame = 0; frame < kOpeningFrames.size(); ++frame) {
        const OpeningFrame& f = kOpeningFrames[frame];
        EXPECT_EQ(t.get("tick Openings.Timer1"), "ticked 1");
        EXPECT_EQ(t.get("get Openings.Label1"), std::string(f.text)) << "frame " << frame;
        if (f.picture == OpeningFrame::Picture::Clear) picture = "";
        if (f.picture == OpeningFrame::Picture::File) picture = std::string(f.source);
        if (f.picture == OpeningFrame::Picture::Store) picture = "builtin:" + std::string(f.source);
        EXPECT_EQ(t.get("get Openings.Picture1.picture"), picture) << "frame " << frame;
        // The state counts the frames shown, so it reads 1 after frame 0.
        EXPECT_EQ(t.get("state SceneFrame"), std::to_string(frame + 1));
        EXPECT_TRUE(t.run("sounds").empty());
    }
    // The last tick changes no text: the music ends and the new monster is asked for.
    EXPECT_EQ(t.get("tick Openings.Timer1"), "ticked 1");
    EXPECT_EQ(t.run("sounds"), (Lines{"stop bgm", "close bgm"}));
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "NewMonsters visible enabled"}));
    // -1 means that no species is chosen yet.
    EXPECT_EQ(t.get("get NewMonsters.ComboKind.value"), "-1");
    // The items are joined by tabs. The first takes 6 bytes in UTF-8 and its tab one more, hence
    // the 7.
    EXPECT_EQ(t.get("get NewMonsters.ComboKind.items").substr(0, 7), "狼族\t");
}

// Skipping lands where playing the opening through lands, with the same state
// and the same sounds, from any frame and by any of the ways a player skips.
TEST(Opening, SkippingLandsOnTheNewMonsterAsPlayingThrough) {
    // The game played to the end serves as the yardstick for all the skipped ones.
    TestGame through;
    through.run("click Title.Command1");
    through.run("sounds");
    // One tick for each frame and one more that closes the opening.
    through.run("tick Openings.Timer1 " + std::to_string(kOpeningFrames.size() + 1));
    const Lines throughSounds = through.run("sounds");
    ASSERT_EQ(through.run("screens"), (Lines{"PictureForm hidden enabled", "NewMonsters visible enabled"}));

    // The rows reach from before the first frame, with 0 ticks, to the last one, with 52, where
    // only the closing tick is left.
    const struct {
        int ticksFirst;
        const char* skip;
    } cases[] = {
        {0, "key Openings Escape"}, {5, "key Openings Enter"}, {20, "key Openings Space"},
        {12, "click Openings.Picture1"}, {52, "click Openings.Label1"}, {3, "key Openings Escape"},
    };
    for (const auto& c : cases) {
        TestGame t;
        t.run("click Title.Command1");
        // Drops the sounds of the start, as was done for the yardstick, so that only the ending is
        // compared.
        t.run("sounds");
        if (c.ticksFirst) t.run("tick Openings.Timer1 " + std::to_string(c.ticksFirst));
        t.run(c.skip);
        EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "NewMonsters visible enabled"})) << c.skip;
        EXPECT_EQ(t.run("sounds"), throughSounds) << "the music stops: " << c.skip;
        // Compares the whole state, so skipping has to leave the frame count and the scene's
        // picture as the full opening does.
        EXPECT_EQ(testing::fieldValues(t.game.state), testing::fieldValues(through.game.state)) << c.skip;
    }
}

// Frames are counted from 0. Holding a few known places fast shows when an entry slips in or out
// of the table, which the walk through the frames cannot notice, as it takes its expectations from
// the same table.
TEST(Opening, FramesTheStoryBlanks) {
    for (size_t frame : {22u, 30u, 44u, 51u}) EXPECT_EQ(kOpeningFrames[frame].text, "") << frame;
    EXPECT_EQ(kOpeningFrames[1].text, "数百年前。");
    EXPECT_EQ(kOpeningFrames[50].text, "人生を大きく揺れ動かされていたのだ。");
}

TEST(Opening, PicturesOfTheStoreAndFilesAreRealPictures) {
    TestGame t;
    t.run("click Title.Command1");
    t.run("tick Openings.Timer1 5");  // frame 4 shows the store's Picture8
    // The lookup gives a general control, so the cast also checks that this one is a picture box.
    auto* box = dynamic_cast<PictureBox*>(t.game.host.find("Openings")->find("Picture1"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->picture.isEmpty());
    EXPECT_GT(box->picture.width, 32);
    // Five ticks showed the frames 0 to 4; eight more make 13 and end on frame 12.
    t.run("tick Openings.Timer1 8");  // frame 12: the island paradise
    EXPECT_EQ(box->picture.source, "gif/picture/Pixy.gif");
    EXPECT_FALSE(t.game.state.ScenePicture.isEmpty());
}

TEST(Title, QuitSendsTheClosingSoundsAndEnds) {
    TestGame t;
    // Calls the console directly, because TestGame::run would take off the "ended" line that is
    // expected here.
    auto out = t.console.run("click Title.Command3");
    EXPECT_EQ(out, (Lines{"ok", "ended"}));
    EXPECT_EQ(t.run("sounds"), (Lines{"close sounde", "close bgm"}));
    EXPECT_TRUE(t.console.finished());
}

TEST(Title, HasItsBackgroundAndButtons) {
    TestGame t;
    EXPECT_EQ(t.get("caption Title"), "Kestrava");
    EXPECT_EQ(t.get("get Title.Command1"), "新規モンスターの育成");
    EXPECT_EQ(t.get("get Title.Command2"), "育成の続きから");
    EXPECT_EQ(t.get("get Title.Command3"), "終了する");
    const Picture& background = t.game.host.find("Title")->background;
    EXPECT_EQ(background.source, "builtin:TitleBack");
    EXPECT_EQ(background.width, 480);
    // Without a face that draws it, its pixels are never made.
    ASSERT_TRUE(background.data);
    EXPECT_FALSE(background.data->made());
}

}  // namespace
}  // namespace kestrava
