// The built-in skills and the arena's fighters: the table against the names
// the game needs, the value sets of a skill file, the places each skill is
// used, the naming rules of docs/skills.md, the skill files the build writes,
// and the arena's rows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/arena_opponents.h"
#include "data/builtin_skills.h"
#include "data/gym_catalogue.h"
#include "skills/skill_file.h"
#include "state/game_state.h"
#include "support/test_game.h"
#include "ui/game_folder.h"

namespace kestrava {
namespace {

using testing::dataDir;
using testing::TempDir;

// Every skill the game can name: the slots a gym, a gift or an opponent
// fills, and the three basic actions.
constexpr std::string_view kRequiredNames[] = {
    "16文キック", "32文ロケット砲", "Ωインセクトズーム", "つむじ風", "ひっかき", "アッパーカット",
    "イレイザービーム", "ウルフファング", "エルボー", "カカト落とし", "キャノンラッシュ", "クチバシつつき",
    "クー・デ・グラース", "ザ・テンペスト", "ジャックナイフ", "ジャーマンスープレックス", "スパイダーパルティザン",
    "スパーク", "ソバット", "ダイナマイトファクター", "ダークカルマ", "チャーム", "デッドエレクティヴ",
    "トランプエッジ", "トランプカッター", "バイオ液", "パイルドライバー", "パルティザン", "パワーボム", "ファング",
    "ブレス", "プチブレス", "ホーンスマッシュ", "マッドティアラ", "ローキック", "三角躬孔拳", "乱れ正拳",
    "乱射水鉄砲", "低空飛行突撃", "体当たり", "凍てつく剣爪", "切り裂き", "叩きつけ", "吹雪呼び", "喉笛噛み",
    "喧嘩キック", "噛み付き", "回し蹴り", "回避", "地獄の業火", "大海嘯", "大腰", "大雹", "孔撃", "尻尾ムチ",
    "尻尾縛り", "岩盤投げ", "巴投げ", "弾丸飛沫の舞", "急降下", "急降下叩きつけ", "戮轢斬葬", "掌打",
    "支え釣り込み足", "放電", "旋風の太刀", "最後の試練", "正拳突き", "殺戮の乱気流", "毒の支配", "毒の牙", "毒液",
    "気合", "気斬戟", "水鉄砲", "氷塊投げ", "氷河衝突", "波動", "渦巻く瘴気", "激雹の陣", "火炎弾", "火炎放射",
    "炎舞", "熱波の指", "目潰し", "真一文字", "眠りのキッス", "睨みつけ", "石つぶて", "突撃", "竜巻", "背負い投げ",
    "落雷", "衝撃刃", "角突撃", "試練の毒霧", "貫鋼穿", "転生神炎", "通常攻撃", "防御", "鳩尾ブロー",
};

// Looks a row up for tests that need its values. A missing name records a non-fatal failure and
// yields a static empty skill, so callers can read fields without a null check and the test runs
// on. Expectations on that empty skill may then fail as well; the first message, with the name, is
// the one to read.
const BuiltinSkill& skillNamed(std::string_view name) {
    const BuiltinSkill* skill = findBuiltinSkill(name);
    if (skill == nullptr) ADD_FAILURE() << "no built-in skill " << name;
    static const BuiltinSkill missing{};
    return skill ? *skill : missing;
}

// ---------------------------------------------------------------------------
// The names.

TEST(BuiltinSkills, EveryRequiredNameHasExactlyOneRow) {
    // Counts rows per name so that a duplicate shows as 2. Looking up a required name that has no
    // row inserts it with a count of 0, which fails the comparison with 1.
    std::map<std::string_view, int> rows;
    for (const auto& skill : builtinSkills()) ++rows[skill.name];
    for (std::string_view name : kRequiredNames) EXPECT_EQ(rows[name], 1) << name;
    // The opposite direction: a row whose name is not in the list fails too. A new skill therefore
    // needs an entry in both the table and kRequiredNames.
    const std::set<std::string_view> required(std::begin(kRequiredNames), std::end(kRequiredNames));
    for (const auto& [name, count] : rows) EXPECT_TRUE(required.count(name)) << "a row no place names: " << name;
}

// The lookup takes the whole name: a known name with a prefix in front finds nothing, and neither
// does an empty name. Both give null, which skillNamed relies on to report a missing row.
TEST(BuiltinSkills, FindsRowsByName) {
    EXPECT_EQ(skillNamed("正拳突き").name, "正拳突き");
    EXPECT_EQ(findBuiltinSkill("OR正拳突き"), nullptr);
    EXPECT_EQ(findBuiltinSkill(""), nullptr);
}

// ---------------------------------------------------------------------------
// The value sets of a skill file.

bool isAmount(double a) {
    // Up to 10 the amounts go in steps of 0.5, tested by doubling: 9.5 gives 19, a whole number,
    // while 0.25 gives 0.5 and fails. From 11 to 21 only whole numbers pass. A value such as 10.5
    // lies between the two ranges and is refused, as are negative amounts.
    if (a >= 0 && a <= 10) return std::floor(a * 2) == a * 2;
    return a >= 11 && a <= 21 && std::floor(a) == a;
}

TEST(BuiltinSkills, EveryValueIsInItsValueSet) {
    // The texts are compared exactly, full-width letters included, so a half-width Z in an element
    // or a nature would be refused.
    const std::set<std::string_view> kinds = {"近接攻撃", "間接攻撃", "防御技", "回避技", "必殺技"};
    const std::set<std::string_view> elements = {"無属性", "水属性", "火属性", "雷属性",
                                                 "風属性", "氷属性", "毒属性", "Ｚ属性"};
    const std::set<std::string_view> natures = {"拳技", "脚技", "気功技", "突撃技", "投げ技", "投射技",
                                                "爪技", "牙技", "角技", "尾技", "飛行技", "嘴技",
                                                "魔法技", "特殊技", "その他技", "Ｚ技"};
    const std::set<std::string_view> effects = {
        "なし",         "敵にダメージ",   "敵攻撃力減少",   "敵防御力減少", "敵素早さ減少", "敵知力減少",
        "敵精神力減少", "自分にダメージ", "自分攻撃力減少", "自分防御力減少", "自分素早さ減少", "自分知力減少",
        "自分精神力減少", "毒を付加",     "麻痺を付加",     "睡眠を付加",   "脱力を付加",   "盲目を付加"};
    const std::set<std::string_view> stats = {"攻撃力", "守備力", "素早さ", "知力", "精神力", "体力"};

    for (const auto& s : builtinSkills()) {
        // Adds the skill's name to each failure below, as the messages themselves show only the
        // bad value.
        SCOPED_TRACE(std::string(s.name));
        EXPECT_TRUE(kinds.count(s.kind)) << s.kind;
        EXPECT_GE(s.rank, 1);
        EXPECT_LE(s.rank, 10);
        EXPECT_TRUE(elements.count(s.element)) << s.element;
        EXPECT_TRUE(natures.count(s.nature)) << s.nature;
        // Each effect of a row is checked, used or not: one of kind "なし" must still name one of
        // the six stats and hold a valid amount.
        for (const auto& e : s.effects) {
            EXPECT_TRUE(effects.count(e.kind)) << e.kind;
            EXPECT_TRUE(stats.count(e.stat)) << e.stat;
            EXPECT_TRUE(isAmount(e.amount)) << e.amount;
        }
        // This is only the range a file may hold. HitRatesStayInTheirBands sets the narrower floor
        // of 55 for the built-in rows.
        EXPECT_GE(s.accuracy, 1);
        EXPECT_LE(s.accuracy, 100);
        EXPECT_GE(s.cost, 0);
        // The same doubling as in isAmount, but with no upper limit: 2.5 passes, 2.25 does not.
        EXPECT_EQ(std::floor(s.cost * 2), s.cost * 2) << "costs go in steps of 0.5";
    }
}

// Tests the helper itself, so that the table test above cannot pass because isAmount accepts too
// much. The bad values are one below zero, one off the half step, one in the gap between the
// ranges, one off the whole step and one past the top.
TEST(BuiltinSkills, AmountsOutsideTheValueSetAreRefused) {
    for (double bad : {-0.5, 0.25, 10.5, 11.5, 22.0}) EXPECT_FALSE(isAmount(bad)) << bad;
    for (double good : {0.0, 0.5, 9.5, 10.0, 11.0, 21.0}) EXPECT_TRUE(isAmount(good)) << good;
}

// ---------------------------------------------------------------------------
// Each skill's kind fits every place it is used.

std::string_view kindOfSlot(int slotKind) {
    // Translates the catalogue's slot kinds into the kind texts of a skill file. A slot kind
    // outside the five leaves the switch and gets a text that is no skill kind, so the comparison
    // in the gym test fails instead of passing unnoticed.
    switch (slotKind) {
    case kCloseSlotKind: return "近接攻撃";
    case kRangedSlotKind: return "間接攻撃";
    case kGuardSlotKind: return "防御技";
    case kEvasionSlotKind: return "回避技";
    case kSpecialSlotKind: return "必殺技";
    }
    return "";
}

// Finds the offer by the skill taught, whereas findGymOffer goes by the button caption. Null means
// that no gym teaches the skill, a case designedWeightOf has to handle.
const GymOffer* gymOfferOf(std::string_view skill) {
    for (const auto& offer : gymCatalogue()) {
        if (offer.skill == skill) return &offer;
    }
    return nullptr;
}

// Ties two tables together: a skill's own rank must equal the rank at which its gym teaches it, so
// a change to one needs the same change in the other. Skills outside the catalogue are not touched
// here.
TEST(BuiltinSkills, GymSkillsHaveTheKindOfTheirSlotAndTheRankTheyAreTaughtAt) {
    for (const auto& offer : gymCatalogue()) {
        const auto& s = skillNamed(offer.skill);
        EXPECT_EQ(s.kind, kindOfSlot(offer.slotKind)) << offer.skill;
        EXPECT_EQ(s.rank, offer.rankNeeded) << offer.skill;
    }
}

// The special moves (slot 7) of every opponent outside the arena: dungeon
// floors and bosses, visitors, sparring dummies, the tournament's fighters,
// the arena's, the fairy town's and the castle's story battles.
constexpr std::string_view kOtherSpecialMoves[] = {
    "乱れ正拳",     "パワーボム",     "バイオ液",     "波動",         "パイルドライバー", "旋風の太刀",
    "急降下叩きつけ", "凍てつく剣爪", "ウルフファング", "ブレス",      "渦巻く瘴気",     "ダイナマイトファクター",
    "ファング",     "32文ロケット砲", "イレイザービーム", "16文キック", "炎舞",           "転生神炎",
    "激雹の陣",     "殺戮の乱気流",   "デッドエレクティヴ", "クー・デ・グラース", "ザ・テンペスト", "弾丸飛沫の舞",
    "戮轢斬葬",     "毒の支配",       "地獄の業火",   "ダークカルマ", "マッドティアラ",   "三角躬孔拳",
    "真一文字",     "最後の試練",
};

TEST(BuiltinSkills, EverySpecialMoveOfAnOpponentIsASpecialMove) {
    for (int rank = 1; rank <= 10; ++rank) {
        for (const auto& row : arenaOpponents(rank)) {
            // Index 6 is slot 7. Fighters without a special move leave it empty, as the goblin of
            // rank 1 does, and are skipped because an empty name has no row.
            if (!row.skills[6].empty()) {
                EXPECT_EQ(skillNamed(row.skills[6]).kind, "必殺技") << row.name;
            }
        }
    }
    // These names come from the list above because arenaOpponents knows only the arena's fighters.
    // A special move given to another opponent has to be added there to be checked.
    for (std::string_view name : kOtherSpecialMoves) EXPECT_EQ(skillNamed(name).kind, "必殺技") << name;
}

TEST(BuiltinSkills, GiftsGoIntoTheSlotsTheVisitorsFill) {
    // Vivian's kiss goes into Skill2, her charm into Skill4.
    EXPECT_EQ(skillNamed("眠りのキッス").kind, "近接攻撃");
    EXPECT_EQ(skillNamed("チャーム").kind, "間接攻撃");
}

// Pins the parts of the three basic actions that other tests leave out:
// StrongerSkillsCostMoreSpirit skips them by name, so their cost of 0 is checked only here.
TEST(BuiltinSkills, TheBasicActionsDoWhatTheirNamesSay) {
    const auto& attack = skillNamed("通常攻撃");
    EXPECT_EQ(attack.kind, "近接攻撃");
    EXPECT_EQ(attack.effects[0].kind, "敵にダメージ");
    EXPECT_EQ(attack.effects[0].stat, "攻撃力");
    EXPECT_GT(attack.effects[0].amount, 0);
    EXPECT_EQ(attack.cost, 0);

    struct Case {
        std::string_view name;
        std::string_view kind;
    } cases[] = {{"防御", "防御技"}, {"回避", "回避技"}};
    // Guarding and evading differ only in their kind; the remaining conditions are shared, so one
    // loop covers both.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        const auto& s = skillNamed(c.name);
        EXPECT_EQ(s.kind, c.kind);
        // A first effect of "なし" would end the action before the guard or
        // evasion took hold; a miss would announce a failed attack.
        EXPECT_NE(s.effects[0].kind, "なし");
        EXPECT_EQ(s.accuracy, 100);
        EXPECT_EQ(s.cost, 0);
        for (const auto& e : s.effects) {
            // The prefix covers damage to the user and the five reductions of the user's own stats
            // in one test, so neither action can harm the one who takes it.
            EXPECT_FALSE(e.kind.starts_with("自分")) << e.kind;
            EXPECT_NE(e.kind, "敵にダメージ") << "guarding and evading deal no damage";
        }
    }
}

// ---------------------------------------------------------------------------
// The design rules of docs/skills.md.

struct KeywordRule {
    // One keyword found anywhere in the name is enough. The order of keywords within a rule makes
    // no difference; the order of the rules does.
    std::vector<std::string_view> keywords;
    std::string_view value;
};

// Natures by the name, first rule that matches.
const std::vector<KeywordRule>& natureRules() {
    // The order of these rules is part of their meaning. Narrow words stand before the wider ones
    // they contain or meet: "岩盤投げ" before "投げ", "乱気流" before "気", "太刀" before "風". With "気" ahead
    // of "乱気流", "殺戮の乱気流" would turn from "魔法技" into "気功技". The list is built once, on the first
    // call.
    static const std::vector<KeywordRule> rules = {
        {{"通常攻撃", "防御", "回避", "目潰し"}, "その他技"},
        {{"トランプ", "ジャックナイフ", "クー・デ・グラース", "マッドティアラ"}, "Ｚ技"},
        {{"尻尾"}, "尾技"},
        {{"拳", "掌打", "アッパーカット", "ブロー", "エルボー"}, "拳技"},
        {{"角", "ホーン"}, "角技"},
        {{"クチバシ"}, "嘴技"},
        {{"牙", "噛", "ファング"}, "牙技"},
        {{"爪", "ひっかき", "切り裂き"}, "爪技"},
        {{"急降下", "飛行"}, "飛行技"},
        {{"石つぶて", "岩盤投げ", "氷塊投げ", "キャノン"}, "投射技"},
        {{"投げ", "大腰", "支え釣り込み足", "スープレックス", "パワーボム", "パイルドライバー", "叩きつけ"}, "投げ技"},
        {{"キック", "蹴り", "ソバット", "カカト", "32文"}, "脚技"},
        {{"乱気流", "瘴気"}, "魔法技"},
        {{"気", "孔撃", "波動"}, "気功技"},
        {{"突撃", "体当たり", "ズーム", "貫鋼穿"}, "突撃技"},
        {{"刃", "太刀", "一文字", "斬", "パルティザン"}, "その他技"},
        {{"ブレス", "水鉄砲", "液", "放電", "スパーク", "炎", "飛沫", "ビーム", "ダイナマイト", "エレクティヴ",
          "キッス", "チャーム", "睨み", "毒霧", "試練"},
         "特殊技"},
        {{"風", "竜巻", "雷", "雹", "吹雪", "海嘯", "瘴気", "テンペスト", "氷河", "業火", "カルマ", "支配", "熱波"},
         "魔法技"},
    };
    return rules;
}

// Elements by the name, first rule that matches; a name no rule matches is
// "無属性", or "Ｚ属性" for the moves of the Ｚ-element fighters.
const std::vector<KeywordRule>& elementRules() {
    // The first rule lists moves mainly by name, because their words need not hint at the element:
    // without it "真一文字" would match nothing and count as "無属性". The later rules go by words for
    // the element itself.
    static const std::vector<KeywordRule> rules = {
        {{"トランプ", "ジャックナイフ", "クー・デ・グラース", "マッドティアラ", "イレイザービーム", "三角躬孔拳",
          "真一文字"},
         "Ｚ属性"},
        {{"毒", "バイオ", "瘴気"}, "毒属性"},
        {{"氷", "吹雪", "雹", "凍"}, "氷属性"},
        {{"雷", "放電", "スパーク", "テンペスト", "エレクティヴ"}, "雷属性"},
        {{"火炎", "炎", "ブレス", "業火", "熱波", "ダイナマイト"}, "火属性"},
        {{"水", "海嘯", "飛沫"}, "水属性"},
        {{"風", "竜巻", "乱気流", "旋風"}, "風属性"},
    };
    return rules;
}

// Returns the value of the first rule with a keyword in the name. The order of the rules decides,
// not the place of the word: in "旋風の太刀" the wind comes first, yet the rule with "太刀" stands
// earlier in natureRules and gives "その他技". The caller chooses what an unmatched name yields.
std::string_view ruleFor(const std::vector<KeywordRule>& rules, std::string_view name, std::string_view otherwise) {
    for (const auto& rule : rules) {
        for (std::string_view keyword : rule.keywords) {
            if (name.find(keyword) != std::string_view::npos) return rule.value;
        }
    }
    return otherwise;
}

// There is no default nature. "(no rule)" equals none of the valid natures, so a new skill whose
// name holds no keyword fails here until a rule covers it.
TEST(BuiltinSkills, NaturesFollowTheNames) {
    for (const auto& s : builtinSkills()) {
        const std::string_view rule = ruleFor(natureRules(), s.name, "(no rule)");
        EXPECT_EQ(s.nature, rule) << s.name << ": " << s.nature << ", the rule says " << rule;
    }
}

// Checks the rules alone, without the skill table. Several names hold keywords of two rules and so
// fix their order: "三角躬孔拳" contains both "角" and "拳" and is a "拳技" only because the rule for "拳"
// comes first, and "角突撃" is a "角技" because "角" precedes "突撃".
TEST(BuiltinSkills, NatureRulesPickTheBodyPartNamedFirst) {
    struct Case {
        std::string_view name;
        std::string_view nature;
    } cases[] = {
        {"角突撃", "角技"},         {"低空飛行突撃", "飛行技"}, {"岩盤投げ", "投射技"},   {"背負い投げ", "投げ技"},
        {"急降下叩きつけ", "飛行技"}, {"凍てつく剣爪", "爪技"},   {"気斬戟", "気功技"},     {"殺戮の乱気流", "魔法技"},
        {"旋風の太刀", "その他技"}, {"地獄の業火", "魔法技"},   {"転生神炎", "特殊技"},   {"三角躬孔拳", "拳技"},
    };
    for (const auto& c : cases) {
        const std::string_view rule = ruleFor(natureRules(), c.name, "");
        EXPECT_EQ(rule, c.nature) << c.name << ": the rule says " << rule;
    }
}

// Unlike natures, elements have a default: "正拳突き" matches no rule and must be "無属性". A new name
// that happens to contain a keyword must carry that element, or the rules need changing.
TEST(BuiltinSkills, ElementsFollowTheNames) {
    for (const auto& s : builtinSkills()) {
        const std::string_view rule = ruleFor(elementRules(), s.name, "無属性");
        EXPECT_EQ(s.element, rule) << s.name << ": " << s.element << ", the rule says " << rule;
    }
}

// The weight of a skill, as skill making weighs a player's design: a status
// counts 2 (paralysis 3), an effect on the user minus its amount, an effect
// on "体力" six times its amount (three times in a special move), any other
// effect its amount.
double weightOf(const BuiltinSkill& s) {
    // The branches run from special to general, and their order matters. As an example, a close
    // attack with paralysis, an enemy reduction of 3 on "攻撃力" and a self-reduction of 1 weighs 3 +
    // 3 - 1 = 5.
    double weight = 0;
    for (const auto& e : s.effects) {
        // Paralysis also ends in "を付加", so it must be tested before the general status branch or
        // it would count 2 instead of 3.
        if (e.kind == "麻痺を付加") weight += 3;
        else if (e.kind.ends_with("を付加")) weight += 2;
        else if (e.kind.starts_with("自分")) weight -= e.amount;
        else if (e.stat == "体力") weight += (s.kind == "必殺技" ? 3 : 6) * e.amount;
        else weight += e.amount;
    }
    return weight;
}

// The weight a skill is designed to. A close or ranged attack of rank r
// weighs 2 + r + r² / 10 and a tenth of a thousandth of its price; a special
// move twice the first part and a fifth of a thousandth of its price. A
// skill the gyms give away or do not teach counts as costing 10000.
double designedWeightOf(const BuiltinSkill& s) {
    const GymOffer* offer = gymOfferOf(s.name);
    // No offer and a price of 0 are treated alike. The price is a double, so that the divisions
    // below keep their fractions: 1000 / 10000 is 0.1, not 0.
    const double price = offer && offer->price > 0 ? offer->price : 10000;
    const double r = s.rank;
    // With r a double the last term keeps its fraction: rank 1 gives 3.1, and rank 7 gives 2 + 7 +
    // 4.9 = 13.9.
    const double base = 2 + r + r * r / 10;
    // "正拳突き", rank 1 at 1000, comes to 3.1 + 0.1 = 3.2. "32文ロケット砲", a special move of rank 7 at
    // 20000, comes to 27.8 + 4 = 31.8.
    return s.kind == "必殺技" ? 2 * base + price / 5000 : base + price / 10000;
}

// An upper limit only: a skill lighter than its design passes. At a designed weight of 3.2, "正拳突き"
// may weigh up to 4.2.
TEST(BuiltinSkills, NoSkillOutweighsItsRankAndPriceByMoreThanOne) {
    for (const auto& s : builtinSkills()) {
        // The formula is defined for attacks and special moves alone, so guard and evasion skills
        // have nothing to be measured against.
        if (s.kind == "防御技" || s.kind == "回避技") continue;
        EXPECT_LE(weightOf(s), designedWeightOf(s) + 1) << s.name;
    }
}

TEST(BuiltinSkills, AGymSkillOfHigherRankAndPriceWeighsNoLess) {
    for (const auto& a : gymCatalogue()) {
        for (const auto& b : gymCatalogue()) {
            // Only skills for the same kind of slot are compared, since special moves are weighed
            // on another scale. A price of 0 says nothing about strength, so free skills are left
            // out.
            if (a.slotKind != b.slotKind || a.price == 0 || b.price == 0) continue;
            // At least as high in both rank and price, and higher in one. A pair where one skill
            // has the higher rank and the other the higher price has no order and is skipped, and
            // so is a row met by itself. "喧嘩キック" (rank 6, 8000) is above "正拳突き" (rank 1, 1000).
            const bool above = a.rankNeeded >= b.rankNeeded && a.price >= b.price &&
                               (a.rankNeeded > b.rankNeeded || a.price > b.price);
            if (!above) continue;
            EXPECT_GE(weightOf(skillNamed(a.skill)), weightOf(skillNamed(b.skill))) << a.skill << " against " << b.skill;
        }
    }
}

TEST(BuiltinSkills, StrongerSkillsCostMoreSpirit) {
    // The cost is about 0.4 per point of weight beyond the first, at least
    // 0.5 for every skill a fighter learns.
    for (const auto& s : builtinSkills()) {
        // The basic actions cost nothing and would fail the minimum below.
        if (s.name == "通常攻撃" || s.name == "防御" || s.name == "回避") continue;
        SCOPED_TRACE(std::string(s.name));
        EXPECT_GE(s.cost, 0.5);
        // A skill of weight 11 should cost about 4, and anything from 3 to 5 passes. For light
        // skills the minimum of 0.5 is the tighter limit: at weight 2 this line alone would allow
        // a cost of 0. Guard and evasion skills are held to it too.
        EXPECT_NEAR(s.cost, 0.4 * (weightOf(s) - 1), 1.0);
    }
}

TEST(BuiltinSkills, HitRatesStayInTheirBands) {
    for (const auto& s : builtinSkills()) {
        SCOPED_TRACE(std::string(s.name));
        EXPECT_GE(s.accuracy, 55);
        bool inflictsParalysis = false;
        // The paralysis may be any of the effects, so they are all read before the hit rate is
        // judged. Outside special moves such a skill must then lie between 55 and 75.
        for (const auto& e : s.effects) inflictsParalysis = inflictsParalysis || e.kind == "麻痺を付加";
        if (inflictsParalysis && s.kind != "必殺技") {
            EXPECT_LE(s.accuracy, 75);
        }
    }
}

TEST(BuiltinSkills, TheTrialAndTheRebirthFlameFitTheirBattleRules) {
    // The trial takes the place of the mist's first effect; its second effect
    // must land a blow, so that a monster left at 1 HP falls.
    const auto& mist = skillNamed("試練の毒霧");
    EXPECT_EQ(mist.effects[1].kind, "敵にダメージ");
    EXPECT_EQ(mist.accuracy, 100);
    // The rebirth flame's self-damage is the one effect whose magnitude may
    // go below 1 and heal: it is weak (an eighth of the HP at most), so that
    // a phoenix near its end heals.
    const auto& flame = skillNamed("転生神炎");
    // Counted because the loop checks only self-damage it finds: a flame with none would pass it
    // untested, and a second one would weaken the user twice. The count must end at exactly 1.
    int selfDamage = 0;
    for (const auto& e : flame.effects) {
        if (e.kind != "自分にダメージ") continue;
        ++selfDamage;
        EXPECT_EQ(e.stat, "体力");
        EXPECT_LE(e.amount, 1);
    }
    EXPECT_EQ(selfDamage, 1);
}

// ---------------------------------------------------------------------------
// The skill files the build writes.

std::filesystem::path skillFolder() { return dataDir() / "Skill"; }

// Comparing whole sets catches both a row without a file and a file without a row. Any other entry
// in the folder, such as a leftover of a renamed skill, fails as well.
TEST(BuiltinSkillFiles, TheFolderHoldsOneFilePerRow) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(skillFolder())) {
        files.insert(entry.path().filename().string());
    }
    std::set<std::string> rows;
    for (const auto& s : builtinSkills()) rows.insert(std::string(s.name) + ".kss");
    EXPECT_EQ(files, rows);
}

