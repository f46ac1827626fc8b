// ItemBox: the six item slots. A slot's button uses its item, the "破棄"
// beside it throws the item away; the box stays open for the next use,
// except after a training dummy, whose sparring battle comes back here.
#pragma once

#include <array>

#include "ui/screen.h"

namespace kestrava {

class ItemBox : public Screen {
public:
    explicit ItemBox(Game& game);
    void opening() override;

    // Three rows of two slots, each slot followed by its own "破棄".
    Button Command1{*this, "Command1", {12, 12, 176, 34}, ""};
    Button Command1D{*this, "Command1D", {192, 12, 56, 34}, "破棄"};
    Button Command2{*this, "Command2", {264, 12, 176, 34}, ""};
    Button Command2D{*this, "Command2D", {444, 12, 56, 34}, "破棄"};
    Button Command3{*this, "Command3", {12, 54, 176, 34}, ""};
    Button Command3D{*this, "Command3D", {192, 54, 56, 34}, "破棄"};
    Button Command4{*this, "Command4", {264, 54, 176, 34}, ""};
    Button Command4D{*this, "Command4D", {444, 54, 56, 34}, "破棄"};
    Button Command5{*this, "Command5", {12, 96, 176, 34}, ""};
    Button Command5D{*this, "Command5D", {192, 96, 56, 34}, "破棄"};
    Button Command6{*this, "Command6", {264, 96, 176, 34}, ""};
    Button Command6D{*this, "Command6D", {444, 96, 56, 34}, "破棄"};
    Button Command7{*this, "Command7", {12, 146, 488, 32}, "キャンセル"};

    // Applies the item named ItemPick from slot ItemSlotNo.
    void UseItems();

private:
    std::array<Button*, 6> slotButtons();
    void use(int slotNo);
    void discard(int slotNo);
    void sparWith(long long slotNo);
    void refreshCaptions();
    void leave();
};

}  // namespace kestrava
