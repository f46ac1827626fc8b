#include "raising/openings.h"

#include "data/opening_frames.h"
#include "game.h"
#include "raising/scene_frame.h"

namespace kestrava {

Openings::Openings(Game& g) : Screen(g, "Openings", "オープニング", 480, 360) {
    dressSceneScreen(*this, Label1, Picture1, 14);
    Timer1.onTick = [this] { showNextFrame(); };
    letPlayerSkip(*this, Label1, Picture1, [this] { skip(); });
}

// The remaining frames are shown at once, so that the game stands exactly as
// after watching them: the last frame stops the music and hands over.
void Openings::skip() {
    while (Timer1.enabled) showNextFrame();
}

void Openings::opening() { startScenes(game, "Midi/laughter.mid", "", Label1, Picture1, Timer1); }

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