TEST(BuiltinSkillFiles, EveryFileReadsBackAsItsRow) {
    TempDir player;
    GameFolder folder(player.path(), dataDir());
    for (const auto& s : builtinSkills()) {
        SCOPED_TRACE(std::string(s.name));
        // A fresh state for each skill, so that a field the reader leaves unset cannot pass with
        // the value of the skill before.
        GameState state;
        // An unreadable file ends the whole test, since comparing a state that was never filled
        // would only add misleading failures.
        ASSERT_TRUE(readSkillFile(state, folder, s.name));
        EXPECT_EQ(state.SkillName, s.name);
        EXPECT_EQ(state.SkillKind, s.kind);
        EXPECT_EQ(static_cast<long long>(state.SkillRank), s.rank);
        EXPECT_EQ(state.SkillElement, s.element);
        EXPECT_EQ(state.SkillNature, s.nature);
        // The state keeps its three effects in separately named fields. These arrays of pointers
        // line them up with the row's effects, so the three lists must keep the same order.
        const std::array<const Text*, 3> kinds = {&state.Effect1, &state.Effect2, &state.Effect3};
        const std::array<const Text*, 3> stats = {&state.Effect1Stat, &state.Effect2Stat, &state.Effect3Stat};
        const std::array<const Real*, 3> amounts = {&state.Effect1Amount, &state.Effect2Amount, &state.Effect3Amount};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(*kinds[i], s.effects[i].kind) << "effect " << i + 1;
            EXPECT_EQ(*stats[i], s.effects[i].stat) << "effect " << i + 1;
            // An exact comparison works because amounts are halves or whole numbers, which a
            // double holds without rounding. The cost below is compared exactly for the same
            // reason.
            EXPECT_EQ(static_cast<double>(*amounts[i]), s.effects[i].amount) << "effect " << i + 1;
        }
        EXPECT_EQ(static_cast<long long>(state.SkillAccuracy), s.accuracy);
        EXPECT_EQ(static_cast<double>(state.SkillCost), s.cost);
    }
}

