// PictureEntry: registers the monster's own picture, "NAME.gif" in the
// player's folder.
#pragma once

#include "ui/screen.h"

namespace kestrava {

class PictureEntry : public Screen {
public:
    explicit PictureEntry(Game& game);

    Label Label1{*this, "Label1", {16, 14, 368, 76},
                 "61×61サイズのモンスターの画像ファイルを読みこみますか？読みこむ場合は、GIFファイルの名前を、モンスター名と一致させ、"
                 "Kestrava.EXEのあるフォルダに入れるようにして下さい。エラーの原因になります。"};
    Label Problem{*this, "Problem", {16, 94, 368, 40}};
    Button Command1{*this, "Command1", {70, 140, 120, 30}, "読みこむ"};
    Button Command2{*this, "Command2", {210, 140, 120, 30}, "読みこまない"};

private:
    void load();
};

}  // namespace kestrava
