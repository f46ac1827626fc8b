/*
 * Moves skills between record files and the GameState fields. One layout of field names drives
 * both directions: reading parses the bytes, checks the lines against it, converts the values and
 * only then fills the state, while writing goes through writeLayout. The check must come before
 * skillValues and putSkillValues, which rely on input that fits. The head functions take the same
 * path over the first two lines, and the made-skill functions change how some numbers are written.
 */
#include "skills/skill_file.h"

#include <algorithm>

#include "state/game_state.h"
#include "state/record_file.h"
#include "state/record_layout.h"
#include "ui/game_folder.h"

namespace kestrava {
const RecordLayout& skillFileLayout() {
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

const RecordLayout& skillFileHeadLayout() {
    // Copied from the full layout, so a change to its first two lines reaches the head as well.
    static const RecordLayout head(skillFileLayout().begin(), skillFileLayout().begin() + 2);
    return head;
}

std::string skillFilePath(std::string_view skillName) { return "Skill/" + std::string(skillName) + ".kss"; }

Status checkSkillLines(const std::vector<RecordLine>& lines) { return checkLayout(skillFileLayout(), lines); }

Status checkSkillHeadLines(const std::vector<RecordLine>& lines) {
    // Guards the two indexings below. Later lines are ignored, so a file damaged further down can
    // still pass.
    if (lines.size() < 2) return Status::fail("2行目がありません");
    return checkLayout(skillFileHeadLayout(), {lines[0], lines[1]});
}

namespace {

// The SkillRecord's sixteen fields in the file's order, looked up once; the
// first five are those of lines 1 and 2.
const std::vector<const FieldRef*>& skillFields() {
    // The layout flattened in order, so a value's position is also its field's: Effect1Stat, after
    // 3 + 2 + 1 fields, has index 6. Each name in the layout must be one that findField knows,
    // since the pointers are dereferenced unchecked.
    static const std::vector<const FieldRef*> fields = [] {
        std::vector<const FieldRef*> all;
        for (const auto& line : skillFileLayout())
            for (std::string_view name : line) all.push_back(findField(name));
        return all;
    }();
    return fields;
}

}  // namespace

std::vector<FieldValue> skillValues(const std::vector<RecordLine>& lines, bool headOnly) {
    std::vector<FieldValue> values;
    const size_t count = headOnly ? 2 : lines.size();
    for (size_t i = 0; i < count; ++i)
        for (const RecordValue& value : lines[i]) {
            // values.size() doubles as the field index, which holds only while no conversion
            // fails; a skipped value would shift the later ones to the wrong fields. Hence the
            // lines must have passed the check.
            auto converted = fieldValue(*skillFields()[values.size()], value);
            if (converted) values.push_back(std::move(converted.value()));
        }
    return values;
}

void putSkillValues(GameState& state, const std::vector<FieldValue>& values, bool headOnly) {
    static const size_t headFields = skillFileHeadLayout()[0].size() + skillFileHeadLayout()[1].size();
    // Given sixteen values and headOnly, only the first 3 + 2 = 5 are put; min covers a list that
    // is shorter still.
    const size_t count = headOnly ? std::min(headFields, values.size()) : values.size();
    for (size_t i = 0; i < count; ++i) putFieldValue(state, *skillFields()[i], values[i]);
}

namespace {

// The skill file's bytes through one of the checks into the SkillRecord.
Status readSkillLines(GameState& state, std::string_view bytes, bool headOnly) {
    auto lines = readRecordBytes(bytes);
    if (!lines) return Status::fail(lines.error());
    // Returning before anything is put leaves the state as it was when the file does not fit.
    const Status fits = headOnly ? checkSkillHeadLines(lines.value()) : checkSkillLines(lines.value());
    if (!fits) return fits;
    putSkillValues(state, skillValues(lines.value(), headOnly), headOnly);
    return Status::ok();
}

}  // namespace

Status readSkillBytes(GameState& state, std::string_view bytes) { return readSkillLines(state, bytes, false); }

Status readSkillHeadBytes(GameState& state, std::string_view bytes) { return readSkillLines(state, bytes, true); }

namespace {

// Reads the skill's file with one of the readers above.
Status readSkill(GameState& state, const GameFolder& folder, std::string_view skillName,
                 Status (*reader)(GameState&, std::string_view)) {
    auto bytes = recordFileBytes(folder, skillFilePath(skillName));
    if (!bytes) return Status::fail(bytes.error());
    return reader(state, bytes.value());
}

}  // namespace

Status readSkillFile(GameState& state, const GameFolder& folder, std::string_view skillName) {
    return readSkill(state, folder, skillName, readSkillBytes);
}

Status readSkillFileHead(GameState& state, const GameFolder& folder, std::string_view skillName) {
    return readSkill(state, folder, skillName, readSkillHeadBytes);
}

Status writeSkillFile(const GameState& state, const GameFolder& folder) {
    return writeRecordFile(folder, skillFilePath(state.SkillName.str()), writeLayout(state, skillFileLayout()));
}

std::vector<RecordLine> madeSkillLines(const GameState& state) {
    auto lines = writeLayout(state, skillFileLayout());
    auto asText = [](RecordValue& value) { value = RecordValue::ofText(formatNumber(value.number)); };
    if (RecordValue& rank = lines[0][2]; rank.kind == RecordValue::Kind::Number && rank.number != 1) asText(rank);
    for (size_t line : {3, 5, 7})
        if (RecordValue& amount = lines[line][1]; amount.kind == RecordValue::Kind::Number && amount.number >= 11) asText(amount);
    return lines;
}

Status writeMadeSkillFile(const GameState& state, const GameFolder& folder) {
    return writeRecordFile(folder, skillFilePath(state.SkillName.str()), madeSkillLines(state));
}

std::string skillFileText(const GameState& state) { return writeRecord(writeLayout(state, skillFileLayout())); }

std::string shownSkillName(std::string_view skillName) {
    // Just one OR is taken off: a name typed as ORX is stored as ORORX and shown as ORX.
    if (skillName.substr(0, 2) == "OR") return std::string(skillName.substr(2));
    return std::string(skillName);
}

}  // namespace kestrava