TEST(BuiltinSkillFiles, FilesAreShiftJisWithCrLfLineEnds) {
    // "正拳突き","近接攻撃",1 in code page 932.
    const std::string expectedStart =
        "\"\x90\xb3\x8c\x9d\x93\xcb\x82\xab\",\"\x8b\xdf\x90\xda\x8d\x55\x8c\x82\",1\r\n";
    const std::string bytes = testing::readFile(skillFolder() / "正拳突き.kss");
    EXPECT_EQ(bytes.substr(0, expectedStart.size()), expectedStart);
    size_t lines = 0;
    // Counts line ends in the raw bytes. That is sound for Shift-JIS, where the second byte of a
    // character is never a line feed. The test for i > 0 keeps a line feed at the very start from
    // reading before the string.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n') continue;
        ++lines;
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
    }
    EXPECT_EQ(lines, 9u);
    // Together with the count this means nine complete lines, with no unfinished text after the
    // last.
    EXPECT_EQ(bytes.back(), '\n');
}

// ---------------------------------------------------------------------------
// The gym catalogue.

TEST(GymCatalogue, PurchasesMatchTheButtonCaption) {
    // The caption is not always the skill's name plus a price: "Ｇスープレックス(16000)" teaches
    // "ジャーマンスープレックス". The skill therefore has to come from the catalogue row and cannot be cut out
    // of the caption. Free skills have a caption without a price.
    struct Case {
        std::string_view caption;
        std::string_view skill;
        int price;
        int slotKind;
        int rankNeeded;
    } cases[] = {
        {"正拳突き(1000)", "正拳突き", 1000, kCloseSlotKind, 1},
        {"尻尾ムチ(4000)", "尻尾ムチ", 4000, kRangedSlotKind, 2},
        {"Ｇスープレックス(16000)", "ジャーマンスープレックス", 16000, kSpecialSlotKind, 6},
        {"喧嘩キック(8000)", "喧嘩キック", 8000, kCloseSlotKind, 6},
        {"32文ロケット砲(20000)", "32文ロケット砲", 20000, kSpecialSlotKind, 7},
        {"落雷", "落雷", 0, kRangedSlotKind, 9},
        {"ザ・テンペスト", "ザ・テンペスト", 0, kSpecialSlotKind, 10},
    };
    for (const auto& c : cases) {
        const GymOffer* offer = findGymOffer(c.caption);
        // Stops the test on a caption that is not found, because the lines below read through the
        // pointer.
        ASSERT_NE(offer, nullptr) << c.caption;
        EXPECT_EQ(offer->skill, c.skill) << c.caption;
        EXPECT_EQ(offer->price, c.price) << c.caption;
        EXPECT_EQ(offer->slotKind, c.slotKind) << c.caption;
        EXPECT_EQ(offer->rankNeeded, c.rankNeeded) << c.caption;
    }
    // The skill's name alone is no caption, unless the skill is free; an
    // empty button matches nothing.
    EXPECT_EQ(findGymOffer("正拳突き"), nullptr);
    EXPECT_EQ(findGymOffer(""), nullptr);
}

