// Bangai: the character gallery, thirty profile pages of the story's people
// and monsters. Opened from the main screen once the extras are unlocked.
#pragma once

#include "ui/screen.h"

namespace kestrava {

class Bangai : public Screen {
public:
    explicit Bangai(Game& game);
    void opening() override;

    PictureBox Picture1{*this, "Picture1", {16, 16, 122, 122}};
    PictureBox MFace{*this, "MFace", {16, 16, 122, 122}};
    PictureBox Picture2{*this, "Picture2", {16, 16, 122, 122}};
    Label Label1{*this, "Label1", {154, 16, 330, 28}};
    Label Label2{*this, "Label2", {154, 52, 330, 150}};
    Button Command2{*this, "Command2", {154, 214, 104, 30}, "前ページ"};
    Button Command1{*this, "Command1", {266, 214, 104, 30}, "次ページ"};
    Button Command3{*this, "Command3", {380, 214, 104, 30}, "終了"};

private:
    void EVEVE();
};

}  // namespace kestrava
