// NewMonsters: the player names the new monster and picks its species; its
// abilities and element are rolled.
#pragma once

#include "ui/screen.h"

namespace kestrava {

// The longest name a player may give: ten characters fit every place a name
// is shown, the narrowest being the grand prix's bracket (140 pixels of
// twelve-pixel characters).
inline constexpr int kLongestTypedName = 10;

class NewMonsters : public Screen {
public:
    explicit NewMonsters(Game& game);
    void opening() override;

    Label Label1{*this, "Label1", {24, 28, 60, 20}, "名前"};
    TextBox TextName{*this, "TextName", {92, 24, 200, 24}};
    Label Label2{*this, "Label2", {24, 68, 60, 20}, "種族"};
    ComboBox ComboKind{*this, "ComboKind", {92, 64, 200, 24}};
    Label NameWarning{*this, "NameWarning", {24, 100, 280, 36}};
    Button Command1{*this, "Command1", {92, 144, 96, 30}, "OK"};
    Button Command2{*this, "Command2", {196, 144, 96, 30}, "キャンセル"};

private:
    void createMonster();
};

}  // namespace kestrava
