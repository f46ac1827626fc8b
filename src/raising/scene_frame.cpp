#include "raising/scene_frame.h"

#include "game.h"

namespace kestrava {

void showSceneFrame(Game& game, const OpeningFrame& frame, Label& text, PictureBox& box) {
    GameState& state = game.state;
    if (!frame.keepText) text.caption = std::string(frame.text);
    switch (frame.picture) {
    case OpeningFrame::Picture::Keep: break;
    case OpeningFrame::Picture::Clear:
        state.ScenePicture = Picture{};
        box.picture = state.ScenePicture;
        break;
    case OpeningFrame::Picture::File:
        state.ScenePicture = game.picture(frame.source);
        box.picture = state.ScenePicture;
        break;
    case OpeningFrame::Picture::Store: box.picture = game.builtinPicture(frame.source); break;
    }
}

}  // namespace kestrava
