// The picture screen: a ready picture or a picture file of the player's own
// becomes the monster's GIF in two clicks, and a file that is no picture
// changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/monster_kinds.h"
#include "media/gif.h"
#include "media/picture_limits.h"
#include "raising/picture_entry.h"
#include "support/hostile_pictures.h"
#include "support/picture_files.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
namespace fs = std::filesystem;

constexpr std::uint32_t kRed = 0xFFE02020, kBlue = 0xFF2040E0, kClear = 0x00000000;

int red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }
bool clear(std::uint32_t p) { return (p >> 24) == 0; }

class PictureScreen : public ::testing::Test {
protected:
    PictureScreen() {
        t.createMonster("ポチ", "狼族", "0.5 0.5 0.5 0.5 0.5 0.5 0.9");
        t.run("click BringUp.MFace");
    }
    std::filesystem::path gifPath() const { return t.player.path() / "ポチ.gif"; }
    // The monster's GIF as our loader reads it; fails the test when it does not.
    Picture monsterGif() {
        auto picture = decodeGif(testing::readFile(gifPath()), "ポチ.gif");
        EXPECT_TRUE(picture) << picture.error();
        return picture ? picture.value() : Picture{};
    }
    // Puts a file in a folder of the player's own (not the game folder) and
    // imports it as the desktop's file dialog would.
    void import(const std::string& name, const std::string& bytes) {
        const auto file = pictures.path() / name;
        testing::writeFile(file, bytes);
        t.run("type PictureEntry.ImportPath " + file.string());
        t.run("click PictureEntry.ImportButton");
    }
    void expectRegistered() {
        EXPECT_EQ(t.get("state HasPicture"), "#TRUE#");
        EXPECT_EQ(t.get("state MonsterPicture"), "ポチ.gif");
        EXPECT_EQ(t.game.host.find("PictureEntry"), nullptr);
        EXPECT_EQ(t.get("get BringUp.MFace.picture"), "ポチ.gif");
        const Picture p = monsterGif();
        EXPECT_EQ(p.width, 61);
        EXPECT_EQ(p.height, 61);
        EXPECT_EQ(p, t.game.state.MonsterPicture) << "the main screen shows what the file holds";
    }
    void expectRefused() {
        EXPECT_EQ(t.get("get PictureEntry.Problem.visible"), "1");
        EXPECT_NE(t.get("get PictureEntry.Problem").find("画像として読みこめませんでした"), std::string::npos);
        EXPECT_NE(t.game.host.find("PictureEntry"), nullptr);
    }
    TestGame t;
    testing::TempDir pictures;
};

TEST_F(PictureScreen, TheEmptyPictureBoxSaysWhatAClickDoes) {
    t.run("click PictureEntry.Command2");
    EXPECT_EQ(t.get("get BringUp.MFace"), "クリックで画像を登録");
    EXPECT_EQ(t.get("get BringUp.MFace.picture"), "");
}

// The screen's text and its missing-file message name the folder the game
// looks in: the player's folder, not the folder of the program.
TEST_F(PictureScreen, TheTextNamesThePlayersFolder) {
    const std::string shown = folderAsShown(t.player.path(), "");
    const std::string text = t.get("get PictureEntry.Label1");
    EXPECT_EQ(text, "61×61サイズのモンスターの画像ファイルを読みこみますか？読みこむ場合は、GIFファイルの名前を、モンスター名と一致させ、"
                    "ゲームフォルダ（" + shown + "）に入れるようにして下さい。エラーの原因になります。");
    EXPECT_EQ(text.find("EXE"), std::string::npos);
    t.run("click PictureEntry.Command1");
    EXPECT_EQ(t.get("get PictureEntry.Problem"), "「ポチ.gif」が見つかりません。ゲームフォルダ（" + shown + "）に置いて下さい。");

    // Under the home folder the path starts with "~".
    const char* home = std::getenv("HOME");
    const std::string oldHome = home ? home : "";
    ::setenv("HOME", t.player.path().parent_path().c_str(), 1);
    t.run("click PictureEntry.Command2");
    t.run("click BringUp.MFace");
    const std::string underHome = t.get("get PictureEntry.Label1");
    if (home) ::setenv("HOME", oldHome.c_str(), 1);
    else ::unsetenv("HOME");
    EXPECT_NE(underHome.find("ゲームフォルダ（~/" + t.player.path().filename().string() + "）"), std::string::npos) << underHome;
}

