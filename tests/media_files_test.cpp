// The shipped pictures, music and sound effects: every file the game names is
// there, every picture loads through the game's own loader, and every music
// and sound file plays as real, non-silent audio through the desktop's
// SDL2_mixer backend (on SDL's disk audio driver, so no sound card is needed).
#include <gtest/gtest.h>


#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/opening_frames.h"
#include "media/gif.h"
#include "media/picture_form.h"
#include "sdl_sound_backend.h"
#include "sound_module.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;

// The data folder stands in for the player's folder too. GameFolder reads the player's files
// first, so this keeps any other folder from covering a shipped picture.
GameFolder shipped() { return GameFolder(testing::dataDir(), testing::dataDir()); }

TEST(ShippedPictures, EveryMonsterIsA61By61Picture) {
    GameFolder folder = shipped();
    for (int n = 0; n <= 78; ++n) {
        const std::string path = "gif/Mon" + std::to_string(n) + ".gif";
        auto p = loadPicture(folder, path);
        // ASSERT rather than EXPECT: p is dereferenced next, and a failed load has no picture to
        // look at.
        ASSERT_TRUE(p) << p.error();
        EXPECT_EQ(p->width, 61) << path;
        EXPECT_EQ(p->height, 61) << path;
        // Pixels are 0xAARRGGBB, so the shift by 24 leaves the alpha byte; 0 is fully transparent.
        EXPECT_EQ(p->at(0, 0) >> 24, 0u) << path << ": the corner is see-through";
    }
}

TEST(ShippedPictures, EveryPictureLoads) {
    GameFolder folder = shipped();
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(testing::dataDir())) {
        if (entry.path().extension() != ".gif") continue;
        // The loader takes paths relative to the game folder and refuses absolute ones, so the
        // entry's path is cut down first.
        const std::string path = fs::relative(entry.path(), testing::dataDir()).string();
        auto p = loadPicture(folder, path);
        ASSERT_TRUE(p) << p.error();
        ++count;
        // Skipped after it is counted, because a picture without pixels has no first pixel to
        // compare with.
        if (path == "builtin/Picture6.gif") continue;  // the store's empty picture
        // A real picture has more than one colour.
        bool varied = false;
        for (auto px : p->pixels()) varied |= px != p->pixels().front();
        EXPECT_TRUE(varied) << path;
    }
    // The sum is 127, so at least 128 pictures must be found. Without this check an empty or
    // misplaced data folder would pass, as the loop would have nothing to fail on.
    EXPECT_GT(count, 79 + 20 + 28);
}

TEST(ShippedPictures, EveryPlaceHasItsScene) {
    GameFolder folder = shipped();
    for (const char* scene : {"Arena", "Capital", "Castle", "Castlo", "Denburg", "Dragon", "Ending1", "Familia", "Fores", "Gym", "Hell",
                              "Izumi", "Pixy", "Satan", "Sedia", "Ship", "Shop", "Sky", "Tear", "Tod", "Zion"}) {
        auto p = loadPicture(folder, std::string("gif/picture/") + scene + ".gif");
        ASSERT_TRUE(p) << p.error();
        EXPECT_EQ(p->width, 320) << scene;
        EXPECT_EQ(p->height, 240) << scene;
    }
}

TEST(ShippedPictures, TheOpeningsPicturesExist) {
    GameFolder folder = shipped();
    for (const OpeningFrame& f : kOpeningFrames) {
        // A File frame's source is a path in the game folder. A Store frame's source is a bare
        // name, which becomes builtin/<name>.gif. Frames of another kind load nothing here.
        if (f.picture == OpeningFrame::Picture::File) {
            EXPECT_TRUE(loadPicture(folder, f.source)) << f.source;
        }
        if (f.picture == OpeningFrame::Picture::Store) {
            EXPECT_TRUE(loadPicture(folder, "builtin/" + std::string(f.source) + ".gif")) << f.source;
        }
    }
}

// The disk audio driver writes what the mixer plays into a file.
class ShippedSound : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        raw_ = new testing::TempDir();
        // Both variables must be set before the backend is made, since SDL reads them when it
        // opens the audio device. The backend is then shared by the whole suite.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (raw_->path() / "out.raw").c_str(), 1);
        backend_ = new SdlSoundBackend();
    }
    static void TearDownTestSuite() {
        // The backend goes before the folder, because its driver writes to out.raw inside it.
        delete backend_;
        delete raw_;
    }
    // The loudest sample written since the last call, as a fraction of full scale.
    static double loudestSince(size_t& offset) {
        std::string bytes = testing::readFile(raw_->path() / "out.raw");
        double loudest = 0;
        for (size_t i = offset; i + 1 < bytes.size(); i += 2) {
            // Two bytes make one signed 16-bit sample, low byte first: 0x00 0x80 gives 0x8000,
            // which is -32768, or 1.0 of full scale. The casts to uint8_t keep a low byte above
            // 0x7F from sign-extending over the high one.
            auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
            loudest = std::max(loudest, std::abs(sample / 32768.0));
        }
        // The next call starts where this one ended, so sound already measured is not counted for
        // the next file.
        offset = bytes.size();
        return loudest;
    }
    static inline testing::TempDir* raw_ = nullptr;
    static inline SdlSoundBackend* backend_ = nullptr;
};

