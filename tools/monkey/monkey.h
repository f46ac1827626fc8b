// The monkey: a seeded player that clicks, types and chooses at random among
// the controls a player can reach, through the console, for as many in-game
// days as it is told, and checks the game after every step:
// - no console error but a refused click;
// - some screen can always be used, unless the program has ended;
// - every field within what the game's rules let it hold (invariants.h);
// - every save it made loads back field for field (save_check.h).
// When the game ends the program (death, "終了", the ending) it starts the
// program again on the same folder and loads its last good save, or makes a
// new monster. The same seed plays the same game.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "player.h"
#include "session.h"

namespace kestrava {

struct MonkeyOptions {
    unsigned long long seed = 1;
    long long days = 3650;  // in-game days to play, over all the monsters
    long long maxSteps = 0;  // 0: no limit
    // A break when this many steps pass without a day passing: the game has
    // left the player somewhere time cannot move on from.
    long long stallSteps = 20000;
    // Go on after a break; each break (a field, a check) is reported once.
    bool keepGoing = false;
    // Play as a player with a plan (player.h) rather than at random.
    bool player = false;
};

struct Figures {
    long long steps = 0;
    long long days = 0;        // days passed, over all the monsters
    long long highestDay = 0;  // the highest DayCount a monster reached
    long long deaths = 0;
    std::map<std::string, long long> deathCauses;  // "死因:…" → how often
    long long restarts = 0;  // the program ended and was started again
    long long loads = 0;     // monsters loaded from a save
    long long newMonsters = 0;
    long long savesChecked = 0;
    long long savesRefused = 0;  // the game would not write the monster's file
    long long refusedClicks = 0;
    long long breaks = 0;
    // How far the monsters got: the highest rank, and how often the grand
    // prix was entered, won (the exam opened), the exam passed (rank 12) and
    // the ending reached.
    long long furthestRank = 0;
    long long grandPrix = 0, grandPrixWon = 0, examsPassed = 0, endings = 0;
};

struct Finding {
    long long step = 0;
    std::string what;   // the field, or the check, that broke
    std::string found;
    std::vector<std::string> lastLines;
};

class Monkey {
public:
    Monkey(const GameFolder& folder, MonkeyOptions options);

    // One action through the console and the checks after it. False once the
    // run is over (the days played, the step limit, or a break).
    bool step();
    bool done() const;

    const Figures& figures() const { return figures_; }
    const std::vector<Finding>& findings() const { return findings_; }
    // The last console lines sent and answered, oldest first.
    std::vector<std::string> lastLines() const;
    // Called with every action line and each line of its answer.
    std::function<void(const std::string&)> onLine;

private:
    struct Seen;
    struct Action;

    void startSession();
    std::vector<Seen> observe();
    std::vector<Action> candidates(const std::vector<Seen>& seen);
    std::string lineFor(const Action& action);
    std::string typedText(const std::string& target);
    std::vector<std::string> runLine(const std::string& line);
    void checkAnswer(const std::string& line, const std::vector<std::string>& out);
    bool noteProgress(const std::string& line, std::optional<long long> dayBefore);
    void noteMilestones();
    void checkAfter(const std::string& line, std::optional<long long> dayBefore);
    void checkSaveMade();
    void report(std::string what, std::string found);
    void record(const std::string& line);
    std::optional<long long> dayCount() const;
    bool screenShown(const char* name) const;
    bool skillFileExists(std::string_view name);
    double uniform();
    size_t pick(size_t n);

    const GameFolder& folder_;
    MonkeyOptions options_;
    std::mt19937_64 rng_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Player> player_;
    std::set<std::string> milestoneScreens_;  // of those counted, the ones loaded after the last step
    std::deque<std::string> planned_;
    std::optional<std::string> lastGoodSave_;
    int deathsSinceSave_ = 0;
    bool deathSeen_ = false;
    long long stepsSinceDay_ = 0;
    bool stopped_ = false;
    Figures figures_;
    std::vector<Finding> findings_;
    std::set<std::string> reported_;
    std::set<std::string, std::less<>> skillFiles_;
    mutable std::mutex linesMutex_;
    std::deque<std::string> lines_;
};

}  // namespace kestrava
