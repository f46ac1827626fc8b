// The one function the sound module exports, by an unmangled name: it makes
// the module's backend into *out.
#pragma once

#include <memory>

#include "media/sound.h"

namespace kestrava {

using MakeSoundBackend = void(std::unique_ptr<SoundBackend>* out);
inline constexpr const char* kMakeSoundBackend = "kestrava_make_sound_backend";

}  // namespace kestrava

extern "C" void kestrava_make_sound_backend(std::unique_ptr<kestrava::SoundBackend>* out);
