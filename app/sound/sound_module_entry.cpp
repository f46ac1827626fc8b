/*
 * Fills the caller's pointer with an SDL backend, default MIDI start included.
 */
#include "sound_module_entry.h"

#include "sdl_sound_backend.h"

extern "C" void kestrava_make_sound_backend(std::unique_ptr<kestrava::SoundBackend>* out) {
    *out = std::make_unique<kestrava::SdlSoundBackend>();
}
