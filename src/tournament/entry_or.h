// EntryOr: the arena's manager offers a master-rank monster the entry to
// the grand prix. Entering draws its seat in the bracket; declining leads
// to the tournament day as a spectator.
#pragma once

#include "ui/screen.h"

namespace kestrava {

class EntryOr : public Screen {
public:
    explicit EntryOr(Game& game);
    void opening() override;

    PictureBox Picture1{*this, "Picture1", {50, 16, 320, 240}};
    Label Label1{*this, "Label1", {16, 266, 388, 24}, "支配人「マスターランクMBにはエントリー権があります」"};
    Button Command1{*this, "Command1", {50, 300, 156, 32}, "エントリーする"};
    Button Command2{*this, "Command2", {214, 300, 156, 32}, "エントリーしない"};

private:
    void enter();
    void decline();
};

}  // namespace kestrava
