// The monkey's player mode: a player with a plan instead of a random hand.
// It sees only what the screens show (the controls that `screens` and
// `controls` list, and the captions of labels and buttons that `get` reads:
// the date, the rank, the money, the hit points and the condition on the main
// screen, the manager's line and the money in the arena, the dialogue of a
// visitor, the item box's slots, the hit points as a battle goes on) and
// remembers what a player would remember (how its last bouts went, which
// skills and items its slots held, which places the map showed, when it last
// saved, how far the story has come by what the visitors said). It trains
// with a menu that keeps fatigue and hit points safe and rests when tired or
// ill, climbs the arena when its record at its rank says it can win, replaces
// its weakest skills by better ones from the gyms of the towns it has opened,
// answers visitors and the tournament day, walks the forest, the spring and
// the cave to the capital, the port and Tod's village once it is strong,
// takes the king's trial at rank 10, hears the king's errands, walks the
// mountain and the glen to Sedia, enters the grand prix (declining it on a
// year a story visitor waits at the match) and sits the exam, and follows the
// story: カストロ城, the sky palace to デン・ブルグ and home twice, the dragon,
// then at rank 12 Elm's body and Carol on the mountain, 魔界 and 魔王城 with
// medicines from デン・ブルグ, Fact's visits and Fact in the dragons' valley,
// which is the ending. A death on a walk to a boss waits for the next rank
// before the mountain again. Ten years on seeds 1 to 5: rank 12, the grand
// prix won, the exam passed and the ending reached on seeds 1, 2, 4 and 5;
// rank 11 and Carol's first battle on seed 3, which never won the grand
// prix; 23 to 115 deaths a run (279 in all) on the story's walks, no
// invariant break.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestrava {

// A visitor at the door or the tournament day on the main screen's notice
// line, which a click on it answers.
bool noticeCalls(const std::string& notice);

struct Lesson;

// One control as `controls` lists it.
struct Sight {
    std::string screen, control, kind;
    bool visible = false, enabled = false, click = false;
    std::vector<std::string> items;
};

class Player {
public:
    // A console query ("get …", "caption …"): its first line, or nothing
    // when the console answers with an error.
    using Ask = std::function<std::optional<std::string>(const std::string&)>;

    Player(std::string name, std::uint64_t kindPick) : name_(std::move(name)), kindPick_(kindPick) {}

    // The next console line, or nothing when no plan covers what is on
    // screen (the monkey then picks as in its random mode).
    std::optional<std::string> next(const std::vector<Sight>& seen, const Ask& ask);
    // The program starts again: whatever was planned on the screens of the
    // last run is gone.
    void restart();
    // The name to type for a new monster and the save to load.
    const std::string& name() const { return name_; }

private:
    std::optional<std::string> onMain(const Ask& ask);
    std::optional<std::string> onArena(const Ask& ask);
    std::optional<std::string> onGym(const Ask& ask);
    std::optional<std::string> onTown(const Ask& ask);
    std::optional<std::string> onDungeon(const Ask& ask);
    std::optional<std::string> onVisitor(const std::vector<Sight>& seen, const Ask& ask);
    std::optional<std::string> onFight(const std::vector<Sight>& seen, const Ask& ask);
    std::optional<std::string> onOutingMap(const std::vector<Sight>& seen);
    std::optional<std::string> onSkillBox(const Ask& ask);
    std::optional<std::string> onSkillList();
    const Lesson* bestLesson() const;
    std::optional<std::string> onShop(const Ask& ask);
    bool errandWanted() const;
    bool secondErrandWanted() const;
    bool demonWalkWanted() const;
    bool shoppingWanted() const;
    int medicines() const;
    std::optional<std::string> onItemBox(const Ask& ask);
    void heard(const std::string& line);
    std::optional<std::string> onStoryWalk(const std::string& dungeon, double step);
    bool mountainRank() const;
    void dailyMenu(bool rest);

    enum class Trip { None, Arena, Dungeon, Castle };

    // The story as the visitors have told it: Carol's, Elm's and Fact's
    // stages as their scenes set them, and what the walks have shown.
    struct Story {
        double carol = 0;
        int elm = 0, fact = 0;
        bool skyTold = false, dragonBeaten = false, satanBeaten = false;
        bool operator==(const Story&) const = default;
    };

    std::string name_;
    std::uint64_t kindPick_;  // 64 bits on every platform, so a seed picks the same kind everywhere
    std::deque<std::string> planned_;
    // What the main screen showed last.
    long long day_ = 0, rank_ = 0, money_ = 0;
    int month_ = 0;
    double hp_ = 0;
    std::map<long long, double> bestHp_;  // the highest hit points seen at each rank
    // The plan of the day and what the player remembers of it.
    Trip trip_ = Trip::None;
    long long lastArenaDay_ = -100, lastSaveDay_ = 0, savedRank_ = 0, lastSkillLook_ = -1000, lastTrialDay_ = -100;
    std::map<long long, std::deque<bool>> record_;  // bouts at each rank, newest last
    int boutsToday_ = 0, lossesInARow_ = 0;
    std::optional<long long> moneyBeforeBout_, rankBeforeBout_;
    bool nextRankBout_ = false;
    bool gymDone_ = false, arenaDone_ = false, castleDone_ = false, trialTried_ = false;
    int kingTalks_ = 0;
    // The skill slots as the skill box last showed them (1 to 7), and what
    // was learnt or forgotten since; the places the outing map has shown; the
    // lessons a master refused this monster.
    std::string slots_[8];
    bool slotsKnown_ = false;
    int forgetSlot_ = 0;
    const Lesson* lesson_ = nullptr;
    bool buying_ = false;
    std::set<std::string> openPlaces_, refused_;
    std::set<std::pair<long long, std::string>> noticesAnswered_;  // (day, notice)
    long long watchedDay_ = -1;
    bool retreating_ = false, onMountain_ = false;
    long long mountainLostRank_ = 0;  // the rank at which a walk to a boss killed it
    std::optional<double> battleStartHp_;
    // The story as the last save holds it comes back with a loaded save.
    Story story_, savedStory_;
    bool storyWalk_ = false;      // the day's walk is the story's
    bool sceneThisWalk_ = false;  // a story scene was met on it
    // The item slots as the item box last showed them (1 to 6).
    std::string items_[7];
    bool itemsKnown_ = false, healing_ = false, shopDone_ = false, bossHealed_ = false;
    long long itemsLookDay_ = -1;
};

}  // namespace kestrava
