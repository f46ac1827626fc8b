// Title: the first screen. Reads the settings when it opens; leads to a new
// monster (through the opening), to a saved one, or out of the program.
#pragma once

#include "ui/screen.h"

namespace kestrava {

class Title : public Screen {
public:
    explicit Title(Game& game);
    void opening() override;

    Label logo{*this, "Logo", {0, 56, 480, 64}, "Kestrava"};
    Label subtitle{*this, "Subtitle", {0, 124, 480, 24}, "ポルメル育成記"};
    Button Command1{*this, "Command1", {150, 208, 180, 34}, "新規モンスターの育成"};
    Button Command2{*this, "Command2", {150, 252, 180, 34}, "育成の続きから"};
    Button Command3{*this, "Command3", {150, 296, 180, 34}, "終了する"};
};

}  // namespace kestrava
