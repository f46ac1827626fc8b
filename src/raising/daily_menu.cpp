/*
 * Collects the day's training levels in the game state and passes the day by hand. The options
 * write their levels as they are clicked, so passDay needs no gathering step before it calls
 * passTrainingDay.
 */
#include "raising/daily_menu.h"

#include "game.h"
#include "raising/day_advance.h"

namespace kestrava {

EMenu1::EMenu1(Game& g) : Screen(g, "EMenu1", "一日のメニュー", 372, 280) {
    // Each option sets its activity's level the moment it is clicked.
    const struct {
        Whole GameState::*field;
        OptionButton *hard, *normal, *none;
    } rows[] = {
        {&GameState::MenuMarathon, &MH, &MN, &MEE}, {&GameState::MenuWeights, &JH, &JN, &JE},
        {&GameState::MenuSprint, &TH, &TN, &TE},    {&GameState::MenuWall, &KH, &KN, &KE},
        {&GameState::MenuStudy, &BH, &BN, &BE},     {&GameState::MenuRest, &KYL, &KYN, &KYE},
    };
    for (const auto& row : rows) {
        // The member pointer is copied into each handler because rows is gone once the constructor
        // returns.
        auto field = row.field;
        row.hard->onClick = [this, field] { state.*field = 2; };
        row.normal->onClick = [this, field] { state.*field = 1; };
        row.none->onClick = [this, field] { state.*field = 0; };
    }
    GO.onClick = [this] { passDay(); };
    Cancel.onClick = [this] { game.handOver(name(), "BringUp"); };
    cancelButton = &Cancel;
}

void EMenu1::opening() {
    for (Whole* level : {&state.MenuMarathon, &state.MenuWeights, &state.MenuSprint, &state.MenuWall, &state.MenuStudy, &state.MenuRest})
        *level = 0;
    // The marks are set along with the levels, so that what the screen shows agrees with the
    // state.
    for (OptionButton* none : {&MEE, &JE, &TE, &KE, &BE, &KYE}) none->choose();
}

void EMenu1::passDay() {
    // With automatic days on, the timer passes the day with this menu.
    if (state.AutoDay.isFalse()) {
        if (auto cause = passTrainingDay(state, DayPassedBy::Hand)) {
            state.DeathCause = *cause;
            game.host.show("DeadMonster");
            // After a death this screen closes without handing over to BringUp, which leaves the
            // death screen in charge.
            game.host.close(name());
            return;
        }
    }
    game.handOver(name(), "BringUp");
}

}  // namespace kestrava
