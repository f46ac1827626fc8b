// The desktop's sound backend lives in a module of its own, kestrava-sound.so,
// with SDL2_mixer and the many libraries it pulls in (MIDI synthesis, audio
// servers, decoders). The game loads it the first time it opens a sound
// file, so a start that plays nothing, like the title's, does not pay for
// loading them.
#pragma once

#include <filesystem>
#include <memory>

#include "media/sound.h"

namespace kestrava {

// Where the module is installed, for a game whose shipped data is at dataDir
// (<prefix>/share/kestrava): <prefix>/<libdir>/kestrava/kestrava-sound.so.
std::filesystem::path soundModuleFor(const std::filesystem::path& dataDir);

// Loads the module and makes its backend; null, and why on stderr, when it
// cannot be loaded: the game then plays without sound.
std::unique_ptr<SoundBackend> loadSoundModule(const std::filesystem::path& module);

}  // namespace kestrava