TEST(GymCatalogue, PricedCaptionsCarryTheirPriceAndFreeOnesTheSkillName) {
    int free = 0;
    for (const auto& offer : gymCatalogue()) {
        SCOPED_TRACE(std::string(offer.caption));
        if (offer.price == 0) {
            ++free;
            EXPECT_EQ(offer.caption, offer.skill);
        } else {
            // The price stands in plain digits without separators, at the very end: 16000 must
            // read "(16000)". A price changed in the catalogue needs its caption changed too.
            EXPECT_TRUE(offer.caption.ends_with("(" + std::to_string(offer.price) + ")"));
        }
        EXPECT_GE(offer.rankNeeded, 1);
        EXPECT_LE(offer.rankNeeded, 10);
        EXPECT_NE(offer.slotKind, kGuardSlotKind) << "no gym teaches guard skills";
        EXPECT_NE(offer.slotKind, kEvasionSlotKind) << "no gym teaches evasion skills";
    }
    // Fixed counts, so that a dropped or added row is noticed: 9 free offers and 54 priced ones.
    EXPECT_EQ(free, 9);
    EXPECT_EQ(gymCatalogue().size(), 63u);
}

// ---------------------------------------------------------------------------
// The arena's fighters.

TEST(ArenaOpponents, TenRanksOfFiveWithTheirPictures) {
    int rows = 0;
    for (int rank = 1; rank <= 10; ++rank) {
        auto table = arenaOpponents(rank);
        // The loop below indexes five rows, so a shorter table has to end the test here.
        ASSERT_EQ(table.size(), 5u) << "rank " << rank;
        for (size_t pick = 1; pick <= 5; ++pick) {
            const auto& row = table[pick - 1];
            SCOPED_TRACE(std::string(row.name));
            ++rows;
            // Pictures are numbered through the ranks in order: pick 4 of rank 3 is 5 * 2 + 4 =
            // 14, "gif/Mon14.gif". Moving a fighter within the table thus changes the picture it
            // needs.
            EXPECT_EQ(row.picture, "gif/Mon" + std::to_string(5 * (rank - 1) + static_cast<int>(pick)) + ".gif");
            // Slots 5 and 6 stay empty for the arena's fighters; the other slots may be filled or
            // empty.
            EXPECT_TRUE(row.skills[4].empty());
            EXPECT_TRUE(row.skills[5].empty());
            EXPECT_FALSE(row.maxSp.has_value()) << "an arena fighter's SP is its maximum";
            for (std::string_view skill : row.skills) {
                if (!skill.empty()) {
                    EXPECT_NE(findBuiltinSkill(skill), nullptr) << skill;
                }
            }
        }
    }
    EXPECT_EQ(rows, 50);
    // A rank on either side of 1 to 10 gives an empty table, so a caller must check the size
    // before taking a row.
    EXPECT_TRUE(arenaOpponents(0).empty());
    EXPECT_TRUE(arenaOpponents(11).empty());
}

