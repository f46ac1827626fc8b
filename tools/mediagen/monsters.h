// The monster generator: body plans with parts, element palettes and
// features, drawn as outlined pixel art on a transparent background.
#pragma once

#include <cstdint>
#include <string>

#include "image.h"

namespace mediagen {

enum class Plan { Blob, Puddle, Humanoid, Beast, Bird, Serpent, Dragon, Golem, Eye, Machine, Wisp, Fairy, Insect, Fish, Crab, Dummy };

enum Feature : std::uint32_t {
    kHorns = 1u << 0, kBatWings = 1u << 1, kFeatherWings = 1u << 2, kTail = 1u << 3, kCrown = 1u << 4,
    kClub = 1u << 5, kSword = 1u << 6, kStaff = 1u << 7, kSpear = 1u << 8, kClaws = 1u << 9,
    kArmor = 1u << 10, kRobe = 1u << 11, kPointyEars = 1u << 12, kTusks = 1u << 13, kMask = 1u << 14,
    kHalo = 1u << 15, kFlame = 1u << 16, kSpikes = 1u << 17, kMultiArm = 1u << 18, kHelmet = 1u << 19,
    kHood = 1u << 20, kSnout = 1u << 21, kCape = 1u << 22, kHair = 1u << 23, kFins = 1u << 24,
    kCracks = 1u << 25, kCards = 1u << 26, kMane = 1u << 27, kBig = 1u << 28, kSmall = 1u << 29, kBow = 1u << 30,
};

struct Look {
    Plan plan;
    std::uint32_t body;    // main colour
    std::uint32_t accent;  // belly, clothes or second colour
    std::uint32_t extra;   // eyes, weapon metal, flames
    std::uint32_t features;
    double size;           // 0.7 small .. 1.2 huge
    // The whole figure drawn smaller (< 1) about the middle of the ground
    // line, every plan alike.
    double zoom = 1.0;
};

// Draws a monster on a square canvas of `side` pixels (61 for the game's
// opponents, larger for the picture store's big opponents).
Image drawMonster(const Look& look, int side, std::uint64_t seed);

}  // namespace mediagen
