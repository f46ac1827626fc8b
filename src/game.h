// The game: its one GameState, the host of its screens and the services the
// screens use. Front ends build one, call start(), and then only feed it the
// player's events through host.
#pragma once

#include <string>
#include <string_view>

#include "media/picture.h"
#include "media/picture_cache.h"
#include "media/picture_import.h"
#include "media/sound.h"
#include "skills/skill_files.h"
#include "state/game_state.h"
#include "ui/game_folder.h"
#include "ui/host.h"
#include "ui/services.h"

namespace kestrava {

class Game {
public:
    Game(const GameFolder& folder, Random& random, Sound& sound);

    // Shows the title screen.
    void start();

    // A picture of the picture store (PictureForm), e.g. "Picture8".
    Picture builtinPicture(std::string_view name);
    // A picture file of the game folder, decoded once and shared; a missing
    // or broken file gives the empty picture.
    Picture picture(std::string_view path) const;

    // The hand-over: shows the next screen, then closes the one handing over.
    // A screen the game does not have yet is not handed to.
    void handOver(std::string_view from, std::string_view to);

    GameState state;
    Host host;
    const GameFolder& folder;
    // Every read and write of a skill file by the game goes through these.
    SkillFiles skillFiles;
    Random& random;
    Sound& sound;
    // Turns the player's own picture files into monster pictures; a face
    // without one (not owned) offers only the ready pictures.
    const PictureImporter* importer = nullptr;
    // Every picture file the screens show goes through it.
    mutable PictureCache pictures;
};

}  // namespace kestrava
