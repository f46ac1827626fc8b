/*
 * Seeds the random source before the game starts, so that anything start() draws already follows
 * from the given seed.
 */
#include "session.h"

namespace kestrava {

Session::Session(const GameFolder& folder, unsigned long long seed) : ConsoleGame(folder) {
    random.seed(seed);
    game.start();
}

std::vector<std::string> loadingLines(const std::string& name) {
    return {"click Title.Command2", "type MonsterLoad.MonsterName \"" + name + "\"", "click MonsterLoad.Command1"};
}

}  // namespace kestrava
