/*
 * Saves a monster to its own file and loads it back, with one layout for both directions so that
 * writer and reader agree on the fields and their order. The monster's name gives the file name,
 * so it is checked before the folder is touched. Loading fills a copy of the state, rebuilds what
 * the file does not hold, and moves the copy over the state as its last step.
 */
#include "state/monster_file.h"

#include "media/gif.h"
#include "state/game_state.h"
#include "state/monster_name.h"
#include "state/record_file.h"
#include "state/record_layout.h"
#include "ui/game_folder.h"

namespace kestrava {
const RecordLayout& monsterSaveLayout() {
    // Each inner list is one line of the file and each name a field of GameState. The order here
    // is the order in the file, so any change is a change of the file format.
    static const RecordLayout layout = {
        {"MonsterName", "Kind", "Stamina", "Attack", "Defense", "Speed", "Spirit", "Intellect", "Rank", "Condition",
         "Growth", "DayCount", "TrainStamina", "TrainAttack", "TrainDefense", "TrainSpeed", "TrainSpirit",
         "TrainIntellect", "Fatigue", "Money", "Element", "CurHP", "Item1", "Item2", "Item3", "Item4", "Item5", "Item6",
         "HasPicture"},
        {"PlaceFlag1", "PlaceFlag2", "PlaceFlag3", "PlaceFlag4", "PlaceFlag5", "PlaceFlag6", "PlaceFlag7", "PlaceFlag8",
         "PlaceFlag9", "PlaceFlag10", "PlaceFlag11", "PlaceFlag12", "PlaceFlag13", "PlaceFlag14"},
        {"Skill1", "Skill2"},
        {"Skill3", "Skill4"},
        {"Skill5"},
        {"Skill6"},
        {"Skill7"},
        {"CapriceBeaten", "DragonBeaten", "GolemBeaten", "DablisBeaten", "SculptureBeaten", "SatanCarolBeaten", "DemonWorldOpen"},
        {"CarolStage", "SkyPalaceTold", "FactStage", "ElmStage", "KTStage", "LastVisitDay"},
        // 壁当たり comes before 短距離走 here, unlike on the menu screen.
        {"MenuMarathon", "MenuWeights", "MenuWall", "MenuSprint", "MenuStudy", "MenuRest"},
        {"SkillRetreat", "SkillRetreatDays", "LearnedSkill"},
    };
    return layout;
}

std::string monsterFileName(std::string_view monsterName) { return std::string(monsterName) + ".kst"; }

// The name stored in the file is the monster's name; it names its files from
// then on, so it must be a safe one too.
std::optional<std::string> storedNameProblem(const Text& name) {
    if (name.blank()) return "1行目にモンスターの名前がありません";
    return monsterNameProblem(name.str());
}

Status saveMonster(const GameState& state, const GameFolder& folder) {
    // Stricter than the check in loadMonster: it also refuses a name that Shift-JIS would alter,
    // since the name read back would then differ from the file's own.
    if (auto problem = monsterNameProblem(state.MonsterName.str())) return Status::fail(*problem);
    return writeRecordFile(folder, monsterFileName(state.MonsterName.str()), writeLayout(state, monsterSaveLayout()));
}

Status loadMonster(GameState& state, const GameFolder& folder, std::string_view name) {
    // A name that Shift-JIS would alter still passes here, which MonsterLoad needs when it falls
    // back to the name as typed.
    if (auto problem = fileNameProblem(name)) return Status::fail(*problem);
    auto lines = readRecordFile(folder, monsterFileName(name));
    if (!lines) return Status::fail(lines.error());
    // The copy takes any half-read lines if reading fails, and carries over the fields that are
    // not in the layout.
    GameState loaded = state;
    if (auto read = readLayout(loaded, monsterSaveLayout(), lines.value()); !read) return read;
    if (auto problem = storedNameProblem(loaded.MonsterName)) return Status::fail(*problem);

    loaded.LastShownDay = loaded.DayCount;
    if (loaded.HasPicture.isTrue()) {
        auto picture = loadPicture(folder, loaded.MonsterName + ".gif");
        // A picture that cannot be loaded does not fail the load. The empty Picture replaces the
        // one copied from the earlier state.
        loaded.MonsterPicture = picture ? picture.value() : Picture{};
    }
    // Sick and SickDays are not in the layout, so they are set from Condition. 肺炎 comes back with
    // 10 sick days, whatever the count was at the save.
    if (loaded.Condition == "風邪") loaded.Sick = 1;
    if (loaded.Condition == "肺炎") {
        loaded.Sick = 1;
        loaded.SickDays = 10;
    }
    loaded.BoostFactor = 1;
    state = std::move(loaded);
    return Status::ok();
}

}  // namespace kestrava
