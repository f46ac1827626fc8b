/*
 * Wires the title screen's three buttons to the opening, the loading of a monster and the end of
 * the program, and takes the settings into the state when it opens.
 */
#include "raising/title.h"

#include "game.h"
#include "state/settings_file.h"

namespace kestrava {

Title::Title(Game& g) : Screen(g, "Title", "Kestrava", 480, 360) {
    logo.align = Align::Center;
    logo.bold = true;
    logo.fontSize = 36;
    logo.foreColor = 0xFFF4D0;
    subtitle.align = Align::Center;
    subtitle.fontSize = 12;
    subtitle.foreColor = 0xFFFFFF;

    Command1.onClick = [this] { game.handOver(name(), "Openings"); };
    Command2.onClick = [this] { game.handOver(name(), "MonsterLoad"); };
    Command3.onClick = [this] {
        game.sound.send("close sounde");
        game.sound.send("close bgm");
        game.host.endProgram();
    };
    // Cancelling here therefore quits, closing the sounds as the button does.
    cancelButton = &Command3;
}

void Title::opening() {
    background = game.builtinPicture("TitleBack");
    readSettings(state, game.folder);
}

}  // namespace kestrava
