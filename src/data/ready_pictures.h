// The ready pictures a player can give a monster: three for each species,
// generated with the other pictures as gif/ready/<Stem><n>.gif.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/monster_kinds.h"

namespace kestrava {

inline constexpr int kReadyPicturesPerSpecies = 3;

// The file stem of each species' ready pictures, in the order of kSpecies.
inline constexpr std::array<std::string_view, kSpecies.size()> kReadyPictureStems = {
    "Wolf",  "Demihuman", "Bird",       "Reptile",  "Fish",   "Fishman", "Demifish", "Demibird", "Fairy",  "Insect", "Shell",
    "Dinosaur", "Superhuman", "Aberrant", "Amorph", "Spirit", "Machine", "Doll",     "Demon",    "Dragon", "Other",
};

// The game path of the n-th (0-based) ready picture of the species at `kind`
// in kSpecies.
inline std::string readyPicturePath(size_t kind, int n) {
    return "gif/ready/" + std::string(kReadyPictureStems[kind]) + std::to_string(n + 1) + ".gif";
}

}  // namespace kestrava