TEST_F(ShippedSound, EveryFilePlaysAndIsHeard) {
    // Without these three the loop could not judge the files: another driver writes no out.raw,
    // and MIDI needs a sound font to be heard.
    ASSERT_TRUE(backend_->ready());
    ASSERT_EQ(backend_->driver(), "disk");
    ASSERT_FALSE(backend_->soundFont().empty()) << "a General MIDI sound font is installed";
    size_t offset = 0;
    // The result is dropped; the call just moves offset past what the mixer has written since it
    // started.
    loudestSince(offset);
    for (const char* file : {"Midi/laughter.mid", "Midi/snow0.mid", "Midi/groove0.mid", "Midi/folded.mid", "Midi/dancers7.mid",
                             "Midi/ytl.mid", "wave/hissatsu.wav", "wave/Sdamage.wav", "wave/Mdamage.wav", "wave/Ldamage.wav"}) {
        const std::string alias = std::string(file).ends_with(".mid") ? "bgm" : "sounde";
        ASSERT_TRUE(backend_->open(alias, (testing::dataDir() / file).string())) << file;
        backend_->play(alias);
        // Playback runs in real time, so the file needs a while to produce samples. Ten files take
        // about 15 seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        // 0.02 of full scale is about 655 of 32768, so a sample of 656 is enough to count as
        // heard.
        EXPECT_GT(loudestSince(offset), 0.02) << file << " is silent";
        backend_->stop(alias);
        // The alias is freed because the next file of the same kind opens under it.
        backend_->close(alias);
        EXPECT_FALSE(backend_->isOpen(alias));
    }
}

// The sound font is read when the first MIDI file opens, not when the
// mixer starts, nor for a sound effect.
TEST(SoundFont, IsGivenToTheMixerWithTheFirstMidiFileOnly) {
    testing::TempDir raw;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (raw.path() / "out.raw").c_str(), 1);
    std::vector<std::string> started;
    // The callback notes the font and then passes it to the real startMidi, so the MIDI files
    // below can truly open while the calls are counted.
    SdlSoundBackend backend([&](const std::string& font) {
        started.push_back(font);
        SdlSoundBackend::startMidi(font);
    });
    ASSERT_TRUE(backend.ready());
    EXPECT_TRUE(started.empty()) << "not at start";
    ASSERT_TRUE(backend.open("sounde", (testing::dataDir() / "wave/Sdamage.wav").string()));
    EXPECT_TRUE(started.empty()) << "not for a sound effect";
    // The font is handed over only once a MIDI file can be played; a failed open must not use up
    // that first time.
    EXPECT_FALSE(backend.open("bgm", (raw.path() / "missing.mid").string()));
    EXPECT_TRUE(started.empty()) << "not for a MIDI file that cannot play";
    ASSERT_TRUE(backend.open("bgm", (testing::dataDir() / "Midi/laughter.mid").string()));
    EXPECT_EQ(started, std::vector<std::string>{backend.soundFont()});
    backend.close("bgm");
    ASSERT_TRUE(backend.open("bgm", (testing::dataDir() / "Midi/snow0.mid").string()));
    EXPECT_EQ(started.size(), 1u) << "once";
}

// The game's sound backend is a module loaded at run time, found beside the
// data as the install lays both out.
TEST(SoundModule, LoadsFromBesideTheDataAndPlays) {
    // Both paths are brought to one form first, as the same module may be reached through ".." or
    // a link.
    EXPECT_EQ(fs::weakly_canonical(soundModuleFor(testing::dataDir())), fs::weakly_canonical(KESTRAVA_TEST_SOUND_MODULE));
    testing::TempDir raw;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (raw.path() / "out.raw").c_str(), 1);
    std::unique_ptr<SoundBackend> backend = loadSoundModule(soundModuleFor(testing::dataDir()));
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(backend->open("sounde", (testing::dataDir() / "wave/Sdamage.wav").string()));
    EXPECT_FALSE(backend->open("bgm", (raw.path() / "missing.mid").string()));
    backend.reset();
    // The temporary folder holds no module. The loader answers with null instead of throwing, and
    // the game can go on without sound.
    EXPECT_EQ(loadSoundModule(raw.path() / "kestrava-sound.so"), nullptr) << "no module: no sound";
}

TEST_F(ShippedSound, ABrokenFileDoesNotOpen) {
    testing::TempDir dir;
    // Both files begin with the right signature but lack the chunks that must follow, so a check
    // of the first bytes alone would accept them.
    testing::writeFile(dir.path() / "x.mid", "MThd but nothing more");
    testing::writeFile(dir.path() / "y.wav", "RIFF....WAVE");
    EXPECT_FALSE(backend_->open("bgm", (dir.path() / "x.mid").string()));
    EXPECT_FALSE(backend_->open("sounde", (dir.path() / "y.wav").string()));
    EXPECT_FALSE(backend_->open("bgm", (dir.path() / "missing.mid").string()));
    // A failed open must leave the alias free, or the next real piece of music could not use it.
    EXPECT_FALSE(backend_->isOpen("bgm"));
}

}  // namespace
}  // namespace kestrava
