// One frame of the opening or the ending: its text on the label and its
// picture in the picture box.
#pragma once

#include "data/opening_frames.h"

namespace kestrava {

class Game;
class Label;
class PictureBox;

// Clear puts the empty picture into ScenePicture and the box; a file loads
// into ScenePicture and shows; a picture of the store shows in the box only;
// Keep leaves the picture as it was.
void showSceneFrame(Game& game, const OpeningFrame& frame, Label& text, PictureBox& box);

}  // namespace kestrava
