#include "fixture.h"

#include "state/game_state.h"

namespace kestrava {

void putSampleMonster(GameState& s) {
    s.MonsterName = "ポチ";
    s.Kind = "竜族";
    s.Element = "火属性";
    s.Stamina = 96;
    s.Attack = 58;
    s.Defense = 47;
    s.Speed = 52;
    s.Spirit = 39;
    s.Intellect = 44;
    s.Rank = 3;
    s.Condition = "良好";
    s.Growth = 24;
    s.CurHP = 80;
    s.Money = 12345;
    s.HasPicture = TrueFalse::of(false);

    s.TrainStamina = 12;
    s.TrainAttack = 8;
    s.TrainDefense = 3;
    s.TrainSpeed = 15;
    s.TrainSpirit = 0;
    s.TrainIntellect = 6;
    s.Fatigue = 12;
    s.Sick = 0;
    s.BoostFactor = 1;

    s.DayCount = 222;
    s.LastShownDay = 221;

    s.Item1 = "メディシン";
    s.Item2 = "ビタミン剤";
    s.Item3 = "プロテイン";
    s.Item4 = "";
    s.Item5 = "";
    s.Item6 = "";
    s.Skill1 = "正拳突き";
    s.Skill2 = "";
    s.Skill3 = "石つぶて";
    s.Skill4 = "";
    s.Skill5 = "気合";
    s.Skill6 = "";
    s.Skill7 = "";

    s.PlaceFlag1 = TrueFalse::of(false);
    s.CapriceBeaten = 0;
    s.DragonBeaten = 0;
    s.GolemBeaten = 0;
    s.DablisBeaten = 0;
    s.SculptureBeaten = 0;
    s.SatanCarolBeaten = 0;
    s.DemonWorldOpen = 0;

    s.AutoDay = TrueFalse::of(false);
    s.AutoDayInterval = 5000;
    s.StopOnVisitor = 1;
    s.BgmOn = TrueFalse::of(true);
    s.SoundOn = TrueFalse::of(true);
    s.AutoBattleInterval = 1000;
    s.ExtrasUnlocked = TrueFalse::of(false);
}

}  // namespace kestrava