TEST(FolderAsShown, HomeIsTildeAndALongPathKeepsItsLastFolders) {
    const std::string deep = "/srv/" + std::string(30, 'x') + "/saves/kestrava";
    const struct {
        std::string folder;
        std::string home;
        std::string shown;
    } cases[] = {
        {"/home/ann/.local/share/kestrava", "/home/ann", "~/.local/share/kestrava"},
        {"/home/ann/.local/share/kestrava/", "/home/ann/", "~/.local/share/kestrava"},
        {"/home/ann", "/home/ann", "~"},
        {"/home/anne/kestrava", "/home/ann", "/home/anne/kestrava"},
        {"/srv/games/kestrava", "/home/ann", "/srv/games/kestrava"},
        {"/srv/games/kestrava", "", "/srv/games/kestrava"},
        {"/srv/games/kestrava", "/", "/srv/games/kestrava"},
        {"/home/ann/ゲーム/けすとらば", "/home/ann", "~/ゲーム/けすとらば"},
        {deep, "/home/ann", "…/saves/kestrava"},
        {"/home/ann/" + std::string(50, 'y'), "/home/ann", "…/" + std::string(50, 'y')},
    };
    for (const auto& c : cases) EXPECT_EQ(folderAsShown(c.folder, c.home), c.shown) << c.folder;
}

TEST_F(PictureScreen, AReadyPictureOfTheSpeciesBecomesTheMonstersGif) {
    EXPECT_EQ(t.get("get PictureEntry.ReadyKind"), "狼族の絵（1/21）");
    EXPECT_EQ(t.get("get PictureEntry.Ready2.picture"), "gif/ready/Wolf2.gif");
    t.run("click PictureEntry.Ready2");
    expectRegistered();
    EXPECT_EQ(testing::readFile(gifPath()), testing::readFile(testing::dataDir() / "gif/ready/Wolf2.gif"));

    t.run("click BringUp.Save");
    EXPECT_NE(testing::readFile(t.player.path() / "ポチ.kst").find("#TRUE#"), std::string::npos);
}

// A ready picture is read as every picture is: never more than a picture may
// hold. A file past that bound in its place (here a real picture followed by
// a hole of zeros) is refused, and the monster keeps what it had.
TEST_F(PictureScreen, AReadyPictureLargerThanAnyPictureIsRefused) {
    const fs::path ready = t.player.path() / "gif/ready/Wolf2.gif";
    testing::writeFile(ready, testing::readFile(testing::dataDir() / "gif/ready/Wolf2.gif"));
    fs::resize_file(ready, kMaxPictureBytes + 1);
    t.run("click PictureEntry.Ready2");
    EXPECT_EQ(t.get("get PictureEntry.Problem"), "この絵は読みこめませんでした。");
    EXPECT_EQ(t.get("state HasPicture"), "");
    EXPECT_FALSE(fs::exists(gifPath()));
}

