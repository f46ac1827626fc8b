/*
 * Carries six settings between the game state and the screen's controls, and writes them to the
 * settings file. The constructor groups the controls and makes default choices, presetFromState
 * lays the state's settings over those, and decide copies the choices back, saves them and hands
 * over to BringUp. Cancelling hands over without touching the state.
 */
#include "state/extras_settings.h"

#include "game.h"
#include "state/settings_file.h"

namespace kestrava {
namespace {

// Ties an interval to its button by pointer to member, so one constant table serves both
// directions: showing the stored value and storing the chosen one.
struct Speed {
    int interval;
    OptionButton ExtrasS::*option;
};

constexpr Speed kBattleSpeeds[] = {
    {100, &ExtrasS::OptionD}, {250, &ExtrasS::OptionE}, {500, &ExtrasS::OptionF},
    {750, &ExtrasS::OptionG}, {1000, &ExtrasS::OptionH}, {1500, &ExtrasS::OptionI},
};

}  // namespace

ExtrasS::ExtrasS(Game& g) : Screen(g, "ExtrasS", "環境設定", 504, 324) {
    for (Control* c : std::initializer_list<Control*>{&Option1, &Option2, &Frame2}) c->container = &Frame1;
    for (Control* c : std::initializer_list<Control*>{&OptionA, &OptionB, &OptionC, &Check1}) c->container = &Frame2;
    for (Control* c : std::initializer_list<Control*>{&OptionD, &OptionE, &OptionF, &OptionG, &OptionH, &OptionI}) c->container = &Frame4;
    for (Control* c : std::initializer_list<Control*>{&Option3, &Option4}) c->container = &Frame5;
    for (Control* c : std::initializer_list<Control*>{&Option5, &Option6}) c->container = &Frame6;
    for (Control* c : std::initializer_list<Control*>{&Icon, &Label1, &Label2, &Label3}) c->container = &Frame3;
    Label1.bold = true;

    // The screen's own choices, before any preset.
    Option2.choose();
    OptionC.choose();
    Check1.checked = true;
    OptionI.choose();
    Option4.choose();
    Option6.choose();

    Command1.onClick = [this] { decide(); };
    Command2.onClick = [this] { game.handOver(name(), "BringUp"); };
    cancelButton = &Command2;
}

void ExtrasS::opening() { Icon.picture = game.builtinPicture("Picture11"); }

void ExtrasS::presetFromState() {
    const GameState& s = state;
    // Only the "on" side is chosen in these three lines. For a setting that is off or empty the
    // constructor's choice has to be still standing, so this is meant for a newly built screen.
    if (s.AutoDay.isTrue()) Option1.choose();
    if (s.BgmOn.isTrue()) Option3.choose();
    if (s.SoundOn.isTrue()) Option5.choose();
    Check1.checked = s.StopOnVisitor == 1;
    // Anything but 1000 or 3000, an empty field included, shows as 5 seconds, and decide then
    // stores 5000.
    if (s.AutoDayInterval == 1000) OptionA.choose();
    else if (s.AutoDayInterval == 3000) OptionB.choose();
    else OptionC.choose();
    OptionG.choose();  // any interval not on the list reads as ふつう
    // Runs after the fallback so that a match has the last word: 250 ends on OptionE.
    for (const Speed& speed : kBattleSpeeds)
        if (s.AutoBattleInterval == speed.interval) (this->*speed.option).choose();
}

void ExtrasS::decide() {
    GameState& s = state;
    s.AutoDay = TrueFalse::of(Option1.chosen());
    s.AutoDayInterval = OptionA.chosen() ? 1000 : OptionB.chosen() ? 3000 : 5000;
    s.StopOnVisitor = Check1.checked ? 1 : 0;
    // The stored number comes from the button, not from the old value: an interval of 300 was
    // shown as OptionG, so confirming it unchanged stores 750.
    for (const Speed& speed : kBattleSpeeds)
        if ((this->*speed.option).chosen()) s.AutoBattleInterval = speed.interval;
    s.BgmOn = TrueFalse::of(Option3.chosen());
    s.SoundOn = TrueFalse::of(Option5.chosen());
    // The settings hold from now on, whether or not the file can be written;
    // the main screen says so when it cannot.
    const Status written = writeSettings(s, game.folder);
    game.handOver(name(), "BringUp");
    // The result is kept across the handover and reported on the screen that follows. If no
    // BringUp is found, the message is dropped and the settings still hold.
    if (!written) {
        if (auto* main = game.host.find("BringUp")) main->find("Labeling")->caption = "設定ファイルを保存できませんでした｡";
    }
}

}  // namespace kestrava
