#include "sound_module.h"

#include <dlfcn.h>

#include <iostream>

#include "sound_module_entry.h"

namespace kestrava {

std::filesystem::path soundModuleFor(const std::filesystem::path& dataDir) {
    return dataDir.parent_path().parent_path() / KESTRAVA_SOUND_MODULE;
}

std::unique_ptr<SoundBackend> loadSoundModule(const std::filesystem::path& module) {
    // The module stays loaded until the process ends: SDL's audio thread and
    // the libraries' exit handlers may still run code of it after the
    // backend is gone.
    void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded) {
        std::cerr << "kestrava: no sound: " << dlerror() << "\n";
        return nullptr;
    }
    auto make = reinterpret_cast<MakeSoundBackend*>(dlsym(loaded, kMakeSoundBackend));
    if (!make) {
        std::cerr << "kestrava: no sound: " << module.string() << " is not the game's sound module\n";
        return nullptr;
    }
    std::unique_ptr<SoundBackend> backend;
    make(&backend);
    return backend;
}

}  // namespace kestrava
