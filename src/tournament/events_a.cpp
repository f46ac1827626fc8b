#include "tournament/events_a.h"

#include "battle/combatant.h"
#include "data/tournament.h"
#include "game.h"

namespace kestrava {

EventsA::EventsA(Game& g) : Screen(g, "EventsA", "6月30日・闘技大会", 352, 316) {
    Picture1.border = true;
    Command1.onClick = [this] { watch(); };
    Command2.onClick = [this] { goHome(); };
    cancelButton = &Command2;
}

void EventsA::opening() {
    state.AwayFromHome = TrueFalse::of(true);
    Picture1.picture = game.builtinPicture("EventsA");
}

void EventsA::watch() {
    const GameState& s = state;
    long long visit = 0;
    if (s.CarolStage == 0 && s.Rank > 4) visit = 17;
    else if (s.SkyPalaceTold == 0 && s.FactStage > 0 && s.ElmStage > 2 && s.CarolStage > 1 && s.Rank > 8) visit = 21;
    // Without the visitor screen the story waits, and the match is watched.
    if (visit != 0 && game.host.knows("ComePerson")) {
        state.VisitorId = visit;
        game.handOver(name(), "ComePerson");
        return;
    }
    watchedMatch();
}

// Neither side is the monster: a fighter of the exhibition table against a
// master fighter, each drawn on its own.
void EventsA::watchedMatch() {
    GameState& s = state;
    s.BattleMusic = 4;
    s.BattleKind = 3;
    s.ARank = 11;
    s.BRank = 11;
    game.random.reseedFromClock();
    s.EnemyPick = Int(5 * game.random.next() + 1);
    fillSideA(s, watchedFighters()[static_cast<size_t>(s.EnemyPick - 1)], 11);
    s.EnemyPick = Int(5 * game.random.next() + 1);
    const MasterFighter& master = masterFighters()[static_cast<size_t>(s.EnemyPick - 1)];
    fillSideB(s, master.row, master.rank);
    setUpWatchedMatch(game);
    game.handOver(name(), "Fighting");
}

void EventsA::goHome() {
    state.AwayFromHome = TrueFalse::of(false);
    game.handOver(name(), "BringUp");
}

}  // namespace kestrava
