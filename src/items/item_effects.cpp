/*
 * Looks an item's name up in a table of small functions and runs the match on the GameState, with
 * many amounts scaled by Rank. Nothing here caps CurHP at Stamina: ItemBox::UseItems does that
 * after the effect, so a healing entry may overshoot. kotodamaWord stands apart from the table: it
 * only reads the state and returns a word, which the box writes into the slot.
 */
#include "items/item_effects.h"

#include <algorithm>
#include <iterator>

#include "state/game_state.h"

namespace kestrava {
namespace {

using Effect = void (*)(GameState&);

double rankOf(const GameState& s) { return static_cast<double>(s.Rank); }

// Replaces a running boost instead of adding to it: "プロテイン" used after "バネギプス" leaves 1 day of 4,
// not the 5 days of 2.
void boost(GameState& s, long long days, double value) {
    s.BoostDays = days;
    s.BoostValue = value;
}

void trainAll(GameState& s, double amount) {
    for (Real* counter : {&s.TrainStamina, &s.TrainAttack, &s.TrainDefense, &s.TrainSpeed, &s.TrainSpirit, &s.TrainIntellect})
        *counter += amount;
}

// Moves R points from one ability to another, as long as the lowered one
// stays above -100 (below is a status violation).
void transfer(GameState& s, Real& lowered, Real& raised) {
    const double r = rankOf(s);
    // With Rank 10 the lowered ability must be above -90: -89 drops to -99, while -90 would reach
    // -100 and so nothing moves.
    if (!(lowered > r - 100)) return;
    raised += r;
    lowered -= r;
}

void zenMastery(GameState& s) {
    const double r = rankOf(s);
    const double floor = r / 4 - 100;
    Real* lowered[] = {&s.Intellect, &s.Speed, &s.Defense, &s.Attack};
    // All four abilities are tested before any is changed, so the trade happens whole or not at
    // all. With Rank 8 the floor is -98: at -97 an ability may still pay its 2 and end at -99, and
    // Spirit gains 8.
    if (!std::all_of(std::begin(lowered), std::end(lowered), [&](const Real* a) { return *a > floor; })) return;
    s.Spirit += r;
    for (Real* ability : lowered) *ability -= static_cast<double>(Int(r / 4));
}

struct ItemEffect {
    std::string_view name;
    Effect apply;
};

// clang-format off
constexpr ItemEffect kEffects[] = {
    {"メディシン", [](GameState& s) { s.CurHP += 50; }},
    {"ミドルメディシン", [](GameState& s) { s.CurHP += 150; }},
    {"ハイメディシン", [](GameState& s) { s.CurHP += 250; }},
    {"エクスメディシン", [](GameState& s) { s.CurHP += 9999; }},
    {"ビタミン剤", [](GameState& s) { s.Fatigue -= 10; }},
    {"ビタミンカプセル", [](GameState& s) { s.Fatigue -= 15; }},
    {"ビタミンドリンク", [](GameState& s) { s.Fatigue -= 20; }},
    {"高級ビタミンドリンク", [](GameState& s) { s.Fatigue = 0; }},
    {"プロテイン", [](GameState& s) { boost(s, 1, 4); }},
    {"濃縮プロテイン", [](GameState& s) { boost(s, 1, 6); }},
    {"プロテインＭＡＸ", [](GameState& s) { boost(s, 1, 10); }},
    {"バネギプス", [](GameState& s) { boost(s, 5, 2); }},
    {"ブリキトーイ", [](GameState& s) { boost(s, 1, 6); }},
    {"純銀トーイ", [](GameState& s) { boost(s, 1, 10); }},
    {"純金トーイ", [](GameState& s) { boost(s, 1, 20); }},
    {"鬼気酒", [](GameState& s) { boost(s, 1, 4); s.CurHP = static_cast<double>(Int(s.CurHP / 2)); }},
    {"インドメタシン", [](GameState& s) { trainAll(s, 10 * rankOf(s)); }},
    {"インドメタシンＭＡＸ", [](GameState& s) { trainAll(s, 20 * rankOf(s)); }},
    {"エキスパンダー", [](GameState& s) { s.TrainAttack += 14 * rankOf(s); }},
    {"パンダエキス", [](GameState& s) { s.TrainAttack += 28 * rankOf(s); }},
    {"低酸素マスク", [](GameState& s) { s.TrainStamina += 30 * rankOf(s); }},
    {"薄酸素マスク", [](GameState& s) { s.TrainStamina += 60 * rankOf(s); }},
    {"睡眠学習装置", [](GameState& s) { s.TrainIntellect += 20 * rankOf(s); }},
    {"風邪薬", [](GameState& s) { s.Sick = 0; }},
    {"火鉢", [](GameState& s) { s.Element = "火属性"; }},
    {"金魚鉢", [](GameState& s) { s.Element = "水属性"; }},
    {"エルフの羽", [](GameState& s) { s.Element = "風属性"; }},
    {"パロットの羽", [](GameState& s) { s.Element = "雷属性"; }},
    {"ゾンビパウダー", [](GameState& s) { s.Element = "毒属性"; }},
    {"南極の氷", [](GameState& s) { s.Element = "氷属性"; }},
    {"ゴブリン酒", [](GameState& s) { s.Element = "無属性"; }},
    {"ウォッカ", [](GameState& s) {
        s.Fatigue = 0;
        s.CurHP = static_cast<double>(Int(s.CurHP / 4));
        // Five counters are cleared, whatever training they had gathered; TrainSpirit is left out
        // because it gets its own value next.
        for (Real* counter : {&s.TrainStamina, &s.TrainAttack, &s.TrainDefense, &s.TrainIntellect, &s.TrainSpeed}) *counter = 0;
        s.TrainSpirit = 9999;
    }},
    {"友情の証", [](GameState& s) {
        s.Fatigue = 0;
        s.CurHP = s.Stamina;
        // The counters are set, not raised, so earlier training does not add to the 9999.
        for (Real* counter : {&s.TrainStamina, &s.TrainAttack, &s.TrainDefense, &s.TrainSpeed, &s.TrainSpirit, &s.TrainIntellect})
            *counter = 9999;
        s.Sick = 0;
    }},
    {"巨大なガラクタ", [](GameState&) {}},
    {"アイ", [](GameState& s) { transfer(s, s.Intellect, s.Spirit); }},
    {"諸刃の剣", [](GameState& s) { transfer(s, s.Defense, s.Attack); }},
    {"パーメラの翼", [](GameState& s) { s.Speed += rankOf(s); s.Stamina -= rankOf(s); }},
    {"座禅の極み", zenMastery},
};
// clang-format on

}  // namespace

bool applyItemEffect(GameState& s, std::string_view item) {
    const auto* found = std::find_if(std::begin(kEffects), std::end(kEffects), [&](const ItemEffect& e) { return e.name == item; });
    if (found == std::end(kEffects)) return false;
    found->apply(s);
    // True means the name is in the table, not that the state changed: a refused transfer also
    // ends here.
    return true;
}

// The first condition that holds decides, so the order of the tests is a priority. With Stamina
// 400, CurHP 199 gives "安らぎ" whatever else is low; at CurHP 200 and Fatigue 20 both first tests
// pass by, and Attack 90 with Speed 50 gives "力", since Attack is compared with the quarter, 100,
// before Speed.
std::string kotodamaWord(const GameState& s) {
    const double quarter = s.Stamina / 4;
    if (s.CurHP < s.Stamina / 2) return "安らぎ";
    if (s.Fatigue > 20) return "余裕";
    if (s.Attack < quarter) return "力";
    if (s.Defense < quarter) return "打たれ強さ";
    if (s.Speed < quarter) return "速さ";
    if (s.Spirit < quarter) return "心";
    if (s.Intellect < quarter) return "脳みそ";
    if (s.MonsterName == "名無しのごんべえ") return "名前";
    return "体力";
}

}  // namespace kestrava
