// PictureForm: the picture store. A screen that is never shown; its picture
// boxes hold the built-in pictures (faces, the opening's pictures, the KT
// character's monsters, the battle background) that other screens copy.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ui/screen.h"

namespace kestrava {

class PictureForm : public Screen {
public:
    explicit PictureForm(Game& game);
    void opening() override;

    // The picture of the named box ("Picture8", "Face_Carol"), or the store's
    // own picture for "PictureForm".
    Picture picture(std::string_view boxName) const;

    // Every picture box name the store holds.
    static const std::vector<std::string_view>& boxNames();

private:
    std::vector<std::unique_ptr<PictureBox>> boxes_;
};

}  // namespace kestrava
