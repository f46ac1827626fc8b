// The game's own skills: one row per skill file that ships in Skill/. The
// build writes each row as "Skill/<name>.kss" (tools/skillgen); the game
// itself only ever reads the files. docs/skills.md explains how the values
// were chosen.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace kestrava {

struct GameState;

struct SkillEffect {
    // "敵にダメージ", "毒を付加", ... or "なし".
    std::string_view kind;
    // The user's ability that gives the effect its power: "攻撃力", "守備力",
    // "素早さ", "知力", "精神力" or "体力".
    std::string_view stat;
    // 0 to 10 in steps of 0.5, or a whole number 11 to 21.
    double amount;
};

struct BuiltinSkill {
    std::string_view name;
    // "近接攻撃", "間接攻撃", "防御技", "回避技" or "必殺技".
    std::string_view kind;
    int rank;
    std::string_view element;
    std::string_view nature;
    std::array<SkillEffect, 3> effects;
    int accuracy;
    double cost;
};

// Every built-in skill, the three basic actions "通常攻撃", "防御" and "回避"
// included.
std::span<const BuiltinSkill> builtinSkills();

// The row of a skill name, or nullptr.
const BuiltinSkill* findBuiltinSkill(std::string_view name);

// Fills the SkillRecord fields (SkillName to SkillCost) from a row, as
// reading its file would.
void fillSkillRecord(GameState& state, const BuiltinSkill& skill);

}  // namespace kestrava
