// The sound command interpreter, the picture loader and the game folder.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "media/gif.h"
#include "media/picture_cache.h"
#include "media/picture_limits.h"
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

// A backend made on the first open; it counts the makings.
class LateSound : public ::testing::Test {
protected:
    LateSound() { writeFile(data.path() / "Midi/a.mid", "MThd"); }
    LateSoundBackend::Maker counting(bool works) {
        return [this, works]() -> std::unique_ptr<SoundBackend> {
            ++made;
            if (!works) return nullptr;
            auto backend = std::make_unique<RecordingSoundBackend>();
            recorded = backend.get();
            return backend;
        };
    }
    TempDir data, player;
    GameFolder folder{player.path(), data.path()};
    int made = 0;
    RecordingSoundBackend* recorded = nullptr;
};

TEST_F(LateSound, TheBackendIsMadeByTheFirstOpenOnly) {
    LateSoundBackend late(counting(true));
    Sound sound(folder, late);
    for (const char* c : {"play bgm", "stop bgm", "close bgm", "open Midi/missing.mid alias bgm"}) sound.send(c);
    EXPECT_EQ(made, 0) << "nothing to play yet: no sound system started";
    sound.send("open Midi/a.mid alias bgm");
    ASSERT_EQ(made, 1);
    sound.send("play bgm");
    sound.send("close bgm");
    sound.send("open Midi/a.mid alias sounde");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(recorded->actions, (std::vector<std::string>{"open bgm a.mid", "play bgm", "close bgm", "open sounde a.mid"}));
}

TEST_F(LateSound, ABackendThatCannotBeMadeLeavesTheGameSilent) {
    LateSoundBackend late(counting(false));
    Sound sound(folder, late);
    sound.send("open Midi/a.mid alias bgm");
    sound.send("play bgm");
    sound.send("open Midi/a.mid alias bgm");
    EXPECT_EQ(made, 1) << "not tried again";
    EXPECT_EQ(late.made(), nullptr);
    EXPECT_EQ(sound.openFile("bgm"), "");
}

// A giflib encoder that appends what it writes to bytes.
GifFileType* openGifInto(std::string& bytes, int& error) {
    return EGifOpen(&bytes, [](GifFileType* g, const GifByteType* data, int n) {
        static_cast<std::string*>(g->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(n));
        return n;
    }, &error);
}

