/*
 * Sets up and plays picture-and-text sequences for screens that own the label, box and timer. A
 * screen is dressed and given its skip handlers once, startScenes then resets the shared
 * SceneFrame counter and starts the timer, and the screen's own tick shows a frame and advances
 * the counter.
 */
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
    // ScenePicture is not touched here, so it still holds the picture of an earlier frame while
    // the box shows another.
    case OpeningFrame::Picture::Store: box.picture = game.builtinPicture(frame.source); break;
    }
}

void dressSceneScreen(Screen& screen, Label& text, PictureBox& box, int fontSize) {
    screen.borderless = true;
    screen.inTaskbar = false;
    screen.backColor = 0x000000;
    box.backColor = 0x000000;
    box.stretch = true;
    text.align = Align::Center;
    text.bold = true;
    text.fontSize = fontSize;
    text.foreColor = 0xFFFFFF;
    text.backColor = 0x000000;
}

void letPlayerSkip(Screen& screen, Label& text, PictureBox& box, const std::function<void()>& skip) {
    box.onClick = skip;
    text.onClick = skip;
    // The skip function is captured by copy: the caller may pass a temporary, which is gone by the
    // time a key arrives. The key itself is not looked at.
    screen.onKey = [skip](std::string_view) {
        skip();
        return true;
    };
}

void startScenes(Game& game, const char* music, const char* firstText, Label& text, PictureBox& box, Timer& timer) {
    game.sound.send(std::string("open ") + music + " alias bgm");
    game.sound.send("play bgm");
    text.caption = firstText;
    game.state.ScenePicture = Picture{};
    box.picture = game.state.ScenePicture;
    game.state.SceneFrame = 0;
    timer.enabled = true;
}

}  // namespace kestrava
