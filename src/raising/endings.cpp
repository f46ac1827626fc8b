#include "raising/endings.h"

#include "data/ending_frames.h"
#include "game.h"
#include "raising/scene_frame.h"
#include "state/monster_file.h"
#include "state/monster_name.h"
#include "state/record_file.h"
#include "state/record_layout.h"
#include "state/settings_file.h"

namespace kestrava {

const RecordLayout& finishedMonsterLayout() {
    // Line 1 of the save file and its five skill lines.
    static const RecordLayout layout = [] {
        const RecordLayout& save = monsterSaveLayout();
        return RecordLayout{save[0], save[2], save[3], save[4], save[5], save[6]};
    }();
    return layout;
}

Status writeFinishedMonster(const GameState& state, const GameFolder& folder) {
    if (auto problem = monsterNameProblem(state.MonsterName.str())) return Status::fail(*problem);
    return writeRecordFile(folder, state.MonsterName + ".kst2", writeLayout(state, finishedMonsterLayout()));
}

Endings::Endings(Game& g) : Screen(g, "Endings", "エンディング", 480, 360) {
    dressSceneScreen(*this, Label1, Picture1, 20);
    Timer1.onTick = [this] { showNextFrame(); };
    letPlayerSkip(*this, Label1, Picture1, [this] { skip(); });
}

// The remaining credits pass at once; the last frame writes and unlocks
// exactly as when they are watched to the end.
void Endings::skip() {
    while (Timer1.enabled && !game.host.ended()) showNextFrame();
}

void Endings::opening() { startScenes(game, "Midi/snow0.mid", "Kestrava", Label1, Picture1, Timer1); }

void Endings::showNextFrame() {
    const long long frame = state.SceneFrame;
    if (frame >= static_cast<long long>(kEndingFrames.size())) return lastFrame();
    showSceneFrame(game, kEndingFrames[static_cast<size_t>(frame)], Label1, Picture1);
    state.SceneFrame += 1;
}

void Endings::lastFrame() {
    Timer1.enabled = false;
    game.sound.send("stop bgm");
    game.sound.send("close bgm");
    // Neither file can stop the ending; the monster's own save stays as it was.
    (void)writeFinishedMonster(state, game.folder);
    state.ExtrasUnlocked.set(true);
    (void)writeSettings(state, game.folder);
    game.host.endProgram();
}

}  // namespace kestrava
