/*
 * Turns the choices on a form into a skill and, once confirmed, into a file and a retreat.
 * Making::weigh copies the form into the shared GameState, checks name, nature and weight in that
 * order, works out cost and hit rate, and passes a message to Kettei. Kettei::saveAndRetreat
 * relies on what weigh left there: the name with its OR, the rank, the cost and MakeKind. A
 * rejected design hides the saving button, which leaves the way back to Making.
 */
#include "skills/making.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "game.h"
#include "skills/skill_file.h"
#include "skills/skill_rules.h"
#include "state/monster_name.h"
#include "state/record_format.h"

namespace kestrava {
namespace {

constexpr std::array<std::string_view, 7> kElements = {"無属性", "水属性", "火属性", "雷属性", "風属性", "氷属性", "毒属性"};
constexpr std::array<std::string_view, 15> kNatures = {"拳技", "脚技", "気功技", "突撃技", "投げ技", "投射技", "爪技", "牙技",
                                                       "角技", "尾技", "飛行技", "嘴技", "魔法技", "特殊技", "その他技"};
constexpr std::array<std::string_view, 16> kEffects = {
    "敵にダメージ", "敵攻撃力減少",   "敵防御力減少",   "敵素早さ減少", "敵知力減少", "自分にダメージ", "自分攻撃力減少", "自分防御力減少",
    "自分素早さ減少", "自分知力減少", "毒を付加",       "麻痺を付加",   "睡眠を付加", "脱力を付加",     "盲目を付加",     "なし"};
constexpr std::array<std::string_view, 6> kStats = {"攻撃力", "守備力", "素早さ", "知力", "精神力", "体力"};

// The categories of the option buttons, as MakeKind holds them.
constexpr std::string_view kClose = "近接攻撃";
constexpr std::string_view kRanged = "間接攻撃";
constexpr std::string_view kSpecial = "必殺技";

constexpr const char* kBarredNature = "　その系統の技は習得することができません。他の系統を選択してください。";
constexpr const char* kTooStrong = "　技の消費精神力が大きすぎます。技ステータスをもっと低くしてください。";

// Cleared first, so that filling a list a second time does not double its entries.
void fill(ComboBox& list, std::span<const std::string_view> items) {
    list.clear();
    list.listOnly = true;
    for (std::string_view item : items) list.items.emplace_back(item);
}

// "0", "0.5", … "10" in steps of 0.5, then "11" to "21".
std::vector<std::string_view> multiplierTexts() {
    // The strings are static because the views handed out point into them and must outlive the
    // call. There are 32 entries: half = 5 gives 2.5, half = 20 gives 10, and 11 more follow.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int half = 0; half <= 20; ++half) t.push_back(formatNumber(half / 2.0));
        for (int n = 11; n <= 21; ++n) t.push_back(std::to_string(n));
        return t;
    }();
    return {texts.begin(), texts.end()};
}

std::vector<std::string_view> rankTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int n = 1; n <= 10; ++n) t.push_back(std::to_string(n));
        return t;
    }();
    return {texts.begin(), texts.end()};
}

std::string chosenOr(const ComboBox& list, std::string_view fallback) {
    return list.chosen >= 0 ? list.text() : std::string(fallback);
}

// One effect's weight against the rank's limit and its share of the cost.
struct Load {
    double weight;
    double cost;
};

// The order of the tests matters. The five ailments have fixed loads whatever the stat and
// multiplier. 自分 effects come before the 体力 test, so they are not multiplied by 3 or 6; they cost
// nothing and lower the weight, ×2 giving -2, which makes room for other effects. On an enemy, 体力
// ×0.5 weighs 3, or 1.5 in a 必殺技.
Load loadOf(std::string_view effect, std::string_view stat, double multiplier, std::string_view kind) {
    if (effect == "毒を付加" || effect == "睡眠を付加" || effect == "脱力を付加" || effect == "盲目を付加") return {2, 2};
    if (effect == "麻痺を付加") return {3, 3};
    if (effect.starts_with("自分")) return {-multiplier, 0};
    if (stat == "体力") return kind == kSpecial ? Load{3 * multiplier, 3 * multiplier} : Load{6 * multiplier, 6 * multiplier};
    return {multiplier, multiplier};
}

