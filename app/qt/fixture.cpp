#include "fixture.h"

#include <chrono>
#include <filesystem>
#include <initializer_list>

#include "battle/combatant.h"
#include "battle/fighting.h"
#include "data/opponent.h"
#include "game.h"
#include "outings/going_gym.h"
#include "outings/going_shop.h"
#include "skills/making.h"
#include "skills/skill_file.h"
#include "state/game_state.h"
#include "state/monster_file.h"
#include "state/monster_load.h"
#include "state/shift_jis.h"
#include "tournament/grand_prix.h"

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

std::vector<std::string> longestNames() {
    std::string kana;
    while (kana.size() < 246) kana += "ながいなまえのモンスター";
    kana.resize(246);  // every kana is three bytes: the cut falls between two
    return {kana, std::string(246, 'W')};
}

void putLongNamedMonster(GameState& s, const std::string& name) {
    putSampleMonster(s);
    s.MonsterName = name;
    s.Item1 = "高級ビタミンドリンク";
    s.Item2 = "インドメタシンＭＡＸ";
    s.Item3 = "エクスメディシン";
    s.Item4 = "Hybridマネキン";
    s.Item5 = "ミドルメディシン";
    s.Item6 = "プロテインＭＡＸ";
    // "OR", the name and ".kss" make a file name of 250 bytes.
    s.Skill1 = "OR" + longestNames().front().substr(0, 243);
    s.Skill2 = "ジャーマンスープレックス";
    s.Skill3 = "ダイナマイトファクター";
    s.Skill4 = "スパイダーパルティザン";
    s.Skill5 = "デッドエレクティヴ";
    s.Skill6 = "クー・デ・グラース";
    s.Skill7 = "Ωインセクトズーム";
}

namespace {

// The saves the load screen lists: the sample monster saved last, three more
// from earlier days of play, and one whose file was cut short.
void putSampleSaves(Game& game) {
    struct Save {
        const char* name;
        const char* kind;
        long long rank;
        long long day;
    };
    const Save saves[] = {
        {"ポチ", "竜族", 3, 222}, {"ハヤテ", "鳥族", 7, 1405}, {"モモ", "狼族", 1, 18}, {"スイレン", "その他族", 10, 2890}};
    const auto now = std::filesystem::file_time_type::clock::now();
    int hoursAgo = 0;
    auto age = [&](const std::string& name) {
        std::error_code ec;
        const auto file = game.folder.playerDir() / monsterFileName(name);
        std::filesystem::last_write_time(file, now - std::chrono::hours(hoursAgo), ec);
        hoursAgo += 30;
    };
    for (const Save& save : saves) {
        GameState s = game.state;
        s.MonsterName = save.name;
        s.Kind = save.kind;
        s.Rank = save.rank;
        s.DayCount = save.day;
        if (saveMonster(s, game.folder)) age(save.name);
        if (save.rank != 7) continue;
        if (auto cut = utf8ToShiftJis("\"ゴン\",\"竜族\",25,7\r\n"); cut && game.folder.write(monsterFileName("ゴン"), cut.value()))
            age("ゴン");
    }
}

}  // namespace

void showSampleScene(Game& game, const std::string& screen) {
    GameState& s = game.state;
    game.host.dispatch([&] {
        if (screen == "Fighting") {
            const OpponentRow slime = {"スライム", 60, "水属性", 12, 15, 15, 3, 10, {"", "", "水鉄砲", "", "", "", ""}, "gif/Mon3.gif"};
            s.BattleKind = 1;
            s.BattleMusic = 1;
            // The sample monster borrows a little red dragon for its own picture.
            if (auto dragon = game.folder.read("gif/Mon20.gif"); dragon && game.folder.write(s.MonsterName + ".gif", dragon.value()))
                s.HasPicture = TrueFalse::of(true);
            fillSideB(s, slime, 1);
            setUpCombatants(game, true);
        }
        if (screen == "SkillList") {
            s.SkillPick = s.Skill1;
            (void)readSkillFile(s, game.folder, s.Skill1.str());
        }
        if (screen == "DeadMonster") s.DeathCause = "死因:過労死";
        if (screen == "GrandPrix" && s.Bracket1.blank()) {
            seatDraw(s, 6);  // the monster in the second pair
            s.TourRound = 1;
        }
        if (screen == "ComePerson" && s.VisitorId == 0) s.VisitorId = 1;
        if (screen == "GoingTown" && s.PlaceCode == 0) s.PlaceCode = 1;
        if (screen == "GoingArena" || screen == "EntryList") s.FacilityName = "イズミ武道館";
        if (screen == "GoingShop" && s.FacilityName.blank()) s.FacilityName = "フェアリー道具店";
        if (screen == "GoingGym" && s.FacilityName.blank()) s.FacilityName = "ＣＴ道場";
        if (screen == "Kettei") {
            if (auto* kettei = dynamic_cast<Kettei*>(game.host.load("Kettei")))
                kettei->tell("　あなたの技、『炎の拳』は精神消費2、命中率70％です。この技でよろしいですか？", true);
        }
        if (screen == "MonsterLoad") putSampleSaves(game);
        if (screen == "IhanForm") {
            s.Defense = -150;
            s.Speed = -120;
            checkAbilityFloor(s);
        }
        game.host.show(screen);
    });
}