// A GIF made with giflib over four colours (red, green, blue, black), its
// pixels given as colour indices row by row; `transparent` is the index seen
// through, or -1.
std::string makeGif(int width, int height, const std::vector<GifPixelType>& pixels, int transparent = -1) {
    std::string bytes;
    int error = 0;
    GifFileType* gif = openGifInto(bytes, error);
    GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    if (transparent >= 0) {
        GraphicsControlBlock gcb{0, false, 0, transparent};
        GifByteType ext[4];
        size_t len = EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext);
    }
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    std::vector<GifPixelType> row;
    for (int y = 0; y < height; ++y) {
        row.assign(pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
        EGifPutLine(gif, row.data(), width);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

// A 3 x 2 picture with one transparent pixel.
std::string smallGif() { return makeGif(3, 2, {0, 1, 2, 3, 0, 0}, 3); }

// A picture of one colour.
std::string plainGif(int width, int height, GifPixelType colour) {
    return makeGif(width, height, std::vector<GifPixelType>(static_cast<size_t>(width * height), colour));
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
    EXPECT_FALSE(p->opaque());
    EXPECT_TRUE(decodeGif(plainGif(2, 2, 3), "").value().opaque()) << "black is a colour, not a hole";
}

// An animation as painting programs write one: a comment, the first frame's
// control block, an interlaced first frame that starts inside the screen
// and runs past its edges, and more frames with control blocks of their own.
// The picture is the first frame where it lies, clipped to the screen, its
// transparent index clear; the frames after it change nothing.
TEST(Pictures, TheFirstFrameOfAnAnimationIsThePicture) {
    std::string bytes;
    int error = 0;
    GifFileType* gif = openGifInto(bytes, error);
    EGifSetGifVersion(gif, true);
    GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifPutScreenDesc(gif, 6, 12, 2, 0, map);
    EGifPutComment(gif, "made by hand");
    auto control = [gif](int transparent) {
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 10, transparent};
        GifByteType ext[4];
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(EGifGCBToExtension(&gcb, ext)), ext);
    };
    control(3);
    // 8 x 11 at (2, 3): index (x + y) % 4, every row read in its interlaced pass.
    EGifPutImageDesc(gif, 2, 3, 8, 11, true, nullptr);
    std::vector<GifPixelType> row(8);
    for (int start : {0, 4, 2, 1})
        for (int y = start; y < 11; y += start == 0 || start == 4 ? 8 : start == 2 ? 4 : 2) {
            for (int x = 0; x < 8; ++x) row[static_cast<size_t>(x)] = static_cast<GifPixelType>((x + y) % 4);
            EGifPutLine(gif, row.data(), 8);
        }
    for (int frame = 0; frame < 3; ++frame) {
        control(0);
        EGifPutImageDesc(gif, 0, 0, 6, 12, false, nullptr);
        row.assign(6, 1);
        for (int y = 0; y < 12; ++y) EGifPutLine(gif, row.data(), 6);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);

    auto p = decodeGif(bytes, "gif/anim.gif");
    ASSERT_TRUE(p) << p.error();
    EXPECT_EQ(p->width, 6);
    EXPECT_EQ(p->height, 12);
    EXPECT_FALSE(p->opaque());
    const std::uint32_t colourOf[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x00000000u};
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inFrame = x >= 2 && y >= 3;
            EXPECT_EQ(p->at(x, y), inFrame ? colourOf[(x - 2 + y - 3) % 4] : 0u) << x << "," << y;
        }
}

// A decoded picture knows its size and whether it is opaque at once, and
// makes its pixels when they are first asked for, once for all its copies.
TEST(Pictures, PixelsAreMadeWhenFirstAskedFor) {
    const Picture p = decodeGif(smallGif(), "gif/x.gif").value();
    const Picture copy = p;
    ASSERT_TRUE(p.data);
    EXPECT_FALSE(p.data->made());
    EXPECT_FALSE(p.isEmpty());
    EXPECT_EQ(p.data->count(), 6u);
    EXPECT_FALSE(p.opaque());
    EXPECT_FALSE(p.data->made()) << "size and opacity need no pixels";
    EXPECT_EQ(copy.at(1, 0), 0xFF00FF00u);
    EXPECT_TRUE(p.data->made());
    EXPECT_EQ(&p.pixels(), &copy.pixels()) << "made once for every copy";
    EXPECT_TRUE(Picture::of("", 1, 1, {0xFF000000u}).data->made());
}