TEST(ArenaOpponents, RowsHoldTheirFightersValues) {
    // A sample with at least one fighter from each rank, compared value by value; the test after
    // this one covers the names of all fifty.
    struct Case {
        int rank;
        int pick;
        std::string_view name;
        double hp;
        std::string_view element;
        double sp, attack, defense, speed, intellect;
        std::array<std::string_view, 7> skills;
    } cases[] = {
        {1, 1, "ゴブリン", 35, "無属性", 8, 8, 8, 8, 8, {"", "", "", "", "", "", ""}},
        {1, 3, "スライム", 60, "水属性", 12, 15, 15, 3, 10, {"", "", "水鉄砲", "", "", "", ""}},
        {2, 1, "ホブゴブリン", 101, "無属性", 27, 21, 20, 10, 8, {"突撃", "", "", "", "", "", ""}},
        {3, 1, "ゴブリンロード", 192, "無属性", 50, 45, 30, 30, 30, {"ローキック", "支え釣り込み足", "石つぶて", "", "", "", ""}},
        {3, 4, "トロール", 360, "無属性", 45, 80, 55, 35, 5, {"正拳突き", "", "岩盤投げ", "", "", "", "乱れ正拳"}},
        {4, 5, "プチドラゴン", 600, "火属性", 40, 105, 80, 65, 30, {"ひっかき", "噛み付き", "火炎弾", "火炎弾", "", "", "プチブレス"}},
        {5, 2, "ソーサラー", 648, "無属性", 95, 50, 80, 15, 112, {"目潰し", "目潰し", "チャーム", "大海嘯", "", "", ""}},
        {6, 3, "プチデビル", 1575, "無属性", 40, 100, 90, 140, 30,
         {"Ωインセクトズーム", "スパイダーパルティザン", "石つぶて", "つむじ風", "", "", "ダイナマイトファクター"}},
        {7, 2, "サーペント", 2520, "水属性", 101, 130, 80, 65, 40, {"尻尾ムチ", "尻尾縛り", "水鉄砲", "大海嘯", "", "", "弾丸飛沫の舞"}},
        {8, 2, "ゴーレム", 2308, "無属性", 130, 195, 220, 10, 10, {"正拳突き", "叩きつけ", "岩盤投げ", "岩盤投げ", "", "", "パイルドライバー"}},
        {9, 3, "ルシファー", 4500, "風属性", 120, 200, 165, 195, 10, {"急降下", "回し蹴り", "岩盤投げ", "竜巻", "", "", "旋風の太刀"}},
        {9, 5, "ドラゴン", 4665, "火属性", 173, 230, 140, 140, 20, {"ひっかき", "叩きつけ", "火炎放射", "火炎放射", "", "", "ブレス"}},
        {10, 3, "ラクシュミ", 3663, "無属性", 220, 30, 230, 140, 150, {"眠りのキッス", "眠りのキッス", "落雷", "落雷", "", "", "大雹"}},
        {10, 5, "フェニックス", 6484, "火属性", 200, 135, 100, 150, 15, {"急降下", "急降下", "火炎放射", "竜巻", "", "", "転生神炎"}},
    };
    for (const auto& c : cases) {
        // Picks count from 1 and the table from 0, hence the subtraction.
        const auto& row = arenaOpponents(c.rank)[static_cast<size_t>(c.pick - 1)];
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(row.name, c.name);
        EXPECT_EQ(row.hp, c.hp);
        EXPECT_EQ(row.element, c.element);
        EXPECT_EQ(row.sp, c.sp);
        EXPECT_EQ(row.attack, c.attack);
        EXPECT_EQ(row.defense, c.defense);
        EXPECT_EQ(row.speed, c.speed);
        EXPECT_EQ(row.intellect, c.intellect);
        // Compares all seven slots by position, empty ones included, so a skill in the wrong slot
        // fails even if the fighter has it.
        EXPECT_EQ(row.skills, c.skills);
    }
}

