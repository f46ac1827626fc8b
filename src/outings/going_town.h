// GoingTown: a town with its four facilities and the way home. A facility
// opens on top of the town, which waits disabled until it is left; coming
// home passes the day.
#pragma once

#include "ui/screen.h"

namespace kestrava {

class GoingTown : public Screen {
public:
    explicit GoingTown(Game& game);
    void opening() override;

    PictureBox Picture1{*this, "Picture1", {16, 16, 320, 240}};
    Label Label1{*this, "Label1", {16, 266, 320, 26}};
    Button Command1{*this, "Command1", {352, 16, 150, 36}, ""};
    Button Command2{*this, "Command2", {352, 60, 150, 36}, ""};
    Button Command3{*this, "Command3", {352, 104, 150, 36}, ""};
    Button Command4{*this, "Command4", {352, 148, 150, 36}, ""};
    Button ToTheHome{*this, "ToTheHome", {352, 220, 150, 36}, "帰宅"};

private:
    void openFacility(const Button& button, const char* screen);
    void fairyTownBattle();
    void comeHome();
};

}  // namespace kestrava
