/*
 * Applies a day's effects to the game state, and every kind of day finishes in endOfDay. A day at
 * home first turns the menu levels into costs, training and fatigue; a day away only recovers hit
 * points. The cause of death comes back as text for the caller to act on.
 */
#include "raising/day_advance.h"

#include "state/game_state.h"

namespace kestrava {

std::optional<std::string> endOfDay(GameState& s, const ConditionRules& rules) {
    const double rank = static_cast<double>(s.Rank);
    // The boost count-down.
    if (s.BoostDays > 0) {
        s.BoostDays -= 1;
        // The factor is still set when the count reaches 0, so it serves the next day's training;
        // the step after that returns it to 1.
        s.BoostFactor = s.BoostValue;
    } else {
        s.BoostDays = 0;
        s.BoostFactor = 1;
    }
    if (s.Fatigue < 0) s.Fatigue = 0;

    // Illness and condition.
    if (rules.pneumonia && s.Sick == 1 && s.SickDays > 9) {
        // Tested before the cold, so after more than 9 days low fatigue no longer cures the
        // illness.
        s.Condition = "肺炎";
        s.CurHP -= 15 * rank;
        s.SickDays += 1;
    } else if (s.Sick == 1 && s.Fatigue > 2) {
        s.Condition = "風邪";
        s.CurHP -= rules.coldCost * rank;
        if (rules.coldCountsDays) s.SickDays += 1;
    } else {
        s.Sick = 0;
        if (s.Fatigue < 10) s.Condition = "良好";
        const std::pair<double, const char*> levels[] = {{10, "通常"}, {20, "疲労"}, {30, "危険"}};
        // The costs add up: fatigue 32 at Rank 2 passes all three levels and costs (1 + 2 + 3) × 2
        // = 12, and the last level passed names the condition.
        for (size_t i = 0; i < 3; ++i) {
            if (s.Fatigue >= levels[i].first) {
                s.Condition = levels[i].second;
                s.CurHP -= rules.tiredCosts[i] * rank;
            }
        }
    }

    // Death.
    if (s.Sick == 1 && s.CurHP < 1 && s.SickDays > 9) return "死因:肺炎";
    if (s.Sick == 1 && s.CurHP < 1 && s.Fatigue > 2) return "死因:心臓発作";
    // Fatigue of 35 kills whatever hit points are left.
    if (s.CurHP < 1 || s.Fatigue >= 35) return "死因:過労死";
    return std::nullopt;
}

std::optional<std::string> endDayAway(GameState& s, const ConditionRules& rules) {
    s.CurHP += 5 * static_cast<double>(s.Rank);
    return endOfDay(s, rules);
}

std::optional<std::string> passTrainingDay(GameState& s, DayPassedBy by) {
    const double rank = static_cast<double>(s.Rank);
    const double mm = static_cast<double>(s.MenuMarathon), mw = static_cast<double>(s.MenuWeights),
                 ms = static_cast<double>(s.MenuSprint), mk = static_cast<double>(s.MenuWall),
                 mb = static_cast<double>(s.MenuStudy), mr = static_cast<double>(s.MenuRest);
    // At Rank 2, Hard marathon and Normal weights cost 2 × (6 + 0.5) = 13; the 10 recovered below
    // leave a loss of 3.
    s.CurHP -= rank * (3 * mm + mw / 2 + mk + 2 * ms - 3 * mr);
    const double point = 4 * rank * s.BoostFactor;
    s.TrainStamina += mm * point;
    s.TrainAttack += mw * point;
    s.TrainDefense += mk * point;
    s.TrainSpeed += ms * point;
    s.TrainSpirit += (mm + mw + mk + ms + mb - mr - 1) * point;
    s.TrainIntellect += mb * point;
    s.Fatigue += mm + mw + mk + ms + mb - mr - 2;
    s.DayCount += 1;
    s.CurHP += 5 * rank;
    const double threshold = by == DayPassedBy::Hand ? 25 : 19;
    if (s.Fatigue > threshold && (mm > 0 || ms > 1 || mw > 1)) {
        s.Sick = 1;
        // The end-of-day step below already counts this day, so SickDays leaves here as 1.
        s.SickDays = 0;
    }
    return endOfDay(s);
}

}  // namespace kestrava
