// The generators of the media tool: each returns finished file bytes or
// pictures, deterministically.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace mediagen {

// Music: standard MIDI files (format 1) of the six themes.
struct MusicFile {
    std::string path;  // relative to the output folder, e.g. "Midi/laughter.mid"
    std::string bytes;
    double seconds = 0;  // playing time
};
std::vector<MusicFile> composeAllMusic();
// Reads a standard MIDI file back and returns its playing time in seconds,
// or a negative number with `why` set when it is malformed.
double midiDuration(const std::string& bytes, std::string& why, int& noteCount, int& drumNotes);

// Sound effects: 16-bit mono PCM WAV files.
struct SoundFile {
    std::string path;
    std::string bytes;
};
std::vector<SoundFile> synthesizeAllSounds();

// Pictures.
struct PictureFile {
    std::string path;     // relative, e.g. "gif/Mon3.gif"
    Image image;
    bool dither = false;  // smooth scenes get a light ordered dither
    std::string caption;  // what it shows, for the contact sheet
};
std::vector<PictureFile> drawAllMonsters();          // gif/Mon0.gif .. gif/Mon78.gif
std::vector<PictureFile> drawAllReadyPictures();     // gif/ready/*.gif
std::vector<PictureFile> drawAllScenes();            // gif/picture/*.gif
std::vector<PictureFile> drawAllBuiltins();          // builtin/*.gif
Image drawContactSheet(const std::vector<PictureFile>& pictures);

}  // namespace mediagen
