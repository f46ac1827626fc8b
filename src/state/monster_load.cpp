/*
 * Loads a monster the player picks or types, and keeps it from the main screen while an ability is
 * below the floor. The violation passes between the two screens in the state itself:
 * checkAbilityFloor writes it, and IhanForm shows it and settles it. Each payment there runs the
 * check again, so the screen stays until no checked ability is too low.
 */
#include "state/monster_load.h"

#include "game.h"
#include "state/monster_file.h"
#include "state/monster_name.h"
#include "state/saved_monsters.h"

namespace kestrava {
namespace {

// The name is both the word shown to the player and the key by which pay finds the field again
// from ViolationStat.
struct Ability {
    const char* name;
    Real GameState::*field;
};

// The abilities the floor applies to, in the order they are checked.
constexpr Ability kFloorAbilities[] = {
    {"攻撃力", &GameState::Attack}, {"守備力", &GameState::Defense}, {"素早さ", &GameState::Speed},
    {"知力", &GameState::Intellect}, {"精神力", &GameState::Spirit},
};

// "ポチ　ランク3　222日目", or "ポチ（読みこめません）".
std::string listEntry(const SavedMonster& save) {
    if (!save.readable) return save.name + "（読みこめません）";
    return save.name + "　ランク" + std::to_string(save.rank) + "　" + std::to_string(save.day) + "日目";
}

std::string violationMessage(const GameState& s) {
    return "あなたのステータスは、 " + s.ViolationStat + " が、規定値より " + toText(s.ViolationAmount) +
           " 低くなっています。このステータスを直すには、他のステータスを下げることで補わなければなりません。"
           "どのステータスを下げますか？（複数選択不可）";
}

}  // namespace

bool checkAbilityFloor(GameState& s) {
    bool ok = true;
    for (const Ability& a : kFloorAbilities) {
        // Exactly -100 passes; -130 gives an amount of 30. The loop does not stop at a find, so
        // with Defense at -110 and Spirit at -105 it reports Spirit with 5, and Defense follows
        // once Spirit is paid for.
        if (s.*(a.field) < -100) {
            s.ViolationStat = a.name;
            s.ViolationAmount = -(s.*(a.field) + 100);
            ok = false;
        }
    }
    return ok;
}

MonsterLoad::MonsterLoad(Game& g) : Screen(g, "MonsterLoad", "続きから…", 400, 346) {
    Problem.foreColor = 0xC00000;
    Problem.visible = false;
    Saves.onChange = [this] { putChosenName(); };
    // load reads only the name box, so the box is filled from the chosen entry first.
    Saves.onActivate = [this] {
        putChosenName();
        load();
    };
    Command1.onClick = [this] { load(); };
    Command2.onClick = [this] { game.handOver(name(), "Title"); };
    cancelButton = &Command2;
}

void MonsterLoad::opening() {
    for (const SavedMonster& save : savedMonsters(game.folder)) {
        // Both lists grow together, so an index in Saves is also an index in saveNames_.
        // Unreadable saves are listed too; choosing one leads to the reason it cannot be loaded.
        Saves.items.push_back(listEntry(save));
        saveNames_.push_back(save.name);
    }
}

void MonsterLoad::putChosenName() {
    // An index outside the list leaves the typed name alone.
    if (Saves.chosen >= 0 && Saves.chosen < static_cast<int>(saveNames_.size()))
        MonsterName.text = saveNames_[static_cast<size_t>(Saves.chosen)];
}

void MonsterLoad::load() {
    const std::string& typed = MonsterName.text;
    if (typed.empty()) {
        Problem.caption = "モンスターの名前を入力して下さい。";
        Problem.visible = true;
        return;
    }
    auto stored = nameAsStored(typed);
    if (!stored) {
        Problem.caption = stored.error();
        Problem.visible = true;
        return;
    }
    // The name is looked up in the form the save file holds (〜 as ～). A
    // monster saved under the typed form before names were taken that way
    // is still found by it.
    std::string file = stored.value();
    // The stored form wins if both files exist. The typed form is tried only if it passes
    // fileNameProblem, which loadMonster asks again.
    if (!game.folder.locate(monsterFileName(file)) && !fileNameProblem(typed) && game.folder.locate(monsterFileName(typed)))
        file = typed;
    // Asked before loading so that a missing file gets its own message, apart from a file that
    // cannot be read.
    if (!game.folder.locate(monsterFileName(file))) {
        Problem.caption = "「" + typed + "」のセーブファイルが見つかりません。";
        Problem.visible = true;
        return;
    }
    if (auto loaded = loadMonster(state, game.folder, file); !loaded) {
        Problem.caption = "「" + typed + "」のセーブファイルを読みこめませんでした。（" + loaded.error() + "）";
        Problem.visible = true;
        return;
    }
    // The check comes before the handover because IhanForm's opening builds its message from the
    // fields it sets.
    game.handOver(name(), checkAbilityFloor(state) ? "BringUp" : "IhanForm");
}

IhanForm::IhanForm(Game& g) : Screen(g, "IhanForm", "ステータス違反", 380, 220) {
    // With this choice made from the start, pressing OK at once charges Stamina.
    Option1.choose();
    Command1.onClick = [this] { pay(); };
}

void IhanForm::opening() { Label1.caption = violationMessage(state); }

void IhanForm::pay() {
    GameState& s = state;
    // Lifts the lacking ability to the floor first: -130 plus 30 is -100. The price is taken
    // afterwards.
    for (const Ability& a : kFloorAbilities)
        if (s.ViolationStat == a.name) s.*(a.field) += s.ViolationAmount;
    const double amount = s.ViolationAmount;
    // Stamina costs three times the amount, 90 for a lack of 30, but the floor check does not
    // cover it.
    if (Option1.chosen()) s.Stamina -= 3 * amount;
    // Choosing the lacking ability itself takes back what was just added, so the check below
    // reports it again.
    if (Option2.chosen()) s.Attack -= amount;
    if (Option3.chosen()) s.Defense -= amount;
    if (Option4.chosen()) s.Speed -= amount;
    if (Option5.chosen()) s.Intellect -= amount;
    if (Option6.chosen()) s.Spirit -= amount;
    // The payment can push another ability under the floor: Defense at -80 less 30 is -110, and
    // the next message then asks for 10.
    if (checkAbilityFloor(s)) {
        game.handOver(name(), "BringUp");
        return;
    }
    Label1.caption = violationMessage(s);
}

}  // namespace kestrava
