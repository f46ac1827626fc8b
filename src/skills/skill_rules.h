// The skill slots' rules: which slot a received skill goes into, and which
// species cannot learn which nature of skill.
#pragma once

#include <string_view>

namespace kestrava {

struct GameState;

// Puts a received skill into the empty slot of its kind ("近接攻撃" slots 1
// then 2, "間接攻撃" 3 then 4, "防御技" 5, "回避技" 6, "必殺技" 7). A skill is
// never put into a filled slot; with no empty slot, or of another kind, it is
// lost. Returns whether it was received.
bool receiveSkill(GameState& state, std::string_view skillName, std::string_view kind);
// Whether a skill of the kind would be received now: a slot of its kind is empty.
bool hasRoomForSkill(const GameState& state, std::string_view kind);

// The gym's slot kinds 1 to 5 as skill kinds.
std::string_view skillKindOfSlotKind(long long slotKind);

// True when a monster of the species may learn a skill of the nature (a
// player-made skill's nature carries "OR" before it).
bool mayLearnNature(std::string_view species, std::string_view nature);

}  // namespace kestrava
