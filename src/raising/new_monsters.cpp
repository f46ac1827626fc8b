#include "raising/new_monsters.h"

#include "data/monster_kinds.h"
#include "game.h"
#include "state/monster_file.h"
#include "state/monster_name.h"
#include "state/shift_jis.h"

namespace kestrava {

NewMonsters::NewMonsters(Game& g) : Screen(g, "NewMonsters", "NewEntry!", 320, 204) {
    ComboKind.listOnly = true;
    TextName.maxLength = kLongestTypedName;
    NameWarning.foreColor = 0xC00000;
    NameWarning.visible = false;
    Command1.onClick = [this] { ok(); };
    Command2.onClick = [this] { game.handOver(name(), "Title"); };
    // The name and species are locked while the question stands: the answer
    // is about the name asked.
    KeepName.onClick = [this] { createMonster(askedName_); };
    OtherName.onClick = [this] { ask(false); };
}

void NewMonsters::opening() {
    ask(false);
    ComboKind.clear();
    for (std::string_view kind : kSpecies) ComboKind.items.emplace_back(kind);
}

void NewMonsters::ask(bool asking, const std::string& savedName) {
    askedName_ = savedName;
    Command1.visible = !asking;
    Command2.visible = !asking;
    KeepName.visible = asking;
    OtherName.visible = asking;
    TextName.enabled = !asking;
    ComboKind.enabled = !asking;
    cancelButton = asking ? &OtherName : &Command2;
    NameWarning.visible = asking;
    NameWarning.caption = asking ? "「" + savedName + "」のセーブデータがあります。このまま育てると、保存したときに上書きされます。"
                                 : std::string();
}

void NewMonsters::ok() {
    // The name is taken in the form its save file will give back.
    auto typed = nameAsStored(TextName.text);
    if (typed && characterCount(typed.value()) > static_cast<size_t>(kLongestTypedName))
        typed = Result<std::string>::fail("名前は" + std::to_string(kLongestTypedName) + "文字までです。");
    if (!typed) {
        NameWarning.caption = typed.error();
        NameWarning.visible = true;
        return;
    }
    const std::string monsterName = typed->empty() ? std::string(kDefaultName) : typed.value();
    // Saving replaces the file of that name: a monster saved under it is
    // lost only when the player says so.
    if (auto saved = game.folder.stamp(monsterFileName(monsterName)); saved && saved->folder == 0) {
        ask(true, monsterName);
        return;
    }
    createMonster(monsterName);
}

void NewMonsters::createMonster(const std::string& monsterName) {
    GameState& s = state;
    s.MonsterName = monsterName;
    s.Kind = ComboKind.chosen >= 0 ? ComboKind.text() : std::string(kDefaultSpecies);

    Random& random = game.random;
    random.reseedFromClock();
    s.Stamina = static_cast<double>(Int(11 * random.next() + 20));
    for (Real* ability : {&s.Attack, &s.Defense, &s.Speed, &s.Spirit, &s.Intellect})
        *ability = static_cast<double>(Int(6 * random.next() + 5));

    s.Rank = 1;
    s.Condition = "良好";
    s.Growth = 10;
    s.DayCount = 1;
    s.Money = 1000;
    s.CurHP = s.Stamina;
    for (Real* training : {&s.TrainStamina, &s.TrainAttack, &s.TrainDefense, &s.TrainSpeed, &s.TrainSpirit, &s.TrainIntellect})
        *training = 0;
    for (OneZero* beaten : {&s.CapriceBeaten, &s.DragonBeaten, &s.GolemBeaten, &s.DablisBeaten, &s.SculptureBeaten,
                            &s.SatanCarolBeaten, &s.DemonWorldOpen})
        *beaten = 0;
    s.Fatigue = 0;
    s.BoostFactor = 1;
    s.Element = std::string(elementForRoll(Int(10 * random.next() + 1)));

    // The main screen sets its day timer from the settings when it opens.
    game.handOver(name(), "BringUp");
}

}  // namespace kestrava
