// The visitors' scenes: who comes (the face), what they say, what talking to
// them does, and where the talk leads when it ends. VisitorId picks the scene.
#pragma once

#include <span>
#include <string_view>

#include "state/game_state.h"

namespace kestrava {

// Where "話を終える" leads once the scene has been played.
enum class VisitEnd { Home, Battle, Dungeon, TournamentDay, Town, Ending, SkillMaking, LearnSkillThenHome };

// The story line a scene moves on (CarolStage, ElmStage, FactStage, KTStage).
enum class StoryLine { None, Carol, Elm, Fact, KT };

enum class MoneyGift { None, Set, PerRank };

// One test of a gift drawn at talk time: a fresh draw of Int(4 × Rnd + 1)
// that equals number gives the item.
struct GiftDraw {
    int number;
    std::string_view item;
};

// What talking to the visitor does; every part that is left at its default
// does nothing.
struct VisitEffect {
    TrueFalse GameState::*placeFlag = nullptr;  // a place opened on the outing map
    StoryLine story = StoryLine::None;
    double stage = 0;
    MoneyGift money = MoneyGift::None;
    long long amount = 0;  // the money set, or given per rank
    Text GameState::*itemSlot = nullptr;  // the slot the gift is meant for
    std::string_view item = {};           // the gift, or the item when no draw holds
    std::span<const GiftDraw> draws = {};  // tested in order before item is given
    Text GameState::*skillSlot = nullptr;
    std::string_view skill = {};
    bool skyPalaceTold = false;
    bool demonWorldOpen = false;
    bool retreatOver = false;  // the father's retreat ends (SkillRetreat, SkillRetreatDays = 0)
};

struct Visit {
    std::string_view face;  // a picture box of the picture store
    VisitEffect effect;
    VisitEnd then;
    std::string_view battle = {};  // the visitor battle when then is Battle
};

// The scene of a VisitorId, or none outside 1 to 45.
const Visit* visitOf(long long visitorId);
// The line the scene shows when the player talks; empty outside 1 to 45.
std::string_view visitLine(long long visitorId);

// Shown when the visitor of the day was already dismissed.
inline constexpr std::string_view kVisitorGoneLine = "「もう帰ってしまったようだ。今は誰もいない。」";
// The father's offer of skill making, shown before the player talks.
inline constexpr std::string_view kFatherOfferLine =
    "父親「修行の季節だな。オリジナルの技を編み出したくないか？まあ、無視してくれても構わんが」";
inline constexpr long long kFatherOfferVisit = 39;

}  // namespace kestrava
