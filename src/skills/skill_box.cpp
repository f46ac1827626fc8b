/*
 * Lets the player look at the monster's skills and empty a slot. SkillBox::opening copies the
 * slots into SlotSkill1 to SlotSkill7; pick works from these copies, loads the skill's file into
 * the state and hands over to SkillList. SkillList shows that state and, to forget a skill, clears
 * the real slot, which the next opening of SkillBox copies anew.
 */
#include "skills/skill_box.h"

#include <array>

#include "game.h"
#include "skills/skill_file.h"

namespace kestrava {
namespace {

std::array<Text*, 7> slots(GameState& s) { return {&s.Skill1, &s.Skill2, &s.Skill3, &s.Skill4, &s.Skill5, &s.Skill6, &s.Skill7}; }
std::array<Text*, 7> copies(GameState& s) {
    return {&s.SlotSkill1, &s.SlotSkill2, &s.SlotSkill3, &s.SlotSkill4, &s.SlotSkill5, &s.SlotSkill6, &s.SlotSkill7};
}

}  // namespace

SkillBox::SkillBox(Game& g) : Screen(g, "SkillBox", "スキル編集", 440, 214) {
    const std::array<Button*, 7> buttons = {&Command1, &Command2, &Command3, &Command4, &Command5, &Command6, &Command7};
    // n is captured by value, so each button keeps its own slot number.
    for (int n = 1; n <= 7; ++n) buttons[static_cast<size_t>(n - 1)]->onClick = [this, n] { pick(n); };
    Command8.onClick = [this] { game.handOver(name(), "BringUp"); };
    cancelButton = &Command8;
}

void SkillBox::opening() {
    const std::array<Button*, 7> buttons = {&Command1, &Command2, &Command3, &Command4, &Command5, &Command6, &Command7};
    auto from = slots(state);
    auto to = copies(state);
    for (size_t i = 0; i < 7; ++i) {
        *to[i] = *from[i];
        buttons[i]->caption = shownSkillName(to[i]->str());
    }
}

void SkillBox::pick(int slot) {
    // Kept for SkillList's forget button, which clears by slot number and not by name.
    state.PickedChoice = AnyValue(static_cast<double>(slot));
    state.SkillPick = *copies(state)[static_cast<size_t>(slot - 1)];
    if (state.SkillPick.blank()) return;
    // A skill whose file is missing still shows its name; the property
    // screen says the file is missing.
    if (!game.skillFiles.read(state, state.SkillPick.str())) {
        // A failed read leaves the previous skill's values in the state; without clearing,
        // SkillList would show them under this name.
        for (Text* field : {&state.SkillName, &state.SkillKind, &state.SkillElement, &state.SkillNature}) field->clear();
        state.SkillRank.clear();
        state.SkillCost.clear();
        state.SkillName = state.SkillPick;
    }
    game.handOver(name(), "SkillList");
}

SkillList::SkillList(Game& g) : Screen(g, "SkillList", "技のプロパティ", 300, 256) {
    Label1.bold = true;
    Label1.fontSize = 12;
    Missing.foreColor = 0xC00000;
    Missing.visible = false;
    Command1.onClick = [this] { game.handOver(name(), "SkillBox"); };
    Command2.onClick = [this] {
        const long long slot = static_cast<long long>(state.PickedChoice.number());
        // The range check keeps the index inside the seven slots. Only the slot is emptied; the
        // skill's file stays.
        if (slot >= 1 && slot <= 7) slots(state)[static_cast<size_t>(slot - 1)]->clear();
        game.handOver(name(), "SkillBox");
    };
    cancelButton = &Command1;
}

void SkillList::opening() {
    const GameState& s = state;
    Label1.caption = shownSkillName(s.SkillPick.str());
    Label3.caption = s.SkillElement.str();
    Label5.caption = s.SkillKind.str();
    Label7.caption = s.SkillNature.str();
    Label9.caption = toText(s.SkillRank);
    Label11.caption = toText(s.SkillCost);
    // The path needs the stored name, with the OR that the caption leaves out.
    if (!game.folder.locate(skillFilePath(s.SkillPick.str()))) {
        Missing.caption = "この技のファイル（" + skillFilePath(s.SkillPick.str()) + "）が見つかりません。";
        Missing.visible = true;
    }
}

}  // namespace kestrava
