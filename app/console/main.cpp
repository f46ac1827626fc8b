// kestrava-console [--dir PATH] [--seed N] [SCRIPT]: the game without a
// window, driven by commands from a script or standard input.
#include <clocale>
#include <fstream>
#include <iostream>
#include <string>

#include "console_game.h"

int main(int argc, char** argv) {
    using namespace kestrava;
    // The locale of the environment, as the desktop game takes it (Qt does
    // so as it starts): the console plays what a player's desktop plays.
    std::setlocale(LC_ALL, "");
    std::string dir, script;
    std::optional<unsigned long long> seed;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--dir" && i + 1 < argc) dir = argv[++i];
        else if (arg == "--seed" && i + 1 < argc) {
            try {
                seed = std::stoull(argv[++i]);
            } catch (const std::exception&) {
                std::cerr << "kestrava-console: --seed takes a whole number\n";
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: kestrava-console [--dir PATH] [--seed N] [SCRIPT]\n";
            return 0;
        } else if (!arg.empty() && arg[0] != '-' && script.empty()) script = arg;
        else {
            std::cerr << "kestrava-console: unknown argument " << arg << "\n";
            return 2;
        }
    }

    GameFolder folder(dir.empty() ? GameFolder::defaultPlayerDir() : std::filesystem::path(dir), GameFolder::dataDirBeside(argv[0]));
    // A game that cannot start says why on stderr, and in the console's own
    // error form to whatever drives it, and plays nothing.
    const auto refuse = [](const std::string& why) {
        std::cerr << "kestrava-console: " << why << "\n";
        std::cout << "error: " << why << "\n";
        return 1;
    };
    if (auto missing = folder.missingData()) return refuse(*missing);
    // The folder's lock, held until the program ends.
    auto prepared = folder.preparePlayerDir();
    if (!prepared) return refuse(prepared.error());
    if (!prepared->held()) std::cerr << "kestrava-console: " << PlayerLock::kUnlockedWarning << "\n";
    ConsoleGame played(folder);
    if (seed) played.random.seed(*seed);
    played.game.start();
    Console& console = played.console;

    std::ifstream file;
    if (!script.empty()) {
        file.open(script);
        if (!file) {
            std::cerr << "kestrava-console: cannot open " << script << "\n";
            return 1;
        }
    }
    std::istream& in = script.empty() ? std::cin : file;
    for (std::string line; !console.finished() && std::getline(in, line);) {
        for (const auto& out : console.run(line)) std::cout << out << "\n";
        std::cout.flush();
    }
    return 0;
}
