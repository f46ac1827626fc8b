// The battle finish: the tick after a side has fallen. It stops the sounds,
// settles the arena's prize and rank, and returns to where the battle came
// from (BattleKind), carrying the monster's hit points back where that
// origin asks for it.
#include "battle/combatant.h"
#include "battle/fighting.h"
#include "game.h"
#include "raising/day_away.h"

namespace kestrava {

// Where each origin of a battle goes on, win or lose.
enum BattleKindValue : long long {
    ArenaChallenge = 1, Dungeon = 2, WatchedMatch = 3, RivalVisit = 4, Sparring = 5, KingsTrial = 6,
    GrandPrixBout = 7, KTVisit = 8, KTDungeon = 9, KTArena = 10, KTTown = 11, KTFinal = 12,
};

void Fighting::finish() {
    GameState& s = state;
    s.SoundChannelState = 0;
    // A phase of 0 is turned into Choose by step(), so the next battle's first tick only sets the
    // phase.
    s.BattlePhase = 0;
    for (const char* command : {"stop sounde", "close sounde", "stop bgm", "close bgm"}) game.sound.send(command);
    if (s.BattleKind == ArenaChallenge) {
        if (s.BattleWon == 1) {
            // The prize is worked out before the rank changes: winning a next-rank challenge at
            // rank 3 pays 300, then makes the rank 4.
            s.Money += 100 * s.Rank;
            // BRank is the rank side B was filled with. Rank 11 is left alone, since its arena
            // opponents fight at rank 10 and would pull it down.
            if (s.Rank < 11) s.Rank = s.BRank;
        } else {
            s.Money -= 100 * (s.Rank - 1);
        }
    }
    // Timer and clicks are stopped before leaving, or a further step() would take up the fight
    // again.
    Timer1.enabled = false;
    clickToGoOn(false);
    if (s.BattleWon == 1) returnAfterWin();
    else returnAfterLoss();
}

void Fighting::returnAfterWin() {
    GameState& s = state;
    switch (static_cast<long long>(s.BattleKind)) {
    case ArenaChallenge: leaveTo("GoingArena"); return;
    case WatchedMatch: leaveTo("EventsA"); return;
    case RivalVisit: leaveTo("BringUp"); return;
    case Sparring: leaveTo("ItemBox"); return;
    case KingsTrial:
        s.Rank = 11;
        leaveTo("GoingShop");
        return;
    case GrandPrixBout:
        // Round 4 is the last; earlier wins move on to the next round.
        if (s.TourRound == 4) {
            leaveTo("HJuken");
        } else {
            s.TourRound += 1;
            leaveTo("GrandPrix");
        }
        return;
    case Dungeon:
    case KTDungeon:
        // The hit points go back first, because namedOpponentRule() leaves the screen.
        carryHpBack();
        namedOpponentRule();
        return;
    case KTVisit:
    case KTFinal:
        carryHpBack();
        leaveTo("BringUp");
        return;
    case KTArena:
        carryHpBack();
        leaveTo("GoingArena");
        return;
    case KTTown:
        carryHpBack();
        leaveTo("GoingTown");
        return;
    default: return;
    }
}

void Fighting::returnAfterLoss() {
    GameState& s = state;
    switch (static_cast<long long>(s.BattleKind)) {
    case ArenaChallenge: leaveTo("GoingArena"); return;
    case WatchedMatch: leaveTo("EventsA"); return;
    case RivalVisit: leaveTo("BringUp"); return;
    case Sparring: leaveTo("ItemBox"); return;
    case KingsTrial: leaveTo("GoingShop"); return;
    case GrandPrixBout: homeAfterLostBout(); return;
    case Dungeon:
    case KTVisit:
    case KTDungeon:
    case KTArena:
    case KTTown:
    case KTFinal:
        s.DeathCause = "死因:ショック死";
        leaveTo("DeadMonster");
        return;
    default: return;
    }
}

void Fighting::carryHpBack() {
    GameState& s = state;
    // Undoes the scaling of fillSideABase(): at rank 3 the scale is 2, so 151 hit points become
    // 75. The rank must still be the one the battle began with, which holds here because the kinds
    // whose finish changes it do not carry hit points back.
    s.CurHP = static_cast<double>(Int(s.AHP / battleScale(s)));
    // Brings back the small box that showOpponentLarge() hides.
    Picture2.visible = true;
}

void Fighting::namedOpponentRule() {
    GameState& s = state;
    const std::string& name = s.BName.str();
    // The first four names only set a flag and then fall to the last branch, back to GoingDangeon.
    if (name == "カプリース") s.CapriceBeaten = 1;
    if (name == "ドラゴン") s.DragonBeaten = 1;
    if (name == "ゴーレム") s.GolemBeaten = 1;
    if (name == "ダブリス") s.DablisBeaten = 1;
    if (name == "キャプチャー") {
        s.VisitorId = 25;
        leaveTo("ComePerson");
    } else if (name == "スカルプチュア") {
        s.SculptureBeaten = 1;
        leaveTo("GoingTown");
    } else if (name == "サタンキャロル") {
        s.SatanCarolBeaten = 1;
        s.VisitorId = 27;
        leaveTo("ComePerson");
    } else {
        leaveTo("GoingDangeon");
    }
}

void Fighting::homeAfterLostBout() {
    // On false nothing more happens here: the phase stays 0 and the screen is not handed over.
    if (!closeDayAway(game, name())) return;
    state.BattlePhase = 1;
    leaveTo("BringUp");
}

void Fighting::leaveTo(const std::string& screen) { game.handOver(name(), screen); }

}  // namespace kestrava
