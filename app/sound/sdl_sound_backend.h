// The desktop's sound backend: SDL2_mixer. MIDI files play as music through
// FluidSynth and a General MIDI sound font; WAV files play as chunks on a
// mixer channel. Each open alias holds one loaded object.
//
// MIDI, and with it the sound font, is readied the first time a MIDI file is
// opened: a game that plays only sound effects, or nothing yet, does not
// load the font.
//
// If no audio device can be opened (no sound card), the mixer runs on SDL's
// silent "dummy" driver instead: files still load (so open still tells a
// playable file from a broken one) and nothing is heard.
//
// SDL_mixer keeps global state, so only one backend may exist at a time.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "media/sound.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace kestrava {

class SdlSoundBackend : public SoundBackend {
public:
    // Readies the mixer for MIDI files with the given sound font ("" when
    // none is installed).
    using MidiStart = std::function<void(const std::string& soundFont)>;

    // Starts the mixer; startMidi runs once, when the first MIDI file opens.
    explicit SdlSoundBackend(MidiStart startMidi = &SdlSoundBackend::startMidi);
    ~SdlSoundBackend() override;
    SdlSoundBackend(const SdlSoundBackend&) = delete;
    SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

    // Loads a MIDI file as music or a ".wav" file as a chunk. False, and no
    // change, when the alias is already open or the file is not audio.
    bool open(const std::string& alias, const std::string& path) override;
    // Plays once from the start (music replaces any music playing).
    void play(const std::string& alias) override;
    void stop(const std::string& alias) override;
    void close(const std::string& alias) override;

    // Whether the mixer runs on a real audio device (SDL_AUDIODRIVER=disk
    // counts as one; the silent fallback does not).
    bool audible() const { return audible_; }
    // Whether the mixer could be started at all.
    bool ready() const { return ready_; }
    // The SDL audio driver in use ("pulseaudio", "disk", "dummy"), or "".
    std::string driver() const;
    // The General MIDI sound font given to FluidSynth, or "" when none of
    // the known ones is installed.
    const std::string& soundFont() const { return soundFont_; }

    bool isOpen(const std::string& alias) const { return loaded_.count(alias) != 0; }
    bool isPlaying(const std::string& alias) const;

    // The first existing file of the list, if any.
    static std::optional<std::string> firstExisting(const std::vector<std::string>& paths);
    // The sound fonts looked for, best first.
    static const std::vector<std::string>& soundFontCandidates();
    // SDL_mixer's MIDI decoder, given the sound font.
    static void startMidi(const std::string& soundFont);

private:
    struct Loaded {
        _Mix_Music* music = nullptr;
        Mix_Chunk* chunk = nullptr;
        int channel = -1;  // the channel the chunk last played on
    };

    bool startMixer();
    void release(Loaded& item);

    std::map<std::string, Loaded> loaded_;
    std::string playingMusic_;  // the alias whose music was last started
    std::string soundFont_;
    MidiStart startMidi_;  // emptied once it has run
    bool ready_ = false;
    bool audible_ = false;
};

}  // namespace kestrava
