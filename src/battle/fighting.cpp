/*
 * Runs a battle as a state machine on BattlePhase. fight() clears the holds of the last battle and
 * starts the timer, whose ticks call step(). One action goes through choose(), which picks the
 * side and its skill, then hitTestAndFirstEffect(), then a tick for each further effect and one
 * for endOfAction(), each entered through knockOutCheck(). When a side has fallen, closingLine()
 * shows the winner and the next step calls finish(). The methods pass their results on through
 * GameState, which they reach by Side references, so they depend on running in this order.
 */
#include "battle/fighting.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "battle/combatant.h"
#include "game.h"
#include "raising/day_advance.h"
#include "skills/skill_file.h"

namespace kestrava {
namespace {

constexpr Rgb kTeal = 0x3FBFBF;
constexpr Rgb kButtonText = 0x000000;
constexpr Rgb kPlate = 0x243447;

// Phases of the battle tick.
enum Phase : long long { Choose = 1, HitTest = 2, SecondEffect = 3, ThirdEffect = 4, EndAction = 5, Over = 10 };

const char* battleMusic(long long music) {
    switch (music) {
    case 1: return "Midi/groove0.mid";
    case 2: return "Midi/laughter.mid";
    case 3: return "Midi/folded.mid";
    case 4: return "Midi/dancers7.mid";
    case 5: return "Midi/ytl.mid";
    default: return nullptr;
    }
}

// The texts the engine compares at every action are views, compared by
// length first, never measured again.
double elementMultiplier(std::string_view skill, std::string_view target) {
    struct Row {
        std::string_view skill;
        std::string_view target;
        double factor;
    };
    static const Row rows[] = {
        {"水属性", "火属性", 1.5}, {"火属性", "氷属性", 1.5}, {"火属性", "水属性", 0.5}, {"雷属性", "水属性", 1.5},
        {"風属性", "火属性", 1.5}, {"氷属性", "毒属性", 1.5}, {"氷属性", "水属性", 1.5}, {"毒属性", "無属性", 1.5},
        {"毒属性", "火属性", 0.5}, {"毒属性", "氷属性", 0.5},
    };
    // The pairs work one way: 火属性 against 氷属性 gives 1.5, while 氷属性 against 火属性 is not listed and
    // gives 1.
    for (const Row& r : rows)
        if (skill == r.skill && target == r.target) return r.factor;
    return 1;
}

// The actor's power for an effect based on the named ability.
double power(const Side& x, std::string_view ability) {
    // A weakened side has factor 0, so whichever ability is named the power comes out as 0.
    const double f = static_cast<double>(x.powerFactor);
    if (ability == "攻撃力") return x.attack * f;
    if (ability == "守備力") return x.defense * f * 0.75;
    if (ability == "素早さ") return x.speed * f * 0.75;
    if (ability == "知力") return x.intellect * f;
    if (ability == "精神力") return x.sp * f;
    if (ability == "体力") return x.hp / 4 * f;
    // An unknown ability has no power; applyEffect() as a rule then raises the result to 1.
    return 0;
}

// The status effects: the condition they write, the turns they roll
// (Int(spread × random + least)) and the factor they take away.
struct StatusEffect {
    std::string_view kind;
    std::string_view condition;
    Whole& (*turns)(Side&);
    double spread;
    double least;
    bool weakens;
    bool blinds;
    std::string_view message;
};

const StatusEffect* statusEffect(std::string_view kind) {
    static const StatusEffect effects[] = {
        {"毒を付加", "毒", [](Side& y) -> Whole& { return y.poisonTurns; }, 5, 1, false, false, "は毒を受けた！"},
        {"麻痺を付加", "麻痺", [](Side& y) -> Whole& { return y.paralysisTurns; }, 8, 4, false, false, "は身体が麻痺した！"},
        {"睡眠を付加", "睡眠", [](Side& y) -> Whole& { return y.sleepTurns; }, 5, 1, false, false, "は眠ってしまった！"},
        {"脱力を付加", "脱力", [](Side& y) -> Whole& { return y.weakTurns; }, 5, 1, true, false, "は脱力した！"},
        {"盲目を付加", "盲目", [](Side& y) -> Whole& { return y.blindTurns; }, 5, 1, false, true, "は目が見えなくなった！"},
    };
    for (const StatusEffect& e : effects)
        if (e.kind == kind) return &e;
    return nullptr;
}

Real& lowered(Side& side, std::string_view kind) {
    // A search inside the text serves both the 敵 and the 自分 form of an effect. Whatever matches
    // none of the four lowers SP, so the caller tests for the exact kinds first.
    if (kind.find("攻撃力") != std::string_view::npos) return side.attack;
    if (kind.find("防御力") != std::string_view::npos) return side.defense;
    if (kind.find("素早さ") != std::string_view::npos) return side.speed;
    if (kind.find("知力") != std::string_view::npos) return side.intellect;
    return side.sp;  // 精神力
}

}  // namespace

Fighting::Fighting(Game& g) : Screen(g, "Fighting", "Battle", 400, 308) {
    for (Label* label : {&LBLAName, &LBLBName, &Label1}) {
        label->backColor = kTeal;
        label->foreColor = kButtonText;
        label->bold = true;
        label->align = Align::Center;
        label->border = true;
    }
    Label1.fontSize = 10;
    // HP and SP on dark plates, readable over any background.
    for (Label* plate : {&PlateA, &PlateB}) plate->backColor = kPlate;
    for (Label* label : {&Label2, &Label3, &Label4, &Label5, &LBLAHP, &LBLASP, &LBLBHP, &LBLBSP}) {
        label->foreColor = 0xFFFFFF;
        label->backColor = kPlate;
        label->bold = true;
    }
    for (Label* label : {&Label2, &Label3, &Label4, &Label5}) label->align = Align::Center;
    for (Label* label : {&LBLAHP, &LBLASP, &LBLBHP, &LBLBSP}) label->align = Align::Right;
    Picture1.stretch = true;
    Picture2.stretch = true;
    firstFocus = &Command1;
    Command1.onClick = [this] { fight(); };
    Command6.onClick = [this] { step(); };
    Timer1.onTick = [this] { step(); };
}

void Fighting::opening() {
    background = game.builtinPicture("Picture7");
    Image1.picture = game.builtinPicture("Picture6");
    showSides();
    Timer1.enabled = false;
    // closingLine() may have lengthened the interval in the last battle; this sets it back to the
    // setting.
    runAt(static_cast<int>(static_cast<long long>(state.AutoBattleInterval)));
    Command1.visible = true;
}

// The battle's rhythm: the timer's interval, which no effect on the pictures
// or the gauges may outlast.
void Fighting::runAt(int intervalMs) {
    Timer1.interval = intervalMs;
    for (Control* animated : std::initializer_list<Control*>{&Picture1, &Picture2, &Image1, &GaugeA, &GaugeB})
        animated->paceMs = intervalMs;
}

// The picture that shows a side: side B's small picture box, or the large
// image of a story battle that hides it.
PictureBox& Fighting::pictureOf(bool sideA) {
    if (sideA) return Picture1;
    return Picture2.visible ? Picture2 : Image1;
}

void Fighting::closingLine(const std::string& text) {
    Label1.caption = text;
    state.BattlePhase = Over;
    // Gives the line at least kClosingLineMs to be read; a slower battle setting stays as it is.
    Timer1.interval = std::max(Timer1.interval, kClosingLineMs);
    clickToGoOn(true);
}

// While the closing line shows, a click on the message bar, the pictures or
// the name bars finishes the battle at once.
void Fighting::clickToGoOn(bool on) {
    for (Control* c : std::initializer_list<Control*>{&Label1, &Picture1, &Picture2, &Image1, &LBLAName, &LBLBName}) {
        if (on) c->onClick = [this] { step(); };
        else c->onClick = nullptr;
    }
}

void Fighting::showSides() {
    // Where the flag is not true the box keeps its picture; showPreparedSides() takes the prepared
    // pictures without asking.
    if (state.AHasPicture.isTrue()) Picture1.picture = state.APictureObj;
    if (state.BHasPicture.isTrue()) Picture2.picture = state.BPictureObj;
    refreshLabels();
}

void Fighting::showPreparedSides() {
    Picture1.picture = state.APictureObj;
    Picture2.picture = state.BPictureObj;
    refreshLabels();
}

void Fighting::showOpponentLarge(const Picture& opponent) {
    Image1.picture = opponent;
    Picture2.visible = false;
}

void Fighting::reversedLook(const Picture& backgroundPicture) {
    for (Label* label : {&LBLAName, &LBLBName, &Label1}) {
        label->backColor = kButtonText;
        label->foreColor = kTeal;
    }
    background = backgroundPicture;
}

// The labels are refreshed after nearly every tick, so a number is formatted only when it differs
// from the one last shown. An empty field gives a blank label, not a number.
void Fighting::showNumber(Label& label, ShownNumber& shown, bool empty, double value) {
    // 0 and -0 read alike; NaN never equals what was shown.
    if (shown.known && shown.empty == empty && (empty || shown.value == value)) return;
    label.caption = empty ? std::string() : formatNumber(value);
    shown = {true, empty, value};
}

void Fighting::refreshLabels() {
    if (LBLAName.caption != state.AName.str()) LBLAName.caption = state.AName.str();
    if (LBLBName.caption != state.BName.str()) LBLBName.caption = state.BName.str();
    showNumber(LBLAHP, shownAHP_, state.AHP.isEmpty(), state.AHP);
    // SP can hold halves, as rank 3 recovers 1.5 an action, so only the whole part is shown.
    showNumber(LBLASP, shownASP_, false, static_cast<double>(Int(state.ASP)));
    showNumber(LBLBHP, shownBHP_, state.BHP.isEmpty(), state.BHP);
    showNumber(LBLBSP, shownBSP_, false, static_cast<double>(Int(state.BSP)));
    GaugeA.value = state.AHP;
    GaugeA.maximum = state.AMaxHP;
    GaugeB.value = state.BHP;
    GaugeB.maximum = state.BMaxHP;
}

void Fighting::fight() {
    GameState& s = state;
    // resetStatus() leaves the guard and evasion turns alone, so they are cleared here; a hold
    // left from the last battle would otherwise carry on.
    s.AGuardTurns = 0;
    s.BGuardTurns = 0;
    s.AEvadeTurns = 0;
    s.BEvadeTurns = 0;
    s.AGuardReduction = 0;
    s.BGuardReduction = 0;
    s.AEvadeFactor = 1;
    s.BEvadeFactor = 1;
    s.HitEvasionFactor = 1;
    s.SoundChannelState = 1;
    if (s.BgmOn.isTrue()) {
        if (const char* music = battleMusic(s.BattleMusic)) game.sound.send(std::string("open ") + music + " alias bgm");
    }
    Timer1.enabled = true;
    runAt(static_cast<int>(static_cast<long long>(s.AutoBattleInterval)));
    Command1.visible = false;
    game.sound.send("play bgm");
}

void Fighting::step() {
    GameState& s = state;
    game.random.reseedFromClock();
    // Lowering effects subtract without a floor; this brings each ability back to at least 1
    // before the tick uses it.
    for (Real* ability : {&s.AAttack, &s.BAttack, &s.ADefense, &s.BDefense, &s.ASpeed, &s.BSpeed, &s.AIntellect, &s.BIntellect})
        if (*ability < 1) *ability = 1;
    switch (static_cast<long long>(s.BattlePhase)) {
    case Choose: choose(); break;
    case HitTest: hitTestAndFirstEffect(); break;
    case SecondEffect:
    case ThirdEffect:
    case EndAction: knockOutCheck(); break;
    case Over: finish(); return;  // the screen may be gone
    default: s.BattlePhase = Choose; break;
    }
    refreshLabels();
}

void Fighting::choose() {
    GameState& s = state;
    Random& random = game.random;
    random.reseedFromClock();
    s.InitiativeOrHitMod = 50;
    const long long r = Int(101 * random.next()) + 1;
    // For a draw from 0 up to but not including 1, r runs from 1 to 101, and side A acts on 1 to
    // 49, slightly less than half the time.
    s.TurnSide = r < s.InitiativeOrHitMod ? 1 : 2;
    s.ActionRoll = Int(11 * random.next() + 1);
    const bool sideAActs = s.TurnSide == 1;
    Side x = sideAActs ? sideA(s) : sideB(s);
    s.ActorName = x.name;

    // Weakness and blindness run down only when their own side is drawn. The last turn still has
    // factor 0; the draw after it restores 1.
    if (x.weakTurns > 0) {
        x.powerFactor = 0;
        x.weakTurns -= 1;
    } else {
        x.powerFactor = 1;
    }
    if (x.blindTurns > 0) {
        x.sightFactor = 0;
        x.blindTurns -= 1;
    } else {
        x.sightFactor = 1;
    }
    // The count is used up as the turn is lost, so a count of 1 costs exactly one turn. Paralysis
    // is tested before sleep, so sleep does not run down while it lasts. A lost turn skips
    // endOfAction(), and with it poison and recovery.
    if (x.paralysisTurns > 0) {
        x.paralysisTurns -= 1;
        Label1.caption = x.name + "は体が痺れて動けない！";
        s.BattlePhase = Choose;
        return;
    }
    if (x.sleepTurns > 0) {
        x.sleepTurns -= 1;
        Label1.caption = x.name + "は眠っている…";
        s.BattlePhase = Choose;
        return;
    }

    // The action table; side A holds its guard and evasion for 6 counts, side B for 3.
    const long long holdFor = sideAActs ? 6 : 3;
    // Slots count from 1 here but from 0 in the array; a blank slot falls back to the plain
    // action.
    auto slotOr = [&](int slot, const char* plain) -> std::string {
        const Text& skill = *x.skills[static_cast<size_t>(slot - 1)];
        return skill.blank() ? plain : skill.str();
    };
    std::optional<std::string> skill;
    switch (static_cast<long long>(s.ActionRoll)) {
    case 1: skill = "通常攻撃"; break;
    case 2: skill = slotOr(1, "通常攻撃"); break;
    case 3: skill = slotOr(2, "通常攻撃"); break;
    case 5: skill = slotOr(3, "通常攻撃"); break;
    case 6: skill = slotOr(4, "通常攻撃"); break;
    // The hold is set before the skill is read and tested for a hit, so it stands even when the
    // action then fails. It takes effect in the next afterEffect().
    case 7: skill = "防御"; x.guardTurns = holdFor; break;
    case 8: skill = slotOr(5, "防御"); x.guardTurns = holdFor; break;
    case 9: skill = "回避"; x.evadeTurns = holdFor; break;
    case 10: skill = slotOr(6, "回避"); x.evadeTurns = holdFor; break;
    case 11:
        // Slot 7 needs less than a third of the maximum: with 300, 99 hit points are low enough
        // and 100 are not. Otherwise the skill stays unset and the action fails below.
        if (x.hp * 3 < x.maxHp) skill = slotOr(7, "通常攻撃");
        break;
    default: break;  // 4: a failure
    }
    // A skill whose file cannot be read fails like a missed action.
    if (!skill || !game.skillFiles.read(s, *skill)) {
        Label1.caption = x.name + "は攻撃に失敗した！";
        s.BattlePhase = Choose;
        return;
    }
    s.SkillPick = *skill;
    s.SkillShownName = shownSkillName(*skill);
    Label1.caption = x.name + "の" + s.SkillShownName + "！";
    if (s.SkillKind == "必殺技") {
        playSound("wave/hissatsu.wav");
        pictureOf(sideAActs).pulse("flash");
    }
    s.BattlePhase = HitTest;
}

void Fighting::hitTestAndFirstEffect() {
    GameState& s = state;
    const bool sideAActs = s.TurnSide == 1;
    Side x = sideAActs ? sideA(s) : sideB(s);
    Side y = sideAActs ? sideB(s) : sideA(s);
    s.HitEvasionFactor = static_cast<double>(static_cast<long long>(y.evadeFactor));
    s.HitSightFactor = static_cast<double>(static_cast<long long>(x.sightFactor));
    s.InitiativeOrHitMod = 0;
    game.random.reseedFromClock();
    const double r = static_cast<double>(Int(101 * game.random.next() + 1));
    // The roll is 1 to 101: with both factors 1 and accuracy 90, 91 and above miss. A blinded
    // actor has sight factor 0, and as the roll is at least 1 it misses. A miss skips
    // endOfAction().
    if (r / s.HitEvasionFactor > s.SkillAccuracy * s.HitSightFactor + s.InitiativeOrHitMod) {
        Label1.caption = x.name + "は攻撃に失敗した！";
        s.BattlePhase = Choose;
        return;
    }
    // Set only after a hit; the later effects and endOfAction() read it to know whose action it
    // is.
    s.ActingSide = s.TurnSide;
    // One skill may cost more SP than is left and push it below 0. After that a hit only ends the
    // action, which gives back half the rank in SP, until SP is 0 or more.
    if (x.sp < 0) {
        Label1.caption = x.name + "はよろめいた！";
        endOfAction();
        return;
    }
    // Cost 10 at rank 3 takes 15 SP; higher ranks pay more for the same skill.
    x.sp -= s.SkillCost * static_cast<double>(x.rank) / 2;
    // This skill adds up the monster's own values, not side A's battle values, and strikes side A
    // whichever side used it. 1 hit point is not below 1, so knockOutCheck() does not count it as
    // a fall, and the skill's second effect still follows.
    if (s.SkillName == "試練の毒霧") {
        s.TrialTotal = s.Stamina / 3 + s.Attack + s.Defense + s.Speed + s.Spirit + s.Intellect;
        if (s.TrialTotal < 999) {
            if (s.AHP > 1) Picture1.pulse("hit");
            s.AHP = 1;
        }
        afterEffect();
        return;
    }
    applyEffect(1);
}

void Fighting::knockOutCheck() {
    GameState& s = state;
    // Side A is tested first, so if both have fallen the battle is lost.
    if (s.AHP < 1) {
        s.BattleWon = 0;
        closingLine(s.BName + "の勝利！");
        return;
    }
    if (s.BHP < 1) {
        s.BattleWon = 1;
        closingLine(s.AName + "の勝利！");
        return;
    }
    if (s.BattlePhase == SecondEffect) applyEffect(2);
    else if (s.BattlePhase == ThirdEffect) applyEffect(3);
    else endOfAction();
}

void Fighting::applyEffect(int n) {
    GameState& s = state;
    const Text* kinds[] = {&s.Effect1, &s.Effect2, &s.Effect3};
    const Text* stats[] = {&s.Effect1Stat, &s.Effect2Stat, &s.Effect3Stat};
    const Real* amounts[] = {&s.Effect1Amount, &s.Effect2Amount, &s.Effect3Amount};
    const size_t i = static_cast<size_t>(n - 1);
    s.CurEffect = *kinds[i];
    s.CurEffectStat = *stats[i];
    s.CurEffectAmount = *amounts[i];

    const bool sideAActs = s.ActingSide == 1;
    Side x = sideAActs ? sideA(s) : sideB(s);
    Side y = sideAActs ? sideB(s) : sideA(s);
    const std::string_view kind = s.CurEffect.str();
    const double p = power(x, s.CurEffectStat.str());
    // Power 200, amount 2 and defense 60 give 200 − 0 − 30 = 170, or 255 with an element factor of
    // 1.5. A guard reduction of 120 cuts the 170 to 50. The defense is that of y even when the
    // effect falls on the actor.
    double m = static_cast<double>(Int(p * s.CurEffectAmount / 2 - y.guardReduction - y.defense / 2));
    const double multiplier = elementMultiplier(s.SkillElement.str(), y.element.str());
    if (multiplier != 1) m = static_cast<double>(Int(m * multiplier));
    // With this one skill the result may stay below 1: a negative amount is subtracted from the
    // actor's hit points and so heals, up to maxHp in afterEffect(). Elsewhere m is at least 1.
    const bool mayHeal = kind == "自分にダメージ" && s.SkillName == "転生神炎";
    if (m < 1 && !mayHeal) m = 1;

    // なし ends the action at once, so an effect listed after it is not reached.
    if (kind == "なし") {
        s.BattlePhase = Choose;
        endOfAction();
        return;
    }
    Random& random = game.random;
    const std::string amount = formatNumber(m);
    auto damageSound = [&](double magnitude) {
        playSound(magnitude < 300 ? "wave/Sdamage.wav" : magnitude < 600 ? "wave/Mdamage.wav" : "wave/Ldamage.wav");
    };
    if (kind == "敵にダメージ") {
        y.hp -= m;
        pictureOf(!sideAActs).pulse("hit");
        s.EffectTargetName = y.name;
        Label1.caption = y.name + "に" + amount + "のダメージ！";
        damageSound(m);
    } else if (kind == "自分にダメージ") {
        x.hp -= m;
        s.EffectTargetName = x.name;
        if (m < 0) {
            Label1.caption = x.name + "の体力が" + formatNumber(-m) + "回復した！";
            playSound("wave/Ldamage.wav");
        } else {
            Label1.caption = x.name + "に" + amount + "のダメージ！";
            damageSound(m);
            if (m > 0) pictureOf(sideAActs).pulse("hit");
        }
    } else if (kind == "敵攻撃力減少" || kind == "敵防御力減少" || kind == "敵素早さ減少" || kind == "敵知力減少" || kind == "敵精神力減少") {
        lowered(y, kind) -= m;
        s.EffectTargetName = y.name;
        // Cuts the prefix and 減少 by their byte lengths: in UTF-8 敵攻撃力減少 has 18 bytes, so 9 bytes
        // from byte 3 leave 攻撃力.
        Label1.caption = y.name + "は" + std::string(kind.substr(std::string_view("敵").size(), kind.size() - std::string_view("敵減少").size())) + "が減少した！";
    } else if (kind == "自分攻撃力減少" || kind == "自分防御力減少" || kind == "自分素早さ減少" || kind == "自分知力減少" || kind == "自分精神力減少") {
        lowered(x, kind) -= m;
        s.EffectTargetName = x.name;
        Label1.caption = x.name + "は" + std::string(kind.substr(std::string_view("自分").size(), kind.size() - std::string_view("自分減少").size())) + "が減少した！";
    } else if (const StatusEffect* status = statusEffect(kind)) {
        y.condition = std::string(status->condition);
        if (status->weakens) y.powerFactor = 0;
        if (status->blinds) y.sightFactor = 0;
        // Paralysis, with spread 8 and least 4, lasts 4 to 11 turns; the other kinds last 1 to 5.
        status->turns(y) = Int(status->spread * random.next() + status->least);
        s.EffectTargetName = y.name;
        Label1.caption = y.name + std::string(status->message);
    } else {
        // An effect this game does not know: the action simply stops.
        s.BattlePhase = Choose;
        return;
    }
    afterEffect();
}

void Fighting::afterEffect() {
    GameState& s = state;
    for (Side side : {sideA(s), sideB(s)}) {
        if (side.hp > side.maxHp) side.hp = side.maxHp;
        // The floor bounds how long a side can stagger: at rank 10 each finished action gives back
        // 5 SP, so 30 of them lead from −150 to 0.
        if (side.sp < -150) side.sp = -150;
    }
    for (Side side : {sideA(s), sideB(s)}) {
        if (side.guardTurns > 0) {
            // Worked out anew after each effect, so it follows a lowered defense. The turns count
            // effects, not turns of the side: a hold of 3 covers three calls, and the fourth
            // clears it.
            side.guardReduction = 2 * side.defense;
            side.guardTurns -= 1;
        } else {
            side.guardTurns = 0;
            side.guardReduction = 0;
        }
    }
    for (Side side : {sideA(s), sideB(s)}) {
        if (side.evadeTurns > 0) {
            side.evadeFactor = 2;
            side.evadeTurns -= 1;
        } else {
            side.evadeTurns = 0;
            side.evadeFactor = 1;
        }
    }
    // Steps from HitTest to SecondEffect, ThirdEffect and EndAction, so those Phase values must
    // stay consecutive.
    s.BattlePhase += 1;
}

void Fighting::endOfAction() {
    GameState& s = state;
    s.BattlePhase = Choose;
    Side acting = s.ActingSide == 1 ? sideA(s) : sideB(s);
    if (acting.poisonTurns > 0) {
        acting.poisonTurns -= 1;
        // Poison costs the square of the rank, 9 at rank 3, and only the side that acted pays.
        acting.hp -= static_cast<double>(acting.rank * acting.rank);
        pictureOf(s.ActingSide == 1).pulse("hit");
        Label1.caption = s.ActorName + "は毒によるダメージを受けた！";
    }
    // Both sides recover after each finished action. At rank 3 an attack lowered from 100 to 90
    // returns to 93, then 96 and 99, and stops at 100.
    for (Side side : {sideA(s), sideB(s)}) {
        const double rank = static_cast<double>(side.rank);
        side.sp += rank / 2;
        if (side.sp > side.maxSp) side.sp = side.maxSp;
        const std::pair<Real*, Real*> abilities[] = {
            {&side.attack, &side.baseAttack}, {&side.defense, &side.baseDefense},
            {&side.speed, &side.baseSpeed}, {&side.intellect, &side.baseIntellect}};
        for (auto [now, start] : abilities) {
            *now += rank;
            if (*now > *start) *now = *start;
        }
    }
    s.SkillCost = 0;
}

void Fighting::playSound(const std::string& file) {
    GameState& s = state;
    if (!s.SoundOn.isTrue()) return;
    // fight() sets 1 while no effect sound is open, so the first one skips the closing. Later ones
    // must close the last to free the alias sounde.
    if (s.SoundChannelState == 1) {
        s.SoundChannelState = 2;
    } else {
        game.sound.send("stop sounde");
        game.sound.send("close sounde");
    }
    game.sound.send("open " + file + " alias sounde");
    game.sound.send("play sounde");
}

}  // namespace kestrava
