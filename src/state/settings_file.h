// The settings file "Config.ksc": three lines of the record format.
//   1: AutoDay, AutoDayInterval, StopOnVisitor
//   2: BgmOn, AutoBattleInterval, SoundOn
//   3: ExtrasUnlocked (#TRUE#, or nothing while the extras are locked)
#pragma once

#include "state/result.h"

namespace kestrava {

struct GameState;
class GameFolder;

inline constexpr const char* kSettingsFile = "Config.ksc";
// What the settings screen shows for an interval it does not offer: 5秒 for
// the days, ふつう for the battles.
inline constexpr long long kFallbackDayInterval = 5000;
inline constexpr long long kFallbackBattleInterval = 750;

// The settings of a first start, before any were chosen: no automatic days,
// five seconds between them, stop for visitors; battles at ふつう with their
// music and effects, so that the first battle is heard and readable; extras
// locked.
void applyDefaultSettings(GameState& state);

// Reads the seven settings. A missing or unreadable file gives the defaults
// (and says why); the file is taken whole or not at all. An interval no timer
// can run reads as the fallback above.
Status readSettings(GameState& state, const GameFolder& folder);
Status writeSettings(const GameState& state, const GameFolder& folder);

}  // namespace kestrava
