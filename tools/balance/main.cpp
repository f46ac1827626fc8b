// kestrava-balance [--battles N] [--seed S] [--data DIR]: plays many battles
// without a window between a monster raised to the growth cap of each rank
// and every arena fighter of that rank and the next, and prints the win
// rates as Markdown tables (docs/skills.md keeps the last report).
//
// It fights its own rank at (R + 1) / 2 of its raising HP and the next rank
// at (R + 2) / 2, as the arena's two challenges do (arena_bout.h).
//
// Unlike the game, which reads a skill file's state at every action, it reads
// each skill file once, the first time a battle uses it, and keeps it for the
// whole run (SkillFiles::keepForTheRun): a skill file edited while it runs is
// not seen. The battles themselves are the game's, rule for rule.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "arena_bout.h"
#include "data/arena_opponents.h"
#include "game.h"
#include "media/sound.h"

namespace kestrava {
namespace {

// The share of battles side A wins against the row.
double winRate(Game& game, const Monster& m, const OpponentRow& row, int opponentRank, double hpScale, int battles) {
    int won = 0;
    for (int i = 0; i < battles; ++i)
        if (playArenaBout(game, m, row, opponentRank, hpScale)) ++won;
    return static_cast<double>(won) / battles;
}

std::string percent(double rate) { return std::to_string(static_cast<int>(rate * 100 + 0.5)) + " %"; }

struct Options {
    int battles = 1000;
    unsigned long long seed = 1;
    std::filesystem::path data;
};

int run(const Options& options) {
    GameFolder folder(options.data, options.data);
    Clock clock;
    Random random(clock);
    RecordingSoundBackend backend;
    Sound sound(folder, backend);
    Game game(folder, random, sound);
    // Nothing edits the data while the report runs: a look at every action
    // would only slow the bouts.
    game.skillFiles.keepForTheRun();

    std::printf("Win rates of a monster at the growth cap of its rank, %d battles a pairing.\n\n", options.battles);
    std::printf("| Rank | HP own / next | Attack | Defence | Speed | Spirit | Intellect | Skills |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (int rank = 1; rank <= 10; ++rank) {
        const Monster m = raisedTo(rank);
        std::printf("| %d | %lld / %lld | %g | %g | %g | %g | %g | %s |\n", rank, Int(m.stamina * (rank + 1) / 2),
                    Int(m.stamina * (rank + 2) / 2), m.attack, m.defense, m.speed, m.spirit, m.intellect,
                    skillList(m).c_str());
    }

    std::printf("\n| Monster | Table | Pick 1 | Pick 2 | Pick 3 | Pick 4 | Pick 5 | Mean |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    unsigned long long pairing = 0;
    for (int rank = 1; rank <= 10; ++rank) {
        const Monster m = raisedTo(rank);
        for (int target = rank; target <= rank + 1 && target <= 10; ++target) {
            const double scale = (rank + 1 + (target - rank)) / 2.0;
            std::string line = "| " + std::to_string(rank) + " | " + std::to_string(target);
            double sum = 0;
            for (const auto& row : arenaOpponents(target)) {
                random.seed(options.seed * 1000 + pairing++);
                const double rate = winRate(game, m, row, target, scale, options.battles);
                sum += rate;
                line += " | " + std::string(row.name) + " " + percent(rate);
            }
            line += " | " + percent(sum / 5) + " |";
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
    }
    return 0;
}

}  // namespace
}  // namespace kestrava

namespace {

constexpr const char* kUsage =
    "usage: kestrava-balance [--battles N] [--seed S] [--data DIR]\n"
    "Plays battles without a window between a monster at the growth cap of each rank and the\n"
    "arena's fighters of its rank and the next, and prints the win rates as Markdown tables.\n"
    "  --battles N  battles a pairing (1000)\n"
    "  --seed S     the seed of the random rolls (1)\n"
    "  --data DIR   the data folder with the skill files (the one beside the program)\n"
    "Each skill file is read once, the first time a battle uses it, and kept for the whole run:\n"
    "a skill file changed while the report runs is not seen (the game reads it at every action).\n";

}  // namespace

int main(int argc, char** argv) {
    kestrava::Options options;
    options.data = kestrava::GameFolder::dataDirBeside(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--battles" && hasValue) options.battles = std::atoi(argv[++i]);
        else if (arg == "--seed" && hasValue) options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--data" && hasValue) options.data = argv[++i];
        else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (options.battles < 1) {
        std::fprintf(stderr, "kestrava-balance: --battles takes a whole number above 0\n");
        return 2;
    }
    if (!std::filesystem::is_directory(options.data / "Skill")) {
        std::fprintf(stderr, "kestrava-balance: no skill files in %s\n", (options.data / "Skill").c_str());
        return 1;
    }
    return kestrava::run(options);
}
