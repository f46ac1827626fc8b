// PictureForm: the picture store. A screen that is never shown; its picture
// boxes hold the built-in pictures (faces, the opening's pictures, the KT
// character's monsters, the battle background) that other screens copy.
// A box's picture is decoded the first time it is asked for, not when the
// store opens: the title needs one picture of the thirty.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/screen.h"

namespace kestrava {

class PictureForm : public Screen {
public:
    explicit PictureForm(Game& game);

    // The picture of the named box ("Picture8", "Face_Carol"), or the store's
    // own picture for "PictureForm"; every copy shares its pixels.
    Picture picture(std::string_view boxName);

    // Every picture box name the store holds.
    static const std::vector<std::string_view>& boxNames();

private:
    Picture builtin(std::string_view name) const;

    std::vector<std::unique_ptr<PictureBox>> boxes_;
    std::set<std::string, std::less<>> filled_;  // the boxes (and "PictureForm") decoded so far
};

}  // namespace kestrava
