// One frame of the opening or the ending: its text on the label and its
// picture in the picture box.
#pragma once

#include <functional>

#include "data/opening_frames.h"

namespace kestrava {

class Game;
class Label;
class PictureBox;
class Screen;
class Timer;

// Clear puts the empty picture into ScenePicture and the box; a file loads
// into ScenePicture and shows; a picture of the store shows in the box only;
// Keep leaves the picture as it was.
void showSceneFrame(Game& game, const OpeningFrame& frame, Label& text, PictureBox& box);

// The look the opening and the ending share: a borderless black window out
// of the task bar, the picture scaled into its box, white bold centred text.
void dressSceneScreen(Screen& screen, Label& text, PictureBox& box, int fontSize);

// A click on the picture or the text, Enter, Space or Escape skips the
// sequence to its end.
void letPlayerSkip(Screen& screen, Label& text, PictureBox& box, const std::function<void()>& skip);

// Starts a sequence of frames: its music, the first text, no picture, the
// frame counter at 0 and the timer running.
void startScenes(Game& game, const char* music, const char* firstText, Label& text, PictureBox& box, Timer& timer);

}  // namespace kestrava