TEST(Pictures, MissingOrBrokenFilesFailVisibly) {
    TempDir data, player;
    std::string gif = smallGif();
    writeFile(data.path() / "gif/cut.gif", gif.substr(0, gif.size() / 2));
    writeFile(data.path() / "gif/text.gif", "not a picture");
    writeFile(data.path() / "gif/good.gif", gif);
    GameFolder folder(player.path(), data.path());
    // A file larger than any picture is refused unread (it is sparse: it
    // takes no room on disk).
    writeFile(data.path() / "gif/huge.gif", gif);
    std::filesystem::resize_file(data.path() / "gif/huge.gif", kMaxPictureBytes + 1);
    for (const char* bad : {"gif/missing.gif", "gif/cut.gif", "gif/text.gif", "gif/huge.gif", "../gif/good.gif", "/etc/hostname"}) {
        auto p = loadPicture(folder, bad);
        EXPECT_FALSE(p) << bad;
        EXPECT_FALSE(p.error().empty()) << bad;
    }
    EXPECT_NE(loadPicture(folder, "gif/huge.gif").error().find("too large"), std::string::npos);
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

TEST(Pictures, CopiesShareTheirPixels) {
    auto p = decodeGif(smallGif(), "gif/x.gif");
    ASSERT_TRUE(p);
    const Picture copy = p.value();
    EXPECT_TRUE(copy.sharesPixelsWith(p.value()));
    EXPECT_EQ(copy, p.value());
    const Picture again = decodeGif(smallGif(), "gif/x.gif").value();
    EXPECT_FALSE(again.sharesPixelsWith(copy)) << "two decodes are two blocks";
    EXPECT_EQ(again, copy) << "of equal pixels";
    EXPECT_NE(decodeGif(plainGif(3, 2, 0), "gif/x.gif").value(), copy);
    EXPECT_FALSE(Picture{}.sharesPixelsWith(Picture{})) << "the empty picture has no pixels to share";
    EXPECT_EQ(Picture{}, Picture::of("", 0, 0, {}));
}

// The test's files are written a moment before they are loaded: the caches
// trust a file's stamp at once (no settling time) unless a test says otherwise.
class SharedPictures : public ::testing::Test {
protected:
    SharedPictures() {
        writeFile(data.path() / "gif/a.gif", plainGif(3, 2, 0));
        writeFile(data.path() / "gif/b.gif", plainGif(2, 2, 1));
    }
    static PictureCache cacheOf(size_t budget) { return PictureCache(budget, StampSettling(std::chrono::nanoseconds(0))); }
    TempDir data, player;
    GameFolder folder{player.path(), data.path()};
    PictureCache cache = cacheOf(16u << 20);
};

TEST_F(SharedPictures, AFileIsDecodedOnceAndEveryLoadSharesItsPixels) {
    const Picture first = cache.load(folder, "gif/a.gif").value();
    const Picture second = cache.load(folder, "gif/a.gif").value();
    EXPECT_TRUE(second.sharesPixelsWith(first));
    EXPECT_EQ(second.source, "gif/a.gif");
    EXPECT_EQ(cache.decodes(), 1);
    EXPECT_FALSE(cache.load(folder, "gif/b.gif").value().sharesPixelsWith(first));
    EXPECT_EQ(cache.decodes(), 2);
    EXPECT_EQ(cache.size(), 2u);
}

// The player may put a new picture of the monster in place while the game
// runs: the next load shows it, and pictures already on screen keep theirs.
TEST_F(SharedPictures, AFileChangedOnDiskIsDecodedAgain) {
    const Picture before = cache.load(folder, "gif/a.gif").value();
    ASSERT_EQ(before.at(0, 0), 0xFFFF0000u);
    struct Change {
        const char* what;
        std::function<void()> make;
        std::uint32_t colour;
    };
    const std::vector<Change> changes = {
        {"a player's file over the shipped one", [&] { ASSERT_TRUE(folder.write("gif/a.gif", plainGif(3, 2, 1))); }, 0xFF00FF00u},
        {"the player's file replaced", [&] { ASSERT_TRUE(folder.write("gif/a.gif", plainGif(4, 4, 2))); }, 0xFF0000FFu},
        {"the player's file gone: the shipped one again", [&] { std::filesystem::remove(player.path() / "gif/a.gif"); }, 0xFFFF0000u},
    };
    int decodes = cache.decodes();
    for (const Change& change : changes) {
        change.make();
        const Picture now = cache.load(folder, "gif/a.gif").value();
        EXPECT_EQ(now.at(0, 0), change.colour) << change.what;
        EXPECT_EQ(cache.decodes(), ++decodes) << change.what;
    }
    EXPECT_EQ(before.at(0, 0), 0xFFFF0000u) << "a picture already held keeps its pixels";
    EXPECT_EQ(cache.size(), 1u);
}

// On a file system with one-second stamps a picture rewritten in place, to
// the same size, right after it was decoded keeps its stamp: a picture whose
// last change lies within the settling time of the moment it was decoded is
// decoded again at its next load, until it has settled.
TEST_F(SharedPictures, APictureDecodedBeforeItSettledIsDecodedAgain) {
    struct stat info {};
    ASSERT_EQ(::stat((data.path() / "gif/a.gif").c_str(), &info), 0);
    const long long changed = info.st_ctim.tv_sec * 1'000'000'000LL + info.st_ctim.tv_nsec;
    const long long second = 1'000'000'000;
    long long now = changed + second;  // the clock the cache reads at each load
    PictureCache settling(16u << 20, StampSettling(StampSettling::kSettle, [&] { return now; }));
    ASSERT_TRUE(settling.load(folder, "gif/a.gif"));
    ASSERT_TRUE(settling.load(folder, "gif/a.gif"));
    EXPECT_EQ(settling.decodes(), 2) << "decoded a second after its change: not trusted by its stamp";
    now = changed + 3 * second;
    ASSERT_TRUE(settling.load(folder, "gif/a.gif"));
    EXPECT_EQ(settling.decodes(), 3) << "the last decode was still too close to the change";
    const Picture kept = settling.load(folder, "gif/a.gif").value();
    EXPECT_EQ(settling.decodes(), 3) << "decoded three seconds after its change: kept";
    EXPECT_EQ(kept.at(0, 0), 0xFFFF0000u);
}

TEST_F(SharedPictures, MissingAndBrokenFilesFailAndAreNotKept) {
    ASSERT_TRUE(cache.load(folder, "gif/a.gif"));
    std::filesystem::remove(data.path() / "gif/a.gif");
    EXPECT_FALSE(cache.load(folder, "gif/a.gif")) << "a removed file is not served from memory";
    writeFile(data.path() / "gif/text.gif", "not a picture");
    for (const char* bad : {"gif/missing.gif", "gif/text.gif", "../gif/b.gif"}) EXPECT_FALSE(cache.load(folder, bad)) << bad;
    EXPECT_FALSE(cache.load(folder, "gif/text.gif")) << "nor is a failure remembered";
}

TEST_F(SharedPictures, BeyondItsBudgetTheLeastRecentlyUsedGo) {
    PictureCache small = cacheOf(3 * 2 * 4 + 2 * 2 * 4);  // a.gif and b.gif, and no more
    writeFile(data.path() / "gif/c.gif", plainGif(1, 1, 2));
    small.load(folder, "gif/a.gif");
    small.load(folder, "gif/b.gif");
    small.load(folder, "gif/a.gif");  // now the most recently used
    small.load(folder, "gif/c.gif");  // b.gif goes
    EXPECT_EQ(small.size(), 2u);
    EXPECT_EQ(small.decodes(), 3);
    small.load(folder, "gif/a.gif");
    EXPECT_EQ(small.decodes(), 3) << "a.gif stayed";
    small.load(folder, "gif/b.gif");
    EXPECT_EQ(small.decodes(), 4) << "b.gif was decoded again";

    PictureCache tiny = cacheOf(1);
    tiny.load(folder, "gif/a.gif");
    EXPECT_EQ(tiny.size(), 1u) << "the newest stays, even alone over the budget";
}

TEST(PictureStore, DecodesABoxWhenFirstAskedAndOnlyOnce) {
    testing::TestGame t;
    EXPECT_EQ(t.game.pictures.decodes(), 1) << "the title shows one picture of the store: only it is decoded";
    const Picture battleBack = t.game.builtinPicture("Picture7");
    EXPECT_EQ(t.game.pictures.decodes(), 2);
    EXPECT_TRUE(t.game.builtinPicture("Picture7").sharesPixelsWith(battleBack)) << "each battle shares the one background";
    EXPECT_TRUE(t.game.builtinPicture("Picture6").isEmpty());
    EXPECT_EQ(t.game.pictures.decodes(), 2) << "the empty picture is no file";
    EXPECT_TRUE(t.game.picture("gif/Mon51.gif").sharesPixelsWith(t.game.picture("gif/Mon51.gif")));
    EXPECT_EQ(t.game.pictures.decodes(), 3);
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
