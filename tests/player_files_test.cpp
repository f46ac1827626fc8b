// Files brought into the player's folder from outside (the browser's import
// and backups): each is read by the game's own reader before it is kept, a
// save goes under its monster's own name, a monster may come in beside one
// of the same name under another; and the folder as a list of what it holds.
#include <gtest/gtest.h>

#include "player_files.h"
#include "state/monster_file.h"
#include "state/record_file.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;
using testing::TestGame;

// A monster saved by the game itself, and its files' bytes.
struct Saved {
    Saved() {
        t.createMonster("ヒナタ", "鳥族", "0.5 0.5 0.5 0.5 0.5 0.5 0.9");
        t.run("set Money 4321");
        t.run("click BringUp.Save");
        save = testing::readFile(t.player.path() / "ヒナタ.kst");
        t.run("click BringUp.Extras");
        t.run("click ExtrasS.Command1");
        settings = testing::readFile(t.player.path() / "Config.ksc");
        picture = testing::readFile(testing::dataDir() / "gif/ready/Bird1.gif");
    }
    TestGame t;
    std::string save, picture, settings;
};

TEST(IncomingFiles, EachKindIsReadByTheGamesOwnReaderAndGoesWhereTheGameLooks) {
    Saved from;
    const std::string skill = testing::readFile(testing::dataDir() / "Skill/正拳突き.kss");
    const struct {
        const char* name;
        std::string bytes;
        const char* target;  // nullptr: refused
        const char* why = "";
    } cases[] = {
        {"ヒナタ.kst", from.save, "ヒナタ.kst"},
        // Saved again, a save goes under its monster's name: so it comes in there.
        {"ヒナタ (1).kst", from.save, "ヒナタ.kst"},
        {"ヒナタ.gif", from.picture, "ヒナタ.gif"},
        {"Config.ksc", from.settings, "Config.ksc"},
        {"Skill/OR大技.kss", skill, "Skill/OR大技.kss"},
        {"OR大技.kss", skill, "Skill/OR大技.kss"},
        {"ヒナタ.kst", from.save.substr(0, from.save.size() / 2), nullptr, "セーブデータとして読みこめません"},
        {"ヒナタ.kst", std::string(kMaxRecordBytes + 1, '\n'), nullptr, "大きすぎます（64KBまで）"},
        {"ヒナタ.gif", "GIF89a", nullptr, "GIF画像ではありません"},
        {"ヒナタ.gif", std::string(kMaxIncomingPictureBytes + 1, 'x'), nullptr, "大きすぎます（4096KBまで）"},
        {"Config.ksc", "1,2\r\n", nullptr, "設定として読みこめません"},
        // The built-in skills are the game's: only a skill the player made comes in.
        {"Skill/正拳突き.kss", skill, nullptr, "は読みこめません"},
        {"Skill/ヒナタ.kst", from.save, nullptr, "は読みこめません"},
        {"ヒナタ.png", from.picture, nullptr, "は読みこめません"},
        {"desktop.ini", "[zoom]\n", nullptr, "は読みこめません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame t(false);
        auto checked = checkIncoming(t.folder, c.name, c.bytes);
        if (!c.target) {
            ASSERT_FALSE(checked);
            EXPECT_NE(checked.error().find(c.why), std::string::npos) << checked.error();
            EXPECT_NE(checked.error().find(std::string("「") + c.name + "」"), std::string::npos) << "the message names the file";
            continue;
        }
        ASSERT_TRUE(checked) << checked.error();
        EXPECT_EQ(checked.value().target, c.target);
        EXPECT_FALSE(checked.value().replaces);
        ASSERT_TRUE(bringIn(t.folder, checked.value(), c.bytes));
        EXPECT_EQ(testing::readFile(t.player.path() / c.target), c.bytes) << "byte for byte";
        EXPECT_TRUE(checkIncoming(t.folder, c.name, c.bytes).value().replaces) << "a second time, it would replace it";
    }
}

TEST(IncomingFiles, AMonsterComesInBesideOneOfTheSameNameUnderAnotherName) {
    Saved from;
    TestGame t(false);
    testing::writeFile(t.player.path() / "ヒナタ.kst", "the monster already here");
    const struct {
        const char* typed;
        bool taken;
        const char* why;
    } names[] = {
        {"", false, "名前を入れて下さい"},
        {"ヒナタ", false, "ほかの名前にして下さい"},
        {"あいうえおかきくけこさ", false, "10文字まで"},
        {"a/b", false, ""},  // not a file name: the name check's own message
        {"ヒナタ二世", true, ""},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.typed);
        auto name = otherMonsterName(t.folder, n.typed);
        ASSERT_EQ(static_cast<bool>(name), n.taken);
        if (!n.taken) {
            EXPECT_NE(name.error().find(n.why), std::string::npos) << name.error();
        }
    }
    auto save = checkIncoming(t.folder, "ヒナタ.kst", from.save);
    auto picture = checkIncoming(t.folder, "ヒナタ.gif", from.picture);
    ASSERT_TRUE(save && picture);
    EXPECT_TRUE(save.value().replaces);
    ASSERT_TRUE(bringIn(t.folder, save.value(), from.save, "ヒナタ二世"));
    ASSERT_TRUE(bringIn(t.folder, picture.value(), from.picture, "ヒナタ二世"));
    EXPECT_EQ(testing::readFile(t.player.path() / "ヒナタ.kst"), "the monster already here");
    EXPECT_EQ(testing::readFile(t.player.path() / "ヒナタ二世.gif"), from.picture);
    // The monster it holds has the new name, and loads as it was saved.
    GameState loaded;
    ASSERT_TRUE(loadMonster(loaded, t.folder, "ヒナタ二世"));
    EXPECT_EQ(loaded.MonsterName.str(), "ヒナタ二世");
    EXPECT_EQ(loaded.Money, 4321);
}

TEST(PlayerFolder, ListsMonstersWithTheirFilesThenSettingsSkillsAndTheRest) {
    TestGame t(false);
    for (const char* file : {"ヒナタ.kst", "ヒナタ.gif", "ヒナタ.kst2", "ポチ.gif", "Config.ksc", "Skill/OR大技.kss", "メモ.txt",
                             ".kst.0123456789abcdef.tmp", ".kestrava.lock"})
        testing::writeFile(t.player.path() / file, "x");
    const PlayerFolderContents contents = describePlayerFolder(t.folder);
    ASSERT_EQ(contents.monsters.size(), 2u);
    // The one with a save first, as the load screen lists it.
    EXPECT_EQ(contents.monsters[0].name, "ヒナタ");
    EXPECT_FALSE(contents.monsters[0].loadable) << "its save holds no monster";
    std::vector<std::string> files;
    for (const FolderFile& f : contents.monsters[0].files) files.push_back(f.path);
    EXPECT_EQ(files, (std::vector<std::string>{"ヒナタ.gif", "ヒナタ.kst", "ヒナタ.kst2"}));
    EXPECT_EQ(contents.monsters[0].files[0].bytes, 1);
    EXPECT_EQ(contents.monsters[1].name, "ポチ");
    ASSERT_EQ(contents.settings.size(), 1u);
    ASSERT_EQ(contents.madeSkills.size(), 1u);
    EXPECT_EQ(contents.madeSkills[0].path, "Skill/OR大技.kss");
    ASSERT_EQ(contents.others.size(), 1u) << "the game's hidden files are not listed";
    EXPECT_EQ(contents.others[0].path, "メモ.txt");
}

}  // namespace
}  // namespace kestrava
