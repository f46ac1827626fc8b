// Skill files: "Skill/<name>.kss", nine lines of the record format that fill
// the SkillRecord fields of GameState (SkillName to SkillCost).
//   1 SkillName, SkillKind, SkillRank      6 Effect2Stat, Effect2Amount
//   2 SkillElement, SkillNature            7 Effect3
//   3 Effect1                              8 Effect3Stat, Effect3Amount
//   4 Effect1Stat, Effect1Amount           9 SkillAccuracy, SkillCost
//   5 Effect2
// Numbers are read alike whether they stand plain or in quotes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"
#include "state/record_format.h"
#include "state/record_layout.h"
#include "state/result.h"

namespace kestrava {

struct GameState;
class GameFolder;

std::string skillFilePath(std::string_view skillName);

// The nine lines, field by field, and the first two of them.
const RecordLayout& skillFileLayout();
const RecordLayout& skillFileHeadLayout();

// Reads the skill file into the SkillRecord fields: all of them, or none.
Status readSkillFile(GameState& state, const GameFolder& folder, std::string_view skillName);
// Reads lines 1 and 2 only (SkillName, SkillKind, SkillRank, SkillElement,
// SkillNature), as the gym does; the other fields stay as they were.
Status readSkillFileHead(GameState& state, const GameFolder& folder, std::string_view skillName);
// The two readers on the bytes of a skill file.
Status readSkillBytes(GameState& state, std::string_view bytes);
Status readSkillHeadBytes(GameState& state, std::string_view bytes);
// Their steps on a file's record lines, for a reader that keeps what it read
// (skill_files.h): whether the whole file, or its first two lines, fit the
// SkillRecord; the values of lines that fit, converted once (all sixteen, or
// with headOnly the five of the first two lines); and the filling of the
// SkillRecord's fields from such values (with headOnly, from the first five).
Status checkSkillLines(const std::vector<RecordLine>& lines);
Status checkSkillHeadLines(const std::vector<RecordLine>& lines);
std::vector<FieldValue> skillValues(const std::vector<RecordLine>& lines, bool headOnly);
void putSkillValues(GameState& state, const std::vector<FieldValue>& values, bool headOnly);
// Writes the SkillRecord fields as "Skill/<SkillName>.kss" in the player's folder.
Status writeSkillFile(const GameState& state, const GameFolder& folder);
// The same for a skill the player made: its rank written as the quoted text
// chosen (rank 1 plainly) and multipliers of 11 and more as quoted texts.
std::vector<RecordLine> madeSkillLines(const GameState& state);
Status writeMadeSkillFile(const GameState& state, const GameFolder& folder);

// The SkillRecord as record lines, for tools that write skill files elsewhere.
std::string skillFileText(const GameState& state);

// A skill's name as the player sees it: a player-made skill's name begins
// with "OR", which is not shown.
std::string shownSkillName(std::string_view skillName);

}  // namespace kestrava
