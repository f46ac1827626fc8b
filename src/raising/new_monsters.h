// NewMonsters: the player names the new monster and picks its species; its
// abilities and element are rolled.
#pragma once

#include <string>

#include "ui/screen.h"

namespace kestrava {

// The longest name a player may give: ten characters fit every place a name
// is shown, the narrowest being the grand prix's bracket (140 pixels of
// twelve-pixel characters).
inline constexpr int kLongestTypedName = 10;

// A name whose save file is already in the player's folder is not taken at
// once: the screen says so and asks, in place of "OK" and "キャンセル",
// whether to raise the new monster anyway (its first save replaces the old
// one) or to give it another name. Escape and the window's close answer no.
class NewMonsters : public Screen {
public:
    explicit NewMonsters(Game& game);
    void opening() override;

    Label Label1{*this, "Label1", {24, 28, 60, 20}, "名前"};
    TextBox TextName{*this, "TextName", {92, 24, 200, 24}};
    Label Label2{*this, "Label2", {24, 68, 60, 20}, "種族"};
    ComboBox ComboKind{*this, "ComboKind", {92, 64, 200, 24}};
    Label NameWarning{*this, "NameWarning", {24, 96, 280, 54}};
    Button Command1{*this, "Command1", {92, 156, 96, 30}, "OK"};
    Button Command2{*this, "Command2", {196, 156, 96, 30}, "キャンセル"};
    // The question when the name is already saved.
    Button KeepName{*this, "KeepName", {24, 156, 136, 30}, "このまま育てる"};
    Button OtherName{*this, "OtherName", {168, 156, 136, 30}, "名前を変える"};

private:
    void ok();
    // Asks about the save of that name (true), or leaves the question
    // (false): "OK" and "キャンセル" again, the name free to change.
    void ask(bool asking, const std::string& savedName = {});
    void createMonster(const std::string& name);

    std::string askedName_;  // the saved name the question is about
};

}  // namespace kestrava