TEST(ArenaOpponents, NamesRunInEntryListOrder) {
    // One line per rank, in the order of the picks. As the pictures are numbered by the same
    // position, two fighters that change places would each get the other's picture.
    const std::array<std::array<std::string_view, 5>, 10> names = {{
        {"ゴブリン", "コボルト", "スライム", "リザード", "ラット"},
        {"ホブゴブリン", "オーク", "ドッグマン", "モンキーモンク", "リリパット"},
        {"ゴブリンロード", "シャーマン", "スライムベス", "トロール", "機甲兵"},
        {"キングゴブリン", "オークロード", "アイスマン", "ゲイズアイ", "プチドラゴン"},
        {"ピジョン", "ソーサラー", "機甲兵カスタム", "キングトロール", "レッサーデーモン"},
        {"ピクシー", "ゾンビ", "プチデビル", "パンツァー", "ネイルナイト"},
        {"オーガ", "サーペント", "エルフ", "ウェアウルフ", "ファルコン"},
        {"パロット", "ゴーレム", "般若", "マッドアイ", "機甲兵ジェネラル"},
        {"サラマンダー", "デビル", "ルシファー", "スカイナイト", "ドラゴン"},
        {"ミドガルズオルム", "リヴァイアサン", "ラクシュミ", "シヴァ", "フェニックス"},
    }};
    for (int rank = 1; rank <= 10; ++rank) {
        auto table = arenaOpponents(rank);
        for (size_t pick = 0; pick < 5; ++pick) {
            EXPECT_EQ(table[pick].name, names[static_cast<size_t>(rank - 1)][pick]) << rank << "/" << pick + 1;
        }
    }
}

}  // namespace
}  // namespace kestrava