// The hit rate's change for a cost against the rank, first match.
long long costAdjustment(double cost, long long rank) {
    // Kept in falling order, since the first threshold reached decides. At rank 5 a cost of 6
    // meets 5 + 1 and gives -15, while 4.5 meets only 5 - 1 and gives 0.
    const struct {
        long long above;  // cost ≥ rank + above
        long long change;
    } steps[] = {{20, -100}, {16, -85}, {12, -60}, {8, -45}, {4, -30}, {1, -15}, {-1, 0}, {-4, 15}, {-8, 30}};
    for (const auto& step : steps)
        if (cost >= static_cast<double>(rank + step.above)) return step.change;
    return 45;
}

long long hitRate(const GameState& s) {
    long long rate = s.MakeKind == kSpecial ? 85 : (s.SkillRank <= 5 ? 70 : 55);
    const bool damage1 = s.Effect1 == "敵にダメージ", damage2 = s.Effect2 == "敵にダメージ", damage3 = s.Effect3 == "敵にダメージ";
    if (damage1 && damage2 && damage3) rate += 30;
    else if (damage1 && damage2) rate += 15;
    rate += costAdjustment(s.SkillCost, s.SkillRank);
    // The sum can leave the range: 55 - 100 becomes 1, and 85 + 30 + 45 becomes 100.
    return std::clamp(rate, 1LL, 100LL);
}

}  // namespace

Making::Making(Game& g) : Screen(g, "Making", "山ごもり準備・習得する技のステータス", 488, 318) {
    // These two have no handler and stay hidden, so MakeKind gets one of the three categories
    // above.
    Option3.visible = false;
    Option4.visible = false;
    NameWarning.foreColor = 0xC00000;
    NameWarning.visible = false;
    Option1.onClick = [this] { state.MakeKind = std::string(kClose); };
    Option2.onClick = [this] { state.MakeKind = std::string(kRanged); };
    Option5.onClick = [this] { state.MakeKind = std::string(kSpecial); };
    Command1.onClick = [this] { weigh(); };
    Command2.onClick = [this] {
        state.SkillRetreat = 0;
        game.handOver(name(), "BringUp");
    };
    cancelButton = &Command2;
}

void Making::opening() {
    fill(Combo1, kElements);
    fill(Combo2, kNatures);
    for (ComboBox* effect : {&Combo3, &Combo5, &Combo7}) fill(*effect, kEffects);
    for (ComboBox* stat : {&Combo4, &Combo6, &Combo8}) fill(*stat, kStats);
    for (ComboBox* multiplier : {&Text1, &Text2, &Text3}) fill(*multiplier, multiplierTexts());
    fill(List1, rankTexts());
    Option1.choose();
    // Set alongside the chosen button, so that MakeKind agrees with the form before an option is
    // clicked.
    state.MakeKind = std::string(kClose);
}

