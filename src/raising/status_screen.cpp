/*
 * Copies the monster's values from the game state into the labels each time the screen opens, and
 * writes nothing back.
 */
#include "raising/status_screen.h"

#include "game.h"

namespace kestrava {

DBug::DBug(Game& g) : Screen(g, "DBug", "ステータス", 310, 380) {
    for (Label* value : {&EName, &EKind, &HP, &AP, &DP, &PP, &SP, &IP, &RN, &ECondition, &FG, &FGFG, &TI}) value->bold = true;
    Command1.onClick = [this] { game.handOver(name(), "BringUp"); };
    cancelButton = &Command1;
}

void DBug::opening() {
    const GameState& s = state;
    EName.caption = s.MonsterName.str();
    EKind.caption = s.Kind.str();
    // Shows the stamina scaled by rank and cut to a whole number, not CurHP: stamina 25 gives 25
    // at rank 1 and 37 (from 37.5) at rank 2.
    HP.caption = formatNumber(static_cast<double>(Int(s.Stamina * (static_cast<double>(s.Rank) + 1) / 2)));
    AP.caption = toText(s.Attack);
    DP.caption = toText(s.Defense);
    PP.caption = toText(s.Speed);
    SP.caption = toText(s.Spirit);
    IP.caption = toText(s.Intellect);
    RN.caption = toText(s.Rank);
    ECondition.caption = s.Condition.str();
    FG.caption = toText(s.Growth);
    // The six values run together without a separator, so only their order tells them apart.
    FGFG.caption = toText(s.TrainStamina) + toText(s.TrainAttack) + toText(s.TrainDefense) + toText(s.TrainSpeed) +
                   toText(s.TrainSpirit) + toText(s.TrainIntellect);
    TI.caption = toText(s.Fatigue);
}

}  // namespace kestrava
