#include "tournament/grand_prix.h"

#include <vector>

#include "battle/combatant.h"
#include "data/tournament.h"
#include "game.h"
#include "raising/day_away.h"

namespace kestrava {
namespace {

// Seats 0 to 7 are Bracket1 to Bracket8. Seat p (0 to 3) is the upper name
// of pair p, seat p + 4 its lower name; pairs 0 and 1 form one half.
std::array<const Text*, 8> seats(const GameState& s) {
    return {&s.Bracket1, &s.Bracket2, &s.Bracket3, &s.Bracket4, &s.Bracket5, &s.Bracket6, &s.Bracket7, &s.Bracket8};
}

// Draws 1 to 4 seat the monster in pair 0, 5 to 8 in pair 1, and so on.
int monsterPair(const GameState& s) {
    const long long draw = s.EntryDraw;
    return draw >= 1 && draw <= 16 ? static_cast<int>((draw - 1) / 4) : 0;
}

// The monster's opponent in the match of this round (1 to 4).
std::string opponent(const GameState& s, long long round) {
    const int pair = monsterPair(s);
    if (round == 1) return seats(s)[static_cast<size_t>(pair + 4)]->str();
    if (round == 2) return seats(s)[static_cast<size_t>((pair ^ 1) + 4)]->str();
    if (round == 3) return s.OtherHalfWinner.str();
    return std::string(kChampion);
}

// The seats whose names are out by the time the monster's match of this
// round is next. Outside the monster's pair the lower name beats the upper
// one, and OtherHalfWinner wins the other half.
std::vector<int> seatsOut(const GameState& s, long long round) {
    const int pair = monsterPair(s);
    const int otherHalf[] = {pair < 2 ? 2 : 0, pair < 2 ? 3 : 1};
    std::vector<int> out;
    if (round >= 2) {
        out.push_back(pair + 4);
        for (int p = 0; p < 4; ++p)
            if (p != pair) out.push_back(p);
    }
    if (round >= 3) {
        out.push_back((pair ^ 1) + 4);
        for (int p : otherHalf)
            if (*seats(s)[static_cast<size_t>(p + 4)] != s.OtherHalfWinner) out.push_back(p + 4);
    }
    if (round >= 4)
        for (int p : otherHalf) out.push_back(p + 4);
    return out;
}

// The label of a seat: the pairs run top to bottom, upper name first.
size_t labelIndex(int seat) { return static_cast<size_t>(seat < 4 ? 2 * seat : 2 * (seat - 4) + 1); }

}  // namespace

void seatDraw(GameState& s, long long draw) {
    const GrandPrixDraw& row = grandPrixDraws()[static_cast<size_t>(draw - 1)];
    Text* bracket[] = {&s.Bracket1, &s.Bracket2, &s.Bracket3, &s.Bracket4, &s.Bracket5, &s.Bracket6, &s.Bracket7, &s.Bracket8};
    for (size_t i = 0; i < 8; ++i) *bracket[i] = row.bracket[i].empty() ? s.MonsterName.str() : std::string(row.bracket[i]);
    s.EntryDraw = draw;
    s.OtherHalfWinner = std::string(row.otherHalfWinner);
}

GrandPrix::GrandPrix(Game& g) : Screen(g, "GrandPrix", "　", 400, 376) {
    for (Label* label : seatLabels()) {
        label->foreColor = 0xFFFFFF;
        label->backColor = 0x202838;
        label->bold = true;
        label->align = Align::Center;
    }
    Command1.onClick = [this] { nextMatch(); };
    Command2.onClick = [this] { giveUp(); };
}

std::array<Label*, 8> GrandPrix::seatLabels() { return {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8}; }

void GrandPrix::opening() {
    Picture1.picture = game.builtinPicture("GrandPrix");
    const auto names = seats(state);
    for (int seat = 0; seat < 8; ++seat) seatLabels()[labelIndex(seat)]->caption = names[static_cast<size_t>(seat)]->str();
    clearSeats(state.TourRound);
}

void GrandPrix::clearSeats(long long round) {
    for (int seat : seatsOut(state, round)) seatLabels()[labelIndex(seat)]->caption.clear();
}

// Whoever is out once this match is won leaves the bracket before it starts.
void GrandPrix::nextMatch() {
    const long long round = state.TourRound;
    state.TourOpponent = opponent(state, round);
    if (round <= 3) clearSeats(round + 1);
    Enemie();
}

void GrandPrix::Enemie() {
    GameState& s = state;
    s.BRank = 11;
    s.BattleMusic = 4;
    s.BattleKind = 7;
    const MasterFighter& master = masterFighter(s.TourOpponent.str());
    fillSideB(s, master.row, master.rank);
    // The monster starts with its current hit points as its maximum.
    setUpCombatants(game, true);
    game.handOver(name(), "Fighting");
}

// Giving up closes the day with costs of its own: a cold costs more and
// does not count its days, tiredness costs more, and there is no pneumonia.
void GrandPrix::giveUp() {
    const ConditionRules rules{.coldCost = 10, .coldCountsDays = false, .pneumonia = false, .tiredCosts = {1, 3, 5}};
    if (closeDayAway(game, name(), rules)) game.handOver(name(), "BringUp");
}

}  // namespace kestrava
