// kestrava-monkey [--seed N] [--years N | --days N] [--steps N] [--dir PATH]
//                 [--data PATH] [--player] [--keep-going] [--log FILE] [--hang SECONDS]
// Plays the game at random (or, with --player, as a player with a plan)
// through the console and checks it after every step; prints its figures at
// the end, and on a break the step, the last console lines and what broke,
// exiting 1.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "monkey.h"

namespace {

using namespace kestrava;

struct Arguments {
    MonkeyOptions options;
    std::filesystem::path dir, data, log;
    int hangSeconds = 120;
};

int usage(const char* problem) {
    if (problem) std::cerr << "kestrava-monkey: " << problem << "\n";
    std::cerr << "usage: kestrava-monkey [--seed N] [--years N | --days N] [--steps N] [--dir PATH] [--data PATH]\n"
                 "                       [--player] [--keep-going] [--log FILE] [--hang SECONDS]\n";
    return 2;
}

std::optional<long long> count(const char* text) {
    try {
        size_t used = 0;
        long long n = std::stoll(text, &used);
        if (used != std::string(text).size() || n < 0) return std::nullopt;
        return n;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Arguments> parse(int argc, char** argv) {
    Arguments a;
    a.data = GameFolder::dataDirBeside(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--keep-going" || arg == "--player") {
            (arg == "--player" ? a.options.player : a.options.keepGoing) = true;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        const char* value = argv[++i];
        if (arg == "--dir") a.dir = value;
        else if (arg == "--data") a.data = value;
        else if (arg == "--log") a.log = value;
        else {
            auto n = count(value);
            if (!n) return std::nullopt;
            if (arg == "--seed") a.options.seed = static_cast<unsigned long long>(*n);
            else if (arg == "--years") a.options.days = *n * 365;
            else if (arg == "--days") a.options.days = *n;
            else if (arg == "--steps") a.options.maxSteps = *n;
            else if (arg == "--hang") a.hangSeconds = static_cast<int>(*n);
            else return std::nullopt;
        }
    }
    return a;
}

// The player's folder: the one given (it must be empty, so that a seed plays
// the same game again), or a fresh one that is removed after a clean run.
std::optional<std::filesystem::path> playerDir(const Arguments& a, bool& temporary) {
    std::error_code ec;
    if (!a.dir.empty()) {
        if (std::filesystem::exists(a.dir) && !std::filesystem::is_empty(a.dir, ec)) {
            std::cerr << "kestrava-monkey: " << a.dir << " is not empty; give an empty or new folder\n";
            return std::nullopt;
        }
        return a.dir;
    }
    temporary = true;
    return std::filesystem::temp_directory_path() / ("kestrava-monkey-" + std::to_string(::getpid()));
}

Monkey* g_monkey = nullptr;
std::atomic<long long> g_steps{0};

void printLines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) std::cerr << "    " << line << "\n";
}

// A crash: what the monkey last did, then the signal's own end.
extern "C" void onCrash(int signal) {
    std::cerr << "kestrava-monkey: crash (signal " << signal << ") at step " << g_steps.load() << "\n";
    if (g_monkey) printLines(g_monkey->lastLines());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A hang: a step that does not come back.
void watch(int seconds) {
    long long seen = -1;
    auto since = std::chrono::steady_clock::now();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long long now = g_steps.load();
        if (now != seen) {
            seen = now;
            since = std::chrono::steady_clock::now();
            continue;
        }
        if (std::chrono::steady_clock::now() - since < std::chrono::seconds(seconds)) continue;
        std::cerr << "kestrava-monkey: hang: step " << now + 1 << " has not come back in " << seconds << " s\n";
        if (g_monkey) printLines(g_monkey->lastLines());
        std::_Exit(3);
    }
}

void printFigures(const MonkeyOptions& options, const Figures& f) {
    std::cout << "seed " << options.seed << "\n"
              << "steps " << f.steps << "\n"
              << "days " << f.days << " (highest day reached " << f.highestDay << ")\n"
              << "deaths " << f.deaths;
    const char* sep = " (";
    for (const auto& [cause, n] : f.deathCauses) {
        std::cout << sep << cause << " " << n;
        sep = ", ";
    }
    std::cout << (f.deathCauses.empty() ? "" : ")") << "\n"
              << "restarts " << f.restarts << " (loads " << f.loads << ", new monsters " << f.newMonsters << ")\n"
              << "saves checked " << f.savesChecked << " (refused by the game " << f.savesRefused << ")\n"
              << "refused clicks " << f.refusedClicks << "\n"
              << "invariant breaks " << f.breaks << "\n";
    if (!options.player) return;
    std::cout << "furthest rank " << f.furthestRank << "\n"
              << "grand prix entered " << f.grandPrix << ", won " << f.grandPrixWon << "\n"
              << "exams passed " << f.examsPassed << "\n"
              << "endings " << f.endings << "\n";
}

void printFindings(const std::vector<Finding>& findings) {
    for (const Finding& f : findings) {
        std::cout << "\nbreak at step " << f.step << ": " << f.what << ": " << f.found << "\n  last console lines:\n";
        for (const auto& line : f.lastLines) std::cout << "    " << line << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    auto args = parse(argc, argv);
    if (!args) return usage("bad arguments");
    bool temporary = false;
    auto dir = playerDir(*args, temporary);
    if (!dir) return 2;
    GameFolder folder(*dir, args->data);
    if (auto missing = folder.missingData()) {
        std::cerr << "kestrava-monkey: " << *missing << "\n";
        return 2;
    }
    // The monkey is one game on the folder for its whole run: its restarts
    // and the games it loads saves in to check them play in this process,
    // under this lock.
    auto prepared = folder.preparePlayerDir();
    if (!prepared) {
        std::cerr << "kestrava-monkey: " << prepared.error() << "\n";
        return 2;
    }
    std::ofstream log;
    if (!args->log.empty()) log.open(args->log);

    Monkey monkey(folder, args->options);
    if (log.is_open()) monkey.onLine = [&log](const std::string& line) { log << line << "\n"; };
    g_monkey = &monkey;
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(signal, onCrash);
    if (args->hangSeconds > 0) {
        // A platform without threads (WebAssembly without them) plays on
        // with no one watching for a hang.
        try {
            std::thread(watch, args->hangSeconds).detach();
        } catch (const std::system_error&) {
            std::cerr << "kestrava-monkey: no thread to watch for a hang here; playing without the watch\n";
        }
    }

    long long nextYear = 365;
    while (monkey.step()) {
        g_steps.store(monkey.figures().steps);
        if (monkey.figures().days >= nextYear) {
            std::cerr << "kestrava-monkey: " << nextYear / 365 << " year(s) played, step " << monkey.figures().steps
                      << "\n";
            nextYear += 365;
        }
    }
    printFigures(args->options, monkey.figures());
    printFindings(monkey.findings());
    g_monkey = nullptr;
    const bool clean = monkey.findings().empty();
    if (!clean) std::cout << "\nplayer folder: " << dir->string() << "\n";
    if (clean && temporary) std::filesystem::remove_all(*dir);
    return clean ? 0 : 1;
}
