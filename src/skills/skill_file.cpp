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

Status readSkillFileHead(GameState& state, const GameFolder& folder, std::string_view skillName) {
    auto lines = readRecordFile(folder, skillFilePath(skillName));
    if (!lines) return Status::fail(lines.error());
    if (lines.value().size() < 2) return Status::fail(skillFilePath(skillName) + ": fewer than two lines");
    const RecordLayout head(skillLayout().begin(), skillLayout().begin() + 2);
    return readLayout(state, head, {lines.value()[0], lines.value()[1]});
}

Status writeSkillFile(const GameState& state, const GameFolder& folder) {
    return writeRecordFile(folder, skillFilePath(state.SkillName.str()), writeLayout(state, skillLayout()));
}

Status writeMadeSkillFile(const GameState& state, const GameFolder& folder) {
    auto lines = writeLayout(state, skillLayout());
    auto asText = [](RecordValue& value) { value = RecordValue::ofText(formatNumber(value.number)); };
    if (RecordValue& rank = lines[0][2]; rank.kind == RecordValue::Kind::Number && rank.number != 1) asText(rank);
    for (size_t line : {3, 5, 7})
        if (RecordValue& amount = lines[line][1]; amount.kind == RecordValue::Kind::Number && amount.number >= 11) asText(amount);
    return writeRecordFile(folder, skillFilePath(state.SkillName.str()), lines);
}

std::string skillFileText(const GameState& state) { return writeRecord(writeLayout(state, skillLayout())); }

std::string shownSkillName(std::string_view skillName) {
    if (skillName.substr(0, 2) == "OR") return std::string(skillName.substr(2));
    return std::string(skillName);
}

}  // namespace kestrava
