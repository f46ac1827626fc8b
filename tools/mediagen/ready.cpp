// The ready pictures a player can give a monster: three for each of the 21
// species of the new-monster screen, gif/ready/<Stem><n>.gif, drawn by the
// monster generator in looks of their own (the check proves that none is
// close to an opponent's picture).
#include "media.h"
#include "monsters.h"

namespace mediagen {
namespace {

// One row entry of the table below: a caption paired with the look it describes. Both are filled
// by position from nested braces in kReady, so swapping or inserting a member here means rewriting
// every row of the table.
struct Ready {
    // Caption text, passed on with the finished picture and not used in drawing. Changing a look's
    // colours or features therefore leaves the caption as it was, and the two have to be edited
    // together.
    const char* what;
    // The full recipe given to drawMonster: a body plan, three colours, feature flags joined with
    // |, then one or two numbers. Rows such as the orange carp stop after the first number, so the
    // last value is then whatever Look itself supplies. A 0 in the flag position means no extra
    // features, and it has to be written out because the numbers follow it.
    Look look;
};

// Groups the three looks of one species under a single stem, so that the file names can be built
// from the stem and a position instead of being stored in each entry.
struct Species {
    // It has to be unique in the table: two rows with the same stem would produce the same three
    // paths.
    const char* stem;  // the file stem the game looks the pictures up by
    // The position decides the file number: pictures[0] becomes <Stem>1.gif and pictures[2]
    // becomes <Stem>3.gif, so reordering entries changes which picture a name stands for. The
    // drawing loop reads all three slots without checking, and a row with fewer entries would
    // leave a null caption pointer behind.
    Ready pictures[3];
};

using P = Plan;
// In the order of the species list of the new-monster screen.
const Species kReady[] = {
    {"Wolf", {{"tawny wolf with a mane", {P::Beast, 0xC08A4A, 0xF0E0C0, 0xF0C040, kTail | kSnout | kPointyEars | kMane, 0.95, 0.9}},
              {"sand jackal", {P::Beast, 0xD8B070, 0xF8F0D8, 0x3A2A1A, kTail | kSnout | kPointyEars, 1.0, 0.85}},
              {"dusk fox with a flame tail", {P::Beast, 0xD86A2A, 0xFFF0D8, 0xFFD040, kTail | kFlame | kPointyEars, 0.85, 0.9}}}},
    {"Demihuman", {{"kobold scout with a bow", {P::Humanoid, 0x9A6A4A, 0x4A7A4A, 0xE0D0A0, kSnout | kBow | kSmall, 0.85}},
                   {"orc shaman with a staff", {P::Humanoid, 0x7AA06A, 0x6A3A8A, 0xF0D060, kTusks | kStaff | kRobe, 0.95, 0.9}},
                   {"goblin knight in a helmet", {P::Humanoid, 0x8AB04A, 0x3A4A8A, 0xC0C8D8, kPointyEars | kHelmet | kSword | kSmall, 0.9}}}},
    {"Bird", {{"blue jay", {P::Bird, 0x3A6AD0, 0xF0F4FF, 0x2A2A3A, kCrown, 0.9, 0.9}},
              {"purple finch with spurs", {P::Bird, 0x7A4AB0, 0xF0D0F0, 0xE0A040, kCrown | kSpikes, 0.85, 0.9}},
              {"white owl", {P::Bird, 0xE8E4D8, 0xB0A890, 0xF0B030, 0, 1.1, 0.85}}}},
    {"Reptile", {{"striped gecko", {P::Beast, 0xE0B040, 0x5A8A3A, 0x3A3A3A, kTail | kSnout, 0.8, 0.9}},
                 {"green viper", {P::Serpent, 0x4AB04A, 0xE8E070, 0xE04030, 0, 0.85, 0.8}},
                 {"shell-backed tortoise", {P::Beast, 0x8A7A4A, 0x5A9A5A, 0xE0D0A0, kArmor | kSnout, 0.95, 0.85}}}},
    {"Fish", {{"orange carp", {P::Fish, 0xF08A2A, 0xFFF0D0, 0x2A2A2A, 0, 0.95}},
              {"spined bass", {P::Fish, 0x4A8A7A, 0xC8E8D0, 0xE0E070, kSpikes, 1.0}},
              {"deep-sea angler", {P::Fish, 0x3A3A6A, 0x8A7AC0, 0xF0F080, kHorns, 0.9}}}},
    {"Fishman", {{"merman with a spear", {P::Humanoid, 0x6A4AA0, 0xE0F0F0, 0xF0D060, kFins | kSpear, 0.95, 0.88}},
                 {"frog warrior with claws", {P::Humanoid, 0x6AB03A, 0xF0F0A0, 0xE0E0E0, kFins | kClaws | kBig, 0.95, 0.9}},
                 {"coral diver with a staff", {P::Humanoid, 0xE07A8A, 0x3A7AB0, 0xF0F0FF, kFins | kStaff | kHair, 0.95, 0.85}}}},
    {"Demifish", {{"walking fish", {P::Fish, 0x7A9AB0, 0xF0E8C8, 0x2A2A2A, kClaws, 0.9}},
                  {"flying fish", {P::Fish, 0x5AB0E0, 0xF0F8FF, 0x2A4A8A, kFins, 0.85}},
                  {"horned eel", {P::Serpent, 0xE07A3A, 0xF8E0B0, 0xF0E040, kHorns, 0.8, 0.75}}}},
    {"Demibird", {{"harpy with wings and talons", {P::Humanoid, 0xF0D0B0, 0xB07A4A, 0xE0C060, kFeatherWings | kClaws | kHair, 0.9}},
                  {"crow-masked tengu", {P::Humanoid, 0x2A2A3A, 0xA02A2A, 0xE0E0E0, kFeatherWings | kMask | kStaff, 0.95, 0.9}},
                  {"owl knight", {P::Humanoid, 0xA08A6A, 0x3A5A8A, 0xF0C040, kFeatherWings | kArmor | kHelmet | kSmall, 0.9}}}},
    {"Fairy", {{"fairy of blue flowers", {P::Fairy, 0xF8E0C8, 0x9AC8F8, 0x3A5AB0, kPointyEars, 1.0, 0.85}},
               {"sprite with a wand", {P::Fairy, 0xF0D0B0, 0xF8E070, 0xD05A2A, kStaff, 1.0, 0.92}},
               {"moth fairy", {P::Fairy, 0xE0C8E8, 0xB0A080, 0x6A4A3A, kPointyEars | kStaff, 1.0, 0.78}}}},
    {"Insect", {{"red wasp", {P::Insect, 0xD84A2A, 0xF0E0C0, 0xE0E0A0, 0, 1.0, 0.85}},
                {"golden bee", {P::Insect, 0xF0C030, 0xFFF8E0, 0x3A2A1A, 0, 1.0, 0.75}},
                {"violet hornet", {P::Insect, 0x8A4AC0, 0xE0D8F0, 0xC0F060, 0, 1.0, 0.92}}}},
    {"Shell", {{"red crab", {P::Crab, 0xD0402A, 0xF0C0A0, 0xF0E0A0, 0, 0.95}},
               {"thorny blue crab", {P::Crab, 0x3A6AB0, 0xB0D8F0, 0xF0F0FF, kSpikes, 1.0}},
               {"sand crab", {P::Crab, 0xD8B880, 0xF8F0D8, 0x8A6A3A, 0, 0.8}}}},
    {"Dinosaur", {{"horned dinosaur with a frill", {P::Beast, 0x4A7AB0, 0xE0B060, 0xF0F0E0, kHorns | kTail | kMane, 1.1, 0.88}},
                  {"spined raptor", {P::Beast, 0xB0B040, 0xF0F0C0, 0xE04040, kTail | kSnout | kSpikes | kClaws, 0.95, 0.85}},
                  {"young wyrm without wings", {P::Beast, 0xE0A030, 0xF8F0C0, 0x3A6AC0, kTail | kSpikes | kHorns, 0.85, 0.85}}}},
    {"Superhuman", {{"caped champion", {P::Humanoid, 0xF0C8A0, 0x2A4AC0, 0xF0D040, kCape | kBig | kHair, 1.0, 0.92}},
                    {"masked hero", {P::Humanoid, 0xE8B890, 0xE03030, 0x2A2A2A, kMask | kCape | kClaws, 1.0, 0.85}},
                    {"haloed sage", {P::Humanoid, 0xF0D8C0, 0xF0F0F8, 0xF0D060, kHalo | kRobe | kStaff | kHair, 0.95, 0.9}}}},
    {"Aberrant", {{"green eye with tentacles", {P::Eye, 0x4A9A5A, 0x8AC08A, 0xE05A2A, 0, 0.85, 0.9}},
                  {"spiked orange eye", {P::Eye, 0xD07A2A, 0xF0B060, 0x2A6AC0, kSpikes, 0.8, 0.8}},
                  {"winged white eye", {P::Eye, 0xE0E0E8, 0xA0A0B8, 0x8A2AC0, kBatWings, 0.8, 0.9}}}},
    {"Amorph", {{"green jelly puddle", {P::Puddle, 0x4AB04A, 0xC0F0A0, 0xF0F060, 0, 0.85}},
                {"pink jelly puddle with a crown", {P::Puddle, 0xE07AB0, 0xF8D0E8, 0xF0C040, kCrown, 0.8, 0.9}},
                {"amber ooze with horns", {P::Blob, 0xD09A2A, 0xF8E0A0, 0xF0F0E0, kHorns, 0.85, 0.85}}}},
    {"Spirit", {{"green wisp", {P::Wisp, 0x6AE0A0, 0xD0FFE0, 0xF0FFF0, 0, 1.0, 0.8}},
                {"ember wisp", {P::Wisp, 0xF08A3A, 0xFFE0A0, 0xFFF8E0, 0, 1.0, 0.9}},
                {"violet ghost light", {P::Wisp, 0xA07AE0, 0xE8D8FF, 0xF8F0FF, 0, 1.0, 0.7}}}},
    {"Machine", {{"red guard robot", {P::Machine, 0xB03A2A, 0xE0D0B0, 0xFFE040, 0, 0.9, 0.9}},
                 {"green robot with a cannon", {P::Machine, 0x4A8A4A, 0xD0E0C0, 0x60F0A0, kSpear, 0.85}},
                 {"white knight robot", {P::Machine, 0xE0E4EC, 0x3A5A9A, 0x60C0FF, kSword | kCrown, 0.95, 0.85}}}},
    {"Doll", {{"porcelain doll golem", {P::Golem, 0xF0E8E0, 0xE0B0C0, 0x3A8AE0, 0, 0.9, 0.9}},
              {"bronze clockwork golem", {P::Golem, 0xB0803A, 0xE0C070, 0x40F0C0, kArmor, 0.95, 0.85}},
              {"obsidian puppet with horns", {P::Golem, 0x3A2A4A, 0x6A5A8A, 0xF06A2A, kHorns | kCracks, 0.85, 0.85}}}},
    {"Demon", {{"blue imp", {P::Humanoid, 0x3A6AC0, 0x2A2A3A, 0xF0F040, kHorns | kBatWings | kTail | kSmall, 0.8, 0.9}},
               {"horned knight of shadow", {P::Humanoid, 0x8A2A6A, 0x2A2A3A, 0xE03030, kHorns | kArmor | kSword | kCape, 1.0, 0.85}},
               {"green-skinned warlock", {P::Humanoid, 0x6AA06A, 0x3A2A4A, 0xE060E0, kHorns | kRobe | kStaff | kHair, 0.95, 0.9}}}},
    {"Dragon", {{"green dragon", {P::Dragon, 0x3A9A4A, 0xE0E090, 0xF0F0A0, 0, 0.85, 0.9}},
                {"blue frost dragon", {P::Dragon, 0x5A9AE0, 0xE0F4FF, 0xF0FFFF, kSpikes, 0.9}},
                {"golden dragon breathing fire", {P::Dragon, 0xE0B030, 0xFFF0C0, 0xFF6A2A, kFlame, 0.85, 0.85}}}},
    {"Other", {{"mushroom creature", {P::Blob, 0xE8D8C0, 0xF0F0E8, 0xC03A2A, kCrown, 0.8, 0.9}},
               {"mossy stone idol", {P::Golem, 0x5A8A6A, 0x9AC08A, 0xF0E060, kCracks, 0.8, 0.8}},
               {"paper lantern spirit", {P::Wisp, 0xF0E0A0, 0xE04030, 0xFFFFF0, 0, 1.0, 0.85}}}},
};

}  // namespace

// Walks kReady in table order and returns one PictureFile per look, the three of a species side by
// side. The result for species s (from 0) and look n (from 0) sits at index 3 * s + n. With 21
// rows that makes 63 pictures, freshly drawn on each call.
std::vector<PictureFile> drawAllReadyPictures() {
    std::vector<PictureFile> out;
    // Raised before each use, so the first picture gets 2001 and the last of the 63 gets 2063. The
    // seed follows from the position alone, 2000 + 3 * s + n + 1: the spined bass, with s = 4 and
    // n = 1, gets 2014. A species inserted in the middle shifts the seeds of all later rows, while
    // one appended at the end leaves the existing seeds alone.
    std::uint64_t seed = 2000;
    // The counter lives outside both loops, so its numbering runs on from one species to the next.
    for (const Species& species : kReady)
        for (int n = 0; n < 3; ++n) {
            // A reference is enough here, since kReady is constant and outlives the call.
            const Ready& r = species.pictures[n];
            // The stem is wrapped in std::string because a literal and a plain char pointer cannot
            // be joined with +. The n + 1 turns the zero-based slot into the file number, so the
            // spined bass becomes gif/ready/Fish2.gif. Size 61 is half the 122 used for the KT
            // character's monsters, and false is the same smooth setting those get.
            out.push_back({"gif/ready/" + std::string(species.stem) + std::to_string(n + 1) + ".gif", drawMonster(r.look, 61, ++seed), false, r.what});
        }
    return out;
}

}  // namespace mediagen
