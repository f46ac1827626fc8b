/*
 * Plays sound files through SDL_mixer, each known by the alias it was opened under. The
 * constructor starts the mixer, on a silent device if need be; if that fails too, open() refuses
 * everything and the other calls find no alias to act on. WAV files become chunks that can sound
 * side by side on channels, while any other file is loaded as music and shares the mixer's single
 * music stream. playingMusic_ therefore records which alias last started that stream.
 */
#include "sdl_sound_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kestrava {

namespace {

// A standard MIDI file must be whole: its header, then as many complete
// track chunks as the header says. The MIDI decoder accepts a file cut short
// and plays silence, so this is checked before handing it over.
bool isWholeMidi(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reads four bytes, highest first, so 00 00 00 06 gives 6. The casts stop bytes from 0x80 up
    // being sign-extended where char is signed. The caller must make sure that at + 3 is inside
    // the file.
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) | (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) | static_cast<uint8_t>(bytes[at + 3]);
    };
    // The size test comes first because it keeps the header reads in bounds. A file that cannot be
    // read leaves bytes empty and fails here as well.
    if (bytes.size() < 14 || bytes.compare(0, 4, "MThd") != 0 || be32(4) != 6) return false;
    const unsigned tracks = (static_cast<uint8_t>(bytes[10]) << 8) | static_cast<uint8_t>(bytes[11]);
    unsigned found = 0;
    size_t at = 14;
    // Chunks of other types are stepped over without being counted. One track of length 4 moves at
    // from 14 to 26, which must then be the exact file size; a 27th byte makes the file fail. The
    // loop condition keeps the subtraction below from wrapping.
    while (at + 8 <= bytes.size()) {
        const size_t length = be32(at + 4);
        if (length > bytes.size() - at - 8) return false;
        if (bytes.compare(at, 4, "MTrk") == 0) ++found;
        at += 8 + length;
    }
    return tracks > 0 && found == tracks && at == bytes.size();
}

std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

bool isMidi(const std::string& path) { return lowerExtension(path) == ".mid" || lowerExtension(path) == ".midi"; }
bool isWave(const std::string& path) { return lowerExtension(path) == ".wav"; }

bool openAudio() {
    // SDL would otherwise turn SIGINT and SIGTERM into quit events that no
    // one reads, and the program could not be stopped.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) == 0) return true;
    // Undoes the initialisation, so that a second attempt can start the subsystem again with
    // another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

const std::vector<std::string>& SdlSoundBackend::soundFontCandidates() {
    static const std::vector<std::string> fonts = {
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2",
    };
    return fonts;
}

// The order of the list is the order of preference. With the error code, a path that cannot be
// examined counts as absent instead of throwing.
std::optional<std::string> SdlSoundBackend::firstExisting(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

void SdlSoundBackend::startMidi(const std::string& soundFont) {
    Mix_Init(MIX_INIT_MID);
    if (!soundFont.empty()) Mix_SetSoundFonts(soundFont.c_str());
}

SdlSoundBackend::SdlSoundBackend(MidiStart startMidi) : startMidi_(std::move(startMidi)) {
    // Without a font soundFont_ stays empty, and startMidi then leaves the mixer's own setting
    // alone.
    if (auto font = firstExisting(soundFontCandidates())) soundFont_ = *font;
    ready_ = startMixer();
}

SdlSoundBackend::~SdlSoundBackend() {
    // Music and chunks are freed while the mixer is still open, before the device they may be
    // playing on is closed.
    for (auto& [alias, item] : loaded_) release(item);
    loaded_.clear();
    if (ready_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mix_Quit();
}

bool SdlSoundBackend::startMixer() {
    if (openAudio()) {
        // The first attempt can land on the dummy driver too, for example when the environment
        // asks for it, so success alone does not mean audible.
        audible_ = std::string(SDL_GetCurrentAudioDriver()) != "dummy";
        return true;
    }
    // No sound card: a silent device still lets files load and play.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = openAudio();
    // Drops the override again, so the forced driver holds for this one attempt.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

std::string SdlSoundBackend::driver() const {
    const char* name = ready_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

bool SdlSoundBackend::open(const std::string& alias, const std::string& path) {
    // An alias in use is refused: emplace would keep the old entry, and the newly loaded sound
    // would have no owner.
    if (!ready_ || loaded_.count(alias)) return false;
    Loaded item;
    if (isMidi(path)) {
        if (!isWholeMidi(path)) return false;
        // MIDI support starts with the first whole MIDI file, before it is loaded, so that the
        // font is already set. Clearing the function makes this happen once.
        if (startMidi_) {
            startMidi_(soundFont_);
            startMidi_ = nullptr;
        }
    }
    if (isWave(path)) item.chunk = Mix_LoadWAV(path.c_str());
    else item.music = Mix_LoadMUS(path.c_str());
    if (!item.chunk && !item.music) return false;
    loaded_.emplace(alias, item);
    return true;
}

void SdlSoundBackend::play(const std::string& alias) {
    auto it = loaded_.find(alias);
    if (it == loaded_.end()) return;
    Loaded& item = it->second;
    if (item.music) {
        // Starting music replaces whatever the stream was playing, so the name moves to this
        // alias.
        if (Mix_PlayMusic(item.music, 0) == 0) playingMusic_ = alias;
        return;
    }
    // Playing again starts the chunk over on its own channel.
    if (item.channel >= 0 && Mix_GetChunk(item.channel) == item.chunk) Mix_HaltChannel(item.channel);
    // -1 asks for any free channel. If none is free the result is -1 as well, which stop() and
    // isPlaying() take as not playing.
    item.channel = Mix_PlayChannel(-1, item.chunk, 0);
}

void SdlSoundBackend::stop(const std::string& alias) {
    auto it = loaded_.find(alias);
    if (it == loaded_.end()) return;
    Loaded& item = it->second;
    if (item.music) {
        // Halting acts on the shared stream, so stopping an alias that does not hold it must leave
        // the other tune running.
        if (playingMusic_ == alias) {
            Mix_HaltMusic();
            playingMusic_.clear();
        }
        return;
    }
    // Once a chunk has ended, its channel may have been given to another alias; comparing the
    // chunk avoids cutting that one off.
    if (item.channel >= 0 && Mix_GetChunk(item.channel) == item.chunk) Mix_HaltChannel(item.channel);
    item.channel = -1;
}

void SdlSoundBackend::close(const std::string& alias) {
    auto it = loaded_.find(alias);
    if (it == loaded_.end()) return;
    // Otherwise a file opened later under the same alias would pass for the current music before
    // it was played.
    if (playingMusic_ == alias) playingMusic_.clear();
    release(it->second);
    loaded_.erase(it);
}

void SdlSoundBackend::release(Loaded& item) {
    if (item.music) {
        Mix_FreeMusic(item.music);  // halts it first if it plays
        item.music = nullptr;
    }
    if (item.chunk) {
        Mix_FreeChunk(item.chunk);  // halts every channel playing it
        item.chunk = nullptr;
    }
}

bool SdlSoundBackend::isPlaying(const std::string& alias) const {
    auto it = loaded_.find(alias);
    if (it == loaded_.end()) return false;
    const Loaded& item = it->second;
    // The name stays set after a tune ends by itself, so the mixer is asked too.
    if (item.music) return playingMusic_ == alias && Mix_PlayingMusic() != 0;
    // Mix_GetChunk still reports the last chunk of an idle channel, so both tests are needed.
    return item.channel >= 0 && Mix_Playing(item.channel) != 0 && Mix_GetChunk(item.channel) == item.chunk;
}

}  // namespace kestrava
