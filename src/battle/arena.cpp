/*
 * Takes the player through the arena: opening() shows the money, the rank and the sums each
 * challenge asks for, and the buttons lead to a challenge, the entry list or the way out. A
 * challenge sets ArenaTarget, BattleKind and side A's base in GameState before MonsterEdit() draws
 * the opponent and hands over to the battle screen. VSKT3() fills both sides itself and takes the
 * place of a next-rank challenge at KTStage 4. Money is only checked here; Fighting::finish() pays
 * or takes it.
 */
#include "battle/arena.h"

#include "battle/combatant.h"
#include "battle/fighting.h"
#include "data/arena_opponents.h"
#include "data/opponent.h"
#include "game.h"

namespace kestrava {
namespace {

const char* const kShortOfMoney = "支配人｢お金が足りないようですが…｣";

// The entry list shows four entrants with other hit points than they fight with.
std::string shownHp(const OpponentRow& row) {
    const std::string_view name = row.name;
    if (name == "ホブゴブリン") return "121";
    if (name == "ゴブリンロード") return "222";
    if (name == "ルシファー") return "3300";
    // The name alone does not decide here: a ドラゴン row with other hit points than 4665 shows its
    // own number.
    if (name == "ドラゴン" && row.hp == 4665) return "4065";
    return formatNumber(row.hp);
}

}  // namespace

GoingArena::GoingArena(Game& g) : Screen(g, "GoingArena", "", 532, 306) {
    Picture1.border = true;
    Picture1.stretch = true;
    Label1.bold = true;
    for (Label* value : {&Label3, &Label5, &Label7, &Label9}) {
        value->bold = true;
        value->align = Align::Right;
    }
    Command1.onClick = [this] { challengeWithinRank(); };
    Command2.onClick = [this] { challengeNextRank(); };
    Command3.onClick = [this] { game.host.show("EntryList"); };
    Command4.onClick = [this] { leave(); };
    cancelButton = &Command4;
}

void GoingArena::opening() {
    const GameState& s = state;
    caption = s.FacilityName.str();
    Label3.caption = toText(s.Money);
    Label5.caption = toText(s.Rank);
    // These are the sums the two challenges check: rank 3 shows 200 within the rank and 900 for
    // the next.
    Label7.caption = formatNumber(static_cast<double>(s.Rank * 100 - 100));
    Label9.caption = formatNumber(static_cast<double>(s.Rank * s.Rank * 100));
    state.ScenePicture = game.picture("gif/picture/Arena.gif");
    Picture1.picture = state.ScenePicture;
}

void GoingArena::challengeWithinRank() {
    GameState& s = state;
    // The sum asked for is what finish() takes after a defeat, 100 × (Rank − 1), so a loss at rank
    // 3 costs the 200 checked here.
    if (s.Money < s.Rank * 100 - 100) {
        Label1.caption = kShortOfMoney;
        return;
    }
    // Ranks above 10 meet the opponents of rank 10.
    s.ArenaTarget = s.Rank > 10 ? 10 : static_cast<long long>(s.Rank);
    s.BattleKind = 1;
    fillSideABase(s, battleScale(s));
    MonsterEdit();
}

void GoingArena::challengeNextRank() {
    GameState& s = state;
    // This test comes first, so the story battle starts without regard to rank or money.
    if (s.KTStage == 4) {
        VSKT3();
        return;
    }
    if (s.Rank > 9) {
        Label1.caption = "支配人｢上のランクはもうありません｣";
        return;
    }
    if (s.Money < s.Rank * s.Rank * 100) {
        Label1.caption = kShortOfMoney;
        return;
    }
    s.ArenaTarget = s.Rank + 1;
    s.BattleKind = 1;
    // The monster fights with the hit points of the rank it is trying for.
    fillSideABase(s, (static_cast<double>(s.Rank) + 2) / 2);
    MonsterEdit();
}

void GoingArena::MonsterEdit() {
    GameState& s = state;
    s.BattleMusic = 1;
    game.random.reseedFromClock();
    // A draw of 0.5 gives Int(3.5), pick 3, which is row 2 counted from zero.
    s.EnemyPick = Int(5 * game.random.next() + 1);
    s.BattleKind = 1;
    const auto table = arenaOpponents(static_cast<int>(static_cast<long long>(s.ArenaTarget)));
    if (table.size() != 5) return;
    fillSideB(s, table[static_cast<size_t>(s.EnemyPick - 1)], s.ArenaTarget);
    // Side B must be filled by now, as its maximums and start values are taken from it; false
    // keeps the scale the challenge chose for side A.
    setUpCombatants(game, false);
    game.handOver(name(), "Fighting");
}

void GoingArena::VSKT3() {
    GameState& s = state;
    s.BattleMusic = 2;
    s.BattleKind = 10;
    fillSideABase(s, battleScale(s));
    const OpponentRow transcendent = {"超越者", 13265, "Ｚ属性", 9999, 305, 88, 95, 5,
                                      {"乱れ正拳", "乱れ正拳", "パワーボム", "パワーボム", "", "", "三角躬孔拳"}, ""};
    fillSideB(s, transcendent, 12);
    if (auto* fighting = dynamic_cast<Fighting*>(game.host.load("Fighting"))) fighting->showOpponentLarge(game.builtinPicture("Picture3"));
    setUpCombatants(game, false);
    // Set before the battle starts, so whatever its outcome the test for 4 in challengeNextRank()
    // no longer leads here.
    s.KTStage = 5;
    game.handOver(name(), "Fighting");
}

void GoingArena::leave() {
    GameState& s = state;
    if (s.Rank > 9 && s.KTStage < 2 && game.host.knows("ComePerson")) {
        s.VisitorId = 37;
        game.host.show("ComePerson");
    } else {
        game.host.enable("GoingTown");
    }
    game.host.close(name());
}

EntryList::EntryList(Game& g) : Screen(g, "EntryList", "エントリー者リスト", 360, 212) {
    closeBox = true;
    Close.onClick = [this] { game.host.close(name()); };
    cancelButton = &Close;
}

void EntryList::opening() {
    const long long rank = state.Rank;
    Label2.caption = toText(state.Rank);
    Label* numbers[] = {&Label3, &Label4, &Label5, &Label6, &Label7};
    Label* names[] = {&Label8, &Label9, &Label10, &Label11, &Label12};
    Label* hps[] = {&Label14, &Label15, &Label16, &Label17, &Label18};
    const auto table = arenaOpponents(rank >= 1 && rank <= 9 ? static_cast<int>(rank) : 10);
    for (size_t i = 0; i < 5; ++i) {
        // Five numbers per rank run on from the rank before: rank 3 gives No11 to No15.
        numbers[i]->caption = "No" + formatNumber(static_cast<double>(5 * rank - 4 + static_cast<long long>(i)));
        names[i]->caption = std::string(table[i].name);
        hps[i]->caption = shownHp(table[i]);
    }
}

}  // namespace kestrava
