#include "raising/openings.h"

#include "data/opening_frames.h"
#include "game.h"
#include "raising/scene_frame.h"

namespace kestrava {

Openings::Openings(Game& g) : Screen(g, "Openings", "オープニング", 480, 360) {
    borderless = true;
    inTaskbar = false;
    backColor = 0x000000;
    Picture1.backColor = 0x000000;
    Picture1.stretch = true;
    Label1.align = Align::Center;
    Label1.bold = true;
    Label1.fontSize = 14;
    Label1.foreColor = 0xFFFFFF;
    Label1.backColor = 0x000000;
    Timer1.onTick = [this] { showNextFrame(); };
}

void Openings::opening() {
    game.sound.send("open Midi/laughter.mid alias bgm");
    game.sound.send("play bgm");
    Label1.caption = "";
    state.ScenePicture = Picture{};
    Picture1.picture = state.ScenePicture;
    state.SceneFrame = 0;
    Timer1.enabled = true;
}

void Openings::showNextFrame() {
    const long long frame = state.SceneFrame;
    if (frame >= static_cast<long long>(kOpeningFrames.size())) {
        Timer1.enabled = false;
        game.sound.send("stop bgm");
        game.sound.send("close bgm");
        game.handOver(name(), "NewMonsters");
        return;
    }
    showSceneFrame(game, kOpeningFrames[static_cast<size_t>(frame)], Label1, Picture1);
    state.SceneFrame += 1;
}

}  // namespace kestrava
