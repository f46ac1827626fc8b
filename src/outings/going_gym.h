// GoingGym: the gym of a town. The master first shows five categories; a
// category's skills then take the five buttons, and pressing one buys it.
// The gym opens on top of its town, which waits disabled until "出る".
#pragma once

#include <string_view>
#include <vector>

#include "ui/screen.h"

namespace kestrava {

struct GymOffer;

class GoingGym : public Screen {
public:
    explicit GoingGym(Game& game);
    void opening() override;

    PictureBox Picture1{*this, "Picture1", {16, 16, 320, 240}};
    Label Label1{*this, "Label1", {16, 266, 540, 36}, "師範「どんな技を伝授したいんだ？」"};
    Label Label2{*this, "Label2", {352, 18, 60, 20}, "所持金"};
    Label Label3{*this, "Label3", {416, 18, 140, 20}};
    Button Command1{*this, "Command1", {352, 44, 204, 30}, "近接攻撃技"};
    Button Command2{*this, "Command2", {352, 80, 204, 30}, "間接攻撃技"};
    Button Command3{*this, "Command3", {352, 116, 204, 30}, "防御技"};
    Button Command4{*this, "Command4", {352, 152, 204, 30}, "回避技"};
    Button Command5{*this, "Command5", {352, 188, 204, 30}, "必殺技"};
    Button Command6{*this, "Command6", {456, 226, 100, 30}, "出る"};

private:
    void press(Button& button, std::string_view category);
    void showCategory(std::string_view category);
    void showOffers(const std::vector<const GymOffer*>& offers);
    void buy();
    void leave();
};

}  // namespace kestrava
