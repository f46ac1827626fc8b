/*
 * Carries the shared game state through one refresh: limits, growth, date, captions, then the
 * notice. The refresh runs when the screen opens and again after each day the timer passes that
 * the monster survives. Going to another screen stops the timer first, so no day passes behind it.
 * The notice line also steers control, since a click on it reads its text to choose where to go.
 */
#include "raising/bring_up.h"

#include "data/calendar.h"
#include "game.h"
#include "raising/day_advance.h"
#include "raising/notice_ladder.h"
#include "state/extras_settings.h"
#include "state/monster_file.h"

namespace kestrava {

BringUp::BringUp(Game& g) : Screen(g, "BringUp", "", 460, 268) {
    MFace.border = true;
    MFace.stretch = true;
    // Shown while the box is empty: where a picture comes from.
    MFace.caption = "クリックで画像を登録";
    MFace.fontSize = 8;
    MFace.align = Align::Center;
    for (Label* value : {&MName, &MKind, &MCondition, &Label4, &Label7, &Label9}) value->bold = true;
    DebugIn.visible = false;
    Denndoh.visible = false;
    Labeling.border = true;
    Labeling.backColor = 0xFFFFF0;

    MFace.onClick = [this] { leaveTo("PictureEntry"); };
    Extras.onClick = [this] { openSettings(); };
    DebugIn.onClick = [this] { leaveTo("DBug"); };
    Denndoh.onClick = [this] { leaveTo("Bangai"); };
    firstFocus = &BringMenu;
    BringMenu.onClick = [this] { leaveTo("EMenu1"); };
    BringOut.onClick = [this] { leaveTo("GoOut"); };
    BringTech.onClick = [this] { leaveTo("SkillBox"); };
    BringHelp.onClick = [this] { leaveTo("ItemBox"); };
    End.onClick = [this] {
        game.sound.send("close sounde");
        game.sound.send("close bgm");
        game.host.endProgram();
    };
    Labeling.onClick = [this] { dispatchNotice(); };
    Save.onClick = [this] { save(); };
    Timer1.onTick = [this] { passDayByTimer(); };
}

void BringUp::openSettings() {
    Timer1.enabled = false;
    // The settings screen is filled from the state before control passes to it; if what was loaded
    // is not an ExtrasS, only the filling is skipped.
    if (auto* settings = dynamic_cast<ExtrasS*>(game.host.load("ExtrasS"))) settings->presetFromState();
    game.handOver(name(), "ExtrasS");
}

void BringUp::save() {
    // The save's outcome goes on the notice line; nothing else changes.
    Labeling.caption = saveMonster(state, game.folder) ? "保存完了しました｡" : "保存に失敗しました｡";
}

void BringUp::passDayByTimer() {
    if (auto cause = passTrainingDay(state, DayPassedBy::Timer)) {
        state.DeathCause = *cause;
        Timer1.enabled = false;
        // The screen is disabled, not closed, and the refresh below is skipped, so its earlier
        // captions stay behind the death screen.
        game.host.disable(name());
        game.host.show("DeadMonster");
        return;
    }
    openingSteps();
}

void BringUp::leaveTo(std::string_view screen) {
    // A screen the host does not know changes nothing: the timer goes on as it was.
    if (!game.host.knows(screen)) return;
    Timer1.enabled = false;
    game.handOver(name(), screen);
}

void BringUp::openingSteps() {
    GameState& s = state;
    DebugIn.visible = s.ExtrasUnlocked.isTrue();
    Denndoh.visible = s.ExtrasUnlocked.isTrue();
    s.AwayFromHome = TrueFalse::of(false);
    BringOut.visible = !(s.SkillRetreat == 1);
    Timer1.enabled = s.AutoDay.isTrue();
    Timer1.interval = static_cast<int>(static_cast<long long>(s.AutoDayInterval));
    // The line is cleared only when the day has changed; a refresh on the same day keeps its text
    // unless a new notice replaces it.
    if (s.DayCount != s.LastShownDay) {
        s.LastShownDay = s.DayCount;
        Labeling.caption = "";
    }
    if (s.SkillRetreat == 1) s.SkillRetreatDays -= 1;
    if (s.CurHP > s.Stamina) s.CurHP = s.Stamina;
    // Training can fall below zero: a day of long rest and no exercise adds (0 - 2 - 1) × point to
    // TrainSpirit. The floor comes before growth() reads these values.
    for (Real* training : {&s.TrainStamina, &s.TrainAttack, &s.TrainDefense, &s.TrainSpeed, &s.TrainSpirit, &s.TrainIntellect})
        if (*training < 0) *training = 0;
    if (s.Stamina > 2100) s.Stamina = 2100;
    for (Real* ability : {&s.Attack, &s.Defense, &s.Speed, &s.Spirit, &s.Intellect})
        if (*ability > 350) *ability = 350;
    if (s.HasPicture.isTrue()) MFace.picture = s.MonsterPicture;
    growth();

    const CalendarDate date = dateOfDay(s.DayCount);
    s.Year = date.year;
    s.Month = date.month;
    s.DayOfMonth = date.day;
    caption = std::to_string(date.year) + "年目" + std::to_string(date.month) + "月" + std::to_string(date.day) + "日(" +
              std::to_string(static_cast<long long>(s.DayCount)) + "日目)";

    MName.caption = s.MonsterName.str();
    MKind.caption = s.Kind.str();
    MCondition.caption = s.Condition.str();
    Label4.caption = toText(s.Rank);
    Label7.caption = toText(s.Money);
    // Only the caption is scaled by rank: CurHP 100 at Rank 4 shows as 100 × 5 / 2 = 250, while
    // the state keeps 100.
    Label9.caption = formatNumber(static_cast<double>(Int(s.CurHP * (static_cast<double>(s.Rank) + 1) / 2)));

    const Notice notice = takeNotice(s);
    if (notice.text) Labeling.caption = *notice.text;
    if (notice.visitorId) s.VisitorId = notice.visitorId;
    // This has to come after the timer is set from AutoDay above, which would otherwise start it
    // again.
    if (notice.stops && s.StopOnVisitor == 1) Timer1.enabled = false;
}

// Turns stored training into ability, at most one step per ability in a pass; training beyond the
// threshold is lost when it resets to 0. The total is tested once, at the start: at Rank 3,
// Stamina 300 and five abilities of 40 make 300, not above the limit of 300, so growth still
// happens.
void BringUp::growth() {
    GameState& s = state;
    const double total = s.Stamina / 3 + s.Attack + s.Defense + s.Speed + s.Spirit + s.Intellect;
    if (total > 100.0 * static_cast<double>(s.Rank)) return;
    if (s.TrainStamina > static_cast<double>(s.Growth)) {
        s.Stamina += 3;
        // Only stamina raises the threshold, and the abilities below already face the new one.
        // With Growth 20, TrainStamina 24 makes it 21, and a TrainAttack of 21 then no longer
        // suffices.
        s.Growth += 1;
        s.TrainStamina = 0;
    }
    const std::pair<Real*, Real*> pairs[] = {
        {&s.TrainAttack, &s.Attack}, {&s.TrainDefense, &s.Defense}, {&s.TrainSpeed, &s.Speed},
        {&s.TrainSpirit, &s.Spirit}, {&s.TrainIntellect, &s.Intellect},
    };
    for (auto [training, ability] : pairs) {
        // An ability at 350 does not grow and keeps its training unspent.
        if (*training > static_cast<double>(s.Growth) && *ability < 350) {
            *ability += 1;
            *training = 0;
        }
    }
}

void BringUp::dispatchNotice() {
    // With automatic days on, a click pauses or resumes them, whatever the line says.
    if (state.AutoDay.isTrue()) Timer1.enabled = !Timer1.enabled;
    const std::string& notice = Labeling.caption;
    if (notice.empty()) return;
    if (notice == "今日は闘技大会の日です。") {
        leaveTo(state.Rank > 10 ? "EntryOr" : "EventsA");
        return;
    }
    static const std::string visitorSuffix = "が家にきています。";
    // The size test keeps the unsigned subtraction from wrapping on a short notice and requires
    // some text before the suffix.
    if (notice.size() > visitorSuffix.size() && notice.compare(notice.size() - visitorSuffix.size(), visitorSuffix.size(), visitorSuffix) == 0)
        leaveTo("ComePerson");
}

}  // namespace kestrava
