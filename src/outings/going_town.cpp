/*
 * Runs a town: opening() fills the captions and the picture from the town that PlaceCode selects,
 * and the four buttons open facilities on top of it. The facility learns which one it is from
 * FacilityName, and enables the town again when it is left. Going home normally closes the day,
 * but one place and one story stage divert the player to a visitor or a battle instead.
 */
#include "outings/going_town.h"

#include "battle/combatant.h"
#include "battle/fighting.h"
#include "data/opponent.h"
#include "data/places.h"
#include "game.h"
#include "raising/day_away.h"

namespace kestrava {

GoingTown::GoingTown(Game& g) : Screen(g, "GoingTown", "", 518, 304) {
    Picture1.border = true;
    Picture1.stretch = true;
    Label1.bold = true;
    Command1.onClick = [this] { openFacility(Command1, "GoingShop"); };
    Command2.onClick = [this] { openFacility(Command2, "GoingShop"); };
    Command3.onClick = [this] {
        // Both this button and the next start the battle at this stage. The battle moves KTStage
        // on to 6, so afterwards they open their facilities again.
        if (state.PlaceCode == 12 && state.KTStage == 5) fairyTownBattle();
        else openFacility(Command3, "GoingGym");
    };
    Command4.onClick = [this] {
        if (state.PlaceCode == 12 && state.KTStage == 5) fairyTownBattle();
        else openFacility(Command4, "GoingArena");
    };
    ToTheHome.onClick = [this] { comeHome(); };
    // No cancel button: leaving the town passes the day, which neither
    // Escape nor the window's close box should do by chance.
}

void GoingTown::opening() {
    const Town* town = townOf(state.PlaceCode);
    if (!town) return;
    caption = std::string(town->caption);
    Button* buttons[] = {&Command1, &Command2, &Command3, &Command4};
    for (size_t i = 0; i < 4; ++i) buttons[i]->caption = std::string(town->facilities[i]);
    state.ScenePicture = game.picture(town->picture);
    Picture1.picture = state.ScenePicture;
    Label1.caption = caption + "に到着しました。";
}

void GoingTown::openFacility(const Button& button, const char* screen) {
    // A town is never left disabled behind a facility the game does not have.
    if (button.caption.empty() || !game.host.knows(screen)) return;
    // Set before the screen is shown, because the shop and the gym read it in their opening().
    state.FacilityName = button.caption;
    game.host.disable(name());
    game.host.show(screen);
}

void GoingTown::fairyTownBattle() {
    GameState& s = state;
    // Advanced before the fight begins, so the battle is not offered twice, whatever its outcome.
    s.KTStage = 6;
    s.BattleMusic = 2;
    s.BattleKind = 11;
    fillSideABase(s, battleScale(s));
    const OpponentRow odin = {"オーディン", 10776, "Ｚ属性", 9999, 335, 108, 303, 295,
                              {"凍てつく剣爪", "", "旋風の太刀", "", "", "", "真一文字"}, ""};
    fillSideB(s, odin, 12);
    // Fighting is loaded ahead of the handover so that it can be given the large picture.
    if (auto* fighting = dynamic_cast<Fighting*>(game.host.load("Fighting"))) fighting->showOpponentLarge(game.builtinPicture("Picture4"));
    setUpCombatants(game, false);
    game.handOver(name(), "Fighting");
}

void GoingTown::comeHome() {
    GameState& s = state;
    if (s.PlaceCode == 14) {
        // The first departure sets the stage to 2.5 and goes on to the usual homecoming. A
        // departure that already finds 2.5 leads to the visitor and returns early, so neither the
        // day's closing nor the rest below happens here.
        if (!(s.CarolStage == 2.5) && s.SculptureBeaten == 0) {
            s.CarolStage = 2.5;
        } else if (s.CarolStage == 2.5) {
            if (!game.host.knows("ComePerson")) return;
            s.VisitorId = 22;
            game.handOver(name(), "ComePerson");
            return;
        }
    }
    // If the day cannot be closed, the player stays in the town and Fatigue is left alone.
    if (!closeDayAway(game, name())) return;
    // Only the homecoming from a town rests the monster on the way.
    s.Fatigue -= 4;
    game.handOver(name(), "BringUp");
}

}  // namespace kestrava