// Every species has its page of three pictures, the monster's own first, and
// the pages go round.
TEST_F(PictureScreen, ThePagesGoThroughEverySpecies) {
    for (size_t page = 0; page < kSpecies.size(); ++page) {
        const std::string species(kSpecies[page]);
        EXPECT_EQ(t.get("get PictureEntry.ReadyKind"), species + "の絵（" + std::to_string(page + 1) + "/21）");
        for (const char* box : {"Ready1", "Ready2", "Ready3"}) {
            const auto* shown = dynamic_cast<PictureBox*>(t.game.host.find("PictureEntry")->find(box));
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->picture.width, 61) << species << " " << box;
            EXPECT_EQ(shown->picture.height, 61) << species << " " << box;
        }
        t.run("click PictureEntry.ReadyNext");
    }
    EXPECT_EQ(t.get("get PictureEntry.ReadyKind"), "狼族の絵（1/21）");
    t.run("click PictureEntry.ReadyBack");
    EXPECT_EQ(t.get("get PictureEntry.ReadyKind"), "その他族の絵（21/21）");
    t.run("click PictureEntry.Ready3");
    EXPECT_EQ(testing::readFile(gifPath()), testing::readFile(testing::dataDir() / "gif/ready/Other3.gif"));
}

// 400 x 300 fits as 61 x 46 in the middle: seven clear rows above and eight
// below, red on the left, blue on the right, and the clear corner of the
// picture stays clear.
TEST_F(PictureScreen, AWidePngIsFittedWithAClearMargin) {
    import("写真.png", testing::makePng(400, 300, [](int x, int y) { return x < 40 && y < 30 ? kClear : x < 200 ? kRed : kBlue; }));
    expectRegistered();
    const Picture p = monsterGif();
    for (int x = 0; x < 61; ++x) {
        EXPECT_TRUE(clear(p.at(x, 6))) << x;
        EXPECT_FALSE(clear(p.at(x, 7)) && x >= 6) << x;
        EXPECT_FALSE(clear(p.at(x, 52))) << x;
        EXPECT_TRUE(clear(p.at(x, 53))) << x;
    }
    EXPECT_TRUE(clear(p.at(1, 8)));
    EXPECT_GT(red(p.at(20, 30)), 200);
    EXPECT_LT(blue(p.at(20, 30)), 60);
    EXPECT_GT(blue(p.at(45, 30)), 200);
    EXPECT_LT(red(p.at(45, 30)), 60);
}

// Thin stripes average out to grey, as area averaging makes them (nearest
// neighbour would keep black or white); pixels less than half opaque become
// clear, the others solid.
TEST_F(PictureScreen, ScalingAveragesAndHalfOpacitySplitsClearFromSolid) {
    import("stripes.png", testing::makePng(244, 244, [](int x, int y) {
        const std::uint32_t alpha = y < 122 ? 0xFFu : x < 122 ? 0x70u : 0x90u;
        return alpha << 24 | ((x % 2) ? 0xFFFFFFu : 0x000000u);
    }));
    expectRegistered();
    const Picture p = monsterGif();
    for (int x = 0; x < 61; ++x) {
        EXPECT_NEAR(red(p.at(x, 10)), 128, 12) << x;
        EXPECT_NEAR(green(p.at(x, 10)), 128, 12) << x;
    }
    EXPECT_TRUE(clear(p.at(10, 50)));
    EXPECT_FALSE(clear(p.at(50, 50)));
}

// A picture of more colours than a GIF holds keeps them closely: the palette
// follows the picture's own colours.
TEST_F(PictureScreen, APictureOfThousandsOfColoursKeepsThemClosely) {
    const auto colourAt = [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x * 4) << 16 | static_cast<std::uint32_t>(y * 4) << 8 | 0x80u; };
    import("虹.png", testing::makePng(61, 61, colourAt));
    expectRegistered();
    const Picture p = monsterGif();
    int worst = 0;
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 61; ++x) {
            const std::uint32_t want = colourAt(x, y), got = p.at(x, y);
            worst = std::max({worst, std::abs(red(got) - red(want)), std::abs(green(got) - green(want)), std::abs(blue(got) - blue(want))});
        }
    EXPECT_LE(worst, 24);
}

struct OtherKind {
    const char* file;
    std::string (*make)(int, int, const testing::PixelAt&);
};

