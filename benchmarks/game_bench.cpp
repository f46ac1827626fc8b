// What a player's game and the balance report spend their time on: whole
// arena bouts as kestrava-balance plays them, a day passed from the daily
// menu, a save and a load, and a skill action's read of its skill file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "arena_bout.h"
#include "console_game.h"
#include "data/arena_opponents.h"
#include "skills/skill_file.h"
#include "skills/skill_files.h"
#include "state/monster_file.h"
#include "state/shift_jis.h"

namespace kestrava {
namespace {

namespace fs = std::filesystem;

fs::path dataDir() { return GameFolder::dataDirBeside("kestrava-bench"); }

// A player's folder of the benchmark's own, removed at the end.
class ScratchDir {
public:
    ScratchDir() : path_(fs::temp_directory_path() / ("kestrava-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Arena bouts of the monster raised to the rank against the five fighters
// of its rank in turn, at its own rank's HP, on the shipped data alone: with
// the skill files kept for the run, as kestrava-balance plays them
// (kept_for_run:1), or checked at every action, as the game reads them
// (kept_for_run:0).
void ArenaBout(benchmark::State& bench) {
    const int rank = static_cast<int>(bench.range(0));
    GameFolder folder(dataDir(), dataDir());
    ConsoleGame cg(folder);
    if (bench.range(1) != 0) cg.game.skillFiles.keepForTheRun();
    cg.random.seed(1);
    const Monster monster = raisedTo(rank);
    const auto rows = arenaOpponents(rank);
    const double scale = (rank + 1) / 2.0;
    size_t next = 0;
    int won = 0;
    for (auto _ : bench) {
        won += playArenaBout(cg.game, monster, rows[next], rank, scale) ? 1 : 0;
        next = (next + 1) % rows.size();
    }
    bench.counters["battles/s"] = benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
    bench.counters["won"] = static_cast<double>(won) / static_cast<double>(bench.iterations());
}
BENCHMARK(ArenaBout)->ArgNames({"rank", "kept_for_run"})->ArgsProduct({{1, 10}, {1, 0}})->Unit(benchmark::kMicrosecond);

// A monster created the way a player creates one, on the main screen.
struct PlayedGame {
    explicit PlayedGame(const fs::path& player) : folder(player, dataDir()), cg(folder) {
        cg.random.seed(1);
        cg.game.start();
        for (const char* line : {"click Title.Command1", "tick Openings.Timer1 53", "type NewMonsters.TextName ベンチ",
                                 "choose NewMonsters.ComboKind 竜族", "random 0.5 0.5 0.5 0.5 0.5 0.5 0.1",
                                 "click NewMonsters.Command1"})
            cg.console.run(line);
    }
    GameFolder folder;
    ConsoleGame cg;
};

// A day passed by hand: the daily menu opened from the main screen, a menu
// of rest, "GO", and the main screen opening again (caps, growth, date,
// notice).
void DayAdvance(benchmark::State& bench) {
    ScratchDir player;
    PlayedGame played(player.path());
    Game& game = played.cg.game;
    const long long firstDay = game.state.DayCount;
    for (auto _ : bench) {
        // The same stretch of the calendar over and over.
        if (game.state.DayCount >= firstDay + 300) game.state.DayCount = firstDay;
        const bool passed = game.host.click("BringUp", "BringMenu") && game.host.click("EMenu1", "GO");
        if (!passed) {
            bench.SkipWithError("the day did not pass");
            break;
        }
    }
}
BENCHMARK(DayAdvance)->Unit(benchmark::kMicrosecond);

// The main screen's "保存": the save file written and put safely on disk.
void SaveMonster(benchmark::State& bench) {
    ScratchDir player;
    PlayedGame played(player.path());
    for (auto _ : bench) {
        if (!saveMonster(played.cg.game.state, played.folder)) {
            bench.SkipWithError("the save failed");
            break;
        }
    }
}
BENCHMARK(SaveMonster)->Unit(benchmark::kMicrosecond);

// The load screen's load of that save.
void LoadMonster(benchmark::State& bench) {
    ScratchDir player;
    PlayedGame played(player.path());
    GameState& s = played.cg.game.state;
    if (!saveMonster(s, played.folder)) bench.SkipWithError("the save failed");
    const std::string name = s.MonsterName.str();
    for (auto _ : bench) {
        if (!loadMonster(s, played.folder, name)) {
            bench.SkipWithError("the load failed");
            break;
        }
    }
}
BENCHMARK(LoadMonster)->Unit(benchmark::kMicrosecond);

// A skill file of the benchmark's own, in the player's folder.
std::string skillBytes(int accuracy) {
    const std::string text = "\"ベンチ技\",\"近接攻撃\",5\r\n\"無属性\",\"拳技\"\r\n\"敵にダメージ\"\r\n\"攻撃力\",2.5\r\n"
                             "\"なし\"\r\n\"攻撃力\",0\r\n\"なし\"\r\n\"攻撃力\",0\r\n" +
                             std::to_string(accuracy) + ",1.5\r\n";
    return utf8ToShiftJis(text).value();
}

void writeInPlace(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// What an action reads of its skill, as the game reads it (SkillFiles): a
// shipped skill unchanged since the last action (a warm cache: one look by
// path in the player's folder, one in the data folder), or the player's own skill
// rewritten in place, to the same size, before every action. For
// comparison, the fresh read of the whole file that every action once made.
enum class SkillRead { Warm, Changed, Fresh };

void SkillAction(benchmark::State& bench) {
    const auto how = static_cast<SkillRead>(bench.range(0));
    ScratchDir player;
    GameFolder folder(player.path(), dataDir());
    SkillFiles files(folder);
    const fs::path file = player.path() / "Skill" / "ベンチ技.kss";
    fs::create_directories(file.parent_path());
    writeInPlace(file, skillBytes(90));
    const char* skill = how == SkillRead::Changed ? "ベンチ技" : "正拳突き";
    GameState s;
    int accuracy = 90;
    for (auto _ : bench) {
        if (how == SkillRead::Changed) {
            bench.PauseTiming();
            accuracy = accuracy == 90 ? 80 : 90;
            writeInPlace(file, skillBytes(accuracy));
            bench.ResumeTiming();
        }
        const Status read = how == SkillRead::Fresh ? readSkillFile(s, folder, skill) : files.read(s, skill);
        if (!read || (how == SkillRead::Changed && s.SkillAccuracy != accuracy)) {
            bench.SkipWithError("the skill file did not read as written");
            break;
        }
    }
}
BENCHMARK(SkillAction)
    ->ArgName("warm_changed_fresh")
    ->Arg(static_cast<int>(SkillRead::Warm))
    ->Arg(static_cast<int>(SkillRead::Changed))
    ->Arg(static_cast<int>(SkillRead::Fresh))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrava

BENCHMARK_MAIN();
