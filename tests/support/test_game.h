// A whole game for a test: a fresh player folder over the game's generated
// data, a seeded random source, recorded sound, and the console to drive it
// the way a player does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console_game.h"

namespace kestrava::testing {

// A folder that is removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::filesystem::path dataDir();

// Writes a file into a folder, creating its parents.
void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);
// Whether a write's temporary file (any name ending ".tmp") is in the folder
// or below it.
bool holdsTemporaryFiles(const std::filesystem::path& folder);

// Every field of the state as the save format writes it (a picture as its
// source), by name: two states compare field for field.
std::map<std::string, std::string> fieldValues(const GameState& state);

class TestGame {
public:
    // Starts on the title screen, unless start is false. The game's files are
    // written through calls, which must outlive the game.
    explicit TestGame(bool start = true, FileCalls& calls = posixFileCalls());

    // Runs console lines; fails the test when a line does not end in "ok".
    std::vector<std::string> run(const std::string& line);
    // The one result line of a command that must succeed.
    std::string get(const std::string& line);
    // The status line of a command (its last line).
    std::string status(const std::string& line);

    // Title -> opening played through -> new monster created, with the given
    // name and species and these random draws (stamina, five abilities, element).
    void createMonster(const std::string& name, const std::string& species, const std::string& draws);

    // Ends the battle on the battle screen with the given outcome: one side
    // falls at the next knock-out check, and the step after it finishes.
    void finishBattle(bool monsterWins);

    TempDir player;
    GameFolder folder;
    ConsoleGame played;
    Clock& clock = played.clock;
    Random& random = played.random;
    RecordingSoundBackend& backend = played.backend;
    Sound& sound = played.sound;
    Game& game = played.game;
    Console& console = played.console;
};

}  // namespace kestrava::testing
