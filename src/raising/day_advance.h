// Passing a day: the daily menu turned into training, hit-point cost and
// fatigue, then the end-of-day step (boost count-down, fatigue floor, illness
// and condition, death). Every place where a day ends calls these.
#pragma once

#include <optional>
#include <string>

namespace kestrava {

struct GameState;

enum class DayPassedBy { Hand, Timer };

// What the illness-and-condition step costs. Giving up the grand prix has
// costs of its own and no pneumonia.
struct ConditionRules {
    double coldCost = 6;           // × Rank
    bool coldCountsDays = true;    // a cold adds to SickDays
    bool pneumonia = true;         // more than 9 days of illness is pneumonia
    double tiredCosts[3] = {1, 2, 3};  // × Rank at fatigue 10, 20 and 30
};

// Steps 7 to 10: the boost count-down, the fatigue floor, illness and
// condition, and the death test. Returns the cause of death, if it died.
std::optional<std::string> endOfDay(GameState& state, const ConditionRules& rules = {});

// A day spent away (a town, a dungeon, the grand prix): no training, no
// menu costs, no onset of illness; only the day's recovery of hit points
// before the end-of-day step. The caller counts the day once the monster
// is known to live.
std::optional<std::string> endDayAway(GameState& state, const ConditionRules& rules = {});

// A day at home by the daily menu: steps 1 to 6, then the end-of-day step.
// Illness starts above fatigue 25 on a day passed by hand, above 19 on one
// passed by the timer.
std::optional<std::string> passTrainingDay(GameState& state, DayPassedBy by);

}  // namespace kestrava
