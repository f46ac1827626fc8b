#include "raising/endings.h"

#include "data/ending_frames.h"
#include "game.h"
#include "state/monster_name.h"
#include "state/record_file.h"
#include "state/record_layout.h"
#include "state/settings_file.h"

namespace kestrava {

Status writeFinishedMonster(const GameState& state, const GameFolder& folder) {
    static const RecordLayout layout = {
        {"MonsterName", "Kind", "Stamina", "Attack", "Defense", "Speed", "Spirit", "Intellect", "Rank", "Condition",
         "Growth", "DayCount", "TrainStamina", "TrainAttack", "TrainDefense", "TrainSpeed", "TrainSpirit",
         "TrainIntellect", "Fatigue", "Money", "Element", "CurHP", "Item1", "Item2", "Item3", "Item4", "Item5", "Item6",
         "HasPicture"},
        {"Skill1", "Skill2"},
        {"Skill3", "Skill4"},
        {"Skill5"},
        {"Skill6"},
        {"Skill7"},
    };
    if (auto problem = monsterNameProblem(state.MonsterName.str())) return Status::fail(*problem);
    return writeRecordFile(folder, state.MonsterName + ".kst2", writeLayout(state, layout));
}

Endings::Endings(Game& g) : Screen(g, "Endings", "エンディング", 480, 360) {
    borderless = true;
    inTaskbar = false;
    backColor = 0x000000;
    Picture1.backColor = 0x000000;
    Picture1.stretch = true;
    Label1.align = Align::Center;
    Label1.bold = true;
    Label1.fontSize = 20;
    Label1.foreColor = 0xFFFFFF;
    Label1.backColor = 0x000000;
    Timer1.onTick = [this] { showNextFrame(); };
}

void Endings::opening() {
    game.sound.send("open Midi/snow0.mid alias bgm");
    game.sound.send("play bgm");
    Label1.caption = "Kestrava";
    state.ScenePicture = Picture{};
    Picture1.picture = state.ScenePicture;
    state.SceneFrame = 0;
    Timer1.enabled = true;
}

void Endings::showNextFrame() {
    const long long frame = state.SceneFrame;
    if (frame >= static_cast<long long>(kEndingFrames.size())) return lastFrame();
    const OpeningFrame& f = kEndingFrames[static_cast<size_t>(frame)];
    if (!f.keepText) Label1.caption = std::string(f.text);
    if (f.picture == OpeningFrame::Picture::Clear) state.ScenePicture = Picture{};
    if (f.picture == OpeningFrame::Picture::File) state.ScenePicture = game.picture(f.source);
    if (f.picture != OpeningFrame::Picture::Keep) Picture1.picture = state.ScenePicture;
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
