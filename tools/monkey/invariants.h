// What the game's rules promise about its fields, checked after every step of
// the monkey: each field within the values it may hold, nothing that is not a
// number where a number belongs, and the few promises that hold only at
// certain moments (the main screen open, a day just ended at home).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava {

struct GameState;

// What the monkey knows about the moment of the check.
struct Moment {
    // The main screen is shown and enabled: its opening steps have run on
    // the state as it stands.
    bool mainScreenOpen = false;
    // This step passed a day at home (the daily menu's GO or the day timer).
    bool dayEndedAtHome = false;
    // Whether the skill of that name has its file "Skill/NAME.kss".
    std::function<bool(std::string_view)> skillFileExists;
};

// One broken promise: the rule's name (the field, or the fields, it is about)
// and what was found.
struct Broken {
    std::string rule;
    std::string found;
};

std::vector<Broken> checkInvariants(const GameState& state, const Moment& moment);

}  // namespace kestrava
