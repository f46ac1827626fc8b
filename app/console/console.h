// The automation console: one command a line, each answered by its result
// lines and one status line ("ok" or "error: <reason>"). Scripts written by
// players and our own scenario tests drive the game through it, reaching
// exactly what a player's clicks, keys, typing and timer ticks reach.
#pragma once

#include <string>
#include <vector>

namespace kestrava {

class Game;

class Console {
public:
    explicit Console(Game& game) : game_(game) {}

    // Runs one line and returns what it prints. A blank line or a comment
    // prints nothing.
    std::vector<std::string> run(const std::string& line);
    // The game ended the program, or the script said quit.
    bool finished() const { return finished_; }

private:
    void runCommand(const std::string& command, const std::string& rest, std::vector<std::string>& out);

    Game& game_;
    bool finished_ = false;
};

}  // namespace kestrava
