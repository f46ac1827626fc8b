/*
 * Compares a game state with a table of per-field rules and with a few rules that tie fields
 * together, and gathers what does not hold as a list of findings, going on after a break. The rule
 * table is built from small factory functions, each returning a closure that answers nothing for a
 * fitting value or else a text saying what was wanted. checkInvariants passes one output vector
 * through the checks in turn, and they append to it while only reading the state. The field,
 * finite-number, skill and picture checks run on each call; the main-screen and day-at-home checks
 * run only when the caller's Moment says their conditions hold.
 */
#include "invariants.h"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "state/game_state.h"

namespace kestrava {
namespace {

using Value = RecordValue;
// What a value should have been, or nothing when it is fine.
using Expect = std::function<std::optional<std::string>(const Value&)>;

std::string shown(const Value& v) { return v.kind == Value::Kind::Empty ? "(empty)" : writeValue(v); }

// Both ends are included. For 1 to 12, 12 passes, while 12.5 fails because its floor is 12. NaN
// fails the same floor test, since it is unequal even to itself, and an infinity fails the range
// test.
Expect wholeIn(long long lo, long long hi) {
    return [=](const Value& v) -> std::optional<std::string> {
        const std::string want = "a whole number " + std::to_string(lo) + " to " + std::to_string(hi);
        if (v.kind != Value::Kind::Number || std::floor(v.number) != v.number) return want;
        if (v.number < static_cast<double>(lo) || v.number > static_cast<double>(hi)) return want;
        return std::nullopt;
    };
}

// The test is written as what must hold, so NaN fails it. Positive infinity passes here, as it
// equals its own floor, and is left to checkNumbersAreFinite.
Expect wholeAtLeast(long long lo) {
    return [=](const Value& v) -> std::optional<std::string> {
        if (v.kind == Value::Kind::Number && std::floor(v.number) == v.number && v.number >= static_cast<double>(lo))
            return std::nullopt;
        return "a whole number of at least " + std::to_string(lo);
    };
}

// Sets no range: fractions, negative values and even NaN pass, so this rule relies on
// checkNumbersAreFinite for the rest.
Expect aNumber() {
    return [](const Value& v) -> std::optional<std::string> {
        if (v.kind == Value::Kind::Number) return std::nullopt;
        return std::string("a number");
    };
}

// The values are copied into a vector because an initializer_list's array is gone once the rule
// has been built, while the closure lives on in the rule table. Comparing with == is exact, which
// works for 2.5 as well as for whole numbers because a double holds it without rounding.
Expect oneOfNumbers(std::initializer_list<double> allowed) {
    std::vector<double> list(allowed);
    return [list](const Value& v) -> std::optional<std::string> {
        std::string want = "one of";
        for (double n : list) {
            if (v.kind == Value::Kind::Number && v.number == n) return std::nullopt;
            want += " " + formatNumber(n);
        }
        return want;
    };
}

// The closure copies the views but not their characters, so the texts must outlive the rule;
// string literals do. The message gives the size of the list instead of its contents, for example
// "one of 6 known texts" for kConditions.
Expect oneOfTexts(std::vector<std::string_view> allowed) {
    return [allowed](const Value& v) -> std::optional<std::string> {
        for (std::string_view t : allowed)
            if (v.kind == Value::Kind::Text && v.text == t) return std::nullopt;
        return "one of " + std::to_string(allowed.size()) + " known texts";
    };
}

Expect aText() {
    return [](const Value& v) -> std::optional<std::string> {
        if (v.kind == Value::Kind::Text && !v.text.empty()) return std::nullopt;
        return std::string("a text");
    };
}

// A flag that is false counts as broken. The "or empty" in the message holds because checkFields
// lets an empty value through before it calls the rule.
Expect flagTrue() {
    return [](const Value& v) -> std::optional<std::string> {
        if (v.kind == Value::Kind::Flag && v.flag) return std::nullopt;
        return std::string("#TRUE# or empty");
    };
}

// checkDayAtHome expects one of the first four from the fatigue and one of the last two during an
// illness. A change of spelling here has to be made there too, since the texts are compared
// exactly.
const std::vector<std::string_view> kConditions = {"良好", "通常", "疲労", "危険", "風邪", "肺炎"};
const std::vector<std::string_view> kElements = {"火属性", "水属性", "風属性", "雷属性", "毒属性", "氷属性", "無属性"};
const std::vector<std::string_view> kSpecies = {
    "狼族", "亜人族", "鳥族", "爬虫族", "魚族", "魚人族", "亜魚族", "亜鳥族", "妖精族", "虫族", "甲殻族",
    "恐竜族", "超人族", "異形族", "不定形族", "霊族", "機械族", "魔導人形族", "魔族", "竜族", "その他族",
};
// Some story opponents fight with an element of their own.
const std::vector<std::string_view> kBattleElements = {"火属性", "水属性", "風属性", "雷属性", "毒属性", "氷属性", "無属性", "Ｚ属性"};
const std::vector<std::string_view> kBattleConditions = {"通常", "毒", "麻痺", "睡眠", "脱力", "盲目"};
const std::vector<std::string_view> kDeathCauses = {"死因:肺炎", "死因:心臓発作", "死因:過労死", "死因:ショック死"};
// Every item the shops sell, the dungeons find and the visitors give, and the
// words that "言霊" turns into.
const std::vector<std::string_view> kItems = {
    "メディシン", "ミドルメディシン", "ハイメディシン", "エクスメディシン", "ビタミン剤", "ビタミンカプセル",
    "ビタミンドリンク", "高級ビタミンドリンク", "プロテイン", "濃縮プロテイン", "プロテインＭＡＸ", "バネギプス",
    "ブリキトーイ", "純銀トーイ", "純金トーイ", "鬼気酒", "インドメタシン", "インドメタシンＭＡＸ", "エキスパンダー",
    "パンダエキス", "低酸素マスク", "薄酸素マスク", "睡眠学習装置", "風邪薬", "火鉢", "金魚鉢", "エルフの羽",
    "パロットの羽", "ゾンビパウダー", "南極の氷", "ゴブリン酒", "ウォッカ", "友情の証", "巨大なガラクタ", "アイ",
    "諸刃の剣", "パーメラの翼", "座禅の極み", "言霊", "マネキン", "動くマネキン", "Hybridマネキン", "オーラマネキン",
    "安らぎ", "余裕", "力", "打たれ強さ", "速さ", "心", "脳みそ", "名前", "体力",
};

// The 1/0 flags: 1, 0 or empty, and nothing else.
const std::vector<std::string_view> kOneZeroFlags = {
    "Sick", "CapriceBeaten", "DragonBeaten", "GolemBeaten", "DablisBeaten", "SculptureBeaten", "SatanCarolBeaten",
    "DemonWorldOpen", "SkyPalaceTold", "SkillRetreat", "StopOnVisitor", "BattleWon", "VisitorGone", "NoticePending",
};

// One row of the table: which field, whether a monster needs it, and what a filled value must look
// like.
struct FieldRule {
    std::string field;
    // Once a monster exists (its DayCount is set) the field may not be empty.
    bool neededByMonster;
    // Called only with a value that is not empty; checkFields deals with empty ones through
    // neededByMonster.
    Expect expect;
};

std::vector<FieldRule> buildFieldRules() {
    std::vector<FieldRule> rules = {
        {"MonsterName", true, aText()},
        {"Kind", true, oneOfTexts(kSpecies)},
        {"Rank", true, wholeIn(1, 12)},
        {"Condition", true, oneOfTexts(kConditions)},
        {"Growth", true, wholeAtLeast(10)},
        {"Element", true, oneOfTexts(kElements)},
        {"Money", true, wholeAtLeast(0)},
        {"DayCount", true, wholeAtLeast(1)},
        {"Fatigue", true, aNumber()},
        {"CurHP", true, aNumber()},
        {"SickDays", false, wholeAtLeast(0)},
        {"BoostDays", false, wholeAtLeast(0)},
        {"DeathCause", false, oneOfTexts(kDeathCauses)},
        {"Year", false, wholeAtLeast(1)},
        {"Month", false, wholeIn(1, 12)},
        {"DayOfMonth", false, wholeIn(1, 31)},
        {"LastShownDay", false, wholeAtLeast(1)},
        {"LastVisitDay", false, wholeAtLeast(1)},
        {"CarolStage", false, oneOfNumbers({0, 1, 2, 2.5, 3, 4, 5, 6, 7})},
        {"FactStage", false, wholeIn(0, 10)},
        {"ElmStage", false, wholeIn(0, 4)},
        {"KTStage", false, oneOfNumbers({0, 2, 3, 4, 5, 6, 7})},
        {"AutoDayInterval", false, oneOfNumbers({1000, 3000, 5000})},
        {"AutoBattleInterval", false, oneOfNumbers({100, 250, 500, 750, 1000, 1500})},
        {"ExtrasUnlocked", false, flagTrue()},
        {"ACondition", false, oneOfTexts(kBattleConditions)},
        {"BCondition", false, oneOfTexts(kBattleConditions)},
        {"AElement", false, oneOfTexts(kBattleElements)},
        {"BElement", false, oneOfTexts(kBattleElements)},
        {"ARank", false, wholeIn(1, 12)},
        {"BattleKind", false, wholeIn(1, 12)},
        {"BattleMusic", false, wholeIn(1, 5)},
        {"EnemyPick", false, wholeIn(1, 5)},
        {"ArenaTarget", false, wholeIn(1, 10)},
        {"ActionRoll", false, wholeIn(1, 11)},
        {"TurnSide", false, wholeIn(1, 2)},
        {"ActingSide", false, wholeIn(1, 2)},
        {"BattlePhase", false, oneOfNumbers({0, 1, 2, 3, 4, 5, 10})},
        {"SoundChannelState", false, wholeIn(0, 2)},
        {"EntryDraw", false, wholeIn(1, 16)},
        {"TourRound", false, wholeIn(1, 4)},
        {"PlaceCode", false, wholeIn(0, 17)},
        {"KingTalkStep", false, wholeIn(0, 7)},
        {"GymSlotKind", false, wholeIn(1, 5)},
        {"ItemSlotNo", false, wholeIn(1, 6)},
        {"VisitorId", false, wholeIn(1, 45)},
        {"ExamStep", false, wholeIn(1, 4)},
        {"NoticeText", false, oneOfTexts({"合格", "不合格"})},
        // One step back from the entrance (-1) is the way home.
        {"DungeonStep", false, wholeAtLeast(-1)},
        {"SpotRoll", false, wholeIn(1, 3)},
        {"SceneFrame", false, wholeAtLeast(0)},
        {"GalleryPage", false, wholeIn(0, 29)},
    };
    // Only the type is checked here, at any moment of the game. The upper limits of the abilities
    // and the lower limit of the training values belong to checkMainScreen, which runs only while
    // that screen is open.
    for (const char* name : {"Stamina", "Attack", "Defense", "Speed", "Spirit", "Intellect", "TrainStamina",
                             "TrainAttack", "TrainDefense", "TrainSpeed", "TrainSpirit", "TrainIntellect"})
        rules.push_back({name, true, aNumber()});
    for (const char* menu : {"MenuMarathon", "MenuWeights", "MenuSprint", "MenuWall", "MenuStudy", "MenuRest"})
        rules.push_back({menu, false, wholeIn(0, 2)});
    for (int n = 1; n <= 6; ++n) rules.push_back({"Item" + std::to_string(n), false, oneOfTexts(kItems)});
    for (int n = 1; n <= 14; ++n) rules.push_back({"PlaceFlag" + std::to_string(n), false, flagTrue()});
    for (std::string_view flag : kOneZeroFlags) rules.push_back({std::string(flag), false, oneOfNumbers({0, 1})});
    // Joins the side's letter to each name, giving "AGuardTurns" and "BGuardTurns". side has to be
    // a std::string for this, because two char pointers cannot be added.
    for (std::string side : {"A", "B"}) {
        for (const char* turns : {"GuardTurns", "EvadeTurns", "WeakTurns", "ParalysisTurns", "SleepTurns",
                                  "PoisonTurns", "BlindTurns"})
            rules.push_back({side + turns, false, wholeAtLeast(0)});
        rules.push_back({side + "EvadeFactor", false, wholeIn(1, 2)});
        rules.push_back({side + "PowerFactor", false, wholeIn(0, 1)});
        rules.push_back({side + "SightFactor", false, wholeIn(0, 1)});
    }
    return rules;
}

// The table is built on the first call and kept until the program ends, so the reference stays
// valid and later checks skip the cost of building it.
const std::vector<FieldRule>& fieldRules() {
    static const std::vector<FieldRule> rules = buildFieldRules();
    return rules;
}

// An unknown name reads as empty, just like a field without a value. A caller that must tell the
// two apart has to ask findField itself, as checkFields does.
Value field(const GameState& s, std::string_view name) {
    const FieldRef* ref = findField(name);
    return ref ? readField(s, *ref) : Value::empty();
}

// An empty field is a break only for a rule marked neededByMonster while DayCount is set: an empty
// Rank passes before there is a monster and is reported afterwards.
void checkFields(const GameState& s, std::vector<Broken>& out) {
    const bool monsterExists = field(s, "DayCount").kind != Value::Kind::Empty;
    for (const FieldRule& rule : fieldRules()) {
        // Tested before reading, because field() would turn a misspelt name into an empty value
        // and an optional rule would then pass without checking anything.
        if (!findField(rule.field)) {
            out.push_back({rule.field, "no such field"});
            continue;
        }
        const Value v = field(s, rule.field);
        // Empty counts as "": an emptied item slot holds "".
        if (v.kind == Value::Kind::Empty || (v.kind == Value::Kind::Text && v.text.empty())) {
            if (rule.neededByMonster && monsterExists) out.push_back({rule.field, "empty, though the monster exists"});
            continue;
        }
        // The rule's answer completes the message: a Rank of 13 is reported with the ending ", not
        // a whole number 1 to 12".
        if (auto want = rule.expect(v)) out.push_back({rule.field, shown(v) + ", not " + *want});
    }
}

// No field holds something that is not a number where a number belongs.
void checkNumbersAreFinite(const GameState& s, std::vector<Broken>& out) {
    // Walks the state's own field list instead of the rule table, so a listed field without a rule
    // is covered too. A NaN in a field with a range rule gives two findings under the same name.
    for (const FieldRef& ref : gameStateFields()) {
        const Value v = readField(s, ref);
        if (v.kind == Value::Kind::Number && !std::isfinite(v.number))
            out.push_back({std::string(ref.name), shown(v) + ", not a finite number"});
    }
}

// A skill in a slot, or the one being learned, is read from its file.
void checkSkillFiles(const GameState& s, const Moment& moment, std::vector<Broken>& out) {
    // Calling an empty std::function throws, so a Moment without a lookup skips the whole check.
    if (!moment.skillFileExists) return;
    for (const char* slot : {"Skill1", "Skill2", "Skill3", "Skill4", "Skill5", "Skill6", "Skill7", "LearnedSkill"}) {
        const Value v = field(s, slot);
        if (v.kind == Value::Kind::Empty || (v.kind == Value::Kind::Text && v.text.empty())) continue;
        // Only texts are looked up as skill names; a number or a flag in a slot is a finding of
        // its own.
        if (v.kind != Value::Kind::Text) {
            out.push_back({slot, shown(v) + ", not a skill name"});
            continue;
        }
        if (!moment.skillFileExists(v.text)) out.push_back({slot, shown(v) + ", a skill without a file"});
    }
}

void checkPicture(const GameState& s, std::vector<Broken>& out) {
    // Works in one direction only: a loaded picture while HasPicture is not set is no break.
    if (s.HasPicture.isTrue() && s.MonsterPicture.source.empty())
        out.push_back({"HasPicture", "#TRUE# without a loaded picture"});
}

// The main screen's opening steps tidy the monster and set the calendar; they
// have run whenever it stands open.
void checkMainScreen(const GameState& s, std::vector<Broken>& out) {
    // Hit points are cut to Stamina before Stamina is capped at 2100, so at
    // the cap they may stand above it until the next opening.
    if (s.CurHP > s.Stamina && s.Stamina < 2100)
        out.push_back({"CurHP", formatNumber(s.CurHP) + " above Stamina " + formatNumber(s.Stamina)});
    // The limit tested lies three above the cap: 2103 passes and 2104 is reported.
    if (s.Stamina > 2103) out.push_back({"Stamina", formatNumber(s.Stamina) + " above its cap"});
    struct Named {
        const char* name;
        double value;
    };
    const Named abilities[] = {
        {"Attack", s.Attack}, {"Defense", s.Defense}, {"Speed", s.Speed},
        {"Spirit", s.Spirit}, {"Intellect", s.Intellect},
    };
    // 350 itself passes and anything above it, even a fraction, is reported.
    for (const Named& a : abilities)
        if (a.value > 350) out.push_back({a.name, formatNumber(a.value) + " above 350"});
    const Named training[] = {
        {"TrainStamina", s.TrainStamina}, {"TrainAttack", s.TrainAttack}, {"TrainDefense", s.TrainDefense},
        {"TrainSpeed", s.TrainSpeed},     {"TrainSpirit", s.TrainSpirit}, {"TrainIntellect", s.TrainIntellect},
    };
    for (const Named& t : training)
        if (t.value < 0) out.push_back({t.name, formatNumber(t.value) + " below 0"});

    // Entry m - 1 holds the days that come before month m in a year of 365 days; there are no leap
    // years.
    static constexpr int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    const long long day = s.DayCount;
    // Days count from 1, so one is taken off before dividing: day 365 stays in year 1, and day 366
    // becomes day 1 of year 2.
    const long long year = (day - 1) / 365 + 1;
    const long long dayOfYear = day - (year - 1) * 365;
    long long month = 1;
    while (month < 12 && dayOfYear > kDaysBefore[month]) ++month;
    // Day 400 falls in year 2 as day 35 of that year. 35 is above 31 but not above 59, so the
    // month is 2 and the day of the month is 35 - 31 = 4.
    const long long dayOfMonth = dayOfYear - kDaysBefore[month - 1];
    // The three fields come from the same day count, so a mismatch in one or more of them makes a
    // single finding that shows the stored date.
    if (s.Year != year || s.Month != month || s.DayOfMonth != dayOfMonth)
        out.push_back({"Year/Month/DayOfMonth", toText(s.Year) + "/" + toText(s.Month) + "/" + toText(s.DayOfMonth) +
                                                    " on day " + std::to_string(day)});
    if (s.LastShownDay != s.DayCount)
        out.push_back({"LastShownDay", toText(s.LastShownDay) + " on day " + std::to_string(day)});
    if (s.AwayFromHome.isTrue()) out.push_back({"AwayFromHome", "#TRUE# on the main screen"});
}

// The end of a day at home floors fatigue at 0 and then works out the
// condition from the illness or the fatigue; nothing after it changes either.
void checkDayAtHome(const GameState& s, std::vector<Broken>& out) {
    const double fatigue = s.Fatigue;
    // The check goes on after this, so a negative fatigue can bring a second finding if the
    // condition is not 良好, which the bands below expect for it.
    if (fatigue < 0) out.push_back({"Fatigue", formatNumber(fatigue) + " below 0 after a day at home"});
    const std::string& condition = s.Condition.str();
    // Illness takes precedence over fatigue. Either illness is accepted, whatever the fatigue, and
    // the bands below are skipped.
    if (s.Sick == 1) {
        if (condition != "風邪" && condition != "肺炎") out.push_back({"Condition", condition + " for an ill monster"});
        return;
    }
    // Each limit belongs to the worse band: 9.5 is 良好, 10 is already 通常, and 30 is 危険.
    const char* expected = fatigue < 10 ? "良好" : fatigue < 20 ? "通常" : fatigue < 30 ? "疲労" : "危険";
    if (condition != expected)
        out.push_back({"Condition", condition + " at fatigue " + formatNumber(fatigue) + ", not " + expected});
}

}  // namespace

// An empty result means that no check found a break. The order matters to the monkey: its report
// keeps only the first finding under a given rule name, so when two checks name the same field,
// the earlier one's message is the one that is kept.
std::vector<Broken> checkInvariants(const GameState& state, const Moment& moment) {
    std::vector<Broken> out;
    checkFields(state, out);
    checkNumbersAreFinite(state, out);
    checkSkillFiles(state, moment, out);
    checkPicture(state, out);
    // The two moments are independent of each other, so one call may run both checks, either or
    // neither.
    if (moment.mainScreenOpen) checkMainScreen(state, out);
    if (moment.dayEndedAtHome) checkDayAtHome(state, out);
    return out;
}

}  // namespace kestrava
