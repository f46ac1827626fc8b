/*
 * Gives tests a throwaway player folder, file helpers and a game driven by console lines. The
 * scripted steps go through TestGame::run, which checks the closing "ok" and hands back only the
 * result lines; get and the longer scenarios build on it. The status method alone skips that
 * check, so a test can look at a command that is refused.
 */
#include "support/test_game.h"

#include <fstream>
#include <random>
#include <sstream>

namespace kestrava::testing {

TempDir::TempDir() {
    // One generator serves all the folders of a test program, so two in the same test get
    // different names.
    static std::mt19937_64 names{std::random_device{}()};
    path_ = std::filesystem::temp_directory_path() / ("kestrava-test-" + std::to_string(names()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The overload with an error code does not throw on a file system error, which would end the
    // program if it left a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path dataDir() { return KESTRAVA_TEST_DATA_DIR; }

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool holdsTemporaryFiles(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".tmp") return true;
    return false;
}

std::map<std::string, std::string> fieldValues(const GameState& state) {
    std::map<std::string, std::string> values;
    for (const FieldRef& field : gameStateFields()) {
        // A picture is compared by where it came from, not by its pixels.
        if (auto picture = std::get_if<Picture GameState::*>(&field.member)) values[std::string(field.name)] = (state.**picture).source;
        else values[std::string(field.name)] = writeValue(readField(state, field));
    }
    return values;
}

TestGame::TestGame(bool start, FileCalls& calls) : folder(player.path(), dataDir(), calls), played(folder) {
    // A fixed seed makes the rolls repeatable for tests that queue no draws.
    random.seed(12345);
    if (start) game.start();
}

std::vector<std::string> TestGame::run(const std::string& line) {
    auto out = console.run(line);
    EXPECT_FALSE(out.empty()) << line;
    // Once the game has ended, "ended" follows the status line, so it is taken off before "ok" is
    // looked for.
    if (!out.empty() && out.back() == "ended") out.pop_back();
    EXPECT_FALSE(out.empty()) << line;
    if (out.empty()) return out;
    EXPECT_EQ(out.back(), "ok") << line;
    out.pop_back();
    return out;
}

std::string TestGame::get(const std::string& line) {
    auto out = run(line);
    EXPECT_EQ(out.size(), 1u) << line;
    return out.empty() ? "" : out.front();
}

std::string TestGame::status(const std::string& line) {
    auto out = console.run(line);
    if (!out.empty() && out.back() == "ended") out.pop_back();
    return out.empty() ? "" : out.back();
}

void TestGame::createMonster(const std::string& name, const std::string& species, const std::string& draws) {
    run("click Title.Command1");
    // The opening has 52 frames; the 53rd tick closes it and brings up the new monster screen.
    run("tick Openings.Timer1 53");
    if (!name.empty()) run("type NewMonsters.TextName " + name);
    if (!species.empty()) run("choose NewMonsters.ComboKind " + species);
    run("random " + draws);
    run("click NewMonsters.Command1");
}

void TestGame::finishBattle(bool monsterWins) {
    run(monsterWins ? "set BHP 0" : "set AHP 0");
    // The phase of the knock-out check is set directly in the state; the first click then runs the
    // check and the second finishes the battle.
    game.state.BattlePhase = 5;
    run("click Fighting.Command6");
    run("click Fighting.Command6");
}

}  // namespace kestrava::testing