void Making::weigh() {
    GameState& s = state;
    // The name becomes a file name: one that cannot be stored safely is
    // refused here, before anything is taken from the screen.
    // It is taken in the form the files will hold (〜 as ～), so that the
    // slot saved with the monster still finds its file.
    auto typed = nameAsStored(SkillName.text.empty() ? "名無し拳" : SkillName.text);
    std::optional<std::string> problem;
    // Tested with the OR that an accepted name receives below, because that longer form names the
    // file.
    if (!typed) problem = typed.error();
    else problem = monsterNameProblem("OR" + typed.value());
    if (problem) {
        NameWarning.caption = "技の" + *problem;
        NameWarning.visible = true;
        return;
    }

    s.SkillName = typed.value();
    s.SkillElement = chosenOr(Combo1, "Ｚ属性");
    s.SkillNature = chosenOr(Combo2, "Ｚ技");
    // Index i ties effect i + 1 to its three lists, so these six arrays must keep the same order.
    const std::array<Text*, 3> effects = {&s.Effect1, &s.Effect2, &s.Effect3};
    const std::array<Text*, 3> stats = {&s.Effect1Stat, &s.Effect2Stat, &s.Effect3Stat};
    const std::array<Real*, 3> amounts = {&s.Effect1Amount, &s.Effect2Amount, &s.Effect3Amount};
    const std::array<ComboBox*, 3> effectLists = {&Combo3, &Combo5, &Combo7};
    const std::array<ComboBox*, 3> statLists = {&Combo4, &Combo6, &Combo8};
    const std::array<ComboBox*, 3> amountLists = {&Text1, &Text2, &Text3};
    for (size_t i = 0; i < 3; ++i) {
        *effects[i] = chosenOr(*effectLists[i], "なし");
        *stats[i] = chosenOr(*statLists[i], "攻撃力");
        // The multiplier's text ("11" to "21" as much as "2.5") counts as its number.
        s.MakeAmountSlot = static_cast<long long>(i + 1);
        s.MakeAmountText = chosenOr(*amountLists[i], "0");
        *amounts[i] = parseNumber(s.MakeAmountText.str()).value_or(0);
    }
    s.SkillRank = List1.chosen >= 0 ? static_cast<long long>(parseNumber(List1.text()).value_or(1)) : 1;

    // Comes before the weighing, so a barred nature is reported even if the design is also too
    // strong. SkillNature carries no OR yet; saveAndRetreat adds it.
    if (!mayLearnNature(s.Kind.str(), s.SkillNature.str())) {
        conclude(kBarredNature, false);
        return;
    }

    const std::array<Real*, 3> weights = {&s.MakeWeight1, &s.MakeWeight2, &s.MakeWeight3};
    const std::array<Real*, 3> costs = {&s.MakeCost1, &s.MakeCost2, &s.MakeCost3};
    for (size_t i = 0; i < 3; ++i) {
        const Load load = loadOf(effects[i]->str(), stats[i]->str(), *amounts[i], s.MakeKind.str());
        *weights[i] = load.weight;
        *costs[i] = load.cost;
    }
    const double weight = s.MakeWeight1 + s.MakeWeight2 + s.MakeWeight3;
    // A design exactly at the limit passes. At rank 3 the limit is 4, or 7 for a 必殺技: a close
    // attack on 体力 ×0.5 weighs 3 and fits, but adding 攻撃力 ×1.5 makes 4.5 and does not.
    const long long limit = s.MakeKind == kSpecial ? 2 * s.SkillRank + 1 : s.SkillRank + 1;
    if (weight > static_cast<double>(limit)) {
        conclude(kTooStrong, false);
        return;
    }

    // The floor of 0.5 keeps an empty design from costing -1. A single load of 3 costs 2; at rank
    // 3 that meets 3 - 1, so the hit rate stays at its base of 70. hitRate reads SkillCost, hence
    // this order.
    s.SkillCost = std::max(s.MakeCost1 + s.MakeCost2 + s.MakeCost3 - 1, 0.5);
    // Added only on acceptance. Each weighing starts again from the typed text, so the prefix does
    // not pile up.
    s.SkillName = "OR" + s.SkillName;
    s.SkillAccuracy = hitRate(s);
    conclude("　あなたの技、『" + shownSkillName(s.SkillName.str()) + "』は精神消費" + toText(s.SkillCost) + "、命中率" +
                 toText(s.SkillAccuracy) + "％です。この技でよろしいですか？",
             true);
}

void Making::conclude(const std::string& message, bool accepted) {
    auto* dialog = dynamic_cast<Kettei*>(game.host.load("Kettei"));
    if (!dialog) return;
    dialog->tell(message, accepted);
    game.handOver(name(), "Kettei");
}

Kettei::Kettei(Game& g) : Screen(g, "Kettei", "！", 360, 156) {
    inTaskbar = false;
    Command1.onClick = [this] { saveAndRetreat(); };
    Command2.onClick = [this] { game.handOver(name(), "Making"); };
    cancelButton = &Command2;
}

void Kettei::tell(const std::string& message, bool accepted) {
    Label1.caption = message;
    Command1.visible = accepted;
}

void Kettei::saveAndRetreat() {
    GameState& s = state;
    // The file's layout has SkillKind, not MakeKind, so this must come before writeMade.
    s.SkillKind = s.MakeKind;
    // The file holds the nature with OR in front. A failed write takes it off again, so the state
    // does not keep the prefix for an unsaved skill.
    s.SkillNature = "OR" + s.SkillNature;
    if (!game.skillFiles.writeMade(s)) {
        // Nothing is learned from a skill that could not be written down.
        s.SkillNature = s.SkillNature.str().substr(2);
        tell("　技を保存できませんでした。もう一度やり直してください。", false);
        return;
    }
    s.LearnedSkill = s.SkillName;
    s.SkillRetreat = 1;
    // An Intellect of 0 or less would make the retreat endless (or negative).
    const double intellect = s.Intellect > 0 ? static_cast<double>(s.Intellect) : 1.0;
    // Rank 3, cost 2 and Intellect 20 give 1 + 60 / 20 = 4 days; more Intellect shortens the stay
    // towards 1.
    s.SkillRetreatDays = Int(1 + 10 * static_cast<double>(s.SkillRank) * s.SkillCost / intellect);
    game.handOver(name(), "BringUp");
}

}  // namespace kestrava
