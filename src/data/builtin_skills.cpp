/*
 * Holds the constant table of skills and copies a chosen row into the skill record of the game
 * state. The rows are written with small constexpr helpers that join an effect's kind, the ability
 * behind it and an amount, so the whole table is fixed at compile time. A caller finds a row by
 * name or walks the span, then hands it to fillSkillRecord, which flattens the three effects into
 * numbered fields. Kinds, elements, abilities and effects travel as plain text, so changing a
 * spelling here changes what the state carries.
 */
#include "data/builtin_skills.h"

#include <algorithm>

#include "state/game_state.h"

namespace kestrava {
namespace {

// Kinds.
constexpr std::string_view kClose = "近接攻撃";
constexpr std::string_view kRanged = "間接攻撃";
// In the table only the basic "防御" has this kind, as only "回避" has the next one; all other rows
// are close, ranged or special attacks.
constexpr std::string_view kGuard = "防御技";
constexpr std::string_view kEvasion = "回避技";
// Special moves begin at rank 3 in the table, and every rank from there to 10 has at least one.
constexpr std::string_view kSpecial = "必殺技";

// Elements.
constexpr std::string_view kPlain = "無属性";
constexpr std::string_view kWater = "水属性";
constexpr std::string_view kFire = "火属性";
constexpr std::string_view kThunder = "雷属性";
constexpr std::string_view kWind = "風属性";
constexpr std::string_view kIce = "氷属性";
constexpr std::string_view kPoison = "毒属性";
// The Ｚ is the full-width character, as in the nature "Ｚ技"; a half-width Z would be a different
// string. Element and nature are set independently: "三角躬孔拳" has this element but the nature "拳技".
constexpr std::string_view kZ = "Ｚ属性";

// Abilities that give an effect its power.
constexpr std::string_view kAttack = "攻撃力";
// This text is "守備力", while the effect made by lowerDefense says "防御力". The two strings are not
// interchangeable: one names the ability behind an effect, the other is part of an effect's kind.
constexpr std::string_view kDefense = "守備力";
constexpr std::string_view kSpeed = "素早さ";
constexpr std::string_view kIntellect = "知力";
constexpr std::string_view kSpirit = "精神力";
// Three rows draw on HP: "プチブレス" and "ブレス" for damage, and "転生神炎" for the damage to its own user.
constexpr std::string_view kHp = "体力";

// The stat is the ability the effect draws on, not the one it harms; what is harmed is told by the
// kind text alone. So damage(kAttack, 4) becomes {"敵にダメージ", "攻撃力", 4}. A skill that strikes
// several times lists one such effect a blow, as "乱射水鉄砲" does with 2.5, 2.5 and 2, rather than a
// single effect of 7.
constexpr SkillEffect damage(std::string_view stat, double amount) { return {"敵にダメージ", stat, amount}; }
// The lowered ability sits in the kind, so the stat may be a different one: "睨みつけ" lowers the
// foe's attack and defence, yet both effects name 知力 with an amount of 2.
constexpr SkillEffect lowerAttack(std::string_view stat, double amount) { return {"敵攻撃力減少", stat, amount}; }
constexpr SkillEffect lowerDefense(std::string_view stat, double amount) { return {"敵防御力減少", stat, amount}; }
constexpr SkillEffect lowerSpeed(std::string_view stat, double amount) { return {"敵素早さ減少", stat, amount}; }
// Two abilities meet here that are easily swapped: both rows that use this, "眠りのキッス" with 2 and
// "ダークカルマ" with 4, lower 精神力 but pass 知力 as the stat.
constexpr SkillEffect lowerSpirit(std::string_view stat, double amount) { return {"敵精神力減少", stat, amount}; }
// The amount is written as a positive number, like that of damage; only the kind turns it on the
// user. "体当たり" pairs damage of 5 with 1 against itself, both from 攻撃力.
constexpr SkillEffect selfDamage(std::string_view stat, double amount) { return {"自分にダメージ", stat, amount}; }
// A status effect's strength does not depend on an ability or an amount.
constexpr SkillEffect poison{"毒を付加", kAttack, 0};
// The ability and the 0 only fill the record's places. They are still copied into the state like
// those of any other effect, so the stat field holds a real ability name even for a status effect.
constexpr SkillEffect paralysis{"麻痺を付加", kAttack, 0};
constexpr SkillEffect sleep{"睡眠を付加", kAttack, 0};
constexpr SkillEffect weakness{"脱力を付加", kAttack, 0};
constexpr SkillEffect blindness{"盲目を付加", kAttack, 0};
// Fills the unused places, so that each row has exactly three effects. In the table it stands only
// after the real effects, never before or between them, and no row starts with it. Its kind is the
// text "なし", not an empty string, so a test for an empty kind would not recognise it.
constexpr SkillEffect none{"なし", kAttack, 0};

// clang-format off
constexpr BuiltinSkill kSkills[] = {
    // The three basic actions. Guard and evasion apply a harmless first
    // effect, so that their turns take hold at once and nothing hurts the user.
    {"通常攻撃", kClose, 1, kPlain, "その他技", {damage(kAttack, 4), none, none}, 85, 0},
    {"防御", kGuard, 1, kPlain, "その他技", {lowerAttack(kDefense, 1), none, none}, 100, 0},
    {"回避", kEvasion, 1, kPlain, "その他技", {lowerSpeed(kSpeed, 1), none, none}, 100, 0},

    // Rank 1: イズミ道場.
    {"正拳突き", kClose, 1, kPlain, "拳技", {damage(kAttack, 4), none, none}, 95, 1},
    {"ローキック", kClose, 1, kPlain, "脚技", {damage(kAttack, 3.5), lowerSpeed(kAttack, 0.5), none}, 95, 1},
    {"体当たり", kClose, 1, kPlain, "突撃技", {damage(kAttack, 5), selfDamage(kAttack, 1), none}, 85, 1},
    {"ひっかき", kClose, 1, kPlain, "爪技", {damage(kAttack, 3.5), lowerDefense(kAttack, 0.5), none}, 95, 1},
    {"石つぶて", kRanged, 1, kPlain, "投射技", {damage(kAttack, 3.5), none, none}, 95, 1},
    {"気合", kRanged, 1, kPlain, "気功技", {damage(kSpirit, 4), none, none}, 95, 1},
    {"睨みつけ", kRanged, 1, kPlain, "特殊技", {lowerAttack(kIntellect, 2), lowerDefense(kIntellect, 2), none}, 90, 1},
    {"水鉄砲", kRanged, 1, kWater, "特殊技", {damage(kAttack, 4), none, none}, 90, 1},

    // Rank 2: ＣＴ道場.
    {"アッパーカット", kClose, 2, kPlain, "拳技", {damage(kAttack, 4.5), none, none}, 85, 1.5},
    {"回し蹴り", kClose, 2, kPlain, "脚技", {damage(kAttack, 4), lowerSpeed(kSpeed, 0.5), none}, 90, 1.5},
    {"支え釣り込み足", kClose, 2, kPlain, "投げ技", {damage(kAttack, 3.5), lowerSpeed(kAttack, 1), none}, 90, 1.5},
    {"噛み付き", kClose, 2, kPlain, "牙技", {damage(kAttack, 4.5), none, none}, 85, 1.5},
    {"尻尾ムチ", kRanged, 2, kPlain, "尾技", {damage(kAttack, 4), lowerDefense(kAttack, 0.5), none}, 90, 1.5},
    {"岩盤投げ", kRanged, 2, kPlain, "投射技", {damage(kAttack, 4.5), none, none}, 85, 1.5},
    {"孔撃", kRanged, 2, kPlain, "気功技", {damage(kSpirit, 3.5), lowerDefense(kSpirit, 1), none}, 90, 1.5},
    {"つむじ風", kRanged, 2, kWind, "魔法技", {damage(kSpeed, 4.5), none, none}, 90, 1.5},

    // Rank 3: シプ道場, the special moves of ＣＴ道場, and イズミ道場's summer gift.
    {"掌打", kClose, 3, kPlain, "拳技", {damage(kAttack, 5), lowerAttack(kAttack, 1), none}, 90, 2},
    {"突撃", kClose, 3, kPlain, "突撃技", {damage(kAttack, 7), selfDamage(kAttack, 1), none}, 80, 2},
    {"目潰し", kClose, 3, kPlain, "その他技", {damage(kAttack, 4), blindness, none}, 75, 2},
    {"大腰", kClose, 3, kPlain, "投げ技", {damage(kAttack, 6.5), none, none}, 85, 2},
    {"火炎弾", kRanged, 3, kFire, "特殊技", {damage(kAttack, 6), none, none}, 85, 2},
    {"氷塊投げ", kRanged, 3, kIce, "投射技", {damage(kAttack, 5.5), none, none}, 85, 2},
    {"乱射水鉄砲", kRanged, 3, kWater, "特殊技", {damage(kAttack, 2.5), damage(kAttack, 2.5), damage(kAttack, 2)}, 90, 2.5},
    {"乱れ正拳", kSpecial, 3, kPlain, "拳技", {damage(kAttack, 4.5), damage(kAttack, 4.5), damage(kAttack, 3.5)}, 85, 4.5},
    {"弾丸飛沫の舞", kSpecial, 3, kWater, "特殊技", {damage(kAttack, 6.5), damage(kAttack, 6.5), none}, 85, 5},

    // Rank 4: 小峰道場's close and ranged attacks, the special moves of
    // シプ道場, and ＣＴ道場's gift to a young dragon.
    {"鳩尾ブロー", kClose, 4, kPlain, "拳技", {damage(kAttack, 6), weakness, none}, 75, 3},
    {"ソバット", kClose, 4, kPlain, "脚技", {damage(kAttack, 8), none, none}, 85, 3},
    {"カカト落とし", kClose, 4, kPlain, "脚技", {damage(kAttack, 9), none, none}, 75, 3},
    {"角突撃", kClose, 4, kPlain, "角技", {damage(kAttack, 7), lowerDefense(kAttack, 1), none}, 80, 3},
    {"低空飛行突撃", kClose, 4, kPlain, "飛行技", {damage(kSpeed, 8), none, none}, 85, 3},
    {"放電", kRanged, 4, kThunder, "特殊技", {damage(kIntellect, 5), paralysis, none}, 55, 3},
    {"毒液", kRanged, 4, kPoison, "特殊技", {damage(kAttack, 5.5), poison, none}, 85, 2.5},
    {"波動", kSpecial, 4, kPlain, "気功技", {damage(kAttack, 8), damage(kIntellect, 7), none}, 90, 5.5},
    {"キャノンラッシュ", kSpecial, 4, kPlain, "投射技", {damage(kAttack, 5.5), damage(kAttack, 5.5), damage(kAttack, 4.5)}, 85, 6},
    {"プチブレス", kSpecial, 4, kFire, "特殊技", {damage(kHp, 2), damage(kAttack, 7), none}, 90, 5},

    // Rank 5: セディア道場's close and ranged attacks, the special moves of
    // 小峰道場, シプ道場's winter gift, and the moves of the rank-5 fighters.
    {"エルボー", kClose, 5, kPlain, "拳技", {damage(kAttack, 9.5), none, none}, 85, 3.5},
    {"背負い投げ", kClose, 5, kPlain, "投げ技", {damage(kAttack, 10), none, none}, 85, 3.5},
    {"尻尾縛り", kClose, 5, kPlain, "尾技", {damage(kAttack, 7.5), paralysis, none}, 75, 4},
    {"急降下", kClose, 5, kPlain, "飛行技", {damage(kSpeed, 5.5), damage(kAttack, 5), none}, 85, 4},
    {"クチバシつつき", kClose, 5, kPlain, "嘴技", {damage(kAttack, 5), damage(kAttack, 5), none}, 85, 3.5},
    {"毒の牙", kClose, 5, kPoison, "牙技", {damage(kAttack, 7.5), poison, none}, 85, 3.5},
    {"火炎放射", kRanged, 5, kFire, "特殊技", {damage(kAttack, 10), none, none}, 85, 3.5},
    {"大海嘯", kRanged, 5, kWater, "魔法技", {damage(kIntellect, 10), lowerSpeed(kIntellect, 1.5), none}, 85, 4},
    {"チャーム", kRanged, 5, kPlain, "特殊技", {weakness, lowerAttack(kIntellect, 1.5), none}, 70, 1},
    {"16文キック", kSpecial, 5, kPlain, "脚技", {damage(kAttack, 20), none, none}, 80, 7.5},
    {"ホーンスマッシュ", kSpecial, 5, kPlain, "角技", {damage(kAttack, 15), lowerDefense(kAttack, 1.5), damage(kAttack, 5)}, 85, 8},
    {"パワーボム", kSpecial, 5, kPlain, "投げ技", {damage(kAttack, 13), damage(kAttack, 7), none}, 85, 7.5},
    {"バイオ液", kSpecial, 5, kPoison, "特殊技", {damage(kAttack, 12), poison, lowerDefense(kAttack, 2)}, 85, 6},

    // Rank 6: Gymnasium's kick and whirlwind, the special moves of
    // セディア道場, イズミ道場's winter gift, and the moves of the rank-6 fighters.
    {"喧嘩キック", kClose, 6, kPlain, "脚技", {damage(kAttack, 12), none, none}, 80, 4.5},
    {"切り裂き", kClose, 6, kPlain, "爪技", {damage(kAttack, 10), lowerDefense(kAttack, 1), none}, 90, 4},
    {"Ωインセクトズーム", kClose, 6, kPlain, "突撃技", {damage(kSpeed, 7), damage(kAttack, 4), none}, 85, 4},
    {"スパイダーパルティザン", kClose, 6, kPlain, "その他技", {damage(kAttack, 9), lowerSpeed(kAttack, 2), none}, 85, 4},
    {"眠りのキッス", kClose, 6, kPlain, "特殊技", {sleep, lowerSpirit(kIntellect, 2), none}, 90, 1},
    {"竜巻", kRanged, 6, kWind, "魔法技", {damage(kSpeed, 12), lowerSpeed(kSpeed, 1), none}, 85, 5},
    {"ファング", kSpecial, 6, kPlain, "牙技", {damage(kAttack, 12), damage(kAttack, 12), none}, 85, 9},
    {"ジャーマンスープレックス", kSpecial, 6, kPlain, "投げ技", {damage(kAttack, 21), weakness, none}, 80, 9},
    {"旋風の太刀", kSpecial, 6, kWind, "その他技", {damage(kAttack, 12), damage(kAttack, 11), none}, 85, 9},
    {"ダイナマイトファクター", kSpecial, 6, kFire, "特殊技", {damage(kAttack, 12), damage(kAttack, 10), selfDamage(kAttack, 2)}, 80, 7.5},

    // Rank 7: Gymnasium.
    {"巴投げ", kClose, 7, kPlain, "投げ技", {damage(kAttack, 15), none, none}, 85, 5.5},
    {"喉笛噛み", kClose, 7, kPlain, "牙技", {damage(kAttack, 13), weakness, none}, 80, 5.5},
    {"32文ロケット砲", kSpecial, 7, kPlain, "脚技", {damage(kAttack, 15), damage(kAttack, 14), none}, 80, 11},
    {"凍てつく剣爪", kSpecial, 7, kIce, "爪技", {damage(kAttack, 13), damage(kAttack, 9), lowerSpeed(kAttack, 2)}, 85, 9},
    {"パイルドライバー", kSpecial, 7, kPlain, "投げ技", {damage(kAttack, 18), damage(kAttack, 6), none}, 80, 9},

    // Rank 8: Gymnasium, the dragon's and the wolf's gifts, the parrot's dive.
    {"叩きつけ", kClose, 8, kPlain, "投げ技", {damage(kAttack, 18), none, none}, 80, 7},
    {"炎舞", kSpecial, 8, kFire, "特殊技", {damage(kAttack, 11), damage(kAttack, 11), damage(kAttack, 9)}, 85, 12},
    {"ブレス", kSpecial, 8, kFire, "特殊技", {damage(kHp, 1.5), damage(kAttack, 7), none}, 90, 4},
    {"ウルフファング", kSpecial, 8, kPlain, "牙技", {damage(kAttack, 13), damage(kAttack, 13), none}, 85, 10},
    {"急降下叩きつけ", kSpecial, 8, kPlain, "飛行技", {damage(kSpeed, 12), damage(kAttack, 12), none}, 85, 9},

    // Rank 9: the gifts of Gymnasium in May and 小峰道場 in October, the devil's miasma.
    {"落雷", kRanged, 9, kThunder, "魔法技", {damage(kIntellect, 12), paralysis, none}, 70, 5.5},
    // The rebirth flame burns its user less the weaker it is: below eight
    // times the foe's defence in HP (more while the foe guards) the burn
    // turns into healing.
    {"転生神炎", kSpecial, 9, kFire, "特殊技", {damage(kAttack, 16), selfDamage(kHp, 0.5), damage(kAttack, 16)}, 90, 12},
    {"渦巻く瘴気", kSpecial, 9, kPoison, "魔法技", {damage(kSpirit, 14), poison, lowerDefense(kSpirit, 2)}, 85, 7},

    // Rank 10: the top of the arena, the masters of the tournament and the
    // story's fighters. Their close and ranged attacks are sized for the
    // great strength of those who use them.
    {"熱波の指", kClose, 10, kFire, "魔法技", {damage(kIntellect, 9), lowerDefense(kIntellect, 1), none}, 85, 3.5},
    {"パルティザン", kClose, 10, kPlain, "その他技", {damage(kAttack, 11), none, none}, 85, 4},
    {"貫鋼穿", kClose, 10, kPlain, "突撃技", {damage(kAttack, 9), lowerDefense(kAttack, 1.5), none}, 85, 4},
    {"トランプカッター", kClose, 10, kZ, "Ｚ技", {damage(kAttack, 6), damage(kAttack, 5), none}, 85, 4},
    {"吹雪呼び", kRanged, 10, kIce, "魔法技", {damage(kIntellect, 18), lowerSpeed(kIntellect, 2), none}, 85, 7.5},
    {"衝撃刃", kRanged, 10, kPlain, "その他技", {damage(kAttack, 11), none, none}, 85, 4},
    {"スパーク", kRanged, 10, kThunder, "特殊技", {damage(kAttack, 6), paralysis, none}, 75, 3},
    {"気斬戟", kRanged, 10, kPlain, "気功技", {damage(kSpirit, 6), damage(kAttack, 5), none}, 85, 4},
    {"トランプエッジ", kRanged, 10, kZ, "Ｚ技", {damage(kAttack, 9), lowerDefense(kAttack, 1.5), none}, 85, 4},
    {"ジャックナイフ", kRanged, 10, kZ, "Ｚ技", {damage(kAttack, 11), none, none}, 80, 4},
    // The king's champion: the mist puts a monster whose raised total is
    // below 999 at 1 HP in place of its first effect; the second effect then
    // ends the trial, the third poisons.
    {"試練の毒霧", kRanged, 10, kPoison, "特殊技", {poison, damage(kAttack, 2), poison}, 100, 2},
    {"最後の試練", kSpecial, 10, kPlain, "特殊技", {damage(kAttack, 10), none, none}, 85, 3.5},
    {"ザ・テンペスト", kSpecial, 10, kThunder, "魔法技", {damage(kIntellect, 13), damage(kAttack, 13), paralysis}, 85, 11},
    {"氷河衝突", kSpecial, 10, kIce, "魔法技", {damage(kAttack, 16), damage(kIntellect, 16), none}, 85, 12.5},
    {"大雹", kSpecial, 10, kIce, "魔法技", {damage(kIntellect, 16), damage(kIntellect, 16), none}, 80, 12.5},
    {"地獄の業火", kSpecial, 10, kFire, "魔法技", {damage(kAttack, 11), damage(kAttack, 11), none}, 85, 8.5},
    {"ダークカルマ", kSpecial, 10, kPlain, "魔法技", {damage(kIntellect, 12), blindness, lowerSpirit(kIntellect, 4)}, 85, 7},
    {"激雹の陣", kSpecial, 10, kIce, "魔法技", {damage(kSpeed, 10), damage(kSpeed, 10), none}, 85, 7.5},
    {"戮轢斬葬", kSpecial, 10, kPlain, "その他技", {damage(kAttack, 9), damage(kAttack, 9), damage(kSpeed, 4)}, 85, 8.5},
    {"毒の支配", kSpecial, 10, kPoison, "魔法技", {damage(kAttack, 12), poison, weakness}, 85, 6},
    {"殺戮の乱気流", kSpecial, 10, kWind, "魔法技", {damage(kAttack, 11), damage(kIntellect, 10), lowerSpeed(kIntellect, 2)}, 85, 9},
    {"マッドティアラ", kSpecial, 10, kZ, "Ｚ技", {damage(kAttack, 12), blindness, lowerDefense(kAttack, 2)}, 85, 6},
    {"クー・デ・グラース", kSpecial, 10, kZ, "Ｚ技", {damage(kAttack, 21), none, none}, 90, 8},
    {"イレイザービーム", kSpecial, 10, kZ, "特殊技", {damage(kAttack, 11), damage(kAttack, 10), none}, 85, 8},
    {"デッドエレクティヴ", kSpecial, 10, kThunder, "特殊技", {damage(kAttack, 9), damage(kIntellect, 9), paralysis}, 85, 8},
    {"三角躬孔拳", kSpecial, 10, kZ, "拳技", {damage(kAttack, 7), damage(kAttack, 7), damage(kAttack, 7)}, 85, 8},
    {"真一文字", kSpecial, 10, kZ, "その他技", {damage(kAttack, 21), none, none}, 80, 8},
};
// clang-format on

}  // namespace

// Returns a view of the table itself, not a copy; it stays valid for the whole run and cannot be
// used to change a row. The order is that of the table: the three basic actions first, then the
// ranks rising from 1 to 10.
std::span<const BuiltinSkill> builtinSkills() { return kSkills; }

// Searches from the top for an exact match of the whole name. Names must therefore stay unique,
// since a second row with the same name would never be found. Character width counts too: "16文キック"
// is spelt with half-width digits, so a name with full-width ones finds nothing.
const BuiltinSkill* findBuiltinSkill(std::string_view name) {
    auto it = std::find_if(std::begin(kSkills), std::end(kSkills), [&](const BuiltinSkill& s) { return s.name == name; });
    // The end has to be ruled out before the dereference. A hit points into the constant table, so
    // the caller neither frees it nor loses it later; an unknown name gives a null pointer, which
    // must be checked before the row is passed to fillSkillRecord as a reference.
    return it == std::end(kSkills) ? nullptr : &*it;
}

// Overwrites every skill field on each call, so the state holds one skill at a time and keeps
// nothing of the one before. For "体当たり" the first effect becomes "敵にダメージ", "攻撃力", 5, the second
// "自分にダメージ", "攻撃力", 1, the third "なし", "攻撃力", 0, with accuracy 85 and cost 1. A field added to
// BuiltinSkill needs its own line here to reach the state.
void fillSkillRecord(GameState& state, const BuiltinSkill& skill) {
    state.SkillName = std::string(skill.name);
    state.SkillKind = std::string(skill.kind);
    state.SkillRank = skill.rank;
    state.SkillElement = std::string(skill.element);
    state.SkillNature = std::string(skill.nature);
    // The order of the effects carries over into the numbered fields and matters: "転生神炎" has its
    // self-damage in the second place, between two blows of 16, and "試練の毒霧" has poison in both the
    // first and the third.
    state.Effect1 = std::string(skill.effects[0].kind);
    state.Effect1Stat = std::string(skill.effects[0].stat);
    state.Effect1Amount = skill.effects[0].amount;
    state.Effect2 = std::string(skill.effects[1].kind);
    state.Effect2Stat = std::string(skill.effects[1].stat);
    state.Effect2Amount = skill.effects[1].amount;
    // Written even when the row has no third effect. After "三角躬孔拳", with 7 in all three places,
    // filling in "真一文字" must put "なし" and 0 here and in the second place, or the old blows would
    // remain beside its single 21.
    state.Effect3 = std::string(skill.effects[2].kind);
    state.Effect3Stat = std::string(skill.effects[2].stat);
    state.Effect3Amount = skill.effects[2].amount;
    // The table's values run from 55, for "放電", to 100, which "防御", "回避" and "試練の毒霧" have.
    state.SkillAccuracy = skill.accuracy;
    // Costs can be fractions, such as 1.5 or 12.5, so a whole-number type would lose part of them.
    // Only the three basic actions cost 0; every other row costs at least 1.
    state.SkillCost = skill.cost;
}

}  // namespace kestrava