TEST_F(PictureScreen, JpegAndBmpFilesImportToo) {
    const OtherKind kinds[] = {{"絵.jpg", testing::makeJpeg}, {"絵.bmp", testing::makeBmp24}, {"paletted.bmp", testing::makeBmp8}};
    for (const OtherKind& kind : kinds) {
        SCOPED_TRACE(kind.file);
        std::filesystem::remove(gifPath());
        // Taller than wide, red above and blue below.
        import(kind.file, kind.make(90, 120, [](int, int y) { return y < 60 ? kRed : kBlue; }));
        expectRegistered();
        const Picture p = monsterGif();
        EXPECT_TRUE(clear(p.at(2, 30))) << "a clear margin on the left";
        EXPECT_GT(red(p.at(30, 10)), 180);
        EXPECT_GT(blue(p.at(30, 50)), 180);
        t.run("click BringUp.MFace");
    }
}

TEST_F(PictureScreen, AFileThatIsNoPictureChangesNothing) {
    import("メモ.png", "これは画像ではありません\n");
    expectRefused();
    EXPECT_EQ(t.get("state HasPicture"), "");
    EXPECT_FALSE(std::filesystem::exists(gifPath()));

    t.run("type PictureEntry.ImportPath " + (pictures.path() / "ない.png").string());
    t.run("click PictureEntry.ImportButton");
    expectRefused();
    EXPECT_FALSE(std::filesystem::exists(gifPath()));
}

TEST_F(PictureScreen, AFailedImportKeepsThePictureTheMonsterHas) {
    t.run("click PictureEntry.Ready1");
    const std::string before = testing::readFile(gifPath());
    t.run("click BringUp.MFace");
    const std::string png = testing::makePng(64, 64, [](int, int) { return kRed; });
    import("切れた.png", png.substr(0, png.size() / 2));
    expectRefused();
    EXPECT_EQ(testing::readFile(gifPath()), before);
    EXPECT_EQ(t.get("state HasPicture"), "#TRUE#");
    EXPECT_EQ(t.get("state MonsterPicture"), "ポチ.gif");
}