namespace {

// "Fight!" and the given steps of the battle, with the given random draws.
void playBattleSteps(Game& game, std::initializer_list<double> draws, int steps) {
    auto* fighting = game.host.find<Fighting>("Fighting");
    if (!fighting) return;
    fighting->Command1.onClick();
    for (double draw : draws) game.random.queue(draw);
    for (int i = 0; i < steps; ++i) fighting->step();
}

}  // namespace

const std::vector<SampleVariant>& sampleVariants() {
    static const std::vector<SampleVariant> variants = [] {
        std::vector<SampleVariant> v;
        v.push_back({"GoOut-all", "GoOut", [](GameState& s) {
                         for (TrueFalse* flag : {&s.PlaceFlag1, &s.PlaceFlag2, &s.PlaceFlag3, &s.PlaceFlag4, &s.PlaceFlag5, &s.PlaceFlag6,
                                                 &s.PlaceFlag7, &s.PlaceFlag8, &s.PlaceFlag9, &s.PlaceFlag10, &s.PlaceFlag11,
                                                 &s.PlaceFlag12, &s.PlaceFlag13, &s.PlaceFlag14})
                             flag->set(true);
                     }});
        for (long long town : {3, 5, 7, 10, 12, 14})
            v.push_back({"GoingTown-" + std::to_string(town), "GoingTown", [town](GameState& s) { s.PlaceCode = town; }});
        v.push_back({"EntryList-10", "EntryList", [](GameState& s) { s.Rank = 10; }});
        // The story battles' looks: the opponent large, and the last battle's reversed colours.
        v.push_back({"Fighting-story", "Fighting", {}, [](Game& game) {
                         game.state.BName = "オーディン";
                         if (auto* f = game.host.find<Fighting>("Fighting")) {
                             f->showOpponentLarge(game.builtinPicture("Picture4"));
                             f->showSides();
                         }
                     }});
        v.push_back({"Fighting-reversed", "Fighting", {}, [](Game& game) {
                         game.state.BName = "インビンシブル";
                         if (auto* f = game.host.find<Fighting>("Fighting")) {
                             f->showOpponentLarge(game.builtinPicture("Picture5"));
                             f->reversedLook(game.builtinPicture("PictureForm"));
                             f->showSides();
                         }
                     }});
        // A battle in mid-blow: the slime's plain attack lands on the wounded
        // monster, whose picture shakes and whose gauge drops below half.
        v.push_back({"Fighting-hit", "Fighting", {}, [](Game& game) {
                         game.state.AHP = 80;
                         // Side B acts, with a plain attack, and hits.
                         playBattleSteps(game, {0.99, 0.0, 0.0}, 3);
                     }});
        // The monster, low on HP, lets loose its special move in a flash.
        v.push_back({"Fighting-special", "Fighting", [](GameState& s) { s.Skill7 = "プチブレス"; },
                     [](Game& game) {
                         game.state.AHP = 30;
                         // Side A acts, with the special move (action 11).
                         playBattleSteps(game, {0.0, 0.95}, 2);
                     }});
        // A new monster named as a save of ten characters: the screen asks
        // before the old save can be replaced.
        v.push_back({"NewMonsters-saved", "NewMonsters", {}, [](Game& game) {
                         GameState saved = game.state;
                         saved.MonsterName = "ドラゴンフライヤーＸ";
                         if (!saveMonster(saved, game.folder)) return;
                         (void)game.host.type("NewMonsters", "TextName", saved.MonsterName.str());
                         (void)game.host.click("NewMonsters", "Command1");
                     }});
        // The item box with every slot full of long names; the castle with the
        // trial offered and the king's longest line.
        v.push_back({"ItemBox-full", "ItemBox", [](GameState& s) {
                         s.Item1 = "高級ビタミンドリンク";
                         s.Item2 = "インドメタシンＭＡＸ";
                         s.Item3 = "エクスメディシン";
                         s.Item4 = "Hybridマネキン";
                         s.Item5 = "打たれ強さ";
                         s.Item6 = "プロテインＭＡＸ";
                     }});
        v.push_back({"GoingShop-castle", "GoingShop",
                     [](GameState& s) {
                         s.FacilityName = "キャピタル城";
                         s.Rank = 10;
                         s.KTStage = 2;
                         s.KingTalkStep = 5;
                     },
                     [](Game& game) {
                         game.state.PickedChoice = std::string("王の話を聞く");
                         if (auto* shop = game.host.find<GoingShop>("GoingShop")) shop->Buying();
                     }});
        // The longest line of the visitors' scenes, once the player has talked.
        v.push_back({"ComePerson-17", "ComePerson", [](GameState& s) {
                         s.VisitorId = 17;
                         s.AwayFromHome = TrueFalse::of(true);
                     },
                     [](Game& game) { (void)game.host.click("ComePerson", "Command1"); }});
        // Names as long as a save may hold, cut to their boxes: the main
        // screen, a battle, and the skill box with the player's own skill.
        v.push_back({"BringUp-long-name", "BringUp", [](GameState& s) { putLongNamedMonster(s, longestNames().front()); }});
        v.push_back({"Fighting-long-name", "Fighting", [](GameState& s) { putLongNamedMonster(s, longestNames().back()); }});
        v.push_back({"SkillBox-long-names", "SkillBox", [](GameState& s) { putLongNamedMonster(s, longestNames().front()); }});
        // A gym's longest captions on its buttons; a skill name refused on the
        // making screen; a design refused on the dialog.
        v.push_back({"GoingGym-special", "GoingGym", [](GameState& s) { s.FacilityName = "小峰道場"; },
                     [](Game& game) { (void)game.host.click("GoingGym", "Command5"); }});
        v.push_back({"Making-name", "Making", {}, [](Game& game) {
                         (void)game.host.type("Making", "SkillName", "炎/拳");
                         (void)game.host.click("Making", "Command1");
                     }});
        v.push_back({"Making-filled", "Making", {}, [](Game& game) {
                         (void)game.host.type("Making", "SkillName", "炎の拳");
                         const char* const picks[][2] = {{"Combo1", "無属性"},     {"Combo2", "その他技"},       {"Combo3", "自分素早さ減少"},
                                                         {"Combo4", "精神力"},     {"Text1", "9.5"},            {"Combo5", "敵にダメージ"},
                                                         {"Combo6", "攻撃力"},     {"Text2", "21"},             {"Combo7", "なし"},
                                                         {"Combo8", "体力"},       {"Text3", "0"},              {"List1", "10"}};
                         for (const auto& pick : picks) (void)game.host.choose("Making", pick[0], pick[1]);
                         (void)game.host.click("Making", "Option5");
                     }});
        // The load screen after an attempt to load the save that cannot be read.
        v.push_back({"MonsterLoad-unreadable", "MonsterLoad", {}, [](Game& game) {
                         (void)game.host.choose("MonsterLoad", "Saves", "ゴン（読みこめません）");
                         (void)game.host.click("MonsterLoad", "Command1");
                     }});
        // The picture screen turned to the next species, and refusing a file
        // that is no picture; the main screen with a ready picture chosen.
        v.push_back({"PictureEntry-next", "PictureEntry", {}, [](Game& game) { (void)game.host.click("PictureEntry", "ReadyNext"); }});
        v.push_back({"PictureEntry-refused", "PictureEntry", {}, [](Game& game) {
                         const auto note = game.folder.playerDir() / "メモ.png";
                         (void)game.folder.write("メモ.png", "買い物リスト\n");
                         (void)game.host.type("PictureEntry", "ImportPath", note.string());
                         (void)game.host.click("PictureEntry", "ImportButton");
                     }});
        v.push_back({"BringUp-picture", "BringUp", {}, [](Game& game) {
                         game.host.close("BringUp");
                         game.host.show("PictureEntry");
                         (void)game.host.click("PictureEntry", "Ready2");
                     }});
        v.push_back({"Kettei-refused", "Kettei", {}, [](Game& game) {
                         if (auto* kettei = game.host.find<Kettei>("Kettei"))
                             kettei->tell("　技の消費精神力が大きすぎます。技ステータスをもっと低くしてください。", false);
                     }});
        return v;
    }();
    return variants;
}

}  // namespace kestrava
