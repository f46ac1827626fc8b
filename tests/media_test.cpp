// The sound command interpreter, the picture loader and the game folder.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include "media/gif.h"
#include "media/picture_form.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TempDir;
using testing::writeFile;

class SoundCommands : public ::testing::Test {
protected:
    SoundCommands() {
        writeFile(data.path() / "Midi/a.mid", "MThd");
        writeFile(data.path() / "wave/b.wav", "RIFF");
        writeFile(data.path() / "Midi/empty.mid", "");
    }
    TempDir data, player;
    GameFolder folder{player.path(), data.path()};
    RecordingSoundBackend backend;
    Sound sound{folder, backend};
};

TEST_F(SoundCommands, OpenPlayStopCloseByAlias) {
    for (const char* c : {"open Midi/a.mid alias bgm", "play bgm", "open wave/b.wav alias sounde", "play sounde", "stop bgm", "close bgm"})
        sound.send(c);
    EXPECT_EQ(backend.actions, (std::vector<std::string>{"open bgm a.mid", "play bgm", "open sounde b.wav", "play sounde", "stop bgm", "close bgm"}));
    EXPECT_EQ(sound.openFile("bgm"), "");
    EXPECT_EQ(sound.openFile("sounde"), "wave/b.wav");
    EXPECT_EQ(sound.takeSent().size(), 6u);
    EXPECT_TRUE(sound.takeSent().empty());
}

TEST_F(SoundCommands, FailedCommandsChangeNothing) {
    sound.send("play bgm");                          // nothing open under that alias
    sound.send("close sounde");
    sound.send("open Midi/missing.mid alias bgm");   // no such file
    sound.send("open Midi/empty.mid alias bgm");     // not a sound
    sound.send("open ../../etc/passwd alias bgm");   // outside the game folder
    sound.send("open Midi/a.mid alias");             // not a command
    sound.send("fly bgm");
    EXPECT_TRUE(backend.actions.empty());
    EXPECT_EQ(sound.openFile("bgm"), "");
    sound.send("open Midi/a.mid alias bgm");
    sound.send("open wave/b.wav alias bgm");  // the alias is taken: the first file stays
    EXPECT_EQ(sound.openFile("bgm"), "Midi/a.mid");
    EXPECT_EQ(sound.takeSent().size(), 9u) << "every command is heard, whatever it did";
}

// A small GIF made with giflib: a 3 x 2 picture with one transparent pixel.
std::string smallGif() {
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, [](GifFileType* g, const GifByteType* data, int n) {
        static_cast<std::string*>(g->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(n));
        return n;
    }, &error);
    GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifPutScreenDesc(gif, 3, 2, 2, 0, map);
    GraphicsControlBlock gcb{0, false, 0, 3};
    GifByteType ext[4];
    size_t len = EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext);
    EGifPutImageDesc(gif, 0, 0, 3, 2, false, nullptr);
    GifPixelType row1[3] = {0, 1, 2}, row2[3] = {3, 0, 0};
    EGifPutLine(gif, row1, 3);
    EGifPutLine(gif, row2, 3);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

TEST(Pictures, DecodesAGifWithItsTransparency) {
    auto p = decodeGif(smallGif(), "gif/x.gif");
    ASSERT_TRUE(p) << p.error();
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 2);
    EXPECT_EQ(p->at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(p->at(1, 0), 0xFF00FF00u);
    EXPECT_EQ(p->at(2, 0), 0xFF0000FFu);
    EXPECT_EQ(p->at(0, 1), 0x00000000u);
    EXPECT_EQ(p->source, "gif/x.gif");
}

TEST(Pictures, MissingOrBrokenFilesFailVisibly) {
    TempDir data, player;
    std::string gif = smallGif();
    writeFile(data.path() / "gif/cut.gif", gif.substr(0, gif.size() / 2));
    writeFile(data.path() / "gif/text.gif", "not a picture");
    writeFile(data.path() / "gif/good.gif", gif);
    GameFolder folder(player.path(), data.path());
    for (const char* bad : {"gif/missing.gif", "gif/cut.gif", "gif/text.gif", "../gif/good.gif", "/etc/hostname"}) {
        auto p = loadPicture(folder, bad);
        EXPECT_FALSE(p) << bad;
        EXPECT_FALSE(p.error().empty()) << bad;
    }
    EXPECT_TRUE(loadPicture(folder, "gif/good.gif"));
}

TEST(GameFolderOverlay, ReadsThePlayersFolderFirstAndWritesOnlyThere) {
    TempDir data, player;
    writeFile(data.path() / "Skill/a.kss", "shipped");
    GameFolder folder(player.path() / "new", data.path());
    EXPECT_EQ(folder.read("Skill/a.kss").value(), "shipped");
    ASSERT_TRUE(folder.write("Skill/a.kss", "mine")) << "the player's folder and its subfolders are made on demand";
    EXPECT_EQ(folder.read("Skill/a.kss").value(), "mine");
    EXPECT_EQ(testing::readFile(data.path() / "Skill/a.kss"), "shipped");
    for (const char* bad : {"../x.kst", "/tmp/x.kst", "a/../../x", "", "./x"}) EXPECT_FALSE(folder.write(bad, "x")) << bad;
}

TEST(PictureStore, HoldsEveryBuiltInPictureFromTheShippedData) {
    testing::TestGame t;
    for (std::string_view name : PictureForm::boxNames()) {
        Picture p = t.game.builtinPicture(name);
        if (name == "Picture6") {
            EXPECT_TRUE(p.isEmpty()) << "the store's empty picture";
            continue;
        }
        EXPECT_FALSE(p.isEmpty()) << name;
        EXPECT_EQ(p.source, "builtin:" + std::string(name));
    }
    EXPECT_TRUE(t.game.builtinPicture("NoSuchBox").isEmpty());
}

}  // namespace
}  // namespace kestrava