// Files made to cost the reader memory or time, cut ones and an empty one
// are refused before their pixels are decoded, with what the screen says of
// any file it cannot read; a GIF among them is refused as the monster's own
// picture ("読みこむ") too.
TEST_F(PictureScreen, HostileAndBrokenPicturesAreRefused) {
    const auto flat = [](int, int) { return kRed; };
    const std::string png = testing::makePng(64, 64, flat), jpeg = testing::makeJpeg(64, 64, flat), bmp = testing::makeBmp24(64, 64, flat);
    const std::string gif = testing::makeGifOfFrames(64, 64, {{64, 64}});
    std::vector<testing::FrameSize> manyFrames(2000, {8, 8});
    manyFrames.push_back({40'000, 1});
    struct Hostile {
        const char* file;
        std::string bytes;
    };
    const Hostile cases[] = {
        // A 1 x 1 screen whose frame is wider than any picture may be.
        {"frame-bomb.gif", testing::makeGifOfFrames(1, 1, {{40'000, 1}})},
        {"frame-bomb-area.gif", testing::makeGifOfFrames(1, 1, {{7'100, 7'100}})},
        // Only the last of many frames is too large.
        {"many-frames.gif", testing::makeGifOfFrames(8, 8, manyFrames)},
        {"scan-bomb.jpg", testing::makeJpegRepeatingItsLastScan(64, 64, 150)},
        // Few scans, each dear to read: together seconds of work.
        {"dear-scans.jpg", testing::makeJpegRepeatingItsLastScan({.width = 4'000, .height = 4'000, .repeats = 30, .noise = true})},
        {"huge.gif", testing::makeGifOfFrames(40'000, 1, {{1, 1}})},
        {"huge.png", testing::makePng(40'000, 1, flat)},
        {"huge.jpg", testing::makeJpeg(40'000, 1, flat)},
        {"huge.bmp", testing::makeBmp24(40'000, 1, flat)},
        {"cut.gif", gif.substr(0, gif.size() / 2)},
        {"cut.png", png.substr(0, png.size() / 2)},
        // A JPEG cut inside its pixels still gives a picture; cut before them it cannot.
        {"cut.jpg", jpeg.substr(0, jpeg.find("\xFF\xDA"))},
        {"cut.bmp", bmp.substr(0, bmp.size() / 2)},
        {"empty.png", ""},
    };
    for (const Hostile& hostile : cases) {
        SCOPED_TRACE(hostile.file);
        // Each case on a screen opened afresh, from a monster without a picture.
        if (t.game.host.find("PictureEntry")) t.run("click PictureEntry.Command2");
        std::filesystem::remove(gifPath());
        t.run("click BringUp.MFace");
        ASSERT_EQ(t.get("get PictureEntry.Problem.visible"), "0");
        import(hostile.file, hostile.bytes);
        expectRefused();
        EXPECT_EQ(t.get("state HasPicture"), "#FALSE#");
        EXPECT_FALSE(std::filesystem::exists(gifPath()));
        if (std::string_view(hostile.file).ends_with(".gif")) {
            testing::writeFile(gifPath(), hostile.bytes);
            t.run("click PictureEntry.Command1");
            EXPECT_NE(t.get("get PictureEntry.Problem").find("GIF画像として読みこめませんでした"), std::string::npos);
            EXPECT_EQ(t.get("state HasPicture"), "#FALSE#");
        }
    }
    // The same kinds of file, of an ordinary size, are taken.
    t.run("click PictureEntry.Command2");
    t.run("click BringUp.MFace");
    import("ok.gif", testing::makeGifOfFrames(64, 64, std::vector<testing::FrameSize>(50, {64, 64})));
    expectRegistered();
}

TEST_F(PictureScreen, AnEmptyPathAsksForOne) {
    t.run("click PictureEntry.ImportButton");
    EXPECT_EQ(t.get("get PictureEntry.Problem"), "画像ファイルの場所を入れて下さい。");
    EXPECT_FALSE(std::filesystem::exists(gifPath()));
}

TEST_F(PictureScreen, WithoutAnImporterOnlyTheReadyPicturesAreOffered) {
    t.run("click PictureEntry.Command2");
    t.game.importer = nullptr;
    t.run("click BringUp.MFace");
    EXPECT_EQ(t.get("get PictureEntry.ImportButton.visible"), "0");
    EXPECT_EQ(t.get("get PictureEntry.ImportPath.visible"), "0");
    EXPECT_NE(t.status("click PictureEntry.ImportButton"), "ok");
    t.run("click PictureEntry.Ready1");
    EXPECT_EQ(t.get("state HasPicture"), "#TRUE#");
}

// A disk that takes no more bytes once it is full.
class FillingDisk : public PosixFileCalls {
public:
    bool full = false;
    ssize_t write(int fd, const void* bytes, size_t count) override {
        if (!full) return PosixFileCalls::write(fd, bytes, count);
        errno = ENOSPC;
        return -1;
    }
};

TEST(PictureScreenOnAFullDisk, TheMonsterKeepsThePictureItHas) {
    FillingDisk disk;
    TestGame t(true, disk);
    t.createMonster("ポチ", "竜族", "0.5 0.5 0.5 0.5 0.5 0.5 0.9");
    t.run("click BringUp.MFace");
    t.run("click PictureEntry.Ready1");
    const auto gif = t.player.path() / "ポチ.gif";
    const std::string before = testing::readFile(gif);
    t.run("click BringUp.MFace");
    disk.full = true;
    t.run("click PictureEntry.Ready3");
    EXPECT_EQ(t.get("get PictureEntry.Problem"), "「ポチ.gif」を書きこめませんでした。今の画像はそのままです。");
    EXPECT_EQ(testing::readFile(gif), before);
    EXPECT_FALSE(testing::holdsTemporaryFiles(t.player.path()));
    EXPECT_EQ(t.get("state HasPicture"), "#TRUE#");
    EXPECT_EQ(t.game.state.MonsterPicture.source, "ポチ.gif");
}

}  // namespace
}  // namespace kestrava
