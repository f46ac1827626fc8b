// HJuken: the hunter-class promotion exam, opened by the win over the
// grand prix's champion. Three story questions of two answers each; the
// result waits on the main screen's notice line, and passing raises the
// rank to 12.
#pragma once

#include "ui/screen.h"

namespace kestrava {

class HJuken : public Screen {
public:
    explicit HJuken(Game& game);
    void opening() override { startOver(); }

    Label Label1{*this, "Label1", {24, 20, 432, 100}};
    OptionButton Option1{*this, "Option1", {60, 132, 170, 24}, ""};
    OptionButton Option2{*this, "Option2", {250, 132, 170, 24}, ""};
    Button Command1{*this, "Command1", {80, 176, 130, 32}, "次へ"};
    Button Command2{*this, "Command2", {226, 176, 170, 32}, "最初から書き直す"};

private:
    void startOver();
    void showQuestion();
    void next();
    void judge();

    // The answer chosen for the question on screen: 0 none, 1 the first, 2 the second.
    int choice_ = 0;
};

}  // namespace kestrava
