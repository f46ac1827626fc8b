#include "raising/new_monsters.h"

#include "data/monster_kinds.h"
#include "game.h"
#include "state/monster_name.h"
#include "state/shift_jis.h"

namespace kestrava {

NewMonsters::NewMonsters(Game& g) : Screen(g, "NewMonsters", "NewEntry!", 320, 192) {
    ComboKind.listOnly = true;
    TextName.maxLength = kLongestTypedName;
    NameWarning.foreColor = 0xC00000;
    NameWarning.visible = false;
    Command1.onClick = [this] { createMonster(); };
    Command2.onClick = [this] { game.handOver(name(), "Title"); };
    cancelButton = &Command2;
}

void NewMonsters::opening() {
    ComboKind.clear();
    for (std::string_view kind : kSpecies) ComboKind.items.emplace_back(kind);
}

void NewMonsters::createMonster() {
    // The name is taken in the form its save file will give back.
    auto typed = nameAsStored(TextName.text);
    if (typed && characterCount(typed.value()) > static_cast<size_t>(kLongestTypedName))
        typed = Result<std::string>::fail("名前は" + std::to_string(kLongestTypedName) + "文字までです。");
    if (!typed) {
        NameWarning.caption = typed.error();
        NameWarning.visible = true;
        return;
    }
    GameState& s = state;
    s.MonsterName = typed->empty() ? std::string(kDefaultName) : typed.value();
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
