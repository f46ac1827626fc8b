#include "tournament/entry_or.h"

#include "game.h"
#include "tournament/grand_prix.h"

namespace kestrava {

EntryOr::EntryOr(Game& g) : Screen(g, "EntryOr", "闘技大会エントリー", 420, 348) {
    Picture1.border = true;
    Label1.bold = true;
    Label1.align = Align::Center;
    Command1.onClick = [this] { enter(); };
    Command2.onClick = [this] { decline(); };
    cancelButton = &Command2;
}

void EntryOr::opening() { Picture1.picture = game.builtinPicture("EntryOr"); }

void EntryOr::enter() {
    GameState& s = state;
    game.random.reseedFromClock();
    seatDraw(s, Int(16 * game.random.next() + 1));
    s.TourRound = 1;
    game.handOver(name(), "GrandPrix");
}

// No further notice today: the main screen takes the day as one on which a
// visit ended.
void EntryOr::decline() {
    state.LastVisitDay = state.DayCount;
    game.handOver(name(), "EventsA");
}

}  // namespace kestrava
