#include "skills/skill_file.h"

#include "state/game_state.h"
#include "state/record_file.h"
#include "state/record_layout.h"
#include "ui/game_folder.h"

namespace kestrava {
namespace {

const RecordLayout& skillLayout() {
    static const RecordLayout layout = {
        {"SkillName", "SkillKind", "SkillRank"},
        {"SkillElement", "SkillNature"},
        {"Effect1"},
        {"Effect1Stat", "Effect1Amount"},
        {"Effect2"},
        {"Effect2Stat", "Effect2Amount"},
        {"Effect3"},
        {"Effect3Stat", "Effect3Amount"},
        {"SkillAccuracy", "SkillCost"},
    };
    return layout;
}

}  // namespace

std::string skillFilePath(std::string_view skillName) { return "Skill/" + std::string(skillName) + ".kss"; }

Status readSkillFile(GameState& state, const GameFolder& folder, std::string_view skillName) {
    auto lines = readRecordFile(folder, skillFilePath(skillName));
    if (!lines) return Status::fail(lines.error());
    return readLayout(state, skillLayout(), lines.value());
}

Status writeSkillFile(const GameState& state, const GameFolder& folder) {
    return writeRecordFile(folder, skillFilePath(state.SkillName.str()), writeLayout(state, skillLayout()));
}

std::string skillFileText(const GameState& state) { return writeRecord(writeLayout(state, skillLayout())); }

std::string shownSkillName(std::string_view skillName) {
    if (skillName.substr(0, 2) == "OR") return std::string(skillName.substr(2));
    return std::string(skillName);
}

}  // namespace kestrava
