// kestrava-bout-timer [--bouts N] [--kept]: plays N arena bouts of the
// monster raised to rank 10 against the five fighters of its rank in turn,
// as the game plays them (each action reads its skill file as it stands;
// --kept keeps each file for the run, as kestrava-balance does), and prints
// how many it won (standard output) and its CPU time per bout (standard
// error). Needs no benchmark library, so the WebAssembly build has it too and
// the two builds can be timed side by side (docs/web-build.md); the won count
// must agree.
#include <cstdio>
#include <ctime>
#include <string>

#include "arena_bout.h"
#include "console_game.h"
#include "data/arena_opponents.h"

int main(int argc, char** argv) {
    using namespace kestrava;
    long bouts = 20000;
    bool kept = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--bouts" && i + 1 < argc) bouts = std::stol(argv[++i]);
        else if (arg == "--kept") kept = true;
        else {
            std::fprintf(stderr, "usage: kestrava-bout-timer [--bouts N] [--kept]\n");
            return 2;
        }
    }
    const auto data = GameFolder::dataDirBeside(argv[0]);
    GameFolder folder(data, data);
    ConsoleGame cg(folder);
    if (kept) cg.game.skillFiles.keepForTheRun();
    cg.random.seed(1);
    constexpr int rank = 10;
    const Monster monster = raisedTo(rank);
    const auto rows = arenaOpponents(rank);
    const double scale = (rank + 1) / 2.0;
    long won = 0;
    const std::clock_t start = std::clock();
    for (long i = 0; i < bouts; ++i)
        won += playArenaBout(cg.game, monster, rows[static_cast<size_t>(i) % rows.size()], rank, scale) ? 1 : 0;
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    // What was played on standard output, the same in every build; the time
    // on standard error.
    std::printf("bouts %ld won %ld\n", bouts, won);
    std::fprintf(stderr, "cpu %.3f s, %.2f us a bout\n", seconds, seconds * 1e6 / static_cast<double>(bouts));
    return 0;
}
