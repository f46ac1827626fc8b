// GoingShop: a town's shop, or the capital's castle, opened on top of the
// disabled town from the caption of the town button that opened it. A shop
// sells three goods; in the castle the king talks and sends the monster on
// errands, the priest reads the omens, and late in the game the king's
// champion sets the monster its trial.
#pragma once

#include "ui/screen.h"

namespace kestrava {

class GoingShop : public Screen {
public:
    explicit GoingShop(Game& game);
    void opening() override;

    PictureBox Picture1{*this, "Picture1", {16, 16, 320, 240}};
    Label Label2{*this, "Label2", {352, 16, 60, 20}, "所持金"};
    Label Label3{*this, "Label3", {412, 16, 140, 20}};
    Button Command1{*this, "Command1", {352, 52, 200, 36}, ""};
    Button Command2{*this, "Command2", {352, 96, 200, 36}, ""};
    Button Command3{*this, "Command3", {352, 140, 200, 36}, ""};
    Button Command4{*this, "Command4", {352, 220, 200, 36}, "出る"};
    Label Label1{*this, "Label1", {16, 266, 536, 26}};

    // The purchase step: PickedChoice against the goods and the castle's actions.
    void Buying();

private:
    void press(const Button& button);
    // The payment step: GotItem for GotPrice.
    void Getting();
    void Kingspeak();
    void Priestspeak();
    void KingGame();
    bool trialOffered() const;
    void leave();
};

}  // namespace kestrava
