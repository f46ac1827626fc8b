/*
 * Drives the battle screen's own button handler and step method in a bounded loop.
 */
#include "battle/headless.h"

#include "battle/fighting.h"
#include "game.h"

namespace kestrava {

bool playBattleToTheEnd(Game& game, int maxSteps) {
    bool won = false;
    game.host.dispatch([&] {
        auto* fighting = dynamic_cast<Fighting*>(game.host.show("Fighting"));
        if (!fighting) return;
        fighting->Command1.onClick();
        for (int i = 0; i < maxSteps && game.state.BattlePhase != 10; ++i) fighting->step();
        // A battle cut off by maxSteps short of phase 10 counts as not won.
        won = game.state.BattleWon == 1 && game.state.BattlePhase == 10;
    });
    return won;
}

}  // namespace kestrava
