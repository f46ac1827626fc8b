// PictureEntry: registers the monster's own picture, "NAME.gif" in the
// player's folder. Besides loading a file the player made, it writes that
// file from a ready picture (a row for each species, the monster's own first)
// or from a picture file of the player's own, and then loads it the same way.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "ui/screen.h"

namespace kestrava {

// The player's folder as the screen names it: under the home folder as
// "~/…", and a path longer than fits one line of the screen's text cut to its
// last folders behind "…/". home may be empty (no home known).
std::string folderAsShown(const std::filesystem::path& folder, const std::filesystem::path& home);

class PictureEntry : public Screen {
public:
    explicit PictureEntry(Game& game);
    void opening() override;

    // Its text names the player's folder, where the picture is looked for.
    Label Label1{*this, "Label1", {16, 8, 408, 82}};
    Button Command1{*this, "Command1", {92, 94, 120, 30}, "読みこむ"};
    Button Command2{*this, "Command2", {228, 94, 120, 30}, "読みこまない"};

    // The ready pictures, one species a page.
    Button ReadyBack{*this, "ReadyBack", {14, 44, 30, 34}, "◀"};
    PictureBox Ready1{*this, "Ready1", {56, 28, 65, 65}};
    PictureBox Ready2{*this, "Ready2", {133, 28, 65, 65}};
    PictureBox Ready3{*this, "Ready3", {210, 28, 65, 65}};
    Button ReadyNext{*this, "ReadyNext", {287, 44, 30, 34}, "▶"};
    Label ReadyKind{*this, "ReadyKind", {56, 98, 219, 20}};
    Label ReadyHint{*this, "ReadyHint", {326, 30, 72, 66}, "絵をクリックすると、その絵になります。"};
    Frame ReadyFrame{*this, "ReadyFrame", {16, 132, 408, 126}, "用意された絵から選ぶ"};

    // A picture file of the player's own: the desktop opens a file dialog.
    TextBox ImportPath{*this, "ImportPath", {12, 26, 262, 26}};
    Button ImportButton{*this, "ImportButton", {284, 24, 112, 30}, "画像を選ぶ…"};
    Frame ImportFrame{*this, "ImportFrame", {16, 264, 408, 66}, "手持ちの画像から作る"};

    Label Problem{*this, "Problem", {16, 334, 408, 40}};

private:
    void load();
    void showPage();
    void turnPage(int step);
    void chooseReady(size_t box);
    void import();
    // Writes the monster's GIF whole, then loads it as "読みこむ" does.
    void registerGif(const std::string& bytes);
    void tell(const std::string& problem);
    std::string folderName() const;

    std::array<PictureBox*, 3> readyBoxes_{&Ready1, &Ready2, &Ready3};
    size_t ownKind_ = 0;  // the monster's species in the species list
    size_t page_ = 0;     // pages after the own species' page
};

}  // namespace kestrava
