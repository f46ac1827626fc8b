// Plays a prepared battle to its end without a window or a player: presses
// "Fight!" and steps the battle until a side has fallen. For tools that play
// many battles (the balance report).
#pragma once

namespace kestrava {

class Game;

// Shows the battle screen (the combatant setup must have run), plays it out
// and returns whether side A won. The finish is not run: the battle screen
// stays open at the moment of the win, for the caller to close.
bool playBattleToTheEnd(Game& game, int maxSteps = 100000);

}  // namespace kestrava
