// DeadMonster: the monster has died. "OK" ends the program; the last save
// stays as it was.
#pragma once

#include "ui/screen.h"

namespace kestrava {

class DeadMonster : public Screen {
public:
    explicit DeadMonster(Game& game);
    void opening() override;

    Label Label1{*this, "Label1", {16, 24, 328, 24}, "　あなたのモンスターは死んでしまいました…"};
    Label Label2{*this, "Label2", {16, 60, 328, 24}};
    Button Command1{*this, "Command1", {130, 100, 100, 30}, "OK"};
};

}  // namespace kestrava
