/*
 * Shows the cause of death and then ends the program; DeathCause must be set before this screen is
 * shown, because opening() copies it into the label.
 */
#include "raising/dead_monster.h"

#include "game.h"

namespace kestrava {

DeadMonster::DeadMonster(Game& g) : Screen(g, "DeadMonster", "Dead", 360, 148) {
    backColor = 0xC00000;
    for (Label* label : {&Label1, &Label2}) {
        label->foreColor = 0xFFFFFF;
        label->bold = true;
        label->fontSize = 11;
    }
    Label2.align = Align::Center;
    Command1.onClick = [this] {
        game.sound.send("close bgm");
        game.host.endProgram();
    };
    cancelButton = &Command1;
}

void DeadMonster::opening() { Label2.caption = state.DeathCause.str(); }

}  // namespace kestrava
